// The library's recorder declarations for Qt code. The recorder header names a parameter
// `signals`, which Qt defines as a keyword macro; reading it with the macro lifted lets
// these headers come after Qt's in any order.
#pragma once

#pragma push_macro("signals")
#undef signals
#include "modules/instruments.h"
#include "modules/trace_recorder.h"
#pragma pop_macro("signals")

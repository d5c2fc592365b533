// The library's recorder declarations, as the instrument windows include them.
#pragma once

#include "modules/instruments.h"
#include "modules/trace_recorder.h"

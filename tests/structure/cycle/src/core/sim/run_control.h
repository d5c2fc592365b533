#include "basic/interpreter.h"

// The interpreter and run control including each other, declared as a cycle.
#include "sim/run_control.h"

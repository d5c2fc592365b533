// The circuit reaching up into the simulator above it.
#include "sim/simulator.h"

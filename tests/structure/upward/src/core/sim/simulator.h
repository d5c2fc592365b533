#include "circuit/circuit.h"

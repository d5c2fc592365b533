// A painter that reaches for Qt: refused.
#include <QPainter>

#include "circuit/circuit.h"

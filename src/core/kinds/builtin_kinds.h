// The kinds the program is built with, in owner type order.
#pragma once

#include <span>

#include "circuit/kind_info.h"

namespace ovel {

std::span<const KindInfo* const> BuiltinKinds();

}  // namespace ovel

// Program text files: UTF-8, or GB18030 as the Chinese editions of the board's
// programs were saved.
#pragma once

#include <string>
#include <string_view>

namespace ovel {

bool IsValidUtf8(std::string_view bytes);

// The program text as UTF-8: UTF-8 input as it is (a leading byte-order mark
// dropped), anything else decoded as GB18030. False, with a reason, when the bytes
// are neither.
bool DecodeProgramText(std::string_view bytes, std::string& utf8, std::string& error);

}  // namespace ovel

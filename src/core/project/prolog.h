// The bytes in front of a project file's root element, kept so that saving a file that
// was read gives back its declaration and comments exactly, and the encoding the text is
// written in.
#pragma once

#include <string>
#include <string_view>

#include "project/project_file.h"

namespace ovel {

// File bytes as the parser gets them: UTF-16 (by byte order mark or by the shape of its
// first characters) turned into UTF-8, anything else unchanged. `encoding` tells which.
std::string DecodeProjectBytes(std::string_view bytes, TextEncoding& encoding);

// Splits off everything before the root element of decoded text. The prolog keeps its
// bytes, with every line end made CR LF and a line end after its last line; a prolog
// without an XML declaration gets the default one in front. Its encoding is the one the
// declaration names (UTF-16 or an 8-bit one), whatever the file was read as.
Prolog ExtractProlog(std::string_view text, TextEncoding readAs);

// Written text (prolog and ASCII body, held as UTF-8 or 8-bit) as file bytes in the
// prolog's encoding.
std::string EncodeProjectText(std::string text, TextEncoding encoding);

}  // namespace ovel

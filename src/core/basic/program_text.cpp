/*
 * Turns the raw bytes of a program file into UTF-8 text. A strict validity check picks the route:
 * bytes that pass are copied, and bytes that fail go through iconv as GB18030. The check has to
 * come first, since UTF-8 bytes can often be read as GB18030 too, giving wrong characters.
 */
#include "basic/program_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace ovel {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (i + extra >= n) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0, below the two-byte minimum 0x80, and ED A0 80 decodes to
    // the surrogate 0xD800.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool DecodeProgramText(std::string_view bytes, std::string& utf8, std::string& error) {
  if (IsValidUtf8(bytes)) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    utf8.assign(bytes);
    return true;
  }
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    error = "the text is not UTF-8 and GB18030 decoding is not available";
    return false;
  }
  std::vector<char> out(bytes.size() * 4 + 16);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  // Saved at once, because iconv_close may change errno before the message is chosen.
  const int err = errno;
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) {
    error = err == EINVAL ? "the text ends inside a character (neither UTF-8 nor GB18030)"
                          : "the text is neither UTF-8 nor GB18030";
    return false;
  }
  utf8.assign(out.data(), static_cast<size_t>(outPtr - out.data()));
  return true;
}

}  // namespace ovel

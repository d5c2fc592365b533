/*
 * Converts project files between bytes and UTF-8 text and cuts off what stands before the root
 * element. DecodeProjectBytes picks an encoding and reports it; the caller hands that to
 * ExtractProlog as `readAs`, and the encoding in the resulting Prolog is what EncodeProjectText
 * takes when saving. ExtractProlog looks for ASCII markup, so it has to be given decoded text.
 * Malformed UTF-16 or UTF-8 becomes U+FFFD instead of an error, while text that counts as 8-bit
 * passes through both conversions byte for byte.
 */
#include "project/prolog.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace ovel {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

bool StartsWith(std::string_view s, size_t pos, std::string_view prefix) {
  // The size test comes first because compare throws when `pos` lies past the end.
  return s.size() >= pos + prefix.size() && s.compare(pos, prefix.size(), prefix) == 0;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Does no range check: Utf16ToUtf8 replaces lone surrogates before it calls. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next code point of UTF-8 text; malformed bytes give the replacement character.
char32_t NextUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  // Needs i < s.size(). At least this byte is consumed even when it is malformed, so a caller's
  // loop makes progress.
  const uint8_t b = byte(i++);
  if (b < 0x80) return b;
  int extra = -1;
  // C0 and C1 could start only overlong forms of ASCII, and F5 upwards only values past U+10FFFF,
  // so they get no length and are replaced.
  if (b >= 0xC2 && b < 0xE0) extra = 1;
  if (b >= 0xE0 && b < 0xF0) extra = 2;
  if (b >= 0xF0 && b < 0xF5) extra = 3;
  if (extra < 0) return kReplacement;
  // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes.
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so it is read again as a character of its
    // own: E2 41 gives U+FFFD and then "A".
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return kReplacement;
  return c;
}

void AppendUtf16(std::string& out, char16_t unit, bool bigEndian) {
  const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
  out += bigEndian ? hi : lo;
  out += bigEndian ? lo : hi;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  // Needs i + 1 < bytes.size(); both callers test this first.
  auto unitAt = [&](size_t i) {
    const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t u = unitAt(i);
    // The second test makes sure that a whole low surrogate can follow; a high one at the very end
    // falls through to the replacement.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const char16_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        i += 2;
        continue;
      }
    }
    // Just the lone surrogate is replaced; the unit after it is then read in its own right.
    AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? kReplacement : char32_t(u));
  }
  // An odd length leaves half a unit over, which shows up as one replacement character.
  if (bytes.size() % 2) AppendUtf8(out, kReplacement);
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char above 0x7F can have.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The value of the declaration's encoding pseudo-attribute, empty when there is none.
std::string DeclaredEncoding(std::string_view declaration) {
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at += 8;
  while (at < declaration.size() && IsSpace(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != '=') return {};
  ++at;
  while (at < declaration.size() && IsSpace(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  // The closing quote must be the same character as the opening one; without it the declaration
  // counts as naming no encoding.
  const size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return {};
  return std::string(declaration.substr(at + 1, end - at - 1));
}

// The general names say nothing of byte order, so the order the file was read in is kept, and
// little-endian is used when it was read as 8-bit. Other names, and no name at all, mean 8-bit
// even if the file was read as UTF-16.
TextEncoding EncodingNamedBy(std::string_view declaration, TextEncoding readAs) {
  const std::string name = Lower(DeclaredEncoding(declaration));
  if (name == "utf-16be") return TextEncoding::Utf16BE;
  if (name == "utf-16le") return TextEncoding::Utf16LE;
  if (name == "utf-16" || name == "ucs-2" || name == "unicode" || name == "iso-10646-ucs-2")
    return readAs == TextEncoding::Utf16BE ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
  return TextEncoding::EightBit;
}

// Where the markup at `pos` (a processing instruction, comment or document type) ends,
// or npos when it is not prolog markup or does not end.
size_t EndOfPrologNode(std::string_view s, size_t pos) {
  // The search starts behind the two opening characters, so the question mark of "<?" cannot also
  // serve as the one in "?>".
  auto after = [&](std::string_view close) {
    const size_t end = s.find(close, pos + 2);
    return end == std::string_view::npos ? end : end + close.size();
  };
  if (StartsWith(s, pos, "<?")) return after("?>");
  // Must be tested before the plain "<!", which a comment matches too; a quote or ">" inside the
  // comment would then mislead the scan below.
  if (StartsWith(s, pos, "<!--")) return after("-->");
  if (!StartsWith(s, pos, "<!")) return std::string_view::npos;
  // A document type declaration, with an internal subset and quoted literals.
  int depth = 0;
  char quote = 0;
  // A ">" ends the declaration only outside quotes and brackets: in <!DOCTYPE a [<!ENTITY b
  // "]>">]> the first is quoted, the second stands at depth 1, and the third ends it.
  for (size_t i = pos + 2; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '>' && depth <= 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// CR LF counts as one line end, and a lone CR or LF becomes CR LF, so running it twice changes
// nothing more.
std::string WithCrlf(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string DecodeProjectBytes(std::string_view bytes, TextEncoding& encoding) {
  encoding = TextEncoding::EightBit;
  const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  if (bytes.size() >= 2) {
    const bool le = at(0) == 0xFF && at(1) == 0xFE;
    const bool be = at(0) == 0xFE && at(1) == 0xFF;
    // FF FE 00 00 is the UTF-32 little-endian mark and begins like the UTF-16 one; such bytes are
    // returned unchanged as 8-bit.
    const bool utf32 = le && bytes.size() >= 4 && at(2) == 0 && at(3) == 0;
    if ((le || be) && !utf32) {
      encoding = be ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
      return Utf16ToUtf8(bytes.substr(2), be);
    }
  }
  // The second character must be non-zero, or 3C 00 00 00, a "<" in UTF-32, would pass for UTF-16.
  if (bytes.size() >= 4) {
    // No byte order mark: "<?" spelt with one zero byte each tells the order.
    if (at(0) == '<' && at(1) == 0 && at(2) != 0 && at(3) == 0) {
      encoding = TextEncoding::Utf16LE;
      return Utf16ToUtf8(bytes, false);
    }
    if (at(0) == 0 && at(1) == '<' && at(2) == 0 && at(3) != 0) {
      encoding = TextEncoding::Utf16BE;
      return Utf16ToUtf8(bytes, true);
    }
  }
  return std::string(bytes);
}

Prolog ExtractProlog(std::string_view text, TextEncoding readAs) {
  const size_t bom = StartsWith(text, 0, kUtf8Bom) ? kUtf8Bom.size() : 0;
  size_t pos = bom;
  // Stops at the root element, at unclosed markup or at the end of the text, with the blanks
  // before that point already taken into the prolog.
  for (;;) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    const size_t nodeEnd = EndOfPrologNode(text, pos);
    if (nodeEnd == std::string_view::npos) break;
    pos = nodeEnd;
  }
  // Blanks after the last node up to the root stay as they were.
  std::string body = WithCrlf(text.substr(bom, pos - bom));

  // The blank after the name tells a declaration from an instruction such as <?xml-stylesheet.
  const bool declared = StartsWith(body, 0, "<?xml") && body.size() > 5 && IsSpace(body[5]);
  if (!declared) {
    const bool wide = readAs != TextEncoding::EightBit;
    body = std::string(wide ? R"(<?xml version="1.0" encoding="UTF-16"?>)"
                            : Prolog::kDefaultDeclaration) +
           "\r\n" + body;
  }
  if (body.size() < 2 || body.compare(body.size() - 2, 2, "\r\n") != 0) body += "\r\n";

  Prolog prolog;
  // Only the text before the first "?>" is searched, so the word "encoding" in a later comment has
  // no effect.
  prolog.encoding = EncodingNamedBy(body.substr(0, body.find("?>")), readAs);
  prolog.text = std::string(text.substr(0, bom)) + body;
  return prolog;
}

std::string EncodeProjectText(std::string text, TextEncoding encoding) {
  if (encoding == TextEncoding::EightBit) return text;
  const bool be = encoding == TextEncoding::Utf16BE;
  std::string out;
  // Enough for the whole result: a UTF-8 byte yields at most two bytes of UTF-16, and the mark
  // takes two more.
  out.reserve(text.size() * 2 + 2);
  AppendUtf16(out, 0xFEFF, be);
  // The byte order mark is already written, so one held in the text is skipped to avoid a second.
  size_t i = StartsWith(text, 0, kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (i < text.size()) {
    const char32_t c = NextUtf8(text, i);
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
      AppendUtf16(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), be);
      AppendUtf16(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), be);
    } else {
      AppendUtf16(out, static_cast<char16_t>(c), be);
    }
  }
  return out;
}

}  // namespace ovel

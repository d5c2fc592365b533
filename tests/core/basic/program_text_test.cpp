/*
 * Checks that program text in UTF-8 or GB18030 comes out as UTF-8 and that other bytes are refused
 * with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "basic/program_text.h"

namespace ovel {
namespace {

TEST(ProgramText, Utf8PassesThroughWithoutItsByteOrderMark) {
  std::string out, error;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the 0 of the line number would become part of \xBF.
  ASSERT_TRUE(
      DecodeProgramText("\xEF\xBB\xBF"
                        "0 REM \"VUDORUZER\" ; 注释\n",
                        out, error));
  EXPECT_EQ(out, "0 REM \"VUDORUZER\" ; 注释\n");
}

TEST(ProgramText, Gb18030IsDecoded) {
  std::string out, error;
  // "注释" (remark) in GB18030, then an ASCII line.
  ASSERT_TRUE(DecodeProgramText("5 REM \"REM \xD7\xA2\xCA\xCD\"\r\n10 REM \"E\"", out, error));
  EXPECT_EQ(out, "5 REM \"REM 注释\"\r\n10 REM \"E\"");
}

TEST(ProgramText, BytesThatAreNeitherAreRefused) {
  // A refused text must not touch the output, so it holds a marker that is checked after both
  // failures.
  std::string out = "unchanged", error;
  EXPECT_FALSE(DecodeProgramText("10 REM \"E\" \xFF\xFF", out, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DecodeProgramText("\x81", out, error));  // cut inside a character
  EXPECT_EQ(out, "unchanged");
}

TEST(ProgramText, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("abc 开始 \xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE5\xBC"));          // cut short
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
}

}  // namespace
}  // namespace ovel

/*
 * Tests the three hex colour routines in model. hexForColor writes a colour, adding the alpha pair
 * only when the colour is not opaque. colorOfHex is the strict reader for stored text and reports
 * an error message with a transparent colour. colorForHex is the lenient reader for typed entry
 * and returns only a colour. The last test requires every written form to read back unchanged
 * through both readers.
 */
#include <gtest/gtest.h>

#include "model/color_text.h"

using namespace tarvex::model;
using tarvex::vumo::Nrgba;

TEST(ColorText, WrittenFormHasAlphaOnlyWhenNotOpaque) {
  EXPECT_EQ(hexForColor({0xff, 0, 0, 0xff}), "#ff0000");
  EXPECT_EQ(hexForColor({0xe6, 0xb0, 0xaa, 0x99}), "#e6b0aa99");
  EXPECT_EQ(hexForColor({0xAB, 0xCD, 0xEF, 0xff}), "#abcdef");
  // A default colour has alpha 0, so all eight digits appear.
  EXPECT_EQ(hexForColor({}), "#00000000");
  EXPECT_EQ(hexForColor({1, 2, 3, 0xfe}), "#010203fe");
}

TEST(ColorText, StoredForm) {
  struct Case {
    const char *text;
    Nrgba color;
    const char *error;  // empty: none
  };
  const Case cases[] = {
      {"#112233", {0x11, 0x22, 0x33, 0xff}, ""},
      {"X112233", {0x11, 0x22, 0x33, 0xff}, ""},  // 7 bytes: the marker is skipped whatever it is
      {"#112233ff", {0x11, 0x22, 0x33, 0xff}, ""},
      {"#e6b0aa99", {0xe6, 0xb0, 0xaa, 0x99}, ""},
      {"#AABBCC", {0xaa, 0xbb, 0xcc, 0xff}, ""},
      {"#aabbccddee", {0xaa, 0xbb, 0xcc, 0xdd}, ""},  // bytes after the fourth are ignored
      {"112233", {}, "invalid color format: 112233"},
      {"", {}, "invalid color format: "},
      {"#11223g", {}, "encoding/hex: invalid byte: U+0067 'g'"},
      {"#1122334", {}, "encoding/hex: odd length hex string"},
      // Too short to hold three (or four) bytes: transparent, never read past the end.
      {"#", {}, "invalid color format: #"},
      {"#1234", {}, "invalid color format: #1234"},
      {"#aabbcc1", {}, "encoding/hex: odd length hex string"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const ColorText r = colorOfHex(c.text);
    EXPECT_EQ(r.color, c.color);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(ColorText, EntryForm) {
  struct Case {
    const char *text;
    Nrgba color;
  };
  const Case cases[] = {
      {"#112233", {0x11, 0x22, 0x33, 0xff}},
      {"#e6b0aa99", {0xe6, 0xb0, 0xaa, 0x99}},
      {"#abc", {0, 0x0a, 0xbc, 0xff}},
      {"#12", {0, 0, 0x12, 0xff}},
      {"#112233zz", {0, 0x11, 0x22, 0x33}},  // 9 bytes: read as alpha form; trailing text ignored
      {"#", {}},
      {"hello", {}},
      {"", {}},
      {"#fffffffffffffffff", {}},  // beyond 64 bits
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(colorForHex(c.text), c.color);
  }
}

TEST(ColorText, WrittenFormReadsBackInBothReaders) {
  // The alpha-0 colour checks that the eight-digit form is read back correctly.
  for (const Nrgba c : {Nrgba{0xe6, 0xb0, 0xaa, 0x99}, Nrgba{0, 0, 0, 0xff}, Nrgba{0x12, 0x34, 0x56, 0}}) {
    EXPECT_EQ(colorOfHex(hexForColor(c)).color, c);
    EXPECT_EQ(colorForHex(hexForColor(c)), c);
  }
}

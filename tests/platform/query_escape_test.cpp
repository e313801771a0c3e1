/*
 * Checks queryEscape against a table: ASCII letters, digits and -_.~ pass through, a space becomes
 * +, and every other byte of the UTF-8 form, control bytes included, becomes % followed by two
 * upper-case hex digits.
 */
#include <gtest/gtest.h>

#include "platform/query_escape.h"

using tarvex::platform::queryEscape;

TEST(QueryEscape, KeepsUnreservedBytesAndEscapesTheRest) {
  const struct {
    const char *in, *out;
  } cases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a+b"},
      {"My App", "My+App"},
      {"a & b = c\nd", "a+%26+b+%3D+c%0Ad"},
      {"a&b=c", "a%26b%3Dc"},
      {"+/?#%", "%2B%2F%3F%23%25"},
      {"me+you@example.com", "me%2Byou%40example.com"},
      {"\xc3\xa9", "%C3%A9"},
      {"\xc3\xbc\xf0\x9f\x98\x9f", "%C3%BC%F0%9F%98%9F"},  // UTF-8 bytes, upper-case hex
      {"\t\r", "%09%0D"},
  };
  for (const auto &c : cases) EXPECT_EQ(queryEscape(QString::fromUtf8(c.in)), QString::fromLatin1(c.out)) << c.in;
}

/*
 * Checks the narrowing conversions from double. Integer targets truncate toward zero, then clamp
 * to the target's range, and the optional flag says whether they clamped; NaN and infinity give an
 * empty result. toFloat32 clamps overflow to the float maximum but lets underflow go to zero
 * unflagged.
 */
#include "vumo/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvex::vumo {
namespace {

TEST(Convert, NarrowingConversionsClampOrRefuse) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  bool clamped = true;

  EXPECT_EQ(toUint8(127.9, &clamped), 127);
  EXPECT_FALSE(clamped);
  EXPECT_EQ(toUint8(300, &clamped), 255);
  EXPECT_TRUE(clamped);
  EXPECT_EQ(toUint8(-0.5, &clamped), 0);  // truncates to 0: in range
  EXPECT_FALSE(clamped);
  EXPECT_EQ(toUint8(-1, &clamped), 0);
  EXPECT_TRUE(clamped);
  EXPECT_FALSE(toUint8(nan));
  EXPECT_FALSE(toUint8(inf));

  EXPECT_EQ(toUint16(65535.0), 65535);
  EXPECT_EQ(toUint16(65536.0, &clamped), 65535);
  EXPECT_TRUE(clamped);

  // The edges of the 64-bit range: 2^63 is one past the largest value.
  EXPECT_EQ(toInt64(9223372036854775808.0, &clamped), std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(clamped);
  EXPECT_EQ(toInt64(-9223372036854775808.0, &clamped), std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(clamped);
  // 2^63 - 1024, the largest double below 2^63, fits exactly.
  EXPECT_EQ(toInt64(9223372036854774784.0, &clamped), 9223372036854774784LL);  // largest double below 2^63
  EXPECT_FALSE(clamped);
  // -2.5 truncates toward zero, to -2.
  EXPECT_EQ(toInt64(-2.5), -2);
  EXPECT_FALSE(toInt64(-inf));

  // 7.9 truncates to 7, above the upper bound 5, so it clamps.
  EXPECT_EQ(toIntInRange(7.9, 1, 5, &clamped), 5);
  EXPECT_TRUE(clamped);

  // 3.4e38 is just under the float maximum, so it converts without clamping.
  EXPECT_EQ(toFloat32(3.4e38, &clamped), 3.4e38f);
  EXPECT_FALSE(clamped);
  EXPECT_EQ(toFloat32(1e300, &clamped), std::numeric_limits<float>::max());
  EXPECT_TRUE(clamped);
  EXPECT_EQ(toFloat32(1e-300, &clamped), 0.0f);  // underflow is not a range error
  EXPECT_FALSE(clamped);
  EXPECT_FALSE(toFloat32(nan));
}

}  // namespace
}  // namespace tarvex::vumo

/*
 * Fixes the numeric and text conventions of the engine's core helpers: interpolation, angles and
 * rotations, rounding, saturating integers, random ranges, dates, identifiers, colours and
 * gradients. The tests share no fixture or state, so each builds its own inputs and can run alone
 * or in any order. Random numbers and identifiers come from set seeds or an injected source, and
 * time from a manual clock, so results repeat from run to run. Comparisons are exact where a rule
 * demands one value and use a tolerance where float rounding enters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/Guid.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(MathConventions, LerpClampsItsFactor) {
  struct Row {
    // Halfway gives 2 + (4 - 2) * 0.5 = 3. Without the clamp, t = -1 would give 0 and t = 3 would
    // give 8.
    float t, expected;
  } rows[] = {{-1, 2}, {0, 2}, {0.5f, 3}, {1, 4}, {3, 4}};
  for (auto& r : rows) EXPECT_FLOAT_EQ(math::Lerp(2.0f, 4.0f, r.t), r.expected) << r.t;
}

TEST(MathConventions, MoveTowardsStopsAtTheTarget) {
  EXPECT_EQ(math::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), Vec3(3, 0, 0));
  // The step of 3 is longer than the distance of 1, so the result is the target itself and not a
  // point beyond it.
  EXPECT_EQ(math::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3), Vec3(1, 0, 0));
}

TEST(MathConventions, AnglesInDegrees) {
  EXPECT_FLOAT_EQ(math::Angle({1, 0, 0}, {0, 1, 0}), 90);
  EXPECT_FLOAT_EQ(math::Angle({1, 0, 0}, {0, 0, 0}), 0) << "zero vector gives 0";
  EXPECT_FLOAT_EQ(math::SignedAngleZ({1, 0, 0}, {0, 1, 0}), 90);
  EXPECT_FLOAT_EQ(math::SignedAngleZ({1, 0, 0}, {0, -1, 0}), -90);
  // Counter-clockwise is positive, and an exact half turn is reported as +180, not -180.
  EXPECT_FLOAT_EQ(math::SignedAngleZ({1, 0, 0}, {-1, 0, 0}), 180);
  EXPECT_TRUE(math::IsZero(Vec3(1e-6f, 0, 0)));
  EXPECT_FALSE(math::IsZero(Vec3(1e-4f, 0, 0)));
}

TEST(MathConventions, EulerRoundTripsAndWrapsToPositiveDegrees) {
  for (Vec3 e : {Vec3(0, 0, 45), Vec3(0, 0, 300), Vec3(30, 60, 90), Vec3(10, 200, 5)}) {
    Vec3 back = math::ToEuler(math::Euler(e));
    Quat q1 = math::Euler(e), q2 = math::Euler(back);
    // Different Euler triples can describe one rotation, so the rotations are compared and not the
    // angles. A quaternion and its negative are the same rotation too, hence the absolute value of
    // the dot product.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) EXPECT_GE(back[i], 0.0f);
  }
  // Negative angles come back with a full turn added: -90 + 360 = 270.
  EXPECT_NEAR(math::ToEuler(math::RotationZ(-90)).z, 270, 1e-3f);
}

// Turning an object so that its up or right axis points along a direction:
// the axis lands on the direction, as the turn by the direction's angle
// does, for small turns, near-half turns and both signs of zero.
TEST(MathConventions, TurnsAnAxisOntoADirection) {
  // The list covers the quadrants, tiny tilts on both sides of 0 and 180 degrees, a negative zero
  // y for which atan2 gives -180 instead of 180, a short vector, and one whose z must be ignored.
  const Vec3 directions[] = {{1, 0, 0},        {0, 1, 0},      {-1, 0, 0},      {0, -1, 0},
                             {3, 4, 0},        {-3, 4, 0},     {-3, -4, 0},     {1, 1e-4f, 0},
                             {1, -1e-4f, 0},   {-1, 1e-4f, 0}, {-1, -1e-4f, 0}, {-1, -0.0f, 0},
                             {0.02f, 0.0f, 0}, {250, -90, 7}};
  for (const Vec3& d : directions) {
    // The expected axis is the direction without z, at unit length: {3, 4, 0} gives {0.6, 0.8, 0}.
    const Vec3 planar = glm::normalize(Vec3(d.x, d.y, 0));
    const Quat right = math::RightRotation(d), up = math::UpRotation(d);
    const Quat byAngle = math::RotationZ(std::atan2(d.y, d.x) * math::kRad2Deg);
    for (const Quat& q : {right, up}) {
      EXPECT_NEAR(glm::length(q), 1, 1e-6f);
      EXPECT_GE(q.w, 0) << "the half angle lies within a quarter turn, as RotationZ's";
    }
    const Vec3 x = right * Vec3(1, 0, 0), y = up * Vec3(0, 1, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(x[i], planar[i], 1e-6f) << "right onto " << d.x << "," << d.y;
      EXPECT_NEAR(y[i], planar[i], 1e-6f) << "up onto " << d.x << "," << d.y;
    }
    // Near a half turn the two ways of computing it may differ in sign while meaning the same
    // rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::abs(glm::dot(right, byAngle)), 1, 1e-6f) << d.x << "," << d.y;
  }
  EXPECT_EQ(math::UpRotation(Vec3(0)), math::Identity()) << "no direction, no turn";
  // So short a vector counts as no direction, while the 0.02 long one in the list still does.
  EXPECT_EQ(math::RightRotation(Vec3(1e-7f, 0, 0)), math::Identity());
}

TEST(MathConventions, RoundsHalfToEven) {
  EXPECT_EQ(math::RoundHalfEven(2.5, 0), 2);
  EXPECT_EQ(math::RoundHalfEven(3.5, 0), 4);
  EXPECT_EQ(math::RoundHalfEven(-2.5, 0), -2);
  // 1.25 is exact in binary, so this is a true tie, and the even digit 2 wins over 3.
  EXPECT_DOUBLE_EQ(math::RoundHalfEven(1.25, 1), 1.2);
}

TEST(MathConventions, IntegerArithmeticSaturates) {
  constexpr int32_t most = std::numeric_limits<int32_t>::max();
  constexpr int32_t least = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t a, b, sum, product;
  };
  // Results outside the int32_t range stop at the nearer end. Negating least gives 2147483648, one
  // more than most, so that product becomes most; 65536 * 65536 is 2^32 and ends there too. The
  // product of most and -1 still fits and must stay unclamped.
  const Case cases[] = {
      {2, 3, 5, 6},
      {most, 1, most, most},
      {most, most, most, most},
      {least, -1, least, most},
      {least, least, least, most},
      {most, -1, most - 1, -most},
      {-7, 3, -4, -21},
      {65536, 65536, 131072, most},
      {-65536, 65536, 0, least},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(math::SaturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
  // Widened to 64 bits before the addition, since signed overflow in the test's own sum would be
  // undefined.
  EXPECT_EQ(math::Saturate(int64_t{most} + 1), most);
  EXPECT_EQ(math::Saturate(int64_t{least} - 1), least);
  EXPECT_EQ(math::Saturate(-12), -12);
}

TEST(RandomRanges, RespectTheirBounds) {
  RandomGenerator rng(12345);
  bool sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    // The integer range leaves out its upper end, giving 3 to 6, while the float range may return
    // both ends.
    int v = rng.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawMin |= v == 3;
    float f = rng.Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
    float u = rng.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(rng.Range(5, 5), 5) << "an empty range gives its lower end";
  EXPECT_EQ(rng.Range(5, 2), 5);
  // The span here is 2^32 - 1, too wide for an int32_t, so the generator cannot work it out in
  // that type.
  int wide = rng.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  EXPECT_LT(wide, std::numeric_limits<int32_t>::max());
}

TEST(RandomRanges, RealRangeReachesBothEnds) {
  RandomGenerator rng;
  std::vector<uint32_t> raw{0, 0x7FFFFF};
  size_t i = 0;
  // The source alternates between the two raw values: the first draw must give the lower end and
  // the second exactly the upper end.
  rng.SetSourceForTesting([&] { return raw[i++ % raw.size()]; });
  EXPECT_FLOAT_EQ(rng.Range(1.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(rng.Range(1.0f, 2.0f), 2.0f);
}

TEST(RandomRanges, SameSeedSameSequence) {
  RandomGenerator a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    ASSERT_EQ(x, b.NextU32());
    // Two seeds may agree on single draws, so one difference in the hundred is enough.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

// Twelve-hour form: hour 15 prints as 3 PM, hour 0 as 12 AM and hour 12 as 12 PM. Month, day and
// hour have no leading zero, minutes and seconds do. Going through ticks must lose nothing.
TEST(ClockText, DefaultFormAndTicks) {
  struct Row {
    DateTime d;
    const char* text;
  } rows[] = {
      {{2026, 12, 7, 15, 4, 5}, "12/7/2026 3:04:05 PM"},
      {{2026, 1, 1, 0, 0, 0}, "1/1/2026 12:00:00 AM"},
      {{2024, 2, 29, 12, 30, 0}, "2/29/2024 12:30:00 PM"},
  };
  for (auto& r : rows) {
    EXPECT_EQ(r.d.ToString(), r.text);
    DateTime back = DateTime::FromTicks(r.d.Ticks());
    EXPECT_EQ(back.ToString(), r.text);
  }
  // Ticks do not start at 1970: Unix time zero already has this large count.
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), 621355968000000000LL);
  EXPECT_EQ((DateTime{1970, 1, 2}).ToUnixSeconds(), 86400);
}

TEST(ClockText, ManualClockAdvancesAndOffsetsLocalTime) {
  // The last argument is the local offset in minutes: 23:30 plus 60 minutes is 00:30 on the next
  // day. Advance takes seconds, and UtcNow leaves the offset out.
  ManualClock clock(DateTime{2026, 3, 1, 23, 30, 0}, 60);
  EXPECT_EQ(clock.LocalNow().ToString(), "3/2/2026 12:30:00 AM");
  clock.Advance(90);
  EXPECT_EQ(clock.UtcNow().ToString(), "3/1/2026 11:31:30 PM");
}

TEST(Ids, SeededGuidsRepeatAndCarryVersion4) {
  SeededGuidSource a(5), b(5);
  Guid g = a.NewGuid();
  EXPECT_EQ(g.ToString(), b.NewGuid().ToString());
  // Index 14 is the first digit of the third group, after 8 digits, a dash, 4 digits and a dash;
  // it holds the version.
  EXPECT_EQ(g.ToString()[14], '4');
  EXPECT_NE(a.NewGuid().ToString(), g.ToString());
}

TEST(Ids, HashMixesTheFieldsOfTheIdentifier) {
  Guid g;
  for (int i = 0; i < 16; ++i) g.bytes[size_t(i)] = uint8_t(i);
  // The first three groups print their bytes in reverse, the last eight bytes in storage order.
  EXPECT_EQ(g.ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
  // The expected value equals 0x03020100 ^ 0x05040706 ^ 0x0A00000F: the first group, the next two
  // joined, and bytes 10 and 15 at the outer ends.
  EXPECT_EQ(g.GetHashCode(), 0x0C060609);
}

TEST(ColorsAndGradients, ParseHexAndEvaluateKeys) {
  Color c;
  EXPECT_TRUE(Color::Parse("#FF8000", &c));
  // Six digits leave alpha at full, and red lands in the highest byte. With eight digits the last
  // pair is alpha: 0x80 / 255 is about 0.502.
  EXPECT_EQ(c.ToRgba8(), 0xFF8000FFu);
  EXPECT_TRUE(Color::Parse("#00000080", &c));
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  for (const char* bad : {"FF8000", "#FF80", "#GG0000", ""}) EXPECT_FALSE(Color::Parse(bad, &c));

  // Colour keys and alpha keys are separate lists of value and time. Alpha falls from 1 to 0 while
  // red turns to green, so halfway every changing channel is 0.5.
  Gradient g({{Color::Red(), 0}, {Color::Green(), 1}}, {{1, 0}, {0, 1}});
  Color mid = g.Evaluate(0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.g, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
  // Times outside the keys take the nearest key's value.
  EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(2), Color(0, 1, 0, 0));
  g.mode = Gradient::Mode::Fixed;
  // Fixed mode does not blend: between two keys it gives the later one, here full green.
  EXPECT_EQ(g.Evaluate(0.5f).g, 1.0f);
}

}  // namespace

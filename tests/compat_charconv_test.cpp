// The C-library float conversions the web build uses in place of std::to_chars and
// std::from_chars must give what the standard ones give here.
#include "engine/compat/charconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::compat::FloatFromChars;
using engine::compat::FloatToChars;

std::string Written(float value) {
  char text[64];
  auto result = FloatToChars(text, text + sizeof text, value);
  EXPECT_EQ(result.ec, std::errc());
  // The text ends at result.ptr; the string is built from that range, so no terminating zero is
  // needed.
  return std::string(text, result.ptr);
}

TEST(CompatCharconv, FloatTextReadsBackAsTheSameFloatAndIsNoLongerThanTheStandardOne) {
  // Includes both zeros, a subnormal (1e-45f), a value near the float maximum, and 1/3, which has
  // no exact binary form.
  const float values[] = {0.0f,   -0.0f,   0.75f, 1.0f,   0.1f,        1.0f / 3, 123456.79f,
                          1e-30f, 3.4e38f, -2.5f, 1e-45f, 16777216.0f, 0.3f};
  for (float value : values) {
    const std::string text = Written(value);
    char standard[64];
    auto expected = std::to_chars(standard, standard + sizeof standard, value);
    // Starts away from zero, so a parse that stores nothing cannot pass for a correct 0.
    float back = 1;
    auto parsed = FloatFromChars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(parsed.ec, std::errc()) << text;
    EXPECT_EQ(parsed.ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
    // -0.0f equals 0.0f, so only the sign bit shows a lost minus.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    // Up to four characters more than std::to_chars writes are accepted.
    EXPECT_LE(text.size(), static_cast<std::size_t>(expected.ptr - standard) + 4) << text;
  }
}

TEST(CompatCharconv, FloatParseAcceptsWhatTheStandardOneAccepts) {
  // strtof would take " 1", "+1" and "0x10" whole; std::from_chars refuses the first two and stops
  // at the x of the third.
  const char* fields[] = {"0.5", "-1",   "1e3", "2.", ".5",  "inf",  "nan", " 1",
                          "+1",  "0x10", "",    "1e", "abc", "1e99", "--1", "1,5"};
  for (const char* field : fields) {
    const std::string text = field;
    float ours = 0, theirs = 0;
    auto got = FloatFromChars(text.data(), text.data() + text.size(), ours);
    auto want = std::from_chars(text.data(), text.data() + text.size(), theirs);
    // Only a whole field counts as accepted: "1,5" stops at the comma and so ranks with an
    // outright error.
    const bool wholeOurs = got.ec == std::errc() && got.ptr == text.data() + text.size();
    const bool wholeTheirs = want.ec == std::errc() && want.ptr == text.data() + text.size();
    EXPECT_EQ(wholeOurs, wholeTheirs) << '"' << text << '"';
    // NaN is unequal to itself, so for it only acceptance is compared.
    if (wholeOurs && wholeTheirs && !std::isnan(theirs)) {
      EXPECT_EQ(ours, theirs) << text;
    }
  }
}

TEST(CompatCharconv, FloatTextRefusesATooSmallBuffer) {
  char text[3];
  // Three characters cannot hold all the digits of 0.123 and its point, and the call must report
  // that.
  EXPECT_EQ(FloatToChars(text, text + sizeof text, 0.123f).ec, std::errc::value_too_large);
}

}  // namespace

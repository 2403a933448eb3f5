// JSON text parsed with a bound on its nesting, and the saturating integer sums.
#include "platform/JsonDepth.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Saturating.h"

namespace {

// Depth 3 gives "[[[]]]". The text is valid JSON at every depth, so a refusal can come only from
// the bound. A negative depth would turn into a huge size in the cast.
std::string DeeplyNested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(JsonDepth, TextUpToTheBoundParsesAndDeeperTextIsRefused) {
    // The bound is inclusive: kMaxJsonDepth levels parse and one more throws.
    EXPECT_NO_THROW((void)platform::ParseJsonBounded<nlohmann::json>(DeeplyNested(platform::kMaxJsonDepth)));
    EXPECT_THROW((void)platform::ParseJsonBounded<nlohmann::json>(DeeplyNested(platform::kMaxJsonDepth + 1)),
                 platform::JsonTooDeep);
    // The bound also counts arrays below an object key, and holds for the ordered JSON type too.
    EXPECT_THROW((void)platform::ParseJsonBounded<nlohmann::ordered_json>("{\"a\": " + DeeplyNested(100000) + "}"),
                 platform::JsonTooDeep);
    // Plain bad syntax keeps the library's own exception, so a caller can tell it from text that
    // is too deep.
    EXPECT_THROW((void)platform::ParseJsonBounded<nlohmann::json>("[1,"), nlohmann::json::parse_error);
}

TEST(JsonDepth, TheQuietFormDiscardsWhatItRefuses) {
    // Too deep, unfinished and empty text all end the same way: a discarded value and no
    // exception.
    for (const std::string& text : {DeeplyNested(100000), std::string("{"), std::string()})
        EXPECT_TRUE(platform::ParseJsonBoundedOrDiscarded<nlohmann::ordered_json>(text).is_discarded());
    EXPECT_EQ(platform::ParseJsonBoundedOrDiscarded<nlohmann::json>(R"({"a": [1, 2]})")["a"][1], 2);
}

// One pair of operands with the result of all three operations, each already cut off at the ends
// of int.
struct SumCase {
    int a, b, sum, difference, product;
};

class SaturatingTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(SaturatingTest, StopsAtTheEndsOfInt) {
    const SumCase& c = GetParam();
    EXPECT_EQ(platform::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(platform::SaturatingSub(c.a, c.b), c.difference);
    EXPECT_EQ(platform::SaturatingMul(c.a, c.b), c.product);
}

// Each end is reached from both sides. INT_MIN * -1 would be 2147483648, one above INT_MAX, so it
// stops there. -5 - INT_MAX would be -2147483652, below INT_MIN, while -5 + INT_MAX still fits and
// stays exact.
INSTANTIATE_TEST_SUITE_P(Cases, SaturatingTest,
                         ::testing::Values(SumCase{2, 3, 5, -1, 6}, SumCase{INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
                                           SumCase{INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
                                           SumCase{INT_MIN, 1, INT_MIN + 1, INT_MIN, INT_MIN},
                                           SumCase{-5, INT_MAX, INT_MAX - 5, INT_MIN, INT_MIN},
                                           SumCase{INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX}));

TEST(Saturating, SumsFromTheLeft) {
    EXPECT_EQ(platform::SaturatingSum(1, 2, 3), 6);
    // The cut happens after each step: INT_MAX + 5 stops at INT_MAX, then 10 is taken off. The
    // exact sum would have been INT_MAX - 5.
    EXPECT_EQ(platform::SaturatingSum(INT_MAX, 5, -10), INT_MAX - 10);
}

}  // namespace

// The one rule for numbers written as table text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/records/TableText.h"

namespace game::data::test {
namespace {

// Checks how table texts become numbers, mostly through rows that pair a text with the value
// expected from it, where nullopt means that the text is not a number. The parameterised tests
// hand each row to Int or Float, and the Int rows are cross-checked with the wider Integer. The
// remaining tests cover the 64-bit limit, the trimming of blanks and the lookup of a number in a
// map that may be absent.
struct IntCase {
    const char* text;
    std::optional<int> value;
};

// Adds nothing to the base; it only ties the parameter type to a name that the test and its list
// of cases share.
class TableTextInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(TableTextInt, ReadsTheWholeTrimmedTextOrNothing) {
    const IntCase& c = GetParam();
    EXPECT_EQ(TableText::Int(c.text), c.value) << '"' << c.text << '"';
    // Within the 32-bit range the wide reading agrees.
    if (c.value) {
        // Skipped for rows without a value, as the two readings may differ there: "2147483648" is
        // too large for Int but fine for Integer.
        EXPECT_EQ(TableText::Integer(c.text), std::optional<int64_t>(*c.value));
    }
}

// The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int
// before the minus applies. "007" gives 7: leading zeros are allowed and do not mean octal.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableTextInt,
    ::testing::Values(IntCase{"12", 12}, IntCase{"-7", -7}, IntCase{"+3", 3}, IntCase{"0", 0},
                      IntCase{" 12 ", 12}, IntCase{"\t5\r\n", 5}, IntCase{"007", 7},
                      IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", -2147483647 - 1},
                      // no numbers: empty, blank, trailing or leading garbage, fractions, doubled or lone signs
                      IntCase{"", std::nullopt}, IntCase{"   ", std::nullopt}, IntCase{"12abc", std::nullopt},
                      IntCase{"abc12", std::nullopt}, IntCase{"1.0", std::nullopt}, IntCase{"1 2", std::nullopt},
                      IntCase{"+-3", std::nullopt}, IntCase{"--3", std::nullopt}, IntCase{"+", std::nullopt},
                      IntCase{"-", std::nullopt}, IntCase{"+ 3", std::nullopt}, IntCase{"0x10", std::nullopt},
                      IntCase{"1e3", std::nullopt}, IntCase{"2147483648", std::nullopt},
                      IntCase{"-2147483649", std::nullopt}));

TEST(TableText, IntegerReadsBeyondThe32BitRange) {
    EXPECT_EQ(TableText::Integer("2147483648"), std::optional<int64_t>(2147483648LL));
    // Twenty digits exceed the 64-bit maximum of 9223372036854775807; the result is nothing, not a
    // clamped or wrapped value.
    EXPECT_EQ(TableText::Integer("99999999999999999999"), std::nullopt);
}

struct FloatCase {
    const char* text;
    std::optional<float> value;
};

class TableTextFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(TableTextFloat, ReadsTheWholeTrimmedTextOrNothing) {
    const FloatCase& c = GetParam();
    // Compared exactly, without a tolerance: "0.04" has to give the very float that the literal
    // 0.04f gives.
    EXPECT_EQ(TableText::Float(c.text), c.value) << '"' << c.text << '"';
}

// Digits may be missing on one side of the point but not on both, so "3." and ".5" pass and "."
// does not. "1e39" is above the float maximum of about 3.4e38 and gives nothing instead of
// infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableTextFloat,
    ::testing::Values(FloatCase{"0.25", 0.25f}, FloatCase{" -1.5 ", -1.5f}, FloatCase{"+2", 2.0f},
                      FloatCase{"3.", 3.0f}, FloatCase{".5", 0.5f}, FloatCase{"1e2", 100.0f},
                      FloatCase{"0.04", 0.04f},
                      FloatCase{"", std::nullopt}, FloatCase{"0.5x", std::nullopt}, FloatCase{"1,5", std::nullopt},
                      FloatCase{"+-1", std::nullopt}, FloatCase{"inf", std::nullopt}, FloatCase{"nan", std::nullopt},
                      FloatCase{"1e39", std::nullopt}, FloatCase{".", std::nullopt}));

TEST(TableText, TrimDropsOnlyTheBlanksAround) {
    EXPECT_EQ(TableText::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TableText::Trim("   "), "");
}

TEST(TableText, IntAtReadsAnEntryOfAMapOfTexts) {
    const TableMap<int, std::string> map = OrderedMap<int, std::string>{{1, "4"}, {2, "x"}};
    // A default TableMap stands for a map the table did not give, which is not the same as an
    // empty one.
    const TableMap<int, std::string> none;
    EXPECT_EQ(TableText::IntAt(map, 1), std::optional<int>(4));
    EXPECT_EQ(TableText::IntAt(map, 2), std::nullopt);  // not a number
    EXPECT_EQ(TableText::IntAt(map, 3), std::nullopt);  // no entry
    EXPECT_EQ(TableText::IntAt(none, 1), std::nullopt);  // no map
}

}  // namespace
}  // namespace game::data::test

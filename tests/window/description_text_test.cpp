// The stored description's values as the layer reads them, and the rounding
// its layout is scaled with.
#include "form_description.h"
#include "geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

ObjectDescription Value(const std::string& value)
{
    return ParseFormDescription("form f T\n  Key = " + value + "\n").form;
}

TEST(DescriptionText, EscapesStandForABytesOnlyWhenWhole)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\\x41\\x4a\\x4A\\xe9\\x00z", std::string("AJJ\xE9\0z", 6)},
        {"\\x4", "\\x4"},  // too short at the end
        {"\\xG1", "\\xG1"},
        {"\\x4g", "\\x4g"},
        {"\\x/1", "\\x/1"},
        {"\\n12\\", "\\n12\\"},
    };
    for (const auto& [stored, read] : cases)
        EXPECT_EQ(Value(stored).Get("Key"), read) << stored;
}

TEST(DescriptionText, NumbersAreWholeIntegers)
{
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"12", 12},
        {"-12", -12},
        {"0", 0},
        {"x", std::nullopt},
        {"1x", std::nullopt},
        {"+1", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [stored, number] : cases)
        if (number)
            EXPECT_EQ(Value(stored).GetInt("Key"), *number) << stored;
        else
            EXPECT_THROW(Value(stored).GetInt("Key"), std::runtime_error) << stored;
}

TEST(DescriptionText, RoundedMulDivRoundsHalfAwayFromZero)
{
    const struct {
        int a, b, c, result;
    } cases[] = {
        {3, 1, 2, 2}, {-3, 1, 2, -2}, {5, 120, 96, 6},  // 6.25
        {-5, 120, 96, -6}, {-6, 120, 96, -8},  // -7.5
        {7, 144, 96, 11},  // 10.5
        {0, 144, 96, 0}, {2000000000, 3, 4, 1500000000},  // a product beyond int
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedMulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace

#include "text_shift.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace std::string_literals;

namespace {

std::string Message(const std::string& count) { return "'" + count + "' no es un valor entero v\xE1lido"; }

struct Accepted {
    std::string text;
    std::int32_t value;
};

TEST(StrToInt, AcceptsDecimalAndHexForms)
{
    // clang-format off
    const Accepted cases[] = {
        {"7", 7},          {" 7", 7},           {"   +7", 7},         {"-7", -7},
        {"007", 7},        {"-0", 0},           {"0", 0},             {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},               {"$1F", 31},          {"x1F", 31},
        {"X1f", 31},       {"0x1F", 31},        {"0X1f", 31},         {" $1F", 31},
        {"$FFFFFFFF", -1}, {"$0FFFFFFFF", -1},  {"$000000000000000000001", 1},
        {"$80000000", INT_MIN},                 {"$7fffffff", INT_MAX}, {"x0", 0},
        {"0000000000000000000000000000000000000000042", 42},
        // Every digit and hex letter once.
        {"1234567890", 1234567890},             {"$ABCDEF", 0xABCDEF}, {"0xabcdef", 0xABCDEF},
        {"X9", 9},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << "text: [" << c.text << "]";
}

TEST(StrToInt, RefusesEverythingElseWithTheTextInTheMessage)
{
    // clang-format off
    const std::string cases[] = {
        "",         "   ",         "+",           "-",         "$",          "x",
        "0x",       "7 ",          "\t7",         "7\t",       "1 2",        "- 7",
        "-$5",      "+0x5",        "$-5",         "1e3",       "7.0",        "abc",
        "$G",       "0x1G",        "2147483648",  "-2147483649",             "$100000000",
        "$123456789", "99999999999999999999999999", "00x5",      "\xBA" "7",
        "$1g",
        "7\0"s,     "\0"s "7",     "7\0" "8"s,
    };
    // clang-format on
    for (const auto& text : cases) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted: [" << text << "]";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), Message(text)) << "text: [" << text << "]";
        }
    }
}

TEST(StrToInt, MessageOfTheEmptyTextHasNothingBetweenTheApostrophes)
{
    try {
        StrToInt("");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' no es un valor entero v\xE1lido");
    }
}

// (c ± count) mod 256 computed without any 32-bit wrap, to check against.
unsigned char Expected(unsigned char c, std::int64_t count, bool sumar)
{
    const std::int64_t v = sumar ? c + count : c - count;
    return static_cast<unsigned char>(((v % 256) + 256) % 256);
}

TEST(DesplazarCaracter, WrapsBothWaysOverAllCodes)
{
    const std::int32_t counts[] = {0, 1, 3, 10, 200, 255, 256, -256, -3, 65537, INT_MAX, INT_MIN, INT_MIN + 1};
    for (std::int32_t count : counts)
        for (int code = 0; code < 256; ++code)
            for (bool sumar : {true, false}) {
                const auto c = static_cast<unsigned char>(code);
                const std::string out = DesplazarCaracter(static_cast<char>(c), count, sumar);
                ASSERT_EQ(out.size(), 1u);
                ASSERT_EQ(static_cast<unsigned char>(out[0]), Expected(c, count, sumar))
                    << "code " << code << " count " << count << " sumar " << sumar;
            }
}

struct Example {
    std::string source;
    std::string count;
    bool sumar;
    std::string result;
};

TEST(CalcularResultado, Examples)
{
    // clang-format off
    const Example cases[] = {
        {"abc", "3", true, "def"},
        {"def", "3", false, "abc"},
        {"z", "200", true, "B"},
        {"A", "65", false, "\0"s},
        {"abc", "256", true, "abc"},
        {"abc", "-256", false, "abc"},
        {"def", "-3", true, "abc"},
        {"b", "2147483647", true, "a"},
        {"\xFA", "10", true, "\x04"},
        {"a\0b"s, "1", true, "b\x01" "c"},
        {"", "letras", true, ""},
        {"", "", false, ""},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(CalcularResultado(c.source, c.count, c.sumar), c.result)
            << "source [" << c.source << "] count [" << c.count << "]";
}

TEST(CalcularResultado, EveryCodeMovesModulo256AndRoundTrips)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    const struct {
        const char* text;
        std::int64_t value;
    } counts[] = {{"1", 1}, {"-77", -77}, {"$7FFFFFFF", 2147483647}, {"-2147483648", -2147483648LL}, {"1000", 1000}};
    for (const auto& count : counts) {
        const std::string there = CalcularResultado(all, count.text, true);
        ASSERT_EQ(there.size(), all.size());
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(static_cast<unsigned char>(there[code]), ((code + count.value) % 256 + 256) % 256)
                << count.text << " code " << code;
        EXPECT_EQ(CalcularResultado(there, count.text, false), all) << count.text;
    }
}

// Every length, on both sides of the small-string buffer and well past it,
// each source a fresh string: the result has the source's length and nothing
// read from beyond it.
TEST(CalcularResultado, EveryLengthGivesAResultOfThatLength)
{
    for (std::size_t length = 0; length <= 4100; ++length) {
        std::string source(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            source[i] = static_cast<char>('A' + i % 26);
        const std::string result = CalcularResultado(source, "3", true);
        ASSERT_EQ(result.size(), length);
        for (std::size_t i = 0; i < length; ++i)
            ASSERT_EQ(result[i], static_cast<char>('D' + i % 26)) << "length " << length << " at " << i;
    }
}

TEST(CalcularResultado, RefusedCountRaisesForANonEmptySource)
{
    try {
        CalcularResultado("abc", "tres", true);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), Message("tres"));
    }
}

}  // namespace

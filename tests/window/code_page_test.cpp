// Code page 1252 and UTF-16, the one conversion every backend's texts go
// through.
#include "code_page.h"

#include <gtest/gtest.h>

namespace cp = platform::code_page;

TEST(CodePage1252, EveryCodeRoundTripsAndMapsWhereWindowsPutsIt)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    const std::u16string text = cp::ToUtf16(all);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(cp::FromUtf16(text), all);

    // Both ends of each range, and every code between 0x80 and 0x9F, where
    // the code page differs from Latin-1.
    // clang-format off
    const std::pair<int, char16_t> samples[] = {
        {0x00, u'\0'}, {0x41, u'A'}, {0x7F, u'\x7F'},
        {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x82, u'\u201A'}, {0x83, u'\u0192'},
        {0x84, u'\u201E'}, {0x85, u'\u2026'}, {0x86, u'\u2020'}, {0x87, u'\u2021'},
        {0x88, u'\u02C6'}, {0x89, u'\u2030'}, {0x8A, u'\u0160'}, {0x8B, u'\u2039'},
        {0x8C, u'\u0152'}, {0x8D, u'\u008D'}, {0x8E, u'\u017D'}, {0x8F, u'\u008F'},
        {0x90, u'\u0090'}, {0x91, u'\u2018'}, {0x92, u'\u2019'}, {0x93, u'\u201C'},
        {0x94, u'\u201D'}, {0x95, u'\u2022'}, {0x96, u'\u2013'}, {0x97, u'\u2014'},
        {0x98, u'\u02DC'}, {0x99, u'\u2122'}, {0x9A, u'\u0161'}, {0x9B, u'\u203A'},
        {0x9C, u'\u0153'}, {0x9D, u'\u009D'}, {0x9E, u'\u017E'}, {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'}, {0xBA, u'\u00BA'}, {0xFF, u'\u00FF'},
    };
    // clang-format on
    for (const auto& [code, unit] : samples)
        EXPECT_EQ(text[static_cast<std::size_t>(code)], unit) << code;
}

TEST(CodePage1252, Utf8HasTheSameCharacters)
{
    const std::pair<std::string, std::string> cases[] = {
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x7F", "\x7F"},
        {"\x81", "\xC2\x81"},  // unassigned: the C1 control
        {"\x83", "\xC6\x92"},  // two bytes
        {"\xA0", "\xC2\xA0"},
        {"\x98", "\xCB\x9C"},  // U+02DC, the highest two-byte character the code page has
        {"\x96", "\xE2\x80\x93"},  // U+2013, the lowest three-byte one
        {"\x80\x99", "\xE2\x82\xAC\xE2\x84\xA2"},  // three bytes each
        {"\xE9\xFF", "\xC3\xA9\xC3\xBF"},
        {"", ""},
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(cp::ToUtf8(bytes), utf8) << testing::PrintToString(bytes);
        EXPECT_EQ(cp::IsAscii(bytes), utf8 == bytes) << testing::PrintToString(bytes);
    }
    // Past a word of ASCII, which is read whole.
    EXPECT_TRUE(cp::IsAscii("ASCII for two words."));
    EXPECT_FALSE(cp::IsAscii("ASCII for a word, then \xE9"));
    EXPECT_FALSE(cp::IsAscii("12345678\x80"));
    // A code above ASCII at each place of a word, and after the last word.
    EXPECT_TRUE(cp::IsAscii(std::string(17, '\x7F')));
    for (std::size_t at = 0; at < 17; ++at) {
        std::string text(17, '\x7F');
        text[at] = '\x80';
        EXPECT_FALSE(cp::IsAscii(text)) << at;
    }
}

TEST(CodePage1252, WhatTheCodePageLacksBecomesOneQuestionMarkEach)
{
    const std::pair<std::u16string, std::string> cases[] = {
        {u"a\u4E2Db", "a?b"},  // outside the code page
        {u"\u0080\u009F", "??"},  // C1 controls the code page puts letters at
        {u"\u007F\u0080", "\x7F?"},  // either side of ASCII's end,
        {u"\u009F\u00A0", "?\xA0"},  // of the C1 controls' end,
        {u"\u00FF\u0100", "\xFF?"},  // and of Latin-1's: U+0100 is no code 0
        {u"\u0081\u0080", "\x81?"},  // an unassigned code's control, not its neighbour
        {u"c\U0001F600d", "c?d"},  // a surrogate pair is one character
        {u"\xD800", "?"},  // a lone high surrogate
        {u"x\xDC00y", "x?y"},  // a lone low surrogate
        {u"\xD800\xD800\xDC00", "??"},  // a high one, then a pair
        {u"\xDBFF\xDFFF", "?"},  // the last pair
        {u"\xD7FF\xDC00", "??"},  // below the high ones: a character, then a lone low one
        {u"\xDC00\xDC00", "??"},  // a low one starts no pair
        {u"\xDBFF\xDBFF\xE000", "???"},  // before a high one, or U+E000 above the low ones, a high one is alone
        {u"e\u0301", "e?"},  // not composed: the mark is a character of its own
        {u"\u2122\u2013\u20AC", "\x99\x96\x80"},
        // Past runs of ASCII, which go four units at a time.
        {u"\x7F\x7F\x7F\x7F\x80", "\x7F\x7F\x7F\x7F?"},  // ASCII's last, then U+0080
        {u"abc\u0100defgh", "abc?defgh"},  // its high byte makes U+0100 no ASCII
        {u"abcdefgh\u00E9ijk\u4E2Dlmnopqr", "abcdefgh\xE9ijk?lmnopqr"},
        {u"abcd\U0001F600efgh", "abcd?efgh"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(cp::FromUtf16(text), bytes) << testing::PrintToString(bytes);
}

TEST(CodePage1252, OnlyTextsWithCombiningMarksMayNeedComposing)
{
    EXPECT_FALSE(cp::MayBeDecomposed(u"\u00E9\u02DC\u02FF"));
    EXPECT_TRUE(cp::MayBeDecomposed(u"e\u0301"));
    EXPECT_TRUE(cp::MayBeDecomposed(u"a\u0300"));  // the first combining mark
    EXPECT_TRUE(cp::MayBeDecomposed(u"\u20AC"));
}

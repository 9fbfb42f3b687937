/*
 * Turns text into a 32-bit integer or throws. StrToInt hands the text to ParseInteger, which drops
 * leading spaces and picks the hexadecimal or decimal parser by prefix. The parsers report failure
 * as nullopt, and StrToInt alone turns that into the exception.
 */
#include "str_to_int.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

constexpr std::int64_t kMaxMagnitude = 2147483648LL;  // |INT32_MIN|

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<unsigned> HexValue(char c)
{
    if (IsDigit(c))
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<std::int32_t> ParseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    // Leading zeros are free; only the significant digits must fit 32 bits.
    std::size_t significant = 0;
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = HexValue(c);
        if (!digit)
            return std::nullopt;
        if (value == 0 && *digit == 0)
            continue;
        // Checked before the shift, so a ninth significant digit can't push the first one out of
        // value: $100000000 fails.
        if (++significant > 8)
            return std::nullopt;
        value = value << 4 | *digit;
    }
    return static_cast<std::int32_t>(value);  // two's complement: $FFFFFFFF is -1
}

std::optional<std::int32_t> ParseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so magnitude stays far below the 64-bit limit however long the
        // text is.
        if (magnitude > kMaxMagnitude)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The limit in the loop lets 2147483648 through for the sake of -2147483648; without a minus
    // sign it is refused here.
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    // For empty or all-space text the search gives npos, which min cuts to the size; the empty
    // rest then fails in ParseDecimal.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (text.starts_with("0x") || text.starts_with("0X"))
        return ParseHex(text.substr(2));
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return ParseHex(text.substr(1));
    return ParseDecimal(text);
}

}  // namespace

std::int32_t StrToInt(const std::string& texto)
{
    if (const auto value = ParseInteger(texto))
        return *value;
    throw EConvertError("'" + texto + "' no es un valor entero v\xE1lido");
}

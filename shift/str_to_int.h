#pragma once

#include <cstdint>
#include <exception>
#include <string>

// Raised when a count text is not an integer. The message keeps every byte of
// the text as typed; what() stops at the first code 0, Message() does not.
class EConvertError : public std::exception {
public:
    explicit EConvertError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// Reads a 32-bit signed integer: leading spaces, then decimal with an optional
// sign, or hexadecimal after "$", "x", "X", "0x" or "0X". Throws EConvertError.
std::int32_t StrToInt(const std::string& texto);

// The conversion either returns a value that survives being written back in
// decimal and in "$" hexadecimal, or throws EConvertError with the exact
// message. Anything else (another exception, a crash, UB) is a finding.
#include "str_to_int.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

std::string Hex(std::uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%X", value);
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t value;
    try {
        value = StrToInt(text);
    } catch (const EConvertError& e) {
        Check(e.Message() == "'" + text + "' no es un valor entero v\xE1lido", "message");
        return 0;
    }
    Check(StrToInt(std::to_string(value)) == value, "decimal round trip");
    Check(StrToInt(Hex(static_cast<std::uint32_t>(value))) == value, "hex round trip");
    return 0;
}

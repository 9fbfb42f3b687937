#include "text_shift.h"

#include <algorithm>

namespace {

// Only the low 8 bits of the 32-bit sum matter, so the count reduces to one
// byte added modulo 256; unsigned arithmetic keeps the wrap-around defined.
unsigned char Step(std::int32_t cuenta, bool sumar)
{
    const auto count = static_cast<std::uint32_t>(cuenta);
    return static_cast<unsigned char>(sumar ? count : 0u - count);
}

char Shifted(char caracter, unsigned char step)
{
    return static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(caracter) + step));
}

}  // namespace

std::string DesplazarCaracter(char caracter, std::int32_t cuenta, bool sumar)
{
    return std::string(1, Shifted(caracter, Step(cuenta, sumar)));
}

std::string CalcularResultado(const std::string& origen, const std::string& textoCuenta, bool sumar)
{
    if (origen.empty())
        return {};
    const unsigned char step = Step(StrToInt(textoCuenta), sumar);
    std::string resultado;
    // One pass: read the source, write the result, no zero-filling first.
    // The callback's size argument is not trusted: GCC 12's libstdc++ hands over
    // the new capacity there, not the size asked for.
    resultado.resize_and_overwrite(origen.size(), [&](char* out, std::size_t) {
        std::transform(origen.begin(), origen.end(), out, [step](char c) { return Shifted(c, step); });
        return origen.size();
    });
    return resultado;
}

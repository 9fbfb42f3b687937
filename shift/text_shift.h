#pragma once

#include <cstdint>
#include <string>

#include "str_to_int.h"

// Moves one character `cuenta` codes up (sumar) or down, modulo 256. Only the
// low 8 bits of the 32-bit sum matter; unsigned arithmetic keeps its
// wrap-around defined. Inline, so that CalcularResultado's loop over it
// compiles to a loop over bytes, as fast as a copy.
inline std::string DesplazarCaracter(char caracter, std::int32_t cuenta, bool sumar)
{
    const auto code = static_cast<std::uint32_t>(static_cast<unsigned char>(caracter));
    const auto count = static_cast<std::uint32_t>(cuenta);
    return std::string(1, static_cast<char>(sumar ? code + count : code - count));
}

// Moves every character of `origen`; an empty source gives an empty result
// without reading the count. Throws EConvertError for a count that is not an
// integer.
std::string CalcularResultado(const std::string& origen, const std::string& textoCuenta, bool sumar);

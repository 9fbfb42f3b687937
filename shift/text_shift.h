#pragma once

#include <cstdint>
#include <string>

#include "str_to_int.h"

// Moves one character `cuenta` codes up (sumar) or down, modulo 256.
std::string DesplazarCaracter(char caracter, std::int32_t cuenta, bool sumar);

// Moves every character of `origen`; an empty source gives an empty result
// without reading the count. Throws EConvertError for a count that is not an
// integer.
std::string CalcularResultado(const std::string& origen, const std::string& textoCuenta, bool sumar);

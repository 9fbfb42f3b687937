#include "text_shift.h"

namespace {

// Each character's one-character text is folded into a byte written in
// place: flattened, so that this holds where the build optimises for size too.
[[gnu::flatten]] void Desplazar(const std::string& origen, std::int32_t cuenta, bool sumar, char* out)
{
    for (const char caracter : origen)
        *out++ = DesplazarCaracter(caracter, cuenta, sumar).front();
}

}  // namespace

std::string CalcularResultado(const std::string& origen, const std::string& textoCuenta, bool sumar)
{
    if (origen.empty())
        return {};
    const std::int32_t cuenta = StrToInt(textoCuenta);
    std::string resultado;
#ifdef __cpp_lib_string_resize_and_overwrite
    // One pass, each character's result after the last, with no zero-filling
    // first. The callback's size argument is not trusted: GCC 12's libstdc++
    // hands over the new capacity there, not the size asked for.
    resultado.resize_and_overwrite(origen.size(), [&](char* out, std::size_t) {
        Desplazar(origen, cuenta, sumar, out);
        return origen.size();
    });
#else
    // Emscripten 3.1's C++ library has no resize_and_overwrite yet.
    resultado.resize(origen.size());
    Desplazar(origen, cuenta, sumar, resultado.data());
#endif
    return resultado;
}

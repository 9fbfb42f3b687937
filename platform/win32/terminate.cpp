// No exception leaves an event (the layer reports them all), so the default
// terminate handler's message would never be seen; it brings in the C++
// demangler, some 45 KiB of the executable. This one ends the program alike.
#include <exception>

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx

// Start-up, message loop and the end of the program. Errors that escape an
// event handler are reported by the application object and the loop goes on.
#include "UnidadMenuPrincipal.h"

#include <cstdio>
#include <exception>

int main()
{
    try {
        Application->Initialize();
        Application->Title = "Brenvik Quilmera";
        Application->CreateForm(formMenuPrincipal);
        Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

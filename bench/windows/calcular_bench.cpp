// A press of "Calcular" with a 1 MiB source, until the result field holds the
// result and has painted, against a bare SetWindowTextA of a 1 MiB text into
// an edit control plus its paint, in a window of the same size. Prints
// medians and their ratio.
#include "../median.h"
#include "UnidadMenuPrincipal.h"
#include "handle.h"
#include "text_shift.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Paint(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void ProcessEvents()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::stoi(argv[1]) : 21;
    Application->Initialize();
    std::string source(1 << 20, 'a');
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<char>('a' + i % 26);

    TformMenuPrincipal form(Application);
    form.Show();
    form.txtTextoIntroducido->SetText(source);
    HWND result = form.txtTextoResultado->Handle()->hwnd;
    ProcessEvents();

    HWND window = CreateWindowExA(
        0, "STATIC", "", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 402, 142, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 138, 64, 239, 21,
        window, nullptr, nullptr, nullptr);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    ProcessEvents();
    // The same texts the presses put there.
    const std::string texts[] = {CalcularResultado(source, "3", true), CalcularResultado(source, "3", false)};

    // Both sides alternate between the two texts so that no set is a no-op,
    // and take turns run by run, so that a slow spell of Wine's or the X
    // server's slows both alike.
    std::vector<double> calcular;
    std::vector<double> setText;
    for (int i = 0; i < runs; ++i) {
        calcular.push_back(Milliseconds([&] {
            form.opSumar->SetChecked(i % 2 == 0);
            form.opRestar->SetChecked(i % 2 != 0);
            form.bCalcular->Click();
            Paint(result);
        }));
        setText.push_back(Milliseconds([&] {
            SetWindowTextA(edit, texts[i % 2].c_str());
            Paint(edit);
        }));
    }

    std::printf("Calcular, 1 MiB source, until painted (ms)\t%.2f\t%.2f\t%.2f\n", Median(calcular), Median(setText),
        Median(calcular) / Median(setText));
}

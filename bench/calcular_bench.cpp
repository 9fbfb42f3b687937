// A press of "Calcular" with a 1 MiB source, until the result field holds the
// result and has painted, against QLineEdit::setText of a 1 MiB text plus its
// repaint in a window of the same size. Prints medians and their ratio.
#include "UnidadMenuPrincipal.h"
#include "handle.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

double MedianMilliseconds(int runs, const std::function<void(int)>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        action(i);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
    QWidget* result = form.txtTextoResultado->Handle()->widget;
    QApplication::processEvents();

    // Both sides alternate between two different texts so that no set is a no-op.
    const double calcular = MedianMilliseconds(runs, [&](int i) {
        form.opSumar->SetChecked(i % 2 == 0);
        form.opRestar->SetChecked(i % 2 != 0);
        form.bCalcular->Click();
        result->repaint();
    });

    QWidget window;
    window.setFixedSize(402, 142);
    QLineEdit edit(&window);
    edit.setGeometry(138, 64, 239, 21);
    edit.setMaxLength(1 << 30);
    window.show();
    QApplication::processEvents();
    const QString texts[] = {QString(1 << 20, QChar('d')), QString(1 << 20, QChar('x'))};
    const double setText = MedianMilliseconds(runs, [&](int i) {
        edit.setText(texts[i % 2]);
        edit.repaint();
    });

    std::printf(
        "Calcular, 1 MiB source, until painted (ms)\t%.2f\t%.2f\t%.2f\n", calcular, setText, calcular / setText);
}

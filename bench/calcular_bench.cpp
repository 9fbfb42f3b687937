// A press of "Calcular" with a source of MIB mebibytes (1 unless given), until
// the result field holds the result and has painted, against QLineEdit::setText
// of a text of that size plus its repaint in a window of the same size. Prints
// medians and their ratio.
//   calcular_bench [RUNS] [MIB]
#include "UnidadMenuPrincipal.h"
#include "handle.h"
#include "median.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <string>

namespace {

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::stoi(argv[1]) : 21;
    const int mebibytes = argc > 2 ? std::stoi(argv[2]) : 1;
    const qsizetype size = qsizetype {mebibytes} << 20;
    Application->Initialize();
    std::string source(static_cast<std::size_t>(size), 'a');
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
    const QString texts[] = {QString(size, QChar('d')), QString(size, QChar('x'))};
    const double setText = MedianMilliseconds(runs, [&](int i) {
        edit.setText(texts[i % 2]);
        edit.repaint();
    });

    std::printf("Calcular, %d MiB source, until painted (ms)\t%.2f\t%.2f\t%.2f\n", mebibytes, calcular, setText,
        calcular / setText);
}

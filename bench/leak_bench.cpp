// Guards against leaks: rounds of what a user does with big texts in the real
// window, in process, reading the live heap after each (glibc's mallinfo2:
// bytes in blocks handed out and not freed; what glibc keeps of freed blocks
// is not in it, as it is in the resident size). Each round pastes 1 MiB over
// the source, presses "Calcular", copies the result, types, undoes and redoes,
// opens the error box for a bad count, and clears both fields. After the
// warm-up rounds (the undo history filling up to its budget) the heap must
// level off: it fails when the later half of the rounds holds more than the
// earlier half by more than MARGIN KiB (medians of each half).
//   leak_bench [ROUNDS] [MARGIN_KIB]    40 rounds and 16 KiB unless told
#include "UnidadMenuPrincipal.h"
#include "handle.h"
#include "testing.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace t = platform::testing;

namespace {

constexpr std::size_t kPaste = std::size_t {1} << 20;

QWidget* Widget(TControl* control) { return control->Handle()->widget; }

// Each round a different text, so that no paste or result repeats the last.
QString Text(std::size_t size, int round)
{
    QString text(static_cast<qsizetype>(size), QChar(' '));
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>('a' + (i + round) % 26));
    return text;
}

// A round that did not do what it says measures nothing.
bool Check(bool done, const char* what, int round)
{
    if (!done)
        std::fprintf(stderr, "FAIL: round %d: %s\n", round + 1, what);
    return done;
}

void Keys(QWidget* widget, QKeySequence::StandardKey key)
{
    QTest::keySequence(widget, QKeySequence(key));
    t::ProcessEvents();
}

bool Round(TformMenuPrincipal& form, int round)
{
    QWidget* source = Widget(form.txtTextoIntroducido);
    QWidget* result = Widget(form.txtTextoResultado);

    // A 1 MiB paste over the source's whole text, and "Calcular".
    form.txtTextoIntroducido->SetFocus();
    QApplication::clipboard()->setText(Text(kPaste, round));
    Keys(source, QKeySequence::SelectAll);
    Keys(source, QKeySequence::Paste);
    t::Click(round % 2 ? form.opRestar : form.opSumar);
    t::Click(form.bCalcular);
    bool done = Check(form.txtTextoIntroducido->Text().size() == kPaste, "the paste", round) &&
        Check(form.txtTextoResultado->Text().size() == kPaste, "Calcular", round);

    // The result copied.
    form.txtTextoResultado->SetFocus();
    Keys(result, QKeySequence::SelectAll);
    Keys(result, QKeySequence::Copy);
    done = done && Check(QApplication::clipboard()->text().size() == kPaste, "the copy", round);

    // Typing at the source's end, undone and done again.
    form.txtTextoIntroducido->SetFocus();
    Keys(source, QKeySequence::MoveToEndOfLine);
    t::Type("hola");
    Keys(source, QKeySequence::Undo);
    Keys(source, QKeySequence::Redo);
    done = done && Check(form.txtTextoIntroducido->Text().ends_with("hola"), "typing, undo and redo", round);

    // A count that is no integer: the error box, closed as a user would. The
    // count is set as the program sets a text, which forgets the field's undo
    // steps: typed, each round's steps would stay within the history's budget,
    // a few hundred bytes a round.
    form.txtNumSumar->SetText("7 x");
    done = done && Check(t::WithMessageBoxes([&] { t::Click(form.bCalcular); }).size() == 1, "the error box", round);
    form.txtNumSumar->SetText("3");

    // Both fields cleared.
    for (QWidget* field : {source, result}) {
        field->setFocus();
        Keys(field, QKeySequence::SelectAll);
        Keys(field, QKeySequence::Delete);
    }
    QApplication::clipboard()->clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    t::ProcessEvents();
    return done &&
        Check(form.txtTextoIntroducido->Text().empty() && form.txtTextoResultado->Text().empty(), "clearing the fields",
            round);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 40;
    const double margin = argc > 2 ? std::stod(argv[2]) : 16;
    if (rounds < 8 || margin < 0) {
        std::fprintf(stderr, "usage: %s [ROUNDS (8 or more)] [MARGIN_KIB]\n", argv[0]);
        return 2;
    }
    t::Start();
    Application->Title = "Brenvik Quilmera";
    TformMenuPrincipal form(Application);
    form.Show();
    t::ProcessEvents();

    std::vector<double> live;  // KiB after each round
    for (int round = 0; round < rounds; ++round) {
        if (!Round(form, round))
            return 1;
        live.push_back(static_cast<double>(mallinfo2().uordblks) / 1024);
        std::printf("round %d\tlive heap (KiB)\t%.0f\n", round + 1, live.back());
    }
    // A quarter of the rounds warm up; the rest are split in two halves.
    const auto warm = live.begin() + rounds / 4;
    const auto middle = warm + (live.end() - warm) / 2;
    const double earlier = Median({warm, middle});
    const double later = Median({middle, live.end()});
    const double growth = later - earlier;
    std::printf("live heap, earlier rounds %.0f KiB, later %.0f KiB: grew %.0f KiB (margin %.0f KiB)\n", earlier, later,
        growth, margin);
    if (growth > margin) {
        std::printf("FAIL: the live heap grows from round to round: a leak\n");
        return 1;
    }
    return 0;
}

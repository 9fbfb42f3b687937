// Long texts in the main window's fields, driven in process with Qt's own
// event simulation on the X server in DISPLAY.
//   field_bench hold window|floor MIB   peak memory (VmHWM, KiB) holding a MIB
//                                       source and its result, focused and
//                                       painted; "floor" is a bare QLineEdit pair
//   field_bench actions MIB RUNS        CPU while idle over 5 s, then each
//                                       action until painted: median and max (ms)
//   field_bench pastes MIB COUNT        peak memory (VmHWM, KiB) after COUNT
//                                       pastes of MIB over the whole source
//                                       text, each a different text
#include "UnidadMenuPrincipal.h"
#include "handle.h"
#include "peak_memory.h"
#include "text_shift.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// One word without end, as a pasted encoded file would be: nothing that scans
// for the next word may stop early.
std::string Source(std::size_t size, std::size_t shift = 0)
{
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i + shift) % 26);
    return text;
}

double CpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the event loop for a while, as an idle program would.
void Idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void Activate(QWidget* window)
{
    window->activateWindow();
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i)
        Idle(20);
    if (!window->isActiveWindow())
        std::fprintf(stderr, "warning: the window did not become active\n");
}

QWidget* Widget(TControl* control) { return control->Handle()->widget; }

void ClickAt(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }

struct Timing {
    double median = 0;
    double max = 0;
};

// `prepare` runs untimed before each run; `action` and the paint it causes
// are timed.
Timing Measure(int runs, const std::function<void(int)>& prepare, const std::function<void(int)>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        action(i);
        QApplication::processEvents();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

int Hold(bool floor, std::size_t size)
{
    if (floor) {
        QWidget window;
        window.setFixedSize(402, 142);
        QLineEdit source(&window), result(&window);
        source.setGeometry(138, 14, 239, 21);
        result.setGeometry(138, 64, 239, 21);
        for (QLineEdit* edit : {&source, &result})
            edit->setMaxLength(std::numeric_limits<int>::max());
        {
            const std::string text = Source(size);
            source.setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
            const std::string shifted = CalcularResultado(text, "3", true);
            result.setText(QString::fromLatin1(shifted.data(), static_cast<qsizetype>(shifted.size())));
        }
        window.show();
        Activate(&window);
        source.setFocus();
        Idle(1500);
        std::printf("%ld\n", PeakKiB());
        return 0;
    }
    TformMenuPrincipal form(Application);
    form.Show();
    Activate(form.Handle()->widget);
    form.txtTextoIntroducido->SetText(Source(size));
    form.bCalcular->Click();
    form.txtTextoIntroducido->SetFocus();
    Idle(1500);
    std::printf("%ld\n", PeakKiB());
    return 0;
}

// Ctrl+A and Ctrl+V into the focused source field, as a user replacing the
// text again and again; the undo history must not keep them all.
int Pastes(std::size_t size, int count)
{
    TformMenuPrincipal form(Application);
    form.Show();
    Activate(form.Handle()->widget);
    form.txtTextoIntroducido->SetFocus();
    QWidget* source = Widget(form.txtTextoIntroducido);
    for (int i = 0; i < count; ++i) {
        {
            const std::string text = Source(size, static_cast<std::size_t>(i));
            QApplication::clipboard()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        }
        QTest::keyClick(source, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(source, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    }
    Idle(500);
    std::printf("%ld\n", PeakKiB());
    return 0;
}

int Actions(std::size_t size, int runs)
{
    TformMenuPrincipal form(Application);
    form.Show();
    QWidget* window = form.Handle()->widget;
    Activate(window);
    QWidget* source = Widget(form.txtTextoIntroducido);
    QWidget* result = Widget(form.txtTextoResultado);

    QElapsedTimer setup;
    setup.start();
    form.txtTextoIntroducido->SetText(Source(size));
    QApplication::processEvents();
    const double setText = static_cast<double>(setup.nsecsElapsed()) / 1e6;
    const Timing calcular = Measure(
        runs, [&](int i) { (i % 2 ? form.opRestar : form.opSumar)->SetChecked(true); },
        [&](int) { form.bCalcular->Click(); });
    form.opSumar->SetChecked(true);
    form.bCalcular->Click();
    form.txtTextoIntroducido->SetFocus();
    Idle(1000);

    const double cpuBefore = CpuSeconds();
    Idle(5000);
    const double idle = (CpuSeconds() - cpuBefore) / 5.0 * 100.0;

    const QPoint inside(source->width() / 3, source->height() / 2);
    ClickAt(source, inside);  // a caret in the text, nothing selected
    const Timing typed = Measure(
        runs, [](int) {}, [&](int) { QTest::keyClick(source, 'x'); });
    const Timing tab = Measure(
        runs, [&](int) { form.txtTextoIntroducido->SetFocus(); }, [&](int) { QTest::keyClick(source, Qt::Key_Tab); });
    const Timing radio = Measure(
        runs, [&](int) { form.txtTextoIntroducido->SetFocus(); },
        [&](int i) {
            QWidget* target = Widget(i % 2 ? form.opSumar : form.opRestar);
            ClickAt(target, target->rect().center());
        });
    form.txtTextoIntroducido->SetFocus();
    const Timing other = Measure(
        runs, [](int) {}, [&](int i) { ClickAt(i % 2 ? source : result, inside); });

    const std::string label = std::to_string(size >> 20) + " MiB";
    std::printf("idle CPU over 5 s, %s (%% of a core)\t%.2f\n", label.c_str(), idle);
    const std::pair<const char*, Timing> rows[] = {
        {"typed character", typed},
        {"Tab", tab},
        {"click on Sumar or Restar", radio},
        {"click into the other field", other},
        {"Calcular", calcular},
    };
    for (const auto& [name, timing] : rows)
        std::printf("%s, %s (ms): median, max\t%.1f\t%.1f\n", name, label.c_str(), timing.median, timing.max);
    std::printf("setting the source, %s (ms)\t%.1f\n", label.c_str(), setText);
    std::printf("peak memory after all actions, %s (KiB)\t%ld\n", label.c_str(), PeakKiB());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool hold = args.size() == 3 && args[0] == "hold" && (args[1] == "window" || args[1] == "floor");
    const bool actions = args.size() == 3 && args[0] == "actions";
    const bool pastes = args.size() == 3 && args[0] == "pastes";
    if (!hold && !actions && !pastes) {
        std::fprintf(stderr, "usage: %s hold window|floor MIB | actions MIB RUNS | pastes MIB COUNT\n", argv[0]);
        return 2;
    }
    Application->Initialize();
    if (hold)
        return Hold(args[1] == "floor", std::stoul(args[2]) << 20);
    if (pastes)
        return Pastes(std::stoul(args[1]) << 20, std::stoi(args[2]));
    return Actions(std::stoul(args[1]) << 20, std::stoi(args[2]));
}

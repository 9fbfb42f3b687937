// The field at the scale its run is given (QT_SCALE_FACTOR; CMakeLists.txt
// runs it at each): the caret, a selection and the focus frame leave no trace
// once they are gone.
#include "fonts.h"
#include "line_field.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

using platform::qt::LineField;

namespace {

// The window's pixels as last painted, partial repaints and all (a widget's
// grab() would paint it afresh), where `part` of the widget shows.
QImage Shown(const QWidget& widget, const QRect& part)
{
    const QWidget* window = widget.window();
    const auto* pixels = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
    if (!pixels)
        return {};
    const qreal scale = window->devicePixelRatio();
    const QRectF at(widget.mapTo(window, part.topLeft()), part.size());
    return pixels->copy(QRectF(at.topLeft() * scale, at.size() * scale).toAlignedRect());
}

// A quick blink while the test runs.
struct QuickBlink {
    int was = QGuiApplication::styleHints()->cursorFlashTime();
    QuickBlink() { QGuiApplication::styleHints()->setCursorFlashTime(100); }
    ~QuickBlink() { QGuiApplication::styleHints()->setCursorFlashTime(was); }
};

TEST(Scaled, NoTraceOfTheCaretSelectionOrFocusFrameStaysBehind)
{
    const QuickBlink blink;
    QWidget window;
    window.resize(300, 80);
    LineField field(&window);
    field.setGeometry(10, 10, 239, 21);
    field.setFont(platform::qt::ToQFont(TFont()));  // the window's: its line's height is not whole
    field.setText("hola mundo");
    QPushButton other("x", &window);
    other.setGeometry(10, 40, 40, 25);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other.setFocus();
    QTest::qWait(20);
    // Inside the frame, which shows the focus: the text, the caret and the
    // selection.
    const QRect inside = field.rect().adjusted(3, 3, -3, -3);
    const QImage never = Shown(field, field.rect()), neverInside = Shown(field, inside);
    ASSERT_FALSE(never.isNull()) << "the window's pixels are not an image";

    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    const QImage unpainted = Shown(field, inside);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(field, inside) != unpainted; }, 2000)) << "no selection shows";
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Right);
    // The caret blinks: each time it is off, the field shows what it showed
    // before it had the focus.
    QImage last = Shown(field, inside);
    bool clean = false;
    for (int change = 0; change < 4 && !clean; ++change) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(field, inside) != last; }, 2000)) << "the caret blinks no more";
        last = Shown(field, inside);
        clean = last == neverInside;
    }
    EXPECT_TRUE(clean) << "a trace stays where the caret blinked off";

    other.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(field, field.rect()) == never; }, 2000)) << "the focus frame stays";
}

}  // namespace

// The window on Wayland, started as the program starts (no QT_QPA_PLATFORM,
// no DISPLAY): it maps, and "Calcular" and the error box work there.
#include "UnidadMenuPrincipal.h"
#include "testing.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace t = platform::testing;

namespace {

QWindow* Shown(const QString& title)
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->title() == title && window->isVisible())
            return window;
    return nullptr;
}

TEST(Wayland, WindowMapsAndCalcularWorks)
{
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    Application->Title = "Brenvik Quilmera";
    TformMenuPrincipal form(Application);
    form.Show();
    t::ProcessEvents();
    QWindow* window = Shown("Brenvik Quilmera " BQ_VERSION);
    ASSERT_NE(window, nullptr);
    // Exposed once the compositor has configured the surface and shows it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 10000));

    form.txtTextoIntroducido->SetText("abc");
    form.txtNumSumar->SetText("3");
    EXPECT_TRUE(t::WithMessageBoxes([&] { t::Click(form.bCalcular); }).empty());
    EXPECT_EQ(form.txtTextoResultado->Text(), "def");

    form.txtNumSumar->SetText("tres");
    const auto boxes = t::WithMessageBoxes([&] { t::Click(form.bCalcular); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Brenvik Quilmera");
    EXPECT_EQ(boxes[0].text, "'tres' no es un valor entero v\xE1lido.");
    EXPECT_EQ(form.txtTextoResultado->Text(), "def");
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // As the program starts: the layer picks the window system.
    Application->Initialize();
    return RUN_ALL_TESTS();
}

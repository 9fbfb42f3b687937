// The Linux window moved between screens of two densities (screen-two-densities.json).
#include "UnidadMenuPrincipal.h"
#include "handle.h"
#include "testing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

TEST(TwoDensities, TheWindowLaysItselfOutForTheScreenItMovesTo)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    // Qt's offscreen platform orders its screens by name; the first is the
    // primary one, where the window starts.
    QScreen* plain = QGuiApplication::primaryScreen();
    QScreen* dense = screens[0] == plain ? screens[1] : screens[0];
    ASSERT_EQ(qRound(plain->logicalDotsPerInchY()), 96);
    ASSERT_EQ(qRound(dense->logicalDotsPerInchY()), 144);
    TformMenuPrincipal form(Application);
    form.Show();
    platform::testing::ProcessEvents();
    const TSize designed = form.ClientSize();
    const TRect button = form.bCalcular->BoundsRect();
    QWindow* window = form.Handle()->widget->windowHandle();

    window->setScreen(dense);
    EXPECT_EQ(form.Font().Height, 17);  // 11 px at 144 dpi, rounded
    EXPECT_GT(form.ClientSize().Width, designed.Width * 14 / 10);
    EXPECT_GT(form.bCalcular->Width(), button.Width * 14 / 10);

    window->setScreen(plain);
    EXPECT_EQ(form.Font().Height, 11);
    EXPECT_EQ(form.ClientSize(), designed);
    EXPECT_EQ(form.bCalcular->BoundsRect(), button);
}

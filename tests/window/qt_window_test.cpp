// The main window's Qt side: what its frame offers.
#include "UnidadMenuPrincipal.h"
#include "handle.h"
#include "testing.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace t = platform::testing;

// Close and minimize buttons, no maximize one, and a size that stays.
TEST(Frame, TheTitleBarClosesAndMinimizesOnly)
{
    TformMenuPrincipal form(Application);
    form.Show();
    t::ProcessEvents();
    const QWidget* window = form.Handle()->widget;
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->minimumSize(), QSize(402, 142));
}

// The field's view without a widget: scrolling, hit tests, the preedit and
// the chunks of a huge text.
#include "line_view.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <functional>
#include <tuple>

using platform::qt::LineText;
using platform::qt::LineView;

namespace {

// Sets up a text and a view bound to it. The view is built from the text, so the text is declared
// first and outlives it.
class View : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setFont(QFont());
        // Room far beyond the ten characters, so that all of them are laid out and width() / 10 is
        // the advance of one "a".
        view.setRoom(1e6);
        text.setText(QString(10, u'a'));
        advance = view.width() / 10;
        ASSERT_GT(advance, 1);
    }

    // Room for ten and a half "a": ten of them fit.
    void TenFit(int size)
    {
        text.setText(QString(size, u'a'));
        // The spare half keeps rounding from pushing out the tenth character and is too little for
        // an eleventh.
        view.setRoom(advance * 10.5);
    }

    LineText text;
    LineView view {text};
    qreal advance = 0;
};

TEST_F(View, TheCaretStaysInViewAndTheEndLeavesNoBlank)
{
    TenFit(100);
    struct Step {
        int cursor;
        bool removeToEnd;
        int start;
    };
    // Each step starts from the view the one before it left. With ten characters fitting, a caret
    // at 50 on the right edge means a start at 40. Cutting the text at 95 would leave five blanks
    // after a start at 90, so it goes back to 85.
    const Step steps[] = {
        {0, false, 0},
        {50, false, 40},  // the caret at the right edge
        {45, false, 40},  // in view: nothing moves
        {30, false, 30},  // before the view: it starts at the caret
        {100, false, 90},
        {95, true, 85},  // the text before fills what the end left
        {0, false, 0},
    };
    for (const Step& step : steps) {
        text.moveCursor(step.cursor, false);
        if (step.removeToEnd)
            text.removeTo(text.size(), LineText::Kind::Other);
        // Moving the caret or cutting the text does not scroll by itself. This call makes start()
        // follow.
        view.scrollToCaret();
        EXPECT_EQ(view.start(), step.start) << step.cursor;
        EXPECT_LE(view.caretX(), view.room()) << step.cursor;
    }
}

TEST_F(View, ScrollingToAPartShowsItWithoutMovingTheCaret)
{
    TenFit(100);
    const std::tuple<int, int, int> steps[] = {
        {50, 55, 45},  // its end at the right edge
        {48, 52, 45},  // already shown
        {20, 25, 20},  // before the view: its start at the left edge
        {0, 30, 0},  // longer than the field: its start shown
        {90, 500, 90},  // clamped to the text
    };
    for (const auto& [start, end, shown] : steps) {
        // The steps build on one another: 50 to 55 moves the start to 55 - 10 = 45, and 48 to 52
        // then fits without moving. In the last one the end 500 counts as 100, which gives 90.
        view.scrollTo(start, end);
        EXPECT_EQ(view.start(), shown) << start << "-" << end;
    }
    EXPECT_EQ(text.cursor(), 0);
}

TEST_F(View, HitTestsFindTheNearestCaretStop)
{
    text.setText("hola, mundo");
    for (int position = 0; position < text.size(); ++position) {
        // The halves of a character belong to different stops: for one from 0 to 8 pixels, x = 2
        // gives the stop before it and x = 6 the one after.
        const auto span = view.characterSpan(position);
        ASSERT_TRUE(span) << position;
        const auto [left, right] = *span;
        ASSERT_GT(right, left) << position;
        EXPECT_EQ(view.positionAt(left + (right - left) / 4), position);
        EXPECT_EQ(view.positionAt(left + (right - left) * 3 / 4), position + 1);
    }
    EXPECT_EQ(view.positionAt(-50), 0);
    EXPECT_EQ(view.positionAt(view.width() + 50), text.size());
    // The end of the text is a caret stop, but no character stands there, so it has no span.
    EXPECT_FALSE(view.characterSpan(text.size()));
}

TEST_F(View, APreeditShiftsWhatFollowsTheCaret)
{
    text.setText("abcdef");
    text.moveCursor(2, false);
    const qreal before = view.characterSpan(2)->first;
    // The view now shows "abXYZcdef", with the caret after "X": 2 + 1 = 3 in shown positions.
    view.setPreedit({"XYZ", 1, true, {}});
    EXPECT_GT(view.characterSpan(2)->first, before);

    // Position 2 has two shown places, before the preedit at 2 and after it at 5, and the flag
    // picks one. From 3 on the preedit's length is added, so 3 becomes 6.
    const std::tuple<int, bool, int> toShown[] = {{0, false, 0}, {2, false, 2}, {2, true, 5}, {3, false, 6}};
    for (const auto& [position, after, shown] : toShown)
        EXPECT_EQ(view.toShown(position, after), shown) << position << after;
    // Shown positions 2 to 5, within the preedit or at its edges, all map to the caret at 2.
    // Beyond it the length comes off again: 9 - 3 = 6.
    const std::pair<int, int> fromShown[] = {{1, 1}, {2, 2}, {3, 2}, {5, 2}, {6, 3}, {9, 6}};
    for (const auto& [shown, position] : fromShown)
        EXPECT_EQ(view.fromShown(shown), position) << shown;
    EXPECT_EQ(view.shownCaret(), 3);

    view.setPreedit({});
    EXPECT_EQ(view.characterSpan(2)->first, before);
}

TEST_F(View, AHugeTextIsLaidOutOnlyWhereShown)
{
    TenFit(1 << 20);
    // The length laid out stays below 5000 of the 1048576 characters, so the cost does not grow
    // with the text.
    EXPECT_LT(view.length(), 5000);
    EXPECT_FALSE(view.characterSpan(5000));
    text.moveCursor(text.size(), false);
    view.scrollToCaret();
    // Ten characters fit, so the start lies about ten before the end. The bound of 20 leaves some
    // slack.
    EXPECT_GT(view.start(), text.size() - 20);
    EXPECT_TRUE(view.characterSpan(text.size() - 1));
    EXPECT_FALSE(view.characterSpan(0));
}

TEST_F(View, WhatTheLayoutDependsOnMakesItStale)
{
    // Nothing but the change itself tells the view.
    TenFit(1 << 20);
    // The changes add up in this order, and "undo" needs the "edit" before it. Each has to alter
    // the width: five "m", for one, are wider than the five "a" they replace.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"edit", [&] { text.replace(0, 5, "mmmmm"); }},
        {"undo", [&] { text.undo(); }},
        {"font",
            [&] {
                QFont bigger = view.font();
                // QFontInfo gives the pixel size really used, where the font's own may be -1 if it
                // was set in points.
                bigger.setPixelSize(QFontInfo(bigger).pixelSize() * 2);
                view.setFont(bigger);
            }},
        {"room", [&] { view.setRoom(advance * 2000); }},  // a longer piece laid out
        {"preedit",
            [&] {
                view.setPreedit({"mmm", 0, true, {}});
            }},
        {"start", [&] { view.scrollTo(3000, 3000); }},
    };
    for (const auto& [name, change] : changes) {
        // Reading the width first brings the layout up to date, so a different width afterwards
        // shows that the view noticed the change by itself.
        const qreal before = view.width();
        change();
        EXPECT_NE(view.width(), before) << name;
    }
}

TEST_F(View, ControlsShowAsBlanksAndSoftHyphensAsNothing)
{
    // Each pair is the text to show and a plain one that must be as wide. The first literal is
    // split because a hex escape would take the "b" as one more digit.
    const std::pair<const char16_t*, const char16_t*> alike[] = {
        {u"a\x01"
         "b",
            u"a b"},
        {u"a\u2028b", u"a b"},
        {u"a\uFFFCb", u"a b"},
        {u"a\u00ADb", u"ab"},
    };
    for (const auto& [shown, as] : alike) {
        text.setText(QString::fromUtf16(as));
        const qreal expected = view.width();
        text.setText(QString::fromUtf16(shown));
        EXPECT_NEAR(view.width(), expected, 0.5) << QString::fromUtf16(as).toStdString();
    }
}

}  // namespace

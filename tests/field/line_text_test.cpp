// The field's contents without a window: undo steps and caret stops.
#include "line_text.h"

#include <gtest/gtest.h>

using platform::qt::LineText;
using enum LineText::Kind;

TEST(LineText, TypingIsOneUndoStepUntilTheCaretMoves)
{
    LineText line;
    line.setText("abc");
    line.moveCursor(3, false);
    line.insert("d", Typed);
    line.insert("e", Typed);
    line.moveCursor(0, false);
    line.insert("X", Typed);
    ASSERT_EQ(line.text(), "Xabcde");

    line.undo();
    EXPECT_EQ(line.text(), "abcde");
    line.undo();
    EXPECT_EQ(line.text(), "abc");
    EXPECT_EQ(line.cursor(), 3);
    EXPECT_FALSE(line.canUndo());
    line.redo();
    EXPECT_EQ(line.text(), "abcde");

    line.insert("!");  // an edit after an undo drops what could be redone
    EXPECT_FALSE(line.canRedo());
    line.setText("new");
    EXPECT_FALSE(line.canUndo());
}

TEST(LineText, DeletionsJoinAndUndoBringsTheSelectionBack)
{
    LineText line;
    line.setText("hello");
    line.moveCursor(5, false);
    line.removeTo(line.previousCharacter(5), BackSpace);
    line.removeTo(line.previousCharacter(4), BackSpace);
    line.moveCursor(0, false);
    line.removeTo(1, Delete);
    line.removeTo(1, Delete);
    ASSERT_EQ(line.text(), "l");
    line.undo();
    EXPECT_EQ(line.text(), "hel");
    line.undo();
    EXPECT_EQ(line.text(), "hello");
    EXPECT_EQ(line.cursor(), 5);

    line.setSelection(1, 4);
    line.insert("a", Typed);
    ASSERT_EQ(line.text(), "hao");
    line.undo();
    EXPECT_EQ(line.text(), "hello");
    EXPECT_EQ(line.selectedText(), "ell");
}

TEST(LineText, HistoryKeepsItsNewestStepsWithinItsBudget)
{
    LineText line;
    line.insert("first");
    const QString third(static_cast<qsizetype>(LineText::kHistoryBudget / sizeof(QChar) / 3), u'a');
    for (int i = 0; i < 4; ++i)
        line.insert(third);
    EXPECT_LE(line.historyBytes(), LineText::kHistoryBudget);
    int steps = 0;
    for (; line.canUndo(); ++steps)
        line.undo();
    EXPECT_EQ(steps, 3);  // the oldest went first
    EXPECT_EQ(line.text(), "first" + third);

    // A step beyond the budget on its own is still kept.
    line.setText("x");
    line.selectAll();
    line.insert(third + third + third + third);
    EXPECT_TRUE(line.canUndo());
    line.undo();
    EXPECT_EQ(line.text(), "x");
}

TEST(LineText, CaretStopsAtWordsAndWholeCharacters)
{
    LineText line;
    line.setText(QString::fromUtf8("uno, dos  tres \U0001F600"));
    struct Stop {
        int from, next, previous;
    };
    const Stop stops[] = {
        {0, 3, 0},
        {3, 5, 0},
        {5, 10, 3},
        {8, 10, 5},
        {12, 15, 10},
        {17, 17, 15},
    };
    for (const Stop& stop : stops) {
        EXPECT_EQ(line.nextWord(stop.from), stop.next) << stop.from;
        EXPECT_EQ(line.previousWord(stop.from), stop.previous) << stop.from;
    }
    EXPECT_EQ(line.wordAt(6), std::make_pair(5, 8));
    EXPECT_EQ(line.wordAt(9), std::make_pair(5, 9));
    EXPECT_EQ(line.nextCharacter(15), 17);  // the pair is one character
    EXPECT_EQ(line.previousCharacter(17), 15);
}

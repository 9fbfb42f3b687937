// The field's contents without a window: undo steps and caret stops.
#include "line_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::qt::LineText;
using enum LineText::Kind;

namespace {

// The text with its caret or selection: "ab|c", "a[bc]".
QString Shown(const LineText& line)
{
    QString shown = line.text();
    if (line.hasSelection())
        shown.insert(line.selectionEnd(), u']').insert(line.selectionStart(), u'[');
    else
        shown.insert(line.cursor(), u'|');
    return shown;
}

using Act = std::function<void(LineText&)>;
Act Set(const char* text)
{
    return [=](LineText& line) { line.setText(text); };
}
Act Type(const char* text)
{
    return [=](LineText& line) {
        for (const QChar c : QString(text))
            line.insert(c, Typed);
    };
}
Act Paste(const char* text)
{
    return [=](LineText& line) { line.insert(text); };
}
Act Select(int anchor, int cursor)
{
    return [=](LineText& line) { line.setSelection(anchor, cursor); };
}
const Act BackSpaceKey = [](LineText& line) { line.removeTo(line.previousCharacter(line.cursor()), BackSpace); };
const Act DeleteKey = [](LineText& line) { line.removeTo(line.nextCharacter(line.cursor()), Delete); };
const Act Undo = [](LineText& line) { line.undo(); };
const Act Redo = [](LineText& line) { line.redo(); };

}  // namespace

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

// Each step, and what the field shows after it. What users do is compared
// with QLineEdit in like_qlineedit_test.cpp; these are the program's own
// writes, and what no key reaches.
TEST(LineText, StepTables)
{
    struct Step {
        Act act;
        const char* shows;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the program's text forgets what could be redone",
            {{Type("ab"), "ab|"}, {Undo, "|"}, {Set("uno"), "|uno"}, {Redo, "|uno"}, {Undo, "|uno"}}},
        {"... and what could be undone",
            {{Set("ab"), "|ab"}, {DeleteKey, "|b"}, {Set("uno"), "|uno"}, {Undo, "|uno"}, {Redo, "|uno"}}},
        {"an empty paste with no selection is no step", {{Type("ab"), "ab|"}, {Paste(""), "ab|"}, {Undo, "|"}}},
        {"an empty paste over a selection takes it, as a step of its own",
            {{Type("abc"), "abc|"}, {Select(1, 2), "a[b]c"}, {Paste(""), "a|c"}, {Undo, "a[b]c"}, {Undo, "|"},
                {Redo, "abc|"}, {Redo, "a|c"}}},
        {"BackSpace and Delete runs come back whole and can be redone",
            {{Set("abcd"), "|abcd"}, {Select(2, 2), "ab|cd"}, {BackSpaceKey, "a|cd"}, {BackSpaceKey, "|cd"},
                {BackSpaceKey, "|cd"}, {DeleteKey, "|d"}, {Undo, "|cd"}, {Undo, "ab|cd"}, {Redo, "|cd"}, {Redo, "|d"},
                {Redo, "|d"}}},
    };
    for (const Case& c : cases) {
        LineText line;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].act(line);
            EXPECT_EQ(Shown(line), QString(c.steps[i].shows)) << c.name << ", step " << i;
        }
    }
}

TEST(LineText, AnEmptiedTextGivesItsMemoryBack)
{
    const QString big(1 << 16, u'a');
    const std::pair<const char*, Act> ways[] = {
        {"a removed selection",
            [](LineText& line) {
                line.selectAll();
                line.removeSelection();
            }},
        {"BackSpace to the start",
            [](LineText& line) {
                line.moveCursor(line.size(), false);
                while (line.size() > 0)
                    BackSpaceKey(line);
            }},
        {"an undone paste",
            [&](LineText& line) {
                line.setText({});
                line.insert(big);
                line.undo();
            }},
        {"a redone deletion",
            [](LineText& line) {
                line.selectAll();
                line.removeSelection();
                line.undo();
                line.redo();
            }},
    };
    for (const auto& [name, empty] : ways) {
        LineText line;
        line.setText(big);
        empty(line);
        ASSERT_TRUE(line.text().isEmpty()) << name;
        EXPECT_EQ(line.text().capacity(), 0) << name;
    }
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
    // A half of a pair alone is a character of its own.
    const QChar high = QChar::highSurrogate(0x1F600), low = QChar::lowSurrogate(0x1F600);
    line.setText(QString(low) + u'a' + high + u'b' + low + high);
    for (int position : {0, 2, 3, 4, 5})
        EXPECT_EQ(line.nextCharacter(position), position + 1) << position;
    for (int position : {1, 3, 4, 5, 6})
        EXPECT_EQ(line.previousCharacter(position), position - 1) << position;
}

// The field as its users reach it: keys, mouse, menu, input methods and
// screen readers, on texts short and huge.
#include "line_field.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>

using platform::qt::LineField;

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.left(80).toStdString() << '"'; }

namespace {

class Field : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 60);
        field.setGeometry(10, 10, 239, 21);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field.setFocus();
    }

    // Just inside the character's left edge: the caret goes before it.
    QPoint At(int position)
    {
        const QRect character = field.characterRect(position);
        return {character.left() + 1, character.center().y()};
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&field, key, modifiers); }

    QWidget window;
    LineField field {&window};
};

TEST_F(Field, KeysMoveSelectCopyPasteAndUndo)
{
    field.setText("hola mundo");
    Key(Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(field.selectedText(), "mundo");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "mundo");

    Key(Qt::Key_Home);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "mundohola mundo");
    QTest::keyClicks(&field, "!?");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "mundo!hola mundo");
    // Undo takes back the deletions, the typing and the paste, one step each.
    for (const char* expected : {"mundo!?hola mundo", "mundohola mundo", "hola mundo"}) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field.text(), expected);
    }
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.text(), "mundohola mundo");

    Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.selectedText(), "hola ");
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "mundomundo");
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field.selectedText(), "mundomundo");
    Key(Qt::Key_Return);  // not the field's: nothing typed
    EXPECT_EQ(field.text(), "mundomundo");
}

TEST_F(Field, MousePlacesTheCaretDragsAndSelectsWords)
{
    field.setText("uno dos tres");
    QTest::mouseClick(&field, Qt::LeftButton, {}, At(4));
    EXPECT_EQ(field.cursorPosition(), 4);
    EXPECT_EQ(field.selectedText(), "");
    QTest::mouseClick(&field, Qt::LeftButton, Qt::ShiftModifier, At(9));
    EXPECT_EQ(field.selectedText(), "dos t");

    QTest::mousePress(&field, Qt::LeftButton, {}, At(0));
    QTest::mouseMove(&field, At(3));
    QTest::mouseRelease(&field, Qt::LeftButton, {}, At(3));
    EXPECT_EQ(field.selectedText(), "uno");

    QTest::mouseDClick(&field, Qt::LeftButton, {}, At(9));
    EXPECT_EQ(field.selectedText(), "tres");
}

// Whether the whole character stands inside the field.
bool Shown(const LineField& field, int position)
{
    const QRect character = field.characterRect(position);
    return !character.isNull() && character.left() >= 0 && character.right() < field.width();
}

TEST_F(Field, DraggingPastEitherEdgeMovesOneCharacterBeyondWhatIsShown)
{
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QString("p%1 ").arg(i, 2, 10, QChar(u'0'));
    field.setText(words);
    int lastShown = 0;
    while (Shown(field, lastShown + 1))
        ++lastShown;
    const QPoint beyondRight(field.width() + 200, At(0).y());
    QTest::mousePress(&field, Qt::LeftButton, {}, At(0));
    QTest::mouseMove(&field, beyondRight);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, beyondRight);
    EXPECT_GE(field.cursorPosition(), lastShown);
    EXPECT_LE(field.cursorPosition(), lastShown + 2);

    QTest::keyClick(&field, Qt::Key_End);
    int firstShown = words.size() - 1;
    while (Shown(field, firstShown - 1))
        --firstShown;
    const QPoint beyondLeft(-200, At(0).y());
    QTest::mousePress(&field, Qt::LeftButton, {}, At(words.size() - 1));
    QTest::mouseMove(&field, beyondLeft);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, beyondLeft);
    EXPECT_LE(field.cursorPosition(), firstShown);
    EXPECT_GE(field.cursorPosition(), firstShown - 2);
}

TEST_F(Field, SoftHyphensShowAsNothingHoweverMany)
{
    // More of them than one piece of the view holds: the last one of the
    // piece must not be drawn as a hyphen.
    field.clearFocus();
    const QImage empty = field.grab().toImage();
    field.setText(QString(5000, QChar::SoftHyphen));
    EXPECT_EQ(field.grab().toImage(), empty);
}

TEST_F(Field, HugeTextKeepsTheCaretInView)
{
    QString text(1 << 20, u'a');
    for (qsizetype i = 0; i < text.size(); i += 7)
        text[i] = u' ';
    field.setText(text);
    EXPECT_FALSE(field.characterRect(0).isNull());  // shown from its start
    EXPECT_TRUE(field.characterRect(2000).isNull());

    Key(Qt::Key_End);
    const QRect last = field.characterRect(text.size() - 1);
    ASSERT_FALSE(last.isNull());
    EXPECT_LE(last.right(), field.width());
    EXPECT_TRUE(field.characterRect(0).isNull());

    QTest::keyClicks(&field, "xyz");
    EXPECT_EQ(field.text().right(4), "axyz");
    EXPECT_FALSE(field.characterRect(text.size() + 2).isNull());
    // Taking more from the end than the field shows brings the text before
    // it into view.
    for (int i = 0; i < 103; ++i)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(field.text(), text.left(text.size() - 100));
    EXPECT_FALSE(field.characterRect(text.size() - 101).isNull());
    Key(Qt::Key_Home);
    EXPECT_FALSE(field.characterRect(0).isNull());
}

TEST_F(Field, TheCaretStaysInViewWhenTheFieldNarrowsOrItsFontGrows)
{
    field.setText(QString(60, u'm'));
    Key(Qt::Key_End);
    const auto endShown = [&] {
        const QRect last = field.characterRect(59);
        return !last.isNull() && last.right() <= field.width();
    };
    ASSERT_TRUE(endShown());
    field.resize(field.width() / 4, field.height());
    EXPECT_TRUE(endShown());
    const int width = field.characterRect(59).width();
    QFont bigger = field.font();
    bigger.setPixelSize(2 * QFontMetrics(field.font()).height());
    field.setFont(bigger);
    EXPECT_TRUE(endShown());
    EXPECT_GT(field.characterRect(59).width(), width);
}

TEST_F(Field, ContextMenuOffersTheEditsInSpanish)
{
    QApplication::clipboard()->setText("x");
    field.setText("abc");
    field.selectAll();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&field, &event);
    auto* menu = field.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);

    std::vector<std::pair<QString, bool>> entries;
    QAction* cut = nullptr;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) {
            entries.emplace_back(action->text().section(u'\t', 0, 0), action->isEnabled());
            if (entries.back().first == "Cor&tar")
                cut = action;
        }
    const std::vector<std::pair<QString, bool>> expected = {{"&Deshacer", false}, {"&Rehacer", false},
        {"Cor&tar", true}, {"&Copiar", true}, {"&Pegar", true}, {"Borrar", true}, {"Seleccionar todo", false}};
    EXPECT_EQ(entries, expected);

    ASSERT_NE(cut, nullptr);
    cut->trigger();
    menu->close();
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
}

TEST_F(Field, InputMethodsComposeAndSeeTheTextAroundTheCaret)
{
    field.setText("ma");
    Key(Qt::Key_End);
    QInputMethodEvent compose(QString::fromUtf8("\u00F1"), {});
    QApplication::sendEvent(&field, &compose);
    EXPECT_EQ(field.text(), "ma");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u00F1a"));
    QApplication::sendEvent(&field, &commit);
    EXPECT_EQ(field.text(), QString::fromUtf8("ma\u00F1a"));

    field.setText(QString(1 << 20, u'b') + "cd" + QString(1 << 20, u'e'));
    field.setSelection(1 << 20, (1 << 20) + 2);
    const QString around = field.inputMethodQuery(Qt::ImSurroundingText).toString();
    const int cursor = field.inputMethodQuery(Qt::ImCursorPosition).toInt();
    const int anchor = field.inputMethodQuery(Qt::ImAnchorPosition).toInt();
    EXPECT_LT(around.size(), 4096);
    EXPECT_EQ(around.mid(anchor, cursor - anchor), "cd");
    EXPECT_EQ(field.inputMethodQuery(Qt::ImCurrentSelection).toString(), "cd");
}

TEST_F(Field, WhatArrivesIsKeptAsCodePage1252Keeps)
{
    // Typed, pasted or composed: what the field shows is what the program
    // reads, one "?" for each character outside the code page, nothing from
    // a code 0 on.
    const std::pair<std::string_view, const char*> cases[] = {
        {"A\u03B1\U0001F600\u4E2DZ", "A???Z"},
        {"e\u0301\u00AD\u0081", "\u00E9\u00AD\u0081"},  // composed; soft hyphen and unassigned codes kept
        {"\u05D0\u05D1 \u20AC", "?? \u20AC"},
        {std::string_view("a\0b\0c", 5), "a"},
    };
    const std::function<void(const QString&)> ways[] = {
        [&](const QString& text) { QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, text, {}); },
        [&](const QString& text) {
            QApplication::clipboard()->setText(text);
            Key(Qt::Key_V, Qt::ControlModifier);
        },
        [&](const QString& text) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(&field, &commit);
        },
    };
    for (const auto& [utf8, kept] : cases)
        for (std::size_t way = 0; way < std::size(ways); ++way) {
            field.setText({});
            ways[way](QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            EXPECT_EQ(field.text(), QString::fromUtf8(kept)) << utf8 << ", way " << way;
        }
    // The program's own text, the result of a shift to code 0 too.
    field.setText(QString::fromLatin1("a\0b", 3));
    EXPECT_EQ(field.text(), "a");

    // A composition shows already as it will be kept.
    const auto composing = [&](const char* utf8) {
        field.setText("a");
        QInputMethodEvent event(QString::fromUtf8(utf8), {});
        QApplication::sendEvent(&field, &event);
        return field.grab().toImage();
    };
    EXPECT_EQ(composing("\u4E2D\u00F1"), composing("?\u00F1"));
    EXPECT_NE(composing("\u00E9\u00F1"), composing("?\u00F1"));
}

TEST_F(Field, PositionsAroundAPreeditAreTextPositions)
{
    field.setText("abcdef");
    field.setSelection(2, 2);
    const QRect before = field.characterRect(2);
    QInputMethodEvent compose("XYZ", {});
    QApplication::sendEvent(&field, &compose);
    ASSERT_EQ(field.text(), "abcdef");

    // The preedit stands between "b" and "c": "c" moves right by its width.
    const QRect b = field.characterRect(1), c = field.characterRect(2);
    EXPECT_GT(c.left(), before.left() + 10);
    const int y = c.center().y();
    const std::pair<QPoint, int> points[] = {
        {{field.characterRect(0).left() + 1, y}, 0},
        {{b.left() + 1, y}, 1},
        {{(b.right() + c.left()) / 2, y}, 2},  // inside the preedit: the caret
        {{c.left() + 1, y}, 2},
        {{field.characterRect(3).left() + 1, y}, 3},
        {{field.width() - 3, y}, 6},
    };
    for (const auto& [point, position] : points)
        EXPECT_EQ(field.positionAt(point), position) << point.x();

    // A click acts on the text, the composition ended first: nothing here
    // commits it, so it is dropped.
    QTest::mouseClick(&field, Qt::LeftButton, {}, {field.characterRect(4).left() + 1, y});
    EXPECT_EQ(field.text(), "abcdef");
    EXPECT_EQ(field.cursorPosition(), 4);
    EXPECT_EQ(field.characterRect(2), before);
}

TEST_F(Field, ScreenReadersSeeAnEditableText)
{
    field.setText("hola");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Value), "hola");
    EXPECT_TRUE(accessible->state().editable);

    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 4);
    text->setSelection(0, 1, 3);
    EXPECT_EQ(field.selectedText(), "ol");
    EXPECT_EQ(text->text(1, 3), "ol");
    EXPECT_EQ(text->offsetAtPoint(field.mapToGlobal(At(2))), 2);

    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->insertText(4, "!");
    EXPECT_EQ(field.text(), "hola!");

    // Dictation and on-screen keyboards edit a part, and only that part.
    struct Row {
        int start, end;
        bool replace;
        const char* text;
        const char* leaves;
    };
    const Row rows[] = {
        {2, 5, false, "", "homundo"},
        {4, 4, false, "", "hola mundo"},
        {0, 10, false, "", ""},
        {5, 10, true, "amigo", "hola amigo"},
        {1, 3, true, "", "ha mundo"},
        {4, 4, true, ",", "hola, mundo"},
    };
    for (const Row& row : rows) {
        field.setText("hola mundo");
        if (row.replace)
            editable->replaceText(row.start, row.end, row.text);
        else
            editable->deleteText(row.start, row.end);
        EXPECT_EQ(field.text(), QString(row.leaves)) << row.start << "-" << row.end << " " << row.text;
    }
}

TEST_F(Field, ScreenReadersReadPartsAndScrollWithoutTouchingTheSelection)
{
    // A long text: every answer comes from around the offset asked for.
    const QString tail = QString(1 << 20, u'x');
    field.setText("uno, dos tres " + tail);
    field.setSelection(1, 3);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    using Read = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    struct Case {
        Read read;
        QAccessible::TextBoundaryType type;
        int offset;
        const char* part;
        int start;
    };
    const Read at = &QAccessibleTextInterface::textAtOffset;
    const Read before = &QAccessibleTextInterface::textBeforeOffset;
    const Read after = &QAccessibleTextInterface::textAfterOffset;
    const Case cases[] = {
        {at, QAccessible::CharBoundary, 6, "o", 6},
        {before, QAccessible::CharBoundary, 6, "d", 5},
        {after, QAccessible::CharBoundary, 6, "s", 7},
        {at, QAccessible::WordBoundary, 6, "dos ", 5},
        {at, QAccessible::WordBoundary, 3, ", ", 3},
        {before, QAccessible::WordBoundary, 6, ", ", 3},
        {after, QAccessible::WordBoundary, 6, "tres ", 9},
        {after, QAccessible::WordBoundary, 0, ", ", 3},
    };
    for (const Case& c : cases) {
        int start = -1, end = -1;
        EXPECT_EQ((text->*c.read)(c.offset, c.type, &start, &end), c.part) << c.offset << " " << c.part;
        EXPECT_EQ(start, c.start) << c.part;
        EXPECT_EQ(end, c.start + static_cast<int>(strlen(c.part))) << c.part;
    }
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(20, QAccessible::LineBoundary, &start, &end).size(), 14 + tail.size());

    text->scrollToSubstring(100000, 100010);
    EXPECT_FALSE(field.characterRect(100005).isNull());
    EXPECT_EQ(field.contents().selectionStart(), 1);
    EXPECT_EQ(field.contents().selectionEnd(), 3);
    EXPECT_EQ(field.cursorPosition(), 3);
}

}  // namespace

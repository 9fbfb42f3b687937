// The field against a real QLineEdit in the same process: the same keys and
// mouse events go to both, and after each one both must hold the same text,
// caret and selection. Where ours differs on purpose (DeliberateDifferences)
// the comparison leaves the case out by rule. Runs on X11 (on_x11.sh), whose
// keyboard conventions QLineEdit follows there as Linux users know them.
#include "line_field.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using platform::qt::LineField;

namespace {

struct Action {
    enum Kind { Type, Key, Click, ShiftClick, DoubleClick, TripleClick, Drag } kind;
    QString text;  // Type
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = {};
    int at = 0, to = 0;  // mouse actions, as text positions

    QString Describe() const
    {
        static const char* const mouse[] = {"", "", "click", "shift+click", "double-click", "triple-click", "drag"};
        switch (kind) {
        case Type:
            return '"' + text + '"';
        case Key:
            return QKeySequence(key | modifiers).toString();
        case Drag:
            return QString("drag %1-%2").arg(at).arg(to);
        default:
            return QString("%1 %2").arg(mouse[kind]).arg(at);
        }
    }
};

Action T(const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    return {Action::Type, text, Qt::Key_unknown, modifiers};
}
Action K(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { return {Action::Key, {}, key, modifiers}; }
Action M(Action::Kind kind, int at, int to = 0) { return {kind, {}, Qt::Key_unknown, {}, at, to}; }

// Text, caret and selection, written as in "ab [cd]" or "a|b".
struct State {
    QString text;
    int cursor, start, end;

    QString Show() const
    {
        QString shown = text;
        if (start != end)
            shown.insert(end, u']').insert(start, u'[');
        else
            shown.insert(cursor, u'|');
        return shown + QString(" (caret %1)").arg(cursor);
    }
    bool operator==(const State&) const = default;
};

// A field and a QLineEdit side by side. Neither takes the focus, so a click
// into one never takes the selection from the other.
class Pair {
public:
    Pair()
    {
        window.resize(900, 60);
        edit.setGeometry(10, 10, 400, 24);
        field.setGeometry(450, 10, 400, 24);
        for (QWidget* widget : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&field)})
            widget->setFocusPolicy(Qt::NoFocus);
        window.show();
    }

    State Edit() const
    {
        const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
        return {edit.text(), edit.cursorPosition(), start, edit.hasSelectedText() ? edit.selectionEnd() : start};
    }
    State Field() const
    {
        const auto& c = field.contents();
        return {c.text(), c.cursor(), c.selectionStart(), c.selectionEnd()};
    }

    // Applies one action to both; false when the rules leave it out.
    bool Apply(const Action& action)
    {
        const bool word = action.key == Qt::Key_Backspace || action.key == Qt::Key_Delete;
        if (action.kind == Action::Key && word && (action.modifiers & Qt::ControlModifier) && edit.hasSelectedText())
            return false;
        Send(&edit, action, [this](int x) { return edit.cursorPositionAt({x, 12}); });
        Send(&field, action, [this](int x) { return field.positionAt({x, 12}); });
        // After an undo or a redo the next edit is a step of its own here,
        // and a redo leaves the caret after what it put back. QLineEdit may
        // join the next edit to the step undone or redone, and puts the
        // caret where the next step began: it is brought to the same point.
        const QKeySequence keys(action.key | action.modifiers);
        const auto is = [&](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key).contains(keys); };
        const bool undo = is(QKeySequence::Undo), redo = is(QKeySequence::Redo);
        if (action.kind == Action::Key && (undo || redo) && Edit().text == Field().text &&
            (redo || Edit() == Field()) && !edit.text().isEmpty()) {
            const State to = Field();
            edit.setCursorPosition(to.cursor == 0 ? 1 : 0);  // a moved caret ends QLineEdit's step
            edit.setCursorPosition(to.cursor);
            if (to.start != to.end)
                edit.setSelection(to.cursor == to.start ? to.end : to.start,
                    to.cursor == to.start ? to.start - to.end : to.end - to.start);
        }
        return true;
    }
    void ApplyToField(const Action& action)
    {
        Send(&field, action, [this](int x) { return field.positionAt({x, 12}); });
    }

    QWidget window;
    QLineEdit edit {&window};
    LineField field {&window};

private:
    // The middle of the pixels that put the caret at `position`.
    template <typename PositionAt> static QPoint Point(int position, PositionAt positionAt)
    {
        int first = -1, last = -1;
        for (int x = 0; x < 400; ++x)
            if (positionAt(x) == position) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first < 0 ? 399 : (first + std::min(last, first + 6)) / 2, 12};
    }

    template <typename PositionAt> static void Send(QWidget* widget, const Action& action, PositionAt positionAt)
    {
        const auto at = [&](int position) { return Point(position, positionAt); };
        switch (action.kind) {
        case Action::Type:
            for (const QChar c : action.text)
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), action.modifiers);
            break;
        case Action::Key:
            QTest::keyClick(widget, action.key, action.modifiers);
            break;
        case Action::Click:
            QTest::mouseClick(widget, Qt::LeftButton, {}, at(action.at));
            break;
        case Action::ShiftClick:
            QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier, at(action.at));
            break;
        case Action::DoubleClick:
        case Action::TripleClick:
            QTest::mouseDClick(widget, Qt::LeftButton, {}, at(action.at));
            if (action.kind == Action::TripleClick)
                QTest::mouseClick(widget, Qt::LeftButton, {}, at(action.at));
            break;
        case Action::Drag:
            QTest::mousePress(widget, Qt::LeftButton, {}, at(action.at));
            QTest::mouseMove(widget, at(action.to));
            QTest::mouseRelease(widget, Qt::LeftButton, {}, at(action.to));
            break;
        }
    }
};

// Runs the actions from an empty field; the index of the first action after
// which the two differ, or -1.
int FirstDifference(const std::vector<Action>& actions, State* edit = nullptr, State* field = nullptr)
{
    QApplication::clipboard()->setText("pq");
    Pair pair;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!pair.Apply(actions[i]))
            continue;
        if (pair.Edit() != pair.Field()) {
            if (edit)
                *edit = pair.Edit();
            if (field)
                *field = pair.Field();
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Drops actions one at a time while the difference stays.
std::vector<Action> Shortest(std::vector<Action> actions)
{
    actions.resize(FirstDifference(actions) + 1);
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (std::size_t i = 0; i < actions.size() && actions.size() > 1; ++i) {
            std::vector<Action> fewer = actions;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            if (const int at = FirstDifference(fewer); at >= 0) {
                fewer.resize(at + 1);
                actions = fewer;
                shorter = true;
                --i;
            }
        }
    }
    return actions;
}

// Each action with what QLineEdit and the field hold after it.
QString Trace(const std::vector<Action>& actions)
{
    QApplication::clipboard()->setText("pq");
    Pair pair;
    QString trace;
    for (const Action& action : actions) {
        pair.Apply(action);
        trace +=
            QString("\n  %1: QLineEdit %2, ours %3").arg(action.Describe(), pair.Edit().Show(), pair.Field().Show());
    }
    return trace;
}

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Meta = Qt::MetaModifier;  // Super on X11
constexpr Qt::KeyboardModifiers AltGr = Qt::GroupSwitchModifier;

struct Case {
    const char* name;
    std::vector<Action> actions;
    const char* expected;  // as State::Show writes it, without the caret note
};

TEST(LikeQLineEdit, UndoSteps)
{
    const Case cases[] = {
        {"a caret key that stays keeps the typing one step", {T("a"), K(Qt::Key_End), T("b"), K(Qt::Key_Z, Ctrl)}, "|"},
        {"so does a click on the caret", {T("ab"), M(Action::Click, 2), T("c"), K(Qt::Key_Z, Ctrl)}, "|"},
        {"a caret that moves ends it", {T("ab"), K(Qt::Key_Left), T("c"), K(Qt::Key_Z, Ctrl)}, "a|b"},
        {"a word taken back comes back selected", {T("ab cd"), K(Qt::Key_Backspace, Ctrl), K(Qt::Key_Z, Ctrl)},
            "ab [cd]"},
        {"... from either side", {T("ab cd"), K(Qt::Key_Home), K(Qt::Key_Delete, Ctrl), K(Qt::Key_Z, Ctrl)}, "[ab ]cd"},
        {"typing after BackSpace is a step", {T("ab"), K(Qt::Key_Backspace), T("x"), K(Qt::Key_Z, Ctrl)}, "a|"},
        {"... and after Delete", {T("abc"), K(Qt::Key_Home), K(Qt::Key_Delete), T("x"), K(Qt::Key_Z, Ctrl)}, "|bc"},
        {"a deleted selection and the typing over it are one step",
            {T("ab"), K(Qt::Key_A, Ctrl), K(Qt::Key_Backspace), T("x"), K(Qt::Key_Z, Ctrl)}, "[ab]"},
        {"... and so is a cut one", {T("ab"), K(Qt::Key_A, Ctrl), K(Qt::Key_X, Ctrl), T("x"), K(Qt::Key_Z, Ctrl)},
            "[ab]"},
    };
    for (const Case& c : cases) {
        State edit {}, field {};
        EXPECT_EQ(FirstDifference(c.actions, &edit, &field), -1)
            << c.name << ": QLineEdit " << edit.Show().toStdString() << ", ours " << field.Show().toStdString();
        Pair pair;
        for (const Action& action : c.actions)
            pair.Apply(action);
        EXPECT_EQ(pair.Field().Show().section(" (", 0, 0), QString(c.expected)) << c.name;
    }
}

TEST(LikeQLineEdit, DeliberateDifferences)
{
    const Case cases[] = {
        // A word key with a selection takes the selection only; QLineEdit
        // first stretches it by a word, and here would delete nothing.
        {"Ctrl+BackSpace with a selection", {T("ab"), K(Qt::Key_A, Ctrl), K(Qt::Key_Backspace, Ctrl)}, "|"},
        {"Ctrl+Delete with a selection", {T("abc"), K(Qt::Key_Left, Shift), K(Qt::Key_Delete, Ctrl)}, "ab|"},
        // Spanish opening marks end a word.
        {"an opening question mark ends a word", {T("\u00BFqu\u00E9?"), K(Qt::Key_Home), K(Qt::Key_Right, Ctrl)},
            "\u00BF|qu\u00E9?"},
        {"an opening exclamation mark ends a word", {T("\u00A1ya!"), M(Action::DoubleClick, 2)}, "\u00A1[ya]!"},
        // An undo or a redo ends a run of typing: one Ctrl+Z never takes
        // back what was typed on both sides of it.
        {"typing after an undo", {T("ab"), K(Qt::Key_Backspace), K(Qt::Key_Z, Ctrl), T("c"), K(Qt::Key_Z, Ctrl)},
            "ab|"},
        {"typing after a redo", {T("ab"), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl | Shift), T("c"), K(Qt::Key_Z, Ctrl)},
            "ab|"},
        // Alt, Super or Meta with a letter is a shortcut or nothing, never
        // text; QLineEdit refuses only Ctrl. AltGr's characters are text.
        {"Alt, Super or Meta with a letter",
            {T("Hola"), T("c", Alt), T("s", Meta), T("R", Alt | Shift), T("x", Alt | Meta), K(Qt::Key_Q, Alt)},
            "Hola|"},
        {"AltGr with a letter", {T("e", AltGr), T("\u20AC", AltGr), T("@", AltGr | Shift)}, "e\u20AC@|"},
        // A redo leaves the caret after what it put back.
        {"redo",
            {T("ab"), K(Qt::Key_Left), K(Qt::Key_Backspace), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl),
                K(Qt::Key_Z, Ctrl | Shift)},
            "ab|"},
    };
    for (const Case& c : cases) {
        Pair pair;
        for (const Action& action : c.actions)
            pair.ApplyToField(action);
        EXPECT_EQ(pair.Field().Show().section(" (", 0, 0), QString(c.expected)) << c.name;
    }
}

TEST(LikeQLineEdit, RandomSequences)
{
    // No opening question or exclamation mark: they end a word here on purpose.
    const QString letters = QString("ab Z\u00F1\u00E1_,.-'\u20AC\u00AB");
    const std::vector<Action> keys = [] {
        std::vector<Action> all;
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
            for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Shift, Ctrl, Ctrl | Shift})
                all.push_back(K(key, modifiers));
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete})
            for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Ctrl})
                all.push_back(K(key, modifiers));
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Z, Qt::Key_Y, Qt::Key_C, Qt::Key_X, Qt::Key_V})
            all.push_back(K(key, Ctrl));
        all.push_back(K(Qt::Key_Z, Ctrl | Shift));
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Shift, Ctrl})
            all.push_back(K(Qt::Key_Insert, modifiers));
        all.push_back(K(Qt::Key_Delete, Shift));
        return all;
    }();

    const unsigned seed = 15;
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int run = 0; run < 300; ++run) {
        std::vector<Action> actions;
        const int length = 2 + pick(10);
        for (int i = 0; i < length; ++i) {
            const int what = pick(10);
            if (what < 4) {
                QString typed;
                for (int n = 1 + pick(3); n > 0; --n)
                    typed += letters[pick(static_cast<int>(letters.size()))];
                actions.push_back(T(typed));
            } else if (what < 8) {
                actions.push_back(keys[pick(static_cast<int>(keys.size()))]);
            } else {
                const Action::Kind kinds[] = {
                    Action::Click, Action::ShiftClick, Action::DoubleClick, Action::TripleClick, Action::Drag};
                actions.push_back(M(kinds[pick(5)], pick(12), pick(12)));
            }
        }
        if (FirstDifference(actions) < 0)
            continue;
        const std::vector<Action> shortest = Shortest(actions);
        FAIL() << "seed " << seed << ", run " << run
               << ", shortest sequence that differs:" << Trace(shortest).toStdString();
    }
}

}  // namespace

// The field against a real QLineEdit in the same process: the same keys and
// mouse events go to both, and after each one both must hold the same text,
// caret and selection. Where ours differs on purpose, a row of kKept says
// how the comparison allows for it. Runs on X11 (on_x11.sh), whose keyboard
// conventions QLineEdit follows there as Linux users know them.
#include "line_field.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <span>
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

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Meta = Qt::MetaModifier;  // Super on X11
constexpr Qt::KeyboardModifiers AltGr = Qt::GroupSwitchModifier;

bool Is(const Action& action, QKeySequence::StandardKey key)
{
    return action.kind == Action::Key &&
        QKeySequence::keyBindings(key).contains(QKeySequence(action.key | action.modifiers));
}

// A difference from QLineEdit that the field keeps on purpose.
struct KeptDifference {
    const char* name;
    // Whether the action, on a field holding `before`, meets the difference.
    std::function<bool(const Action& action, const State& before)> when;
    enum Effect {
        Skip,  // the action goes to neither
        EndStep,  // after it, where both agree, QLineEdit's undo step is ended too
        TakeCaret,  // after it, where the texts agree, QLineEdit takes our caret and selection
    } effect;
    // Cases that show it, and what the field holds after each (as State::Show
    // writes it, without the caret note).
    struct Example {
        std::vector<Action> actions;
        const char* expected;
    };
    std::vector<Example> examples;
};

const KeptDifference kKept[] = {
    // QLineEdit first stretches the selection by a word, often to nothing.
    {"a word key with a selection takes the selection only",
        [](const Action& action, const State& before) {
            return (Is(action, QKeySequence::DeleteStartOfWord) || Is(action, QKeySequence::DeleteEndOfWord)) &&
                before.start != before.end;
        },
        KeptDifference::Skip,
        {{{T("ab"), K(Qt::Key_A, Ctrl), K(Qt::Key_Backspace, Ctrl)}, "|"},
            {{T("abc"), K(Qt::Key_Left, Shift), K(Qt::Key_Delete, Ctrl)}, "ab|"}}},
    {"Spanish opening marks end a word",
        [](const Action& action, const State&) {
            return action.kind == Action::Type && (action.text.contains(u'\u00BF') || action.text.contains(u'\u00A1'));
        },
        KeptDifference::Skip,
        {{{T("\u00BFqu\u00E9?"), K(Qt::Key_Home), K(Qt::Key_Right, Ctrl)}, "\u00BF|qu\u00E9?"},
            {{T("\u00A1ya!"), M(Action::DoubleClick, 2)}, "\u00A1[ya]!"}}},
    // One Ctrl+Z never takes back what was typed on both sides of an undo.
    {"typing after an undo is a step of its own",
        [](const Action& action, const State&) { return Is(action, QKeySequence::Undo); }, KeptDifference::EndStep,
        {{{T("ab"), K(Qt::Key_Backspace), K(Qt::Key_Z, Ctrl), T("c"), K(Qt::Key_Z, Ctrl)}, "ab|"}}},
    // QLineEdit lets typing join the step redone, and puts the caret where
    // the next step began.
    {"a redo is a step of its own and leaves the caret after what it put back",
        [](const Action& action, const State&) { return Is(action, QKeySequence::Redo); }, KeptDifference::TakeCaret,
        {{{T("ab"), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl | Shift), T("c"), K(Qt::Key_Z, Ctrl)}, "ab|"},
            {{T("ab"), K(Qt::Key_Left), K(Qt::Key_Backspace), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl),
                 K(Qt::Key_Z, Ctrl | Shift)},
                "ab|"}}},
    // A letter with Alt, Super or Meta is a shortcut or nothing, never text;
    // QLineEdit refuses only Ctrl. AltGr's characters stay text.
    {"Alt, Super or Meta with a letter inserts nothing",
        [](const Action& action, const State&) {
            return action.kind == Action::Type && (action.modifiers & (Alt | Meta));
        },
        KeptDifference::Skip,
        {{{T("Hola"), T("c", Alt), T("s", Meta), T("R", Alt | Shift), T("x", Alt | Meta), T("e", Ctrl | Alt)},
            "Hola|"}}},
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

    // Applies one action to both, allowing for the kept differences; false
    // when one of them leaves the action out.
    bool Apply(const Action& action, std::span<const KeptDifference> kept = kKept)
    {
        const State before = Field();
        const auto meets = [&](KeptDifference::Effect effect) {
            return std::ranges::any_of(
                kept, [&](const KeptDifference& d) { return d.effect == effect && d.when(action, before); });
        };
        if (meets(KeptDifference::Skip))
            return false;
        Send(&edit, action, [this](int x) { return edit.cursorPositionAt({x, 12}); });
        Send(&field, action, [this](int x) { return field.positionAt({x, 12}); });
        const bool endStep = meets(KeptDifference::EndStep) && Edit() == Field();
        const bool takeCaret = meets(KeptDifference::TakeCaret) && Edit().text == Field().text;
        if ((endStep || takeCaret) && !edit.text().isEmpty()) {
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
int FirstDifference(const std::vector<Action>& actions, State* edit = nullptr, State* field = nullptr,
    std::span<const KeptDifference> kept = kKept)
{
    QApplication::clipboard()->setText("pq");
    Pair pair;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!pair.Apply(actions[i], kept))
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
        {"a paste after a selection taken with BackSpace is a step of its own",
            {T("ab"), K(Qt::Key_A, Ctrl), K(Qt::Key_Backspace), K(Qt::Key_V, Ctrl), K(Qt::Key_Z, Ctrl)}, "|"},
        {"... and after one taken with Delete",
            {T("ab"), K(Qt::Key_A, Ctrl), K(Qt::Key_Delete), K(Qt::Key_V, Ctrl), K(Qt::Key_Z, Ctrl),
                K(Qt::Key_Z, Ctrl)},
            "[ab]"},
        // The run undone is dropped from the history, all of it.
        {"typing over an undone run keeps the steps before it",
            {K(Qt::Key_V, Ctrl), T("abcdef"), K(Qt::Key_Z, Ctrl), T("x"), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl)}, "|"},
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

TEST(LikeQLineEdit, AltGrTypes)
{
    const std::vector<Action> actions {T("e", AltGr), T("\u20AC", AltGr), T("@", AltGr | Shift)};
    State edit {}, field {};
    EXPECT_EQ(FirstDifference(actions, &edit, &field), -1)
        << "QLineEdit " << edit.Show().toStdString() << ", ours " << field.Show().toStdString();
    Pair pair;
    for (const Action& action : actions)
        pair.ApplyToField(action);
    EXPECT_EQ(pair.Field().Show().section(" (", 0, 0), QString("e\u20AC@|"));
}

TEST(LikeQLineEdit, KeptDifferencesHoldAndQLineEditStillDiffers)
{
    for (const KeptDifference& kept : kKept) {
        std::vector<KeptDifference> others;
        std::ranges::copy_if(kKept, std::back_inserter(others), [&](const auto& d) { return &d != &kept; });
        for (const auto& [actions, expected] : kept.examples) {
            Pair pair;
            for (const Action& action : actions)
                pair.ApplyToField(action);
            EXPECT_EQ(pair.Field().Show().section(" (", 0, 0), QString(expected)) << kept.name;
            // Without its row the comparison meets the difference: a row
            // whose cases QLineEdit now agrees with can go.
            EXPECT_GE(FirstDifference(actions, nullptr, nullptr, others), 0) << kept.name << ": " << expected;
        }
    }
}

TEST(LikeQLineEdit, RandomSequences)
{
    // No opening question or exclamation mark: a kept difference leaves them out.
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/QNFrame.h"
#include "storage/Records.h"
#include "tests/ui/WindowFixture.h"

#include <QClipboard>
#include <QInputMethodEvent>

#include <vector>

namespace {

// Where a key goes as a window system sends it: the open popup menu, else the
// focus of the active window, once the window manager has activated it.
QWidget* KeyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* window = QApplication::activeModalWidget();
    if (window && QApplication::activeWindow() != window) {
        // as a window manager activates a window that opens; the offscreen platform's own
        // activation is lost when it comes while the menu that opened the window still closes
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : window;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(), key, modifiers);
}

// One key per character, with the character's own text, letters beyond ASCII included.
void Type(const QString& text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? int{c.toUpper().unicode()} : int{Qt::Key_unknown};
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QWidget* target = KeyTarget();
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

// What an input method sends when it puts text in without showing it first.
void Commit(const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(KeyTarget(), &commit);
}

// What an input method does for a dead key or a compose sequence: it shows the
// text being composed, then commits it.
void Compose(const QString& text)
{
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(KeyTarget(), &composing);
    Commit(text);
}

enum class Edit { Type, Paste, Commit, Compose, Backspace };

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

struct FilterEdit {
    const char* what;
    const char* stored;  // the first name as Zandrel.dat holds it
    std::vector<KeyPress> placing;  // keys that put the cursor or the selection in place
    Edit edit;
    QString input;  // typed, pasted or composed
    QString text;  // the field afterwards
    QString selected;
    int cursor;
    bool reported;  // "Invalid character in input" was shown
};

const KeyPress END{Qt::Key_End};
const KeyPress LEFT{Qt::Key_Left};
const KeyPress SELECT_LEFT{Qt::Key_Left, Qt::ShiftModifier};

const std::vector<FilterEdit> FILTER_EDITS{
    {"a refused key", "Ann", {END}, Edit::Type, QStringLiteral("_"), QStringLiteral("Ann"), {}, 3, true},
    {"a refused key over a selection", "Ann", {END, SELECT_LEFT, SELECT_LEFT}, Edit::Type, QStringLiteral("-"),
     QStringLiteral("Ann"), QStringLiteral("nn"), 1, true},
    {"a refused key beyond Latin-1", "Ann", {END}, Edit::Type, QStringLiteral("\u0107"), QStringLiteral("Ann"), {}, 3,
     true},
    {"a letter after a stored refused character", "Jo_e", {END}, Edit::Type, QStringLiteral("x"),
     QStringLiteral("Jo_ex"), {}, 5, false},
    {"a refused key after a stored refused character", "Jo_e", {END}, Edit::Type, QStringLiteral("*"),
     QStringLiteral("Jo_e"), {}, 4, true},
    {"backspace over a stored refused character", "Jo_e", {END, LEFT}, Edit::Backspace, {}, QStringLiteral("Joe"), {}, 2,
     false},
    {"backspace after a stored refused character", "Jo_e", {END}, Edit::Backspace, {}, QStringLiteral("Jo_"), {}, 3,
     false},
    {"a paste with a refused character", "Cy", {END, SELECT_LEFT}, Edit::Paste, QStringLiteral("a/b"),
     QStringLiteral("Cy"), QStringLiteral("y"), 1, true},
    {"a paste that fits", "Cy", {END}, Edit::Paste, QStringLiteral("rus"), QStringLiteral("Cyrus"), {}, 5, false},
    {"a paste too long", "Cy", {END, SELECT_LEFT}, Edit::Paste, QStringLiteral("ABCDEFGHIJ"), QStringLiteral("Cy"),
     QStringLiteral("y"), 1, false},
    {"a paste too long with a refused character", "Cy", {END}, Edit::Paste, QStringLiteral("ABCDEFGH/IJ"),
     QStringLiteral("Cy"), {}, 2, true},
    {"a composed refused character", "Ren", {END}, Edit::Compose, QStringLiteral("\u00e9"), QStringLiteral("Ren"), {}, 3,
     true},
    {"a composed letter", "Ren", {END}, Edit::Compose, QStringLiteral("e"), QStringLiteral("Rene"), {}, 4, false},
    {"a committed refused character over a selection after a stored one", "Jo_e", {END, SELECT_LEFT}, Edit::Commit,
     QStringLiteral("\u00eb"), QStringLiteral("Jo_e"), QStringLiteral("e"), 3, true},
    {"an eleventh letter", "ABCDEFGHIJ", {END}, Edit::Type, QStringLiteral("K"), QStringLiteral("ABCDEFGHIJ"), {}, 10,
     false},
    {"a letter over a selection of a full name", "ABCDEFGHIJ", {END, SELECT_LEFT}, Edit::Type, QStringLiteral("K"),
     QStringLiteral("ABCDEFGHIK"), {}, 10, false},
};

// The new-game dialog opened from the menu by keys, over names read from Zandrel.dat.
class NameFilterFixture : public WindowFixture {
protected:
    void SetUp() override {}

    void StoreNames(const char* first, const char* second)
    {
        InputNameBuffer stored;
        std::snprintf(stored.name[0], NAME_SIZE, "%s", first);
        std::snprintf(stored.name[1], NAME_SIZE, "%s", second);
        const NamesImage image = EncodeNames(stored);
        WriteBytes(folder / LAST_PLAYERS_FILE, {image.begin(), image.end()});
    }

    // opens Game > New by keys, lets act work in the dialog, then escapes it
    void InNewGameDialog(const std::function<void(InputDialog&)>& act)
    {
        OpenWindow();
        auto frame = std::make_unique<QNFrame>(window.release());
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        bool opened = false;
        WhenModalOpens(
            [&](QWidget* modal) {
                opened = true;
                act(*qobject_cast<InputDialog*>(modal));
                DisarmModalAnswers();
                Press(Qt::Key_Escape);
            },
            [](QWidget* modal) { return qobject_cast<InputDialog*>(modal) != nullptr; });
        Press(Qt::Key_G, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        Press(Qt::Key_N);
        EXPECT_TRUE(opened);
        DisarmModalAnswers();
    }
};

// Answers every "Invalid character in input" with Return, counting them.
void AnswerRefusals(int& count)
{
    WhenModalOpens(
        [&count](QWidget*) {
            ++count;
            Press(Qt::Key_Return);
            AnswerRefusals(count);
        },
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            return box && box->text() == QLatin1String(InputDialog::INVALID_INPUT);
        });
}

TEST_F(NameFilterFixture, EveryEditThatBringsInARefusedCharacterIsRefusedWholeAndReported)
{
    for (const FilterEdit& row : FILTER_EDITS) {
        SCOPED_TRACE(row.what);
        StoreNames(row.stored, "");
        QGuiApplication::clipboard()->clear();
        QString text, selected;
        int cursor = -1, reports = 0;
        InNewGameDialog([&](InputDialog&) {
            for (int tab = 0; tab < 20 && KeyTarget()->accessibleName() != QStringLiteral("Player 1 name"); ++tab)
                Press(Qt::Key_Tab);
            for (const KeyPress& key : row.placing)
                Press(key.key, key.modifiers);
            AnswerRefusals(reports);
            switch (row.edit) {
            case Edit::Type: Type(row.input); break;
            case Edit::Paste:
                QGuiApplication::clipboard()->setText(row.input);
                Press(Qt::Key_V, Qt::ControlModifier);
                break;
            case Edit::Commit: Commit(row.input); break;
            case Edit::Compose: Compose(row.input); break;
            case Edit::Backspace: Press(Qt::Key_Backspace); break;
            }
            // what the edit left, before the refusal is told from the event loop
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(field, nullptr);
            text = field->text();
            selected = field->selectedText();
            cursor = field->cursorPosition();
            if (row.reported) {
                EXPECT_TRUE(QTest::qWaitFor([&reports] { return reports > 0; }, 5000));
            }
            QTest::qWait(100);
            EXPECT_EQ(field->text(), text);
        });
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(selected, row.selected);
        EXPECT_EQ(cursor, row.cursor);
        EXPECT_EQ(reports, row.reported ? 1 : 0);
    }
}

// Each end of each allowed range is taken as it is typed, and the character just
// beyond it is refused and reported.
TEST_F(NameFilterFixture, TheEndsOfEveryAllowedRangeAreTakenAndTheirNeighboursRefused)
{
    const QString ends = QStringLiteral("AZaz09 ");
    const QString neighbours = QStringLiteral("@[`{/:!");
    StoreNames("", "");
    QStringList refusedAs;
    InNewGameDialog([&](InputDialog&) {
        for (int tab = 0; tab < 20 && KeyTarget()->accessibleName() != QStringLiteral("Player 1 name"); ++tab)
            Press(Qt::Key_Tab);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        int reports = 0;
        AnswerRefusals(reports);
        for (const QChar c : ends)
            Type(c);
        EXPECT_EQ(field->text(), ends);
        for (const QChar c : neighbours) {
            const int before = reports;
            Type(c);
            EXPECT_TRUE(QTest::qWaitFor([&] { return reports > before; }, 5000)) << "no report of " << QString(c).toStdString();
            refusedAs.append(field->text());
        }
        EXPECT_EQ(reports, neighbours.size());
    });
    EXPECT_EQ(refusedAs, QStringList(neighbours.size(), ends));
}

TEST_F(NameFilterFixture, ANameWiderThanItsFieldOpensShowingItsStart)
{
    StoreNames("WWWWWWWWWW", "Jo_e");
    InNewGameDialog([](InputDialog& dialog) {
        for (int line = 0; line < NAME_LINES; ++line) {
            EXPECT_EQ(dialog.NameField(line)->cursorPosition(), 0) << line;
            EXPECT_LT(dialog.NameField(line)->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), dialog.NameField(line)->width() / 4) << line;
        }
        ASSERT_GT(dialog.NameField(0)->fontMetrics().horizontalAdvance(dialog.NameField(0)->text()),
                  dialog.NameField(0)->width());
    });
}

}  // namespace

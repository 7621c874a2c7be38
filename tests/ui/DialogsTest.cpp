// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/DialogUnits.h"
#include "storage/Records.h"
#include "ui/dialogs/ScoreDialog.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>

namespace {

// Types text into a field key by key, characters beyond ASCII included.
void Type(QWidget* field, const QString& text)
{
    // Each character goes straight to the field as a press and a release, without passing through
    // the window system, so the keyboard layout of the machine has no say in what arrives.
    for (const QChar c : text) {
        // For ASCII the upper-case code doubles as the Qt key: 'a' gives 65, which is Qt::Key_A,
        // while the text argument still carries the small letter. A character such as U+00E9 goes
        // out as Key_unknown, so the field can learn it from the text alone.
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? int{QChar(c.toUpper()).unicode()} : int{Qt::Key_unknown},
                        Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        // sendEvent delivers before it returns and does not take ownership, so both events may
        // live on the stack.
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// A fixture, not a dialog. Some tests open the dialog through the window's New command to see what
// becomes of the game; the others use Run, which puts a dialog on a buffer of their own and so
// shows exactly what is written back.
class NewGameDialog : public WindowFixture {
protected:
    // opens the dialog on buffer, lets act work on it, and returns how it ended
    int Run(InputNameBuffer& buffer, std::function<void(InputDialog&)> act)
    {
        // The dialog is destroyed when Run returns, so a test has to copy texts and flags out
        // inside act; the buffer belongs to the caller and outlives it.
        InputDialog dialog(window.get(), buffer);
        // Armed before exec, which blocks until the dialog closes. The second lambda accepts
        // nothing but an InputDialog, and the first relies on that when it dereferences the cast
        // unchecked. Holding act by reference is fine because Run is still on the stack while the
        // dialog is open.
        WhenModalOpens([&act](QWidget* modal) { act(*qobject_cast<InputDialog*>(modal)); },
                       [](QWidget* modal) { return qobject_cast<InputDialog*>(modal) != nullptr; });
        return dialog.exec();
    }
};

TEST_F(NewGameDialog, ANewGameStartsWithTheMouseAlone)
{
    // One scripted draw for one named player, as StartGame is given elsewhere; it has to be laid
    // out before the command creates the game.
    dice.Push(0);
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<InputDialog*>(modal);
        // The name goes on the second line on purpose: the player then takes seat 0 but keeps
        // colour index 1, so the colour follows the line and not the seat.
        ClickOn(dialog->NameField(1));
        TypeInto(dialog, QStringLiteral("Ann"));
        ClickOn(dialog->ModeButton(0));
        ClickOn(dialog->findChild<QPushButton*>(QStringLiteral("okButton")));
    });
    window->Command(CM_NEWGAME);
    ASSERT_NE(window->Game(), nullptr);
    EXPECT_EQ(window->Game()->PlayerCount, 1);
    EXPECT_STREQ(window->Game()->PlayerData[0].Name, "Ann");
    EXPECT_EQ(window->Game()->PlayerData[0].ColorIndx, 1);
    // Buttons count from 0 and modes from 1, so button 0 means mode 1.
    EXPECT_EQ(window->Game()->Mode, 1);
}

TEST_F(NewGameDialog, TabToCancelAndReturnKeepsTheGameInProgress)
{
    StartGame({"Ann", "Bob", "", ""}, 2, {0, 0});
    const Quindle* game = window->Game();
    // Both flags start at the opposite of what is expected, so the test also fails if the dialog
    // never opens and the lambda does not run.
    bool cancelShowsTheRing = false;
    bool okShowsTheRing = true;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<InputDialog*>(modal);
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"));
        TypeInto(dialog, QStringLiteral("Zed"));
        // The limit of eight ends the loop when Cancel cannot be reached by Tab; the checks on the
        // default button then fail instead of the test hanging.
        for (int tab = 0; tab < 8 && FocusIn(dialog) != cancel; ++tab)
            PressKey(dialog, Qt::Key_Tab);
        // Read before Return, which closes the dialog. The default mark has to have moved from OK
        // to the focused Cancel, or Return would start a new game.
        cancelShowsTheRing = cancel->isDefault();
        okShowsTheRing = dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->isDefault();
        PressKey(dialog, Qt::Key_Return);
    });
    window->Command(CM_NEWGAME);
    EXPECT_EQ(window->Game(), game);
    // Ann may sit in either of the two seats, so the name is taken from the one that starts with
    // A.
    EXPECT_STREQ(window->Game()->PlayerData[0].Name[0] == 'A' ? window->Game()->PlayerData[0].Name
                                                              : window->Game()->PlayerData[1].Name, "Ann");
    // The typed "Zed" stayed in the dialog: Cancel does not copy the fields to the window's
    // buffer.
    EXPECT_STREQ(window->NameBuffer().name[0], "Ann");
    EXPECT_TRUE(cancelShowsTheRing);
    EXPECT_FALSE(okShowsTheRing);
}

TEST_F(NewGameDialog, OpensWithTheCursorInTheFirstFieldAndEveryLongNameShowingItsStart)
{
    InputNameBuffer buffer;
    // Ten characters are the most a field takes, and W is a wide letter, so a field showing the
    // end of its text would have its cursor far to the right.
    for (auto& line : buffer.name)
        std::snprintf(line, NAME_SIZE, "WWWWWWWWWW");
    QString typed;
    Run(buffer, [&](InputDialog& dialog) {
        for (int line = 0; line < 4; ++line) {
            // The rectangle is in the field's own coordinates. A left edge below 8 pixels means
            // that the cursor stands before the first letter.
            const QRect cursor = dialog.NameField(line)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_LT(cursor.left(), 8) << "line " << line;
        }
        EXPECT_EQ(FocusIn(&dialog), dialog.NameField(0));
        // The field is already full, so "Ann" can get in only by replacing a selection that covers
        // all ten letters. This shows that the text is selected although the cursor is at its
        // start.
        TypeInto(&dialog, QStringLiteral("Ann"));
        typed = dialog.NameField(0)->text();
        PressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(typed, QStringLiteral("Ann"));
}

TEST_F(NewGameDialog, OpensWithTheBufferAndTriple)
{
    InputNameBuffer buffer;
    std::snprintf(buffer.name[1], NAME_SIZE, "Bob");
    Run(buffer, [](InputDialog& dialog) {
        // QString() is a null string, which compares equal to an empty one.
        EXPECT_EQ(dialog.NameField(0)->text(), QString());
        EXPECT_EQ(dialog.NameField(1)->text(), QStringLiteral("Bob"));
        // Button 2 stands for mode 3. The test sets no mode, so this is the choice a fresh buffer
        // brings along.
        EXPECT_TRUE(dialog.ModeButton(2)->isChecked());
        EXPECT_FALSE(dialog.ModeButton(0)->isChecked());
        PressKey(&dialog, Qt::Key_Escape);
    });
}

TEST_F(NewGameDialog, ModeOutOfRangeOpensAsTripleAndStaysThreeAfterCancel)
{
    InputNameBuffer buffer;
    // Valid modes are 1 to 3, so 0 matches no button.
    buffer.mode = 0;
    const int result = Run(buffer, [](InputDialog& dialog) {
        EXPECT_TRUE(dialog.ModeButton(2)->isChecked());
        PressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // The dialog corrects the mode in the buffer itself, and the correction outlasts a Cancel.
    EXPECT_EQ(buffer.mode, 3);
}

TEST_F(NewGameDialog, CancelKeepsTheNamesButNotTheChangedMode)
{
    InputNameBuffer buffer;
    std::snprintf(buffer.name[0], NAME_SIZE, "Ann");
    Run(buffer, [](InputDialog& dialog) {
        // Typing replaces the selected "Ann" in the first field, so a name copied back on Cancel
        // would show up as "Zed".
        TypeInto(&dialog, QStringLiteral("Zed"));
        ClickOn(dialog.ModeButton(0));
        ClickOn(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")));
    });
    EXPECT_STREQ(buffer.name[0], "Ann");
    // The mode is written to the buffer without waiting for OK, so the click on button 0 survives
    // Cancel as mode 1, whereas the names are left as they were.
    EXPECT_EQ(buffer.mode, 1);
}

TEST_F(NewGameDialog, OkReturnsTheLastModeChosenAndTheNamesOnTheirLines)
{
    InputNameBuffer buffer;
    const int result = Run(buffer, [](InputDialog& dialog) {
        // Two clicks in a row make sure that the second choice replaces the first: button 2 ends
        // as mode 3.
        ClickOn(dialog.ModeButton(1));
        ClickOn(dialog.ModeButton(2));
        ClickOn(dialog.NameField(0));
        // Letters, a digit and a space in one name, all of them accepted without a message.
        TypeInto(&dialog, QStringLiteral("Ann 2"));
        ClickOn(dialog.NameField(3));
        TypeInto(&dialog, QStringLiteral("Dee"));
        ClickOn(dialog.findChild<QPushButton*>(QStringLiteral("okButton")));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(buffer.mode, 3);
    EXPECT_STREQ(buffer.name[0], "Ann 2");
    EXPECT_STREQ(buffer.name[1], "");
    EXPECT_STREQ(buffer.name[3], "Dee");
}

TEST_F(NewGameDialog, ModeControlsSitAtTheirPixels)
{
    InputNameBuffer buffer;
    Run(buffer, [](InputDialog& dialog) {
        // The buttons stand 38 pixels apart, with their tops at 63, 101 and 139.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(dialog.ModeButton(j)->geometry(), QRect(185, 63 + 38 * j, 70, 20));
        PressKey(&dialog, Qt::Key_Escape);
    });
}

TEST_F(NewGameDialog, InvalidCharactersAreRefusedWithTheMessageAndTheRestIsKept)
{
    InputNameBuffer buffer;
    // Shared between the test and the armed answer, so the counts can be read after the dialog and
    // its boxes are gone.
    auto seen = std::make_shared<MessageSeen>();
    QString typed;
    Run(buffer, [&](InputDialog& dialog) {
        QLineEdit* field = dialog.NameField(1);
        ClickOn(field);
        // each refusal opens a box, which the answer armed before it closes
        for (const QString& keys : {QStringLiteral("Al-1"), QStringLiteral(". 2"), QStringLiteral("e\u00e9")}) {
            // The count before this round is the mark to wait for, since the same MessageSeen
            // gathers all three refusals.
            const int before = seen->count;
            AnswerMessageBoxWithKey(Qt::Key_Return, seen);
            Type(FocusIn(&dialog), keys);
            // qWaitFor keeps handling events, so a box that opens after the keystroke has returned
            // is still answered. It gives up after five seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return seen->count > before; }, 5000))
                << "no refusal for " << keys.toStdString();
        }
        typed = field->text();
        PressKey(&dialog, Qt::Key_Escape);
    });
    // "Al-1" leaves "Al1", ". 2" adds a space and the 2, and the last round adds the e but not the
    // accented letter. Each round loses one character and keeps those before and after it.
    EXPECT_EQ(typed, QStringLiteral("Al1 2e"));
    EXPECT_EQ(seen->count, 3);
    EXPECT_EQ(seen->text, QStringLiteral("Invalid character in input"));
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
}

TEST_F(NewGameDialog, EleventhCharacterIsRefusedWithoutAMessage)
{
    InputNameBuffer buffer;
    auto seen = std::make_shared<MessageSeen>();
    Run(buffer, [&](InputDialog& dialog) {
        // No box is expected, but the answer is armed all the same: one that did open would be
        // closed and counted instead of blocking the test.
        AnswerMessageBoxWithKey(Qt::Key_Return, seen);
        // Eleven letters: the K no longer fits and is dropped without a word, leaving A to J.
        TypeInto(&dialog, QStringLiteral("ABCDEFGHIJK"));
        // Gives a box that opens with a delay the time to appear before the count is taken.
        QTest::qWait(50);
        PressKey(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(seen->count, 0);
    EXPECT_STREQ(buffer.name[0], "ABCDEFGHIJ");
}

TEST_F(NewGameDialog, PasteWithAnInvalidCharacterLeavesTheFieldAsItWas)
{
    InputNameBuffer buffer;
    auto seen = std::make_shared<MessageSeen>();
    QString text;
    Run(buffer, [&](InputDialog& dialog) {
        QLineEdit* field = dialog.NameField(2);
        ClickOn(field);
        TypeInto(&dialog, QStringLiteral("Cy"));
        // The slash is the refused character. The letters around it are valid, so a filter that
        // merely stripped it would leave "Cyab"; the whole paste has to be turned down.
        QGuiApplication::clipboard()->setText(QStringLiteral("a/b"));
        AnswerMessageBoxWithKey(Qt::Key_Return, seen);
        // keySequence sends the shortcut that the platform uses for Paste, so the text takes the
        // same way as a player's paste.
        QTest::keySequence(FocusIn(&dialog), QKeySequence::Paste);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen->count > 0; }, 5000)) << "the paste was not refused";
        text = field->text();
        PressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(text, QStringLiteral("Cy"));
    EXPECT_EQ(seen->count, 1);
}

// One edit of the first field, which opens holding start with all of it selected.
struct FilterEdit {
    // Printed when a check fails, since all rows run inside one test.
    const char* name;
    const char* start;
    std::function<void(QWidget* field)> edit;
    const char* text;  // what the field holds afterwards
    // How many refusal boxes the edit opens. An edit that is too long is refused with 0.
    int messages;
    // What is still selected afterwards; an empty string means no selection. A refused edit must
    // give back the selection it would have replaced.
    const char* selected;
};

// Overwrites the clipboard, which is shared by the whole desktop session, so each paste sets its
// own text first.
void Paste(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
}

// what an input method (dead keys, compose, a character picker) hands the field
void CommitFromInputMethod(QWidget* field, const QString& text)
{
    // A commit string arrives without any key press, so a check that looks at key events alone
    // would not see it.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

TEST_F(NewGameDialog, EveryEditThatWouldLeaveARefusedCharacterIsRefusedWholeWhateverTheStartingText)
{
    // End drops the selection the field opens with, so the edit that follows appends to the text
    // instead of replacing it.
    const auto atEnd = [](QWidget* field) { QTest::keyClick(field, Qt::Key_End); };
    // An edit is judged by what it adds. "Al+" takes an x without a message, because the plus was
    // there before. The refused character outranks the length: "Cy" plus 13 characters with a
    // slash gives a message, while "Cy" plus ten good ones, 12 in all, is refused silently. In the
    // last row "xy" over the selected J would make 11 characters, so the J stays and stays
    // selected.
    const std::vector<FilterEdit> edits{
        // a refused character from the file stays until the player deletes it, and hinders no other edit
        {"TypingAfterARefusedNameFromTheFile", "Al+", [&](QWidget* f) { atEnd(f); QTest::keyClicks(f, QStringLiteral("x")); }, "Al+x", 0, ""},
        {"BackspaceTakesTheRefusedCharacterAway", "Al+", [&](QWidget* f) { atEnd(f); QTest::keyClick(f, Qt::Key_Backspace); }, "Al", 0, ""},
        {"BackspaceThatLeavesTheRefusedCharacter", "Al+", [&](QWidget* f) { atEnd(f); QTest::keyClick(f, Qt::Key_Left); QTest::keyClick(f, Qt::Key_Backspace); }, "A+", 0, ""},
        {"RefusedCharacterAfterARefusedNameFromTheFile", "Al+", [&](QWidget* f) { atEnd(f); QTest::keyClicks(f, QStringLiteral("*")); }, "Al+", 1, ""},
        {"TypedRefusedCharacter", "", [](QWidget* f) { QTest::keyClicks(f, QStringLiteral("Al-")); }, "Al", 1, ""},
        {"TooLongPasteWithARefusedCharacter", "Cy", [&](QWidget* f) { atEnd(f); Paste(f, QStringLiteral("abcdefghi/xyz")); }, "Cy", 1, ""},
        {"TooLongPasteOfGoodCharacters", "Cy", [&](QWidget* f) { atEnd(f); Paste(f, QStringLiteral("abcdefghij")); }, "Cy", 0, ""},
        {"InputMethodRefusedCharacter", "Cy", [&](QWidget* f) { atEnd(f); CommitFromInputMethod(f, QStringLiteral("\u00e9")); }, "Cy", 1, ""},
        {"InputMethodGoodCharacter", "Cy", [&](QWidget* f) { atEnd(f); CommitFromInputMethod(f, QStringLiteral("d")); }, "Cyd", 0, ""},
        {"RefusedCharacterOverASelection", "Cyril", [](QWidget* f) { QTest::keyClicks(f, QStringLiteral("/")); }, "Cyril", 1, "Cyril"},
        {"TooLongOverASelection", "ABCDEFGHIJ", [&](QWidget* f) { atEnd(f); QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier); Paste(f, QStringLiteral("xy")); }, "ABCDEFGHIJ", 0, "J"},
    };
    for (const FilterEdit& row : edits) {
        // A new buffer and a new dialog for each row, so no row sees the text or the selection
        // left by another.
        InputNameBuffer buffer;
        std::snprintf(buffer.name[0], NAME_SIZE, "%s", row.start);
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBoxWithKey(Qt::Key_Return, seen);
        QString text;
        QString selected;
        Run(buffer, [&](InputDialog& dialog) {
            row.edit(FocusIn(&dialog));
            // Long enough for a box to open and be answered; the rows that expect none need the
            // wait to prove it.
            QTest::qWait(100);
            text = dialog.NameField(0)->text();
            selected = dialog.NameField(0)->selectedText();
            PressKey(&dialog, Qt::Key_Escape);
        });
        // Rows without a message leave their answer unused. It has to be withdrawn, or it would
        // still be waiting when the next row arms its own.
        DisarmModalAnswers();
        EXPECT_EQ(text, QLatin1String(row.text)) << row.name;
        EXPECT_EQ(seen->count, row.messages) << row.name;
        if (row.messages > 0) {
            EXPECT_EQ(seen->text, QLatin1String(InputDialog::INVALID_INPUT)) << row.name;
        }
        EXPECT_EQ(selected, QLatin1String(row.selected)) << row.name;
    }
}

TEST_F(NewGameDialog, OkWithAnInvalidNameFromTheBufferStaysOpen)
{
    InputNameBuffer buffer;
    // The asterisk comes from the buffer and not from typing, so no edit has checked it; OK is the
    // first to do so.
    std::snprintf(buffer.name[2], NAME_SIZE, "B*d");
    auto seen = std::make_shared<MessageSeen>();
    bool stillOpen = false;
    const int result = Run(buffer, [&](InputDialog& dialog) {
        AnswerMessageBoxWithKey(Qt::Key_Return, seen);
        PressKey(&dialog, Qt::Key_Return);
        // Shows that Return did not close the dialog over the bad name. Escape below then ends it,
        // which is why the result is Rejected.
        stillOpen = dialog.isVisible();
        // The focus moves from the first field to the offending line, so the player can correct it
        // at once.
        EXPECT_EQ(FocusIn(&dialog), dialog.NameField(2));
        PressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(seen->count, 1);
    EXPECT_STREQ(buffer.name[2], "B*d");
}

TEST_F(NewGameDialog, LeavingAFieldForAnotherChecksItsWholeText)
{
    InputNameBuffer buffer;
    std::snprintf(buffer.name[1], NAME_SIZE, "Al+");
    auto seen = std::make_shared<MessageSeen>();
    QString focusAfter;
    Run(buffer, [&](InputDialog& dialog) {
        PressKey(&dialog, Qt::Key_Tab);  // the valid first field is left
        QTest::qWait(20);
        EXPECT_EQ(seen->count, 0);
        // Armed only after the first Tab has passed without a box, so the one message counted
        // belongs to leaving the second field.
        AnswerMessageBoxWithKey(Qt::Key_Return, seen);
        PressKey(&dialog, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen->count > 0; }, 5000)) << "leaving the field was not refused";
        // The name is copied because the widget is gone once Run returns.
        focusAfter = FocusIn(&dialog)->objectName();
        PressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(seen->count, 1);
    EXPECT_EQ(seen->text, QStringLiteral("Invalid character in input"));
    EXPECT_EQ(focusAfter, QStringLiteral("name302"));
}

// Every push button of the three dialogs: the template's size, a plain text face,
// on top where it stands; Return presses the one that has the focus.
TEST_F(NewGameDialog, PushButtonsOfEveryDialogShareOneFaceAndReturnPressesTheFocusedOne)
{
    // The three dialogs exist side by side and are opened one after another in the loop;
    // InputDialog is even opened twice, once for each of its buttons.
    InputNameBuffer buffer;
    HsInfo score;
    InputDialog input(window.get(), buffer);
    ScoreDialog final(window.get(), 1, &score);
    AboutDialog about(window.get());
    // The rectangle is in dialog units, which scale with the font; FromDialogUnits turns it into
    // pixels for the comparison. The result is what exec must return when this button is pressed.
    struct Button {
        QDialog* dialog;
        const char* name;
        QRect units;
        int result;
    };
    for (const Button& button : {Button{&input, "okButton", {38, 139, 37, 25}, QDialog::Accepted},
                                 Button{&input, "cancelButton", {111, 139, 37, 25}, QDialog::Rejected},
                                 Button{&final, "okButton", {75, 107, 37, 25}, QDialog::Accepted},
                                 Button{&about, "okButton", {46, 60, 48, 14}, QDialog::Accepted}}) {
        auto* push = button.dialog->findChild<QPushButton*>(QLatin1String(button.name));
        ASSERT_NE(push, nullptr) << button.name;
        EXPECT_EQ(push->geometry(), FromDialogUnits(button.units, DialogFont())) << button.name;
        EXPECT_TRUE(push->icon().isNull()) << button.name;
        EXPECT_EQ(push->font(), DialogFont()) << button.name;
        // childAt returns the topmost child at that point, so this fails if another widget covers
        // the middle of the button.
        EXPECT_EQ(button.dialog->childAt(push->geometry().center()), push) << button.name;
        // Neither Accepted, which is 1, nor Rejected, which is 0.
        int result = -1;
        WhenModalOpens([&](QWidget* modal) {
            for (int tab = 0; tab < 8 && FocusIn(modal) != push; ++tab)
                PressKey(modal, Qt::Key_Tab);
            // The default mark must follow the focus, since it decides which button Return
            // presses.
            EXPECT_TRUE(push->isDefault()) << button.name;
            PressKey(modal, Qt::Key_Return);
        });
        result = button.dialog->exec();
        EXPECT_EQ(result, button.result) << button.name;
    }
}

// A fixture that reads the score dialog back through the object names of its labels, so the tests
// can compare plain pairs of texts.
class FinalScores : public WindowFixture {
protected:
    // the rows of the dialog as name and score pairs, top to bottom
    std::vector<std::pair<QString, QString>> Rows(std::vector<HsInfo> scores)
    {
        std::vector<std::pair<QString, QString>> rows;
        // The vector came in by value, so the dialog works on a copy and the caller's entries keep
        // their order whatever it does with them.
        ScoreDialog dialog(window.get(), static_cast<int>(scores.size()), scores.data());
        for (std::size_t i = 0; i < scores.size(); ++i) {
            // Names are numbered from 401 and scores from 411: the first row is text401 with
            // text411, the fourth text404 with text414.
            const auto* name = dialog.findChild<QLabel*>(QStringLiteral("text%1").arg(401 + i));
            const auto* score = dialog.findChild<QLabel*>(QStringLiteral("text%1").arg(411 + i));
            // Rows stand 30 pixels apart, with their tops at 30, 60, 90 and 120.
            EXPECT_EQ(name->geometry(), QRect(30, 30 + 30 * static_cast<int>(i), 150, 16));
            EXPECT_EQ(score->geometry(), QRect(200, 30 + 30 * static_cast<int>(i), 50, 16));
            EXPECT_EQ(name->textFormat(), Qt::PlainText);
            rows.emplace_back(name->text(), score->text());
        }
        // With four scores there must be no text405: the dialog has no label beyond the last
        // entry.
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("text%1").arg(401 + scores.size())), nullptr);
        return rows;
    }
    static HsInfo Score(const char* name, int score)
    {
        HsInfo info;
        // The total is stored in 16 bits, so values for these tests have to stay at or below
        // 32767.
        info.Score = static_cast<std::int16_t>(score);
        std::snprintf(info.Name, NAME_SIZE, "%s", name);
        return info;
    }
};

TEST_F(FinalScores, RankBestFirstWithEqualTotalsInSeatOrder)
{
    const auto rows = Rows({Score("One", 120), Score("Two", 250), Score("Three", 250), Score("Four", 90)});
    using Row = std::pair<QString, QString>;
    // Two and Three both have 250 and keep the order they came in. Each score is padded to five
    // characters, so 250 gets two leading spaces and 90 gets three.
    EXPECT_EQ(rows, (std::vector<Row>{{QStringLiteral("Two"), QStringLiteral("  250")}, {QStringLiteral("Three"), QStringLiteral("  250")}, {QStringLiteral("One"), QStringLiteral("  120")}, {QStringLiteral("Four"), QStringLiteral("   90")}}));
}

TEST_F(FinalScores, ZeroIsPaddedToFiveAndMarkupIsShownAsText)
{
    const auto rows = Rows({Score("<b>x</b>", 0), Score("Big", 1234)});
    // The four digits of 1234 need one space, and the 0 below needs four. The tags in the other
    // name must come back as typed characters.
    EXPECT_EQ(rows[0], (std::pair<QString, QString>{QStringLiteral("Big"), QStringLiteral(" 1234")}));
    EXPECT_EQ(rows[1], (std::pair<QString, QString>{QStringLiteral("<b>x</b>"), QStringLiteral("    0")}));
}

TEST_F(FinalScores, ShowScoresTwiceLeavesTheHallOfFameUnchanged)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    PData& sheet = Probe().Game().PlayerData[0];
    // Fills the whole column, 5, 10 and so on to 30 in the first six rows and 30 in the others, so
    // there is a real total that could be entered by mistake.
    for (int row = 0; row < ROW_COUNT; ++row)
        sheet.AddItem(0, row, row < 6 ? 5 * (row + 1) : 30);
    // Encoded to bytes, so one comparison covers the complete table.
    const HiScoreImage before = EncodeHiScore(window->HallOfFame());
    int shown = 0;
    // Shown twice, because an entry made on each showing would also appear as a duplicate.
    for (int time = 0; time < 2; ++time) {
        WhenModalOpens([&shown](QWidget* modal) {
            ++shown;
            EXPECT_NE(modal->findChild<QLabel*>(QStringLiteral("text401")), nullptr);
            qobject_cast<QDialog*>(modal)->accept();
        });
        window->Command(CM_SHOWSCORES);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(EncodeHiScore(window->HallOfFame()), before);
    EXPECT_NE(window->Game(), nullptr);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The new-game dialog's choice of who plays each line: a person or the computer at a
// strength, chosen by clicks and by keys, remembered for the next game, in a column
// beside the template's controls, which keep their places.

#include "ui/dialogs/DialogUnits.h"
#include "ui/dialogs/SeatSettings.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

// A value-initialised SeatKind is a person, so SeatKinds{} means four persons, and a line no test
// touches must still compare equal to PERSON afterwards.
const SeatKind PERSON{};
const SeatKind EXPERT{Strength::Expert};
const SeatKind GOOD{Strength::Good};
const SeatKind CASUAL{Strength::Casual};

// Drives a real InputDialog over the fixture's window. A test hands Run a function of clicks and
// keys, which runs inside the dialog's own event loop. Results are compared once Run has returned,
// since the dialog is gone by then.
class SeatKindsDialog : public WindowFixture {
protected:
    // Puts every line back to a person. Without it the kinds accepted in one test would fill the
    // boxes of the next: the test of remembered kinds ends with Casual on the first line, while
    // the layout test expects "Person" on all four.
    void TearDown() override
    {
        // the settings outlive a test within its program
        StoreSeatKinds(SeatKinds{});
        WindowFixture::TearDown();
    }

    // opens the dialog on buffer as the board does, with the kinds remembered
    int Run(InputNameBuffer& buffer, std::function<void(InputDialog&)> act)
    {
        InputDialog dialog(window.get(), buffer);
        // Armed before exec(), which does not return until the dialog closes. The function given
        // must therefore close it itself, by OK, Return or Escape.
        Answer(act);
        return dialog.exec();
    }
    // Works on the caller's kinds instead of the remembered ones: they fill the boxes, and after
    // OK they hold the choice.
    int Run(InputNameBuffer& buffer, SeatKinds& kinds, std::function<void(InputDialog&)> act)
    {
        InputDialog dialog(window.get(), buffer, kinds);
        Answer(act);
        return dialog.exec();
    }

    // The callback keeps only a reference to act, so act must live until the dialog has closed.
    // Both overloads of Run ensure this by calling exec() while their parameter is still in scope.
    // The second function lets only an InputDialog through, which is why the first can dereference
    // its cast unchecked.
    static void Answer(std::function<void(InputDialog&)>& act)
    {
        WhenModalOpens([&act](QWidget* modal) { act(*qobject_cast<InputDialog*>(modal)); },
                       [](QWidget* modal) { return qobject_cast<InputDialog*>(modal) != nullptr; });
    }

    static void ClickOk(InputDialog& dialog) { ClickOn(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))); }
};

TEST_F(SeatKindsDialog, AComputerLineIsChosenByClicksAndGetsADefaultNameTheFilterTakes)
{
    InputNameBuffer buffer;
    SeatKinds kinds{};
    const int result = Run(buffer, kinds, [](InputDialog& dialog) {
        TypeInto(&dialog, QStringLiteral("Ann"));
        // Lines count from 0 here and from 1 in what the player sees: box 1 belongs to "Computer
        // 2".
        ChooseByClicks(dialog.KindBox(1), QStringLiteral("Computer: Good"));
        EXPECT_EQ(dialog.NameField(1)->placeholderText(), QStringLiteral("Computer 2")) << "the name it will get shows";
        ChooseByClicks(dialog.KindBox(3), QStringLiteral("Computer: Expert"));
        // Choosing a kind leaves the focus away from the name, so the field is clicked before
        // typing.
        ClickOn(dialog.NameField(3));
        TypeInto(&dialog, QStringLiteral("Hal"));
        ClickOk(dialog);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(kinds, (SeatKinds{PERSON, GOOD, PERSON, EXPERT}));
    EXPECT_STREQ(buffer.name[0], "Ann");
    EXPECT_STREQ(buffer.name[1], "Computer 2");
    EXPECT_STREQ(buffer.name[2], "") << "an empty person's line stays empty";
    EXPECT_STREQ(buffer.name[3], "Hal") << "a computer may be given a name";
    for (int line = 0; line < NAME_LINES; ++line) {
        const QString name = InputDialog::DefaultComputerName(line);
        EXPECT_TRUE(InputDialog::IsValidName(name)) << name.toStdString();
        // Strictly less, because the buffer also holds the terminating zero: "Computer 4" has 10
        // characters and needs a NAME_SIZE of at least 11.
        EXPECT_LT(name.size(), NAME_SIZE) << name.toStdString();
    }
}

TEST_F(SeatKindsDialog, AComputerLineIsChosenByKeys)
{
    InputNameBuffer buffer;
    std::snprintf(buffer.name[1], NAME_SIZE, "   ");
    SeatKinds kinds{};
    QString reached;
    const int result = Run(buffer, kinds, [&reached](InputDialog& dialog) {
        TypeInto(&dialog, QStringLiteral("Ann"));
        PressKey(&dialog, Qt::Key_2, Qt::AltModifier);
        // Read while the dialog exists and compared after it has closed.
        reached = FocusIn(&dialog)->accessibleName();
        // Three steps down from Person end at Casual: the strengths are listed with the strongest
        // first.
        PressKey(&dialog, Qt::Key_Down);
        PressKey(&dialog, Qt::Key_Down);
        PressKey(&dialog, Qt::Key_Down);
        // Tab goes from one line's box straight to the next line's, so the following keys set the
        // third line. Down, Down, Up is one step in all and ends at Expert.
        PressKey(&dialog, Qt::Key_Tab);
        PressKey(&dialog, Qt::Key_Down);
        PressKey(&dialog, Qt::Key_Down);
        PressKey(&dialog, Qt::Key_Up);
        // Return must accept the dialog even with the focus in a box.
        PressKey(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(reached, QStringLiteral("Player 2 plays as")) << "Alt+2 reaches the second line's box";
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(kinds, (SeatKinds{PERSON, CASUAL, EXPERT, PERSON}));
    EXPECT_STREQ(buffer.name[0], "Ann");
    EXPECT_STREQ(buffer.name[1], "Computer 2") << "a line of spaces is an empty line";
    EXPECT_STREQ(buffer.name[2], "Computer 3");
    EXPECT_STREQ(buffer.name[3], "");
}

TEST_F(SeatKindsDialog, TheKindsAreRememberedForTheNextGameOnOkOnly)
{
    InputNameBuffer buffer;
    Run(buffer, [](InputDialog& dialog) {
        for (int line = 0; line < NAME_LINES; ++line)
            EXPECT_EQ(dialog.KindBox(line)->currentText(), QStringLiteral("Person")) << "line " << line;
        ChooseByClicks(dialog.KindBox(0), QStringLiteral("Computer: Casual"));
        ChooseByClicks(dialog.KindBox(2), QStringLiteral("Computer: Good"));
        ClickOk(dialog);
    });
    EXPECT_EQ(LoadSeatKinds(), (SeatKinds{CASUAL, PERSON, GOOD, PERSON}));
    QStringList shown;
    // Opens on the same buffer and is given no kinds, so what the boxes show can only come from
    // the settings stored by the first OK.
    Run(buffer, [&shown](InputDialog& dialog) {
        for (int line = 0; line < NAME_LINES; ++line)
            shown << dialog.KindBox(line)->currentText();
        EXPECT_EQ(dialog.NameField(0)->placeholderText(), QStringLiteral("Computer 1"));
        EXPECT_EQ(dialog.NameField(1)->placeholderText(), QString());
        // A change that Escape must discard; without it, the check after Cancel would prove
        // nothing.
        ChooseByClicks(dialog.KindBox(1), QStringLiteral("Computer: Expert"));
        PressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Computer: Casual"), QStringLiteral("Person"),
                                  QStringLiteral("Computer: Good"), QStringLiteral("Person")}));
    EXPECT_EQ(LoadSeatKinds(), (SeatKinds{CASUAL, PERSON, GOOD, PERSON})) << "Cancel keeps the kinds";
    EXPECT_STREQ(buffer.name[0], "Computer 1");
}

TEST_F(SeatKindsDialog, TheTemplatesControlsKeepTheirPlacesAndTheColumnStandsBesideThem)
{
    struct Placed {
        const char* name;
        QRect units;
    };
    // Rectangles are x, y, width and height in dialog units. The order matters: the margin below
    // is computed from entry 6, the frame.
    const Placed templateControls[] = {
        {"okButton", {38, 139, 37, 25}}, {"cancelButton", {111, 139, 37, 25}}, {"name301", {14, 27, 70, 15}},
        {"name302", {14, 50, 70, 15}},   {"name303", {14, 73, 70, 15}},       {"name304", {14, 96, 70, 15}},
        {"frame", {9, 7, 165, 118}},     {"divider", {1, 131, 179, 4}},
    };
    const Placed labels[] = {{"namesLabel", {17, 12, 66, 10}}, {"modeLabel", {103, 12, 53, 8}}};
    InputNameBuffer buffer;
    Run(buffer, [&](InputDialog& dialog) {
        const QFont font = DialogFont();
        for (const Placed& control : templateControls)
            EXPECT_EQ(dialog.findChild<QWidget*>(QLatin1String(control.name))->geometry(),
                      FromDialogUnits(control.units, font))
                << control.name;
        // Only the top left corner is compared for labels, not their size.
        for (const Placed& label : labels)
            EXPECT_EQ(dialog.findChild<QLabel*>(QLatin1String(label.name))->geometry().topLeft(),
                      FromDialogUnits(label.units, font).topLeft())
                << label.name;
        const QSize templateSize = FromDialogUnits(QRect(0, 0, 181, 170), font).size();
        EXPECT_EQ(dialog.height(), templateSize.height()) << "the dialog grows only across";

        const QRect modeGroup = dialog.findChild<QWidget*>(QStringLiteral("control308"))->geometry();
        // QRect::right() is the last pixel inside, left + width - 1, hence the final - 1. In
        // dialog units the frame ends at 9 + 165 = 174 of 181, which leaves a margin of about 7.
        const int rightMargin = templateSize.width() - FromDialogUnits(templateControls[6].units, font).right() - 1;
        for (int line = 0; line < NAME_LINES; ++line) {
            const QComboBox* box = dialog.KindBox(line);
            const QRect field = dialog.NameField(line)->geometry();
            EXPECT_GT(box->x(), modeGroup.right()) << "line " << line;
            // Centres are whole pixels, so a box and a field of different heights may differ by
            // one through rounding alone.
            EXPECT_LE(std::abs(box->geometry().center().y() - field.center().y()), 1) << "line " << line;
            EXPECT_GE(box->width(), box->sizeHint().width()) << "every choice shows whole";
            // childAt() gives the topmost visible child at that point, so a frame or group
            // stretched over the column would be returned instead of the box.
            EXPECT_EQ(dialog.childAt(box->geometry().center()), box) << "nothing covers line " << line;
            // on this desktop a screen reader names a box by its label, and says its choice
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(dialog.KindBox(line));
            const auto labelledBy = reader->relations(QAccessible::Label);
            ASSERT_EQ(labelledBy.size(), 1) << "line " << line;
            EXPECT_EQ(labelledBy.front().first->text(QAccessible::Name), QStringLiteral("Player %1 plays as").arg(line + 1));
            EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("Person"));
            // the column, its frame and the margin beyond it, and no more
            EXPECT_LE(dialog.width() - box->geometry().right() - 1, 2 * rightMargin + box->x() - modeGroup.right());
        }
        PressKey(&dialog, Qt::Key_Escape);
    });
}

}  // namespace

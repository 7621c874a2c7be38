// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AboutDialog.h"
#include "ui/access/BoardAccessible.h"
#include "ui/shell/QNFrame.h"
#include "ui/dialogs/ScoreDialog.h"
#include "tests/ui/WindowFixture.h"

#include <QAccessible>
#include <QMenuBar>

#include <map>

namespace {

// The board as assistive technology sees it. What it announces reaches only a live
// accessibility bus, so the events are checked from outside, by tests/ui/atspi_tree.py.
class Accessibility : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Qt keeps the interface in its own cache, so the tests don't delete it. The same pointer
        // serves a whole test: it tells the board or the Hall of Fame, whichever the window shows
        // at the time.
        board = QAccessible::queryAccessibleInterface(window.get());
        ASSERT_NE(board, nullptr);
    }

    // a label's name carries its figure after a colon, since a screen reader reads a label's name alone
    static QString Label(QAccessibleInterface* item) { return item->text(QAccessible::Name).section(QStringLiteral(": "), 0, 0); }
    // label to value of every child
    std::map<QString, QString> Values() const
    {
        // The map is a snapshot and doesn't follow later moves, so a test takes a new one once
        // something has changed. If two children shared a label, the later one would win.
        std::map<QString, QString> values;
        for (int i = 0; i < board->childCount(); ++i)
            values[Label(board->child(i))] = board->child(i)->text(QAccessible::Value);
        return values;
    }
    // The label has to match whole, column included: "Lower Total, column 2" finds the child named
    // "Lower Total, column 2: 25". The children are searched afresh at each call, since a button's
    // label changes, as from "1st Roll" to "2nd Roll". With no match the result is null.
    QAccessibleInterface* Child(const QString& label) const
    {
        for (int i = 0; i < board->childCount(); ++i)
            if (Label(board->child(i)) == label)
                return board->child(i);
        return nullptr;
    }
    QAccessibleInterface* board = nullptr;
};

TEST_F(Accessibility, TreeTellsTheDiceBoxesAndButtonsBeforeAndAfterAThrowAndAnEntry)
{
    // Empty names leave their seats out, so the turn passes from Ann straight to Cy. Two columns
    // of 13 boxes make the 26 rounds.
    StartGame({"Ann", "", "Cy", ""}, 2, {0, 0});
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Board"));
    EXPECT_EQ(board->text(QAccessible::Description), QStringLiteral("Ann's turn, round 1 of 26"));
    // the player, two columns of 13 boxes and 5 totals, the grand total, five dice, the roll button, the news
    ASSERT_EQ(board->childCount(), 1 + 2 * (13 + 5) + 1 + 5 + 1 + 1);
    EXPECT_EQ(board->child(board->childCount() - 1)->role(), QAccessible::Notification);
    std::map<QString, QString> before = Values();
    EXPECT_EQ(before[QStringLiteral("Player")], QStringLiteral("Ann"));
    EXPECT_EQ(before[QStringLiteral("Die 3")], QStringLiteral("six"));
    EXPECT_EQ(before[QStringLiteral("Full House, column 2")], QStringLiteral("empty"));
    EXPECT_EQ(before[QStringLiteral("GRAND TOTAL")], QStringLiteral("0"));
    // count is asked here because operator[] would add a missing label and return an empty string,
    // which doesn't tell whether the button is there.
    EXPECT_EQ(before.count(QStringLiteral("1st Roll")), 1u);
    EXPECT_EQ(before.count(QStringLiteral("End Turn")), 0u);
    EXPECT_EQ(Child(QStringLiteral("Die 1"))->role(), QAccessible::CheckBox);
    EXPECT_TRUE(Child(QStringLiteral("Die 1"))->state().disabled);  // nothing to hold before a throw
    EXPECT_FALSE(Child(QStringLiteral("1st Roll"))->state().disabled);

    Throw({2, 2, 3, 3, 3});
    std::map<QString, QString> thrown = Values();
    EXPECT_EQ(thrown[QStringLiteral("Die 1")], QStringLiteral("two"));
    EXPECT_EQ(thrown[QStringLiteral("Die 5")], QStringLiteral("three"));
    EXPECT_EQ(thrown[QStringLiteral("Full House, column 2")], QStringLiteral("25 possible"));
    EXPECT_EQ(thrown[QStringLiteral("Threes, column 1")], QStringLiteral("9 possible"));
    EXPECT_EQ(thrown[QStringLiteral("Large Straight, column 1")], QStringLiteral("0 possible"));
    EXPECT_EQ(thrown.count(QStringLiteral("2nd Roll")), 1u);

    // DIE_POINT counts from zero and the labels from one, so index 1 is Die 2. The five pixels
    // added bring the click inside the die.
    Click(DIE_POINT[1].x + 5, DIE_POINT[1].y + 5);
    EXPECT_EQ(Child(QStringLiteral("Die 2"))->text(QAccessible::Value), QStringLiteral("two, held"));
    EXPECT_TRUE(Child(QStringLiteral("Die 2"))->state().checked);

    // Column index 1 is column 2 in the labels, and its total counts twice: 25 in the box gives a
    // lower total of 25, then 25 * 2 = 50, which is also the grand total while column 1 is empty.
    ClickBox(1, FULL_HOUSE);
    std::map<QString, QString> after = Values();
    EXPECT_EQ(after[QStringLiteral("Full House, column 2")], QStringLiteral("tentative 25"));
    EXPECT_EQ(after[QStringLiteral("Lower Total, column 2")], QStringLiteral("25"));
    EXPECT_EQ(after[QStringLiteral("Total times N, column 2")], QStringLiteral("50"));
    EXPECT_EQ(after[QStringLiteral("GRAND TOTAL")], QStringLiteral("50"));
    EXPECT_EQ(Child(QStringLiteral("GRAND TOTAL"))->text(QAccessible::Name), QStringLiteral("GRAND TOTAL: 50"));
    EXPECT_EQ(Child(QStringLiteral("Lower Total, column 2"))->text(QAccessible::Name),
              QStringLiteral("Lower Total, column 2: 25"));
    EXPECT_EQ(after.count(QStringLiteral("End Turn")), 1u);
    EXPECT_TRUE(Child(QStringLiteral("Full House, column 2"))->state().disabled);  // it holds a score now

    Click(END_RECT.left + 10, END_RECT.top + 10);
    EXPECT_EQ(board->text(QAccessible::Description), QStringLiteral("Cy's turn, round 1 of 26"));
    EXPECT_EQ(Values()[QStringLiteral("Player")], QStringLiteral("Cy"));
    EXPECT_EQ(Values()[QStringLiteral("Full House, column 2")], QStringLiteral("empty"));
}

// What a player sees change is told in words, in the notification a screen reader speaks.
TEST_F(Accessibility, NewsTellsTheDiceAHoldAnEntryAndTheTurnPassing)
{
    auto* told = dynamic_cast<BoardAccessible*>(board);
    ASSERT_NE(told, nullptr);
    // Each reading first runs the waiting events, so news put off to the event loop has arrived
    // before it is compared.
    const auto news = [told] {
        QCoreApplication::processEvents();
        return told->LastNews().toStdString();
    };
    StartGame({"Ann", "", "Cy", ""}, 2, {0, 0});
    EXPECT_EQ(news(), "Ann's turn, round 1 of 26.");
    QTest::keyClick(window.get(), Qt::Key_E);
    EXPECT_EQ(news(), "Throw the dice first.");
    Throw({2, 2, 3, 3, 3});
    EXPECT_EQ(news(), "Dice: two, two, three, three, three. Throw 1 of 3. Best: Full House 25, 3 of a Kind 13, Chance 13.");
    Click(DIE_POINT[1].x + 5, DIE_POINT[1].y + 5);
    EXPECT_EQ(news(), "Die 2 held, two.");
    // Die 2 is held, so just four dice are thrown and four values are queued. They must be there
    // before Space starts the throw.
    for (int die = 0; die < 4; ++die)
        dice.Push(0);
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(news(), "The dice are rolling.");
    EXPECT_FALSE(window->Cursor().shown);  // the arrow did nothing while they rolled
    // The test drives the ticks by hand. Each tick takes one value for each loose die, counted
    // from zero, so 1, 3, 3, 3 become two, four, four, four. With the held two, 3 of a Kind and
    // Chance come to 2 + 2 + 4 + 4 + 4 = 16.
    for (int tick = 0; tick < MIN_TOSS_COUNT; ++tick) {
        for (const int face : {1, 3, 3, 3})
            dice.Push(face);
        Probe().Tick();
    }
    EXPECT_EQ(news(), "Dice: two, two held, four, four, four. Throw 2 of 3. Best: Full House 25, 3 of a Kind 16, Chance 16.");
    ClickBox(1, FULL_HOUSE);
    EXPECT_EQ(news(), "Full House, column 2: 25. GRAND TOTAL: 50.");
    Click(END_RECT.left + 10, END_RECT.top + 10);
    EXPECT_EQ(news(), "Cy's turn, round 1 of 26.");
}

TEST_F(Accessibility, DiceTellTheyAreRollingUntilTheySettle)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    Throw({1, 2, 3, 4, 6});
    ClickBox(0, ONES);
    // No die is held, so all five need a value. The entry in Ones is still tentative, which is why
    // the dice can be thrown again.
    for (int die = 0; die < DICE_COUNT; ++die)
        dice.Push(0);
    Click(ROLL_RECT.left + 10, ROLL_RECT.top + 10);
    // One tick short of MIN_TOSS_COUNT, so the dice are still rolling afterwards. The remainder
    // keeps the queued values from 0 to FACE_COUNT - 1 however many ticks there are.
    for (int tick = 0; tick < MIN_TOSS_COUNT - 1; ++tick) {
        for (int die = 0; die < DICE_COUNT; ++die)
            dice.Push(tick % FACE_COUNT);
        Probe().Tick();
    }
    // the faces that flash by are no value of the die's, so none is announced
    EXPECT_EQ(Values()[QStringLiteral("Die 4")], QStringLiteral("rolling"));
    EXPECT_EQ(Values()[QStringLiteral("Ones, column 1")], QStringLiteral("empty"));  // the entry went back
    EXPECT_TRUE(Child(QStringLiteral("End Turn"))->state().disabled);  // on the screen, refused while rolling
    for (int die = 0; die < DICE_COUNT; ++die)
        dice.Push(4);
    Probe().Tick();
    EXPECT_EQ(Values()[QStringLiteral("Die 4")], QStringLiteral("five"));
}

TEST_F(Accessibility, TheBoxUnderTheKeyboardsCursorIsTheFocus)
{
    StartGame({"Ann", "", "", ""}, 2, {0});
    Throw({1, 2, 3, 4, 6});
    EXPECT_EQ(board->focusChild(), nullptr);  // no cursor until a key shows it
    struct Step {
        Qt::Key key;
        const char* focus;
    };
    // The first Down only shows the cursor, on the first box. The second Right stays in column 2,
    // as there is no third column to go to.
    for (const Step& step : {Step{Qt::Key_Down, "Ones, column 1"}, Step{Qt::Key_Down, "Twos, column 1"},
                             Step{Qt::Key_Right, "Twos, column 2"}, Step{Qt::Key_Right, "Twos, column 2"},
                             Step{Qt::Key_Up, "Ones, column 2"}}) {
        QTest::keyClick(window.get(), step.key);
        ASSERT_NE(board->focusChild(), nullptr) << step.focus;
        EXPECT_EQ(board->focusChild()->text(QAccessible::Name), QLatin1String(step.focus));
    }
    // Return enters the throw in the box under the cursor. That is Ones in column 2, and 1, 2, 3,
    // 4, 6 holds a single one, so the box tells a tentative 1.
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(board->focusChild()->text(QAccessible::Value), QStringLiteral("tentative 1"));
    Click(20, 360);  // a click hides the cursor
    EXPECT_EQ(board->focusChild(), nullptr);
}

TEST_F(Accessibility, HallOfFameTellsItsPlacesAndItsOkButton)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    window->Command(CM_HIGHSCORE);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Hall of Fame"));
    EXPECT_EQ(board->text(QAccessible::Description), QString());
    // Three tables of ten places, the OK button and the news make 32. A place's child is table *
    // 10 + place - 1, so 29 is Triple's tenth place and 30 the button.
    ASSERT_EQ(board->childCount(), 3 * 10 + 1 + 1);
    EXPECT_EQ(board->child(0)->text(QAccessible::Name), QStringLiteral("Single, place 1: XXXXXXXXXX, 300"));
    EXPECT_EQ(board->child(29)->text(QAccessible::Name), QStringLiteral("Triple, place 10: XXXXXXXXXX, 1350"));
    QAccessibleInterface* ok = board->child(30);
    EXPECT_EQ(ok->text(QAccessible::Name), QStringLiteral("OK"));
    EXPECT_EQ(ok->role(), QAccessible::Button);
    // a screen reader's press acts as a click on it
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->IsHsSelected(), 0);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Board"));
}

TEST_F(Accessibility, HallOfFamePlacesTellTheNamesAndScoresOfTheTable)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    // a game good enough for the first place: 375
    const std::vector<int> throws[] = {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {4, 4, 4, 4, 4}, {5, 5, 5, 5, 5},
                                       {6, 6, 6, 6, 6}, {6, 6, 6, 6, 6}, {6, 6, 6, 6, 6}, {2, 2, 3, 3, 3}, {1, 2, 3, 4, 6},
                                       {2, 3, 4, 5, 6}, {6, 6, 6, 6, 6}, {6, 6, 6, 6, 6}};
    // The throws stand in the order of the boxes, as turn is also the box's index. The upper boxes
    // give 5 + 10 + 15 + 20 + 25 + 30 = 105, and the bonus 35. Of the four later throws of sixes,
    // three give 30 and one 50; the Full House gives 25 and the straights 30 and 40. That is 235
    // more, and 375 in all.
    for (int turn = 0; turn < TURNS_PER_COLUMN; ++turn) {
        Throw(throws[turn]);
        ClickBox(0, turn);
        // Set up before the click, since a modal dialog keeps the click from returning until it is
        // answered. Return goes to the widget with the focus, or to the dialog itself if none has
        // it.
        WhenModalOpens([](QWidget* modal) {
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
        });
        Click(END_RECT.left + 10, END_RECT.top + 10);
    }
    ASSERT_EQ(window->Game(), nullptr);
    ASSERT_EQ(board->childCount(), 30 + 1);  // no OK with no game underneath; the news last
    int annsPlaces = 0;
    for (int mode = 0; mode < 3; ++mode)
        for (int place = 0; place < 10; ++place) {
            const HsInfo& entry = window->HallOfFame().Info[mode][place];
            const QString name = QString::fromLatin1(entry.Name);
            annsPlaces += name == QStringLiteral("Ann") ? 1 : 0;
            // the place this game earned is told as new
            const QString isNew = mode == 0 && place == 0 ? QStringLiteral(", new") : QString();
            // The addition binds tighter than the conditional operator, so the ending for a new
            // place joins a named entry and not the word for an empty one.
            EXPECT_EQ(board->child(mode * 10 + place)->text(QAccessible::Value),
                      name.isEmpty() ? QStringLiteral("empty") : QStringLiteral("%1, %2").arg(name).arg(entry.Score) + isNew)
                << mode << " " << place;
        }
    EXPECT_EQ(annsPlaces, 1);
    EXPECT_EQ(board->child(0)->text(QAccessible::Name), QStringLiteral("Single, place 1: Ann, 375, new"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dynamic_cast<BoardAccessible*>(board)->LastNews().toStdString(),
              "Hall of Fame. Single, place 1: Ann, 375, new.");
}

TEST_F(Accessibility, ItemsSitWhereTheyAreDrawnAndPressesActAsClicks)
{
    StartGame({"Ann", "", "", ""}, 3, {0});
    // Accessibility works in screen coordinates, so the window's points are mapped first. Adding
    // 25 aims at the middle of the 50 by 50 die.
    const QPoint die3 = window->mapToGlobal(QPoint(DIE_POINT[2].x + 25, DIE_POINT[2].y + 25));
    QAccessibleInterface* found = board->childAt(die3.x(), die3.y());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(QAccessible::Name), QStringLiteral("Die 3"));
    EXPECT_EQ(found->rect(), QRect(window->mapToGlobal(QPoint(DIE_POINT[2].x, DIE_POINT[2].y)), QSize(50, 50)));
    // With three columns there are 1 + 54 + 1 + 5 + 1 + 1 = 63 children, and Die 3 is at index 58.
    EXPECT_EQ(board->indexOfChild(found), board->childCount() - 5);  // dice 4 and 5, the roll button and the news follow
    const QPoint box = window->mapToGlobal(QPoint(ScoreBoxPoint(2, CHANCE).x + 20, ScoreBoxPoint(2, CHANCE).y + 7));
    EXPECT_EQ(board->childAt(box.x(), box.y())->text(QAccessible::Name), QStringLiteral("Chance, column 3"));
    EXPECT_EQ(found->parent(), board);

    EXPECT_TRUE(found->actionInterface()->actionNames().isEmpty());  // no die to hold yet
    QAccessibleInterface* roll = Child(QStringLiteral("1st Roll"));
    ASSERT_NE(roll, nullptr);
    for (int die = 0; die < DICE_COUNT; ++die)
        dice.Push(0);
    roll->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->Throwing());
}

// every control of the menus and the dialogs has a name that a screen reader can say
TEST_F(Accessibility, EveryMenuItemAndDialogControlHasAName)
{
    // The plain pointer is kept because release() empties window as the frame takes it. The
    // dialogs are built on that window and declared after the frame, so they are destroyed before
    // it.
    QNWindow* shown = window.get();
    QNFrame frame(window.release());
    QStringList unnamed;
    // the menu bar's items and every item of their popups, as a screen reader walks them
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(frame.menuBar());
    ASSERT_EQ(bar->childCount(), 3);
    for (int m = 0; m < bar->childCount(); ++m) {
        if (bar->child(m)->text(QAccessible::Name).isEmpty())
            unnamed << QStringLiteral("menu %1").arg(m);
        QAction* menu = frame.menuBar()->actions().at(m);
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menu->menu());
        for (int i = 0; i < popup->childCount(); ++i)
            if (popup->child(i)->role() != QAccessible::Separator && popup->child(i)->text(QAccessible::Name).isEmpty())
                unnamed << QStringLiteral("item %1 of ").arg(i) + menu->text();
    }
    const HsInfo scores[] = {{375, "Ann"}};
    ScoreDialog scoreDialog(shown, 1, scores);
    AboutDialog about(shown);
    for (QDialog* dialog : {static_cast<QDialog*>(&scoreDialog), static_cast<QDialog*>(&about)}) {
        // A dialog's controls count as visible only once it is shown, and the check below passes
        // over hidden ones. It also passes over controls that take no focus.
        dialog->show();
        for (QWidget* control : dialog->findChildren<QWidget*>())
            if (control->focusPolicy() != Qt::NoFocus && control->isVisible() &&
                QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
                unnamed << dialog->objectName() + QStringLiteral(" ") + control->objectName();
        dialog->hide();
    }
    EXPECT_EQ(unnamed, QStringList());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandEnabler.h"
#include "storage/Records.h"
#include "tests/support/OlderCopy.h"
#include "tests/ui/WindowFixture.h"

#include <QLabel>
#include <QProcess>

namespace {

// Plays the game through a real window: clicks at board pixels and menu commands go in, and
// pixels, game state and files are compared with what should come out. Random draws are queued
// beforehand in the order the game takes them, first one count for each free die and then one face
// per rolling die and tick. Each fixture builds on the one before: Flow reads the board, WholeGame
// plays to the final scores, and ThrowUnderway stops in the middle of a throw. A window has to be
// destroyed before another one opens on the same folder, because a folder serves one copy at a
// time.
enum Status { NOTHING = -1, ROLL = 0, END = 1, OK = 2, DIE = 3, BOX = 4 };

// Adds what most of these tests need to read the board: which item lies under a point, the faces
// of the dice, the look of the roll button and whether a menu command is available.
class Flow : public WindowFixture {
protected:
    int Hit(int x, int y, int* indx = nullptr, int* col = nullptr) const
    {
        TPoint point(x, y);
        // -2 marks an output that HitTest did not touch, as opposed to the -1 it writes itself. A
        // die, for example, sets the index and leaves the column at -2.
        int i = -2, c = -2;
        const int status = Probe().HitTest(point, i, c);
        if (indx)
            *indx = i;
        if (col)
            *col = c;
        return status;
    }
    // The point lies in the "End Turn" button. The click has no effect until a box is chosen.
    void EndTurn() { Click(400, 320); }
    std::array<int, DICE_COUNT> Faces() const
    {
        std::array<int, DICE_COUNT> faces{};
        for (int i = 0; i < DICE_COUNT; ++i)
            faces[static_cast<std::size_t>(i)] = Turn().diceData.Die[i].value;
        return faces;
    }
    // the roll button as it looks with that caption
    QImage ExpectedRollButton(const char* caption) const
    {
        // Starts from a copy of the current picture and paints the button over it, so whatever
        // surrounds the button is the same in both and the caption uses the fonts of this machine.
        QImage expected = window->Image().copy();
        DrawContext dc(expected, 96, nullptr);
        dc.SelectPen(TPen{colors::WHITE, 1});
        dc.Rectangle(ROLL_RECT);
        dc.BitBlt(ROLL_RECT.TopLeft(), QImage(QStringLiteral(":/bitmaps/201")).convertToFormat(QImage::Format_RGB32));
        dc.DrawText(QLatin1String(caption), ROLL_RECT, TextAlign::Center);
        // The same rectangle that RollButtonArea cuts out, so the two images can be compared
        // directly.
        return expected.copy(325, 235, 125, 40);
    }
    QImage RollButtonArea() const { return window->Image().copy(325, 235, 125, 40); }
    bool Enabled(void (QNWindow::*enabler)(TCommandEnabler&) const) const
    {
        // A new QAction is enabled, so a false result means that the enabler really switched it
        // off.
        QAction action;
        TCommandEnabler ce(action);
        (window.get()->*enabler)(ce);
        return action.isEnabled();
    }
};

TEST_F(Flow, ScoreColumnsEndWhereTheModeSaysAndTheBandsAreNoItem)
{
    struct Case {
        int mode, x, y, status, indx, col;
    };
    // The points sit on both sides of each edge. In mode 3 x 188 is column 0, 189 is column 1, 230
    // is column 2 and 270 is outside; in mode 2 the columns end before 230 and in mode 1 before
    // 189. Downwards y 48 is row 0 and 49 is row 1; 128 is still row 5, 129 to 178 is a band that
    // belongs to no row, and row 6 starts at 179. Die 0 reaches to 349 but not to 350.
    const Case cases[] = {
        {3, 147, 33, BOX, 0, 0},      {3, 188, 40, BOX, 0, 0},     {3, 189, 40, BOX, 0, 1},
        {3, 229, 48, BOX, 0, 1},      {3, 230, 49, BOX, 1, 2},     {3, 269, 128, BOX, 5, 2},
        {3, 270, 60, NOTHING, -1, -2}, {2, 189, 60, BOX, 1, 1},    {2, 228, 60, BOX, 1, 1},
        {2, 230, 60, NOTHING, -1, -2}, {1, 187, 60, BOX, 1, 0},    {1, 189, 60, NOTHING, -1, -2},
        {3, 160, 129, NOTHING, -1, -2}, {3, 160, 178, NOTHING, -1, -2}, {3, 160, 179, BOX, 6, 0},
        {3, 160, 290, BOX, 12, 0},    {3, 160, 291, NOTHING, -1, -2}, {3, 160, 345, NOTHING, -1, -2},
        {3, 300, 35, DIE, 0, -2},     {3, 349, 84, DIE, 0, -2},    {3, 350, 84, NOTHING, -1, -2},
        {3, 411, 144, DIE, 2, -2},    {3, 355, 60, NOTHING, -1, -2}, {3, 474, 204, DIE, 4, -2},
        {3, 449, 274, ROLL, -1, -2},  {3, 450, 274, NOTHING, -1, -2}, {3, 400, 320, NOTHING, -1, -2},
    };
    for (int mode = 1; mode <= 3; ++mode) {
        StartGame({"Ann", "", "", ""}, mode, {0});
        // Dice and boxes answer only after a throw, so without it the table would show NOTHING for
        // all of them.
        Throw({1, 2, 3, 4, 6});
        for (const Case& c : cases) {
            if (c.mode != mode)
                continue;
            int indx = 0, col = 0;
            EXPECT_EQ(Hit(c.x, c.y, &indx, &col), c.status) << "mode " << mode << " at " << c.x << "," << c.y;
            EXPECT_EQ(indx, c.indx) << "mode " << mode << " at " << c.x << "," << c.y;
            EXPECT_EQ(col, c.col) << "mode " << mode << " at " << c.x << "," << c.y;
        }
    }
}

TEST_F(Flow, BeforeTheFirstThrowOnlyTheRollButtonActs)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    EXPECT_EQ(Hit(310, 50), NOTHING);
    EXPECT_EQ(Hit(160, 40), NOTHING);
    EXPECT_EQ(Hit(400, 320), NOTHING);
    EXPECT_EQ(Hit(400, 250), ROLL);
    // The picture is kept so that the three clicks can be shown to leave no trace on the board.
    const QImage before = window->Image().copy();
    Click(310, 50);
    Click(160, 40);
    Click(400, 320);
    EXPECT_EQ(window->Image(), before);
    EXPECT_EQ(Turn().diceData.Die[0].selected, 0);
}

TEST_F(Flow, ThrowRollsTheFreeDiceTickByTickAndSettlesOnTheLongestCount)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    Throw({1, 1, 2, 2, 3});
    // A held die neither draws nor changes: dice 0 and 1 must still show their ones after each
    // tick below.
    Click(310, 50);  // hold die 0
    Click(440, 50);  // hold die 1
    EXPECT_EQ(Turn().diceData.Die[0].selected, 1);

    // A draw of n makes a die roll n + 5 times. The throw lasts as long as its longest die, here
    // eight ticks.
    for (const int count : {0, 3, 1})  // three free dice roll 5, 8 and 6 times
        dice.Push(count);
    Click(400, 250);
    ASSERT_TRUE(window->Throwing());
    for (int tick = 1; tick <= 8; ++tick) {
        // Each die that is still rolling takes one draw per tick, so the queue is filled from the
        // counts left. Over the throw that is 5 + 8 + 6 = 19 faces.
        for (int die = 2; die < DICE_COUNT; ++die)
            if (Turn().diceData.Die[die].tossCount > 0)
                dice.Push((tick + 3) % 6);
        const auto before = Faces();
        Probe().Tick();
        const auto after = Faces();
        EXPECT_EQ(after[0], 1);
        EXPECT_EQ(after[1], 1);
        // Die 3 has the longest count and so changes on all eight ticks. The pushed value moves on
        // by one each time, and the first, 4, shows as a five where the die had a two.
        EXPECT_NE(after[3], before[3]) << "tick " << tick;
        EXPECT_EQ(window->Throwing(), tick < 8) << "tick " << tick;
    }
    // The 3 counts and 19 faces are used up exactly; a leftover would mean that a die stopped
    // early.
    EXPECT_EQ(dice.Left(), 0u);
    EXPECT_EQ(Turn().RollNum, 2);
    EXPECT_EQ(RollButtonArea(), ExpectedRollButton("3rd Roll"));
    EXPECT_FALSE(window->TimerRunning(THROW_TIMER_ID));
}

TEST_F(Flow, CaptionsNameTheNextThrowAndTheButtonGoesAfterTheThird)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    EXPECT_EQ(RollButtonArea(), ExpectedRollButton("1st Roll"));
    Throw({1, 2, 3, 4, 6});
    EXPECT_EQ(RollButtonArea(), ExpectedRollButton("2nd Roll"));
    Throw({1, 2, 3, 4, 6});
    EXPECT_EQ(RollButtonArea(), ExpectedRollButton("3rd Roll"));
    Throw({1, 2, 3, 4, 6});
    // The same size as the cut-out, so equality means that no trace of the button is left.
    QImage white(125, 40, QImage::Format_RGB32);
    white.fill(colors::WHITE);
    EXPECT_EQ(RollButtonArea(), white);
    // With three throws made, neither the button nor the dice respond; what remains is to choose a
    // box.
    EXPECT_EQ(Hit(400, 250), NOTHING);
    EXPECT_EQ(Hit(310, 50), NOTHING);
    // Choosing a box redraws part of the board, which must not bring the button back.
    ClickBox(0, 9);
    EXPECT_EQ(RollButtonArea(), white);
    EXPECT_EQ(Hit(400, 320), END);
}

TEST_F(Flow, AllDiceHeldIsAThrowOfOneTick)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    Throw({2, 2, 3, 3, 3});
    // Five pixels in from the corner is inside each die, so this holds all five.
    for (const TPoint at : DIE_POINT)
        Click(at.x + 5, at.y + 5);
    // No draws are queued, because no die is free to need a count or a face.
    Click(400, 250);
    ASSERT_TRUE(window->Throwing());
    Probe().Tick();
    EXPECT_FALSE(window->Throwing());
    // The throw counts as the second although no die moved.
    EXPECT_EQ(Turn().RollNum, 2);
    EXPECT_EQ(Faces(), (std::array<int, DICE_COUNT>{2, 2, 3, 3, 3}));
    // 2, 2, 3, 3, 3 still scores 25 in row 8, so settling computes the scores again for unchanged
    // dice as well.
    EXPECT_EQ(Turn().scoreData.ScoreData[8], 25);
}

TEST_F(Flow, RollingAgainStartsTheThrowOverAndCountsItOnce)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    // Five counts of 3 give eight ticks, so the throw is far from over when the next one begins.
    for (int i = 0; i < 5; ++i)
        dice.Push(3);
    Click(400, 250);
    // One face for each of the five dice, enough for the single tick below.
    for (int i = 0; i < 5; ++i)
        dice.Push(4);
    Probe().Tick();
    Throw({6, 6, 6, 6, 6});
    // The throw that was cut short is not counted, or this would be 2.
    EXPECT_EQ(Turn().RollNum, 1);
}

TEST_F(Flow, TentativeEntryMovesAndAThrowTakesItBack)
{
    StartGame({"Ann", "", "", ""}, 2, {0});
    Throw({2, 2, 3, 3, 3});
    ClickBox(0, 8);
    // The score goes straight into the player's sheet but stays tentative until "End Turn".
    EXPECT_EQ(Turn().PlayerData->ScoreInfo[0].ScoreData[8], 25);
    EXPECT_EQ(Turn().enable.EndSel, 1);
    EXPECT_EQ(Hit(400, 320), END);
    // Choosing another box moves the entry: the first box is emptied, and row 6 takes the sum of
    // the dice, 2 + 2 + 3 + 3 + 3 = 13.
    ClickBox(1, 6);
    EXPECT_EQ(Turn().PlayerData->ScoreInfo[0].ScoreData[8], EMPTY_BOX);
    EXPECT_EQ(Turn().PlayerData->ScoreInfo[1].ScoreData[6], 13);

    for (int i = 0; i < 5; ++i)
        dice.Push(0);
    // The entry is taken back as soon as the throw starts, not when it settles.
    Click(400, 250);
    EXPECT_EQ(Turn().PlayerData->ScoreInfo[1].ScoreData[6], EMPTY_BOX);
    // The possible score has to disappear from the picture too, so box 8 of the other column is
    // compared with an empty one.
    EXPECT_EQ(BoxAt(window->Image(), 1, 8), ExpectedBox(colors::LIGHT_BLUE, QString()));
    EXPECT_EQ(Pixel(340, 315), colors::LIGHT_GREEN);  // "End Turn" stays until the throw settles
    // Counts of 0 mean five ticks, each taking five faces.
    for (int tick = 0; tick < 5; ++tick) {
        for (int i = 0; i < 5; ++i)
            dice.Push(0);
        Probe().Tick();
    }
    EXPECT_EQ(Pixel(340, 315), colors::WHITE);
    EXPECT_EQ(Hit(400, 320), NOTHING);
}

TEST_F(Flow, ClickOnAFilledBoxChangesNothing)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    // Written into the game directly, behind the window's back, so the board has to be redrawn
    // before the picture is taken as a reference.
    Probe().Game().PlayerData[0].AddItem(0, 12, 20);
    Probe().DrawBoard();
    Throw({1, 2, 3, 4, 6});
    const QImage before = window->Image().copy();
    ClickBox(0, 12);
    // The filled box did not become the turn's choice, so the turn cannot be ended on it.
    EXPECT_EQ(Turn().enable.EndSel, 0);
    EXPECT_EQ(window->Image(), before);
}

TEST_F(Flow, WhileTheDiceRollOnlyTheRollButtonActs)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    Throw({2, 2, 3, 3, 3});
    ClickBox(0, 8);
    // Counts only: the clicks below fall before the first tick, so no faces are needed.
    for (int i = 0; i < 5; ++i)
        dice.Push(0);
    Click(400, 250);
    Click(310, 50);
    ClickBox(0, 6);
    EndTurn();
    EXPECT_TRUE(window->Throwing());
    EXPECT_EQ(Turn().diceData.Die[0].selected, 0);
    // Had the click on row 6 been taken, this box would hold the sum of the dice.
    EXPECT_EQ(Turn().PlayerData->ScoreInfo[0].ScoreData[6], EMPTY_BOX);
    EXPECT_EQ(window->Game()->TurnCount, 1);
}

TEST_F(Flow, EndTurnHandsTheDiceToTheNextPlayerInTheirColour)
{
    StartGame({"Ann", "", "Cy", ""}, 1, {0, 0});
    Throw({1, 2, 3, 4, 6});
    ClickBox(0, 9);
    EndTurn();
    EXPECT_EQ(window->Game()->PlayerTurn, 1);
    EXPECT_EQ(Turn().RollNum, 0);
    // Seat 1 gets colour 2, the colour of the line the name was entered on.
    EXPECT_EQ(Pixel(28, 29), PLAYER_COLOR[2]);
    EXPECT_STREQ(window->Game()->PlayerData[1].Name, "Cy");
    // A new turn starts with all dice on six, whatever the last throw showed.
    EXPECT_EQ(Faces(), (std::array<int, DICE_COUNT>{6, 6, 6, 6, 6}));
    EXPECT_EQ(Pixel(340, 315), colors::WHITE);
    EXPECT_EQ(BoxAt(window->Image(), 0, 11), ExpectedBox(colors::LIGHT_YELLOW, QString()));
}

// Plays every turn of a game: each seat fills its boxes column by column, row by row,
// with faces(seat, col, row).
class WholeGame : public Flow {
protected:
    // The final dialog appears inside the last turn, so the reader is handed over beforehand. It
    // copies the label texts before closing the dialog, and the vector stays empty if the dialog
    // never comes.
    std::vector<std::pair<QString, QString>> Play(int mode, int players, const FacesFor& faces)
    {
        std::vector<std::pair<QString, QString>> shown;
        PlayWholeGame(mode, players, faces, [&shown, players](QWidget* modal) {
            for (int i = 0; i < players; ++i)
                shown.emplace_back(modal->findChild<QLabel*>(QStringLiteral("text%1").arg(401 + i))->text(),
                                   modal->findChild<QLabel*>(QStringLiteral("text%1").arg(411 + i))->text());
            qobject_cast<QDialog*>(modal)->accept();
        });
        return shown;
    }

    int Count(int mode, int score, const char* name) const
    {
        int found = 0;
        // Adds 1 for an entry that matches in both score and name. Modes count from 1 and the
        // tables from 0.
        for (const HsInfo& entry : window->HallOfFame().Info[mode - 1])
            found += entry.Score == score && std::strcmp(entry.Name, name) == 0;
        return found;
    }

    // the table as the next start would read it from the disk
    int CountOnDisk(int mode, int score, const char* name) const
    {
        // Waits for writes still under way, so the file is read in its final state.
        Probe().FinishWrites();
        HiScore table;
        if (!DecodeHiScore(ReadBytes(folder / HALL_OF_FAME_FILE), table))
            return -1;
        int found = 0;
        for (const HsInfo& entry : table.Info[mode - 1])
            found += entry.Score == score && std::strcmp(entry.Name, name) == 0;
        return found;
    }

    // After the last turn the game object is gone, Save and Show Scores are off, and two points
    // where the board was drawn are black.
    void ExpectNoGameOnScreen()
    {
        EXPECT_EQ(window->Game(), nullptr);
        EXPECT_FALSE(Enabled(&QNWindow::CeSaveGame));
        EXPECT_FALSE(Enabled(&QNWindow::CeShowScores));
        EXPECT_EQ(Pixel(250, 200), colors::BLACK);
        EXPECT_EQ(Pixel(215, 320), colors::BLACK);
    }
};

TEST_F(WholeGame, OnePlayerInSingle)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    const auto shown = Play(1, 1, [](int, int, int row) { return Best(row); });
    // ASSERT, because the next line reads the first element and the list is empty when no dialog
    // came.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::pair<QString, QString>{QStringLiteral("Ann"), QStringLiteral("  375")}));
    EXPECT_EQ(Count(1, 375, "Ann"), 1);
    EXPECT_EQ(window->HallOfFame().Info[0][0].Score, 375);
    ExpectNoGameOnScreen();
}

TEST_F(WholeGame, TwoPlayersInTriple)
{
    StartGame({"Ann", "Bob", "", ""}, 3, {0, 0});
    // Seat 1 throws 1, 2, 3, 4, 6 for its whole first column, so the two totals differ and the
    // ranking can be seen.
    const auto shown = Play(3, 2, [](int seat, int col, int row) {
        return seat == 1 && col == 0 ? std::vector<int>{1, 2, 3, 4, 6} : Best(row);
    });
    using Row = std::pair<QString, QString>;
    // A best column is worth 375 and the columns count once, twice and three times: 375 * 6 =
    // 2250. Bob's first column brings 16 in the upper rows, 30 for the small straight and 16 for
    // Chance, 62 in all, so he gets 62 + 750 + 1125 = 1937.
    EXPECT_EQ(shown, (std::vector<Row>{{QStringLiteral("Ann"), QStringLiteral(" 2250")}, {QStringLiteral("Bob"), QStringLiteral(" 1937")}}));
    EXPECT_EQ(Count(3, 2250, "Ann"), 1);
    EXPECT_EQ(Count(3, 1937, "Bob"), 1);
    // The entry with 1800 is third, so both new ones went in above it.
    EXPECT_EQ(window->HallOfFame().Info[2][2].Score, 1800);
    ExpectNoGameOnScreen();
}

// Nothing is written after the final scores, so this is what a kill, a crash or a
// lost display would leave.
TEST_F(WholeGame, AFinishedGameIsInTheFileBeforeTheProgramCloses)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    Play(1, 1, [](int, int, int row) { return Best(row); });
    EXPECT_EQ(CountOnDisk(1, 375, "Ann"), 1);
}

// A hall of fame that cannot be written as it changes is told of at once, over
// the hall of fame; closing writes it again, and while it still fails the player
// may try again, give it up, or keep the program open.
TEST_F(WholeGame, ANewEntryThatCannotBeKeptIsToldAtOnceAndTriedAgainAtClosing)
{
    using fileops::FileStep;
    // spoil makes writing fail and mend undoes it; reason is the part of the message that differs
    // between the cases.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* reason;
    };
    // Returns an action that installs the hook when it is called. The values are captured by copy
    // because both lambdas outlive this call. The hook reports an errno value at the chosen step
    // and 0, meaning no fault, at the others.
    const auto failStep = [](FileStep failing, int error) {
        return [failing, error] {
            fileops::SetFaultHook([failing, error](FileStep step, std::size_t*) { return step == failing ? error : 0; });
        };
    };
    const auto noFault = [] { fileops::SetFaultHook(nullptr); };
    // A sibling of the folder, so moving it aside and back is a plain rename.
    const std::filesystem::path aside = folder.path.string() + "-aside";
    const Case cases[] = {
        {"EIO", failStep(FileStep::Sync, EIO), noFault, "the disk reported a fault"},
        {"EXDEV", failStep(FileStep::Rename, EXDEV), noFault,
         "the new file could not be moved into place, since the folder spans two disks"},
        {"ENOSPC", failStep(FileStep::Write, ENOSPC), noFault, "the disk is full"},
        {"EMFILE", failStep(FileStep::Create, EMFILE), noFault, "too many files are open at once on this computer"},
        {"folder deleted", [&] { std::filesystem::rename(folder.path, aside); },
         [&] { std::filesystem::rename(aside, folder.path); }, "the folder is gone"},
    };
    for (const Case& fault : cases) {
        SCOPED_TRACE(fault.name);
        // Each case starts without the file, so the check after the failed attempts can show that
        // none of them left one behind.
        std::filesystem::remove(folder / HALL_OF_FAME_FILE);
        OpenWindow();
        StartGame({"Ann", "", "", ""}, 1, {0});
        // Spoiled only once the game is running, so opening the window is not affected.
        fault.spoil();
        auto told = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, told);
        Play(1, 1, [](int, int, int row) { return Best(row); });
        // The write has to be over before its failure can be told, and the wait below then lets
        // the message open and be answered.
        Probe().FinishWrites();
        EXPECT_TRUE(QTest::qWaitFor([&] { return told->count == 1; }, 5000));
        EXPECT_EQ(told->text, QStringLiteral("Zandrel.hs could not be written: %1. The new entry is not kept yet: "
                                             "Zandrel tries again when it closes.")
                                  .arg(QLatin1String(fault.reason)));
        EXPECT_EQ(Count(1, 375, "Ann"), 1) << "the entry stays on the screen";

        // still failing: Try Again asks once more, and Cancel keeps the window open
        auto asked = std::make_shared<MessageSeen>();
        auto askedAgain = std::make_shared<MessageSeen>();
        // Retry leads to the next box within the same CanClose call, so the answer to the second
        // one is armed just before Retry is clicked. Arming it later would leave that box open
        // with nobody to close it.
        AnswerNextMessageBox(
            [askedAgain](QMessageBox* box) {
                AnswerMessageBox(QMessageBox::Cancel, askedAgain);
                box->button(QMessageBox::Retry)->click();
            },
            asked);
        // 0 means that the window stays open.
        EXPECT_EQ(window->CanClose(), 0);
        EXPECT_TRUE(asked->text.contains(QStringLiteral("Zandrel.hs could not be written: %1. The hall of fame's latest "
                                                        "changes are not kept.")
                                             .arg(QLatin1String(fault.reason))))
            << asked->text.toStdString();
        EXPECT_TRUE(asked->text.contains(QStringLiteral("Try Again"))) << asked->text.toStdString();
        EXPECT_EQ(askedAgain->count, 1);
        fault.mend();
        // Checked after mending, because in the last case the whole folder was out of reach until
        // then. Neither the attempts nor the retry may have left a file.
        EXPECT_FALSE(std::filesystem::exists(folder / HALL_OF_FAME_FILE));

        // mended: the next close keeps the entry, with nothing more to say
        auto after = std::make_shared<MessageSeen>();
        // Armed to catch a message that should not come; withdrawn below because it stays unused.
        AnswerMessageBox(QMessageBox::Ok, after);
        EXPECT_EQ(window->CanClose(), 1);
        EXPECT_EQ(after->count, 0) << after->text.toStdString();
        EXPECT_EQ(CountOnDisk(1, 375, "Ann"), 1);
        DisarmModalAnswers();
        // The window gives up the folder here, so the next case can open its own.
        window.reset();
    }
}

// Give Up closes without the files; a close that may not be refused only tells.
TEST_F(WholeGame, AHallOfFameThatCannotBeWrittenAtClosingMayBeGivenUp)
{
    // Fails every Write step, whichever file is being written, so both files appear in one
    // message.
    fileops::SetFaultHook([](fileops::FileStep step, std::size_t*) { return step == fileops::FileStep::Write ? ENOSPC : 0; });
    auto asked = std::make_shared<MessageSeen>();
    // Discard is the button for giving up; the close then goes through with 1.
    AnswerMessageBox(QMessageBox::Discard, asked);
    EXPECT_EQ(window->CanClose(), 1);
    EXPECT_TRUE(asked->text.startsWith(QStringLiteral("Zandrel.dat could not be written: the disk is full. The names of "
                                                      "the last players will not be offered next time.\nZandrel.hs could "
                                                      "not be written: the disk is full. The hall of fame's latest changes "
                                                      "are not kept.")))
        << asked->text.toStdString();
    window.reset();

    // The hook is still in place, so this window runs into the same failure.
    OpenWindow();
    auto told = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, told);
    // With false the close cannot be refused: the box merely warns, offers no retry, and the
    // result is 1 despite the failure.
    EXPECT_EQ(window->CanClose(false), 1);
    EXPECT_EQ(told->icon, QMessageBox::Warning);
    EXPECT_FALSE(told->text.contains(QStringLiteral("Try Again")));
    // The hook is global to the process and would reach into the tests that follow.
    fileops::SetFaultHook(nullptr);
    // The failed writes must not leave half-written files behind.
    EXPECT_TRUE(FilesBesideTheHistoryIn(folder.path).empty());
}

TEST_F(WholeGame, ASecondCopyInTheFolderIsRefusedAndNoFinishedGameIsLost)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    Play(1, 1, [](int, int, int row) { return Best(row); });

    // a second copy of the program, started while this one runs
    QProcess second;
    // Starts from this process's environment, so the child finds the same display and library
    // settings, and adds the folder to it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZANDREL_SECOND_COPY_DIR"), QString::fromStdString(folder.path.string()));
    second.setProcessEnvironment(environment);
    // Passes the child's output through, so its failed checks can be read in this test's log.
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    // The test program starts itself, limited to the SecondCopy test. This window stays open
    // meanwhile, which keeps the folder in use.
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SecondCopy.*")});
    ASSERT_TRUE(second.waitForFinished(60000));
    // Checked along with the exit code, because the code means nothing after a crash.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(CountOnDisk(1, 375, "Ann"), 1);

    // once the first has closed, the second starts and finishes a game of its own
    window->CanClose();
    // Destroying the window frees the folder for the next one.
    window.reset();
    OpenWindow();
    StartGame({"Bob", "", "", ""}, 1, {0});
    // Row 12 gets 1 + 1 + 1 + 1 + 2 = 6 instead of 30, so Bob ends with 375 - 24 = 351 and cannot
    // be mistaken for Ann.
    Play(1, 1, [](int, int, int row) { return row == 12 ? std::vector<int>{1, 1, 1, 1, 2} : Best(row); });
    window->CanClose();
    // Ann's entry must have been read in and written out again by the second window, not replaced
    // by Bob's.
    EXPECT_EQ(CountOnDisk(1, 375, "Ann"), 1);
    EXPECT_EQ(CountOnDisk(1, 351, "Bob"), 1);
}

// Run by the test above as the second copy; the folder is the first copy's.
TEST(SecondCopy, IsRefusedWithAMessageAndWritesNothing)
{
    const char* folder = std::getenv("ZANDREL_SECOND_COPY_DIR");
    // In an ordinary run the variable is not set and there is nothing to test.
    if (!folder || !*folder)
        GTEST_SKIP() << "started as a second copy by WholeGame.ASecondCopyInTheFolderIsRefusedAndNoFinishedGameIsLost";
    // Taken before the window exists, so anything it writes on opening or closing shows up as a
    // difference.
    const auto before = FilesIn(folder);
    QNWindow window(nullptr, folder);
    EXPECT_TRUE(window.FolderInUse());
    auto seen = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, seen);
    window.ReportFolderInUse();
    EXPECT_TRUE(seen->text.startsWith(QStringLiteral("Zandrel is already open in the folder %1.").arg(QLatin1String(folder))))
        << seen->text.toStdString();
    // Closing succeeds without a question, as this copy has nothing of its own to keep.
    EXPECT_EQ(window.CanClose(), 1);
    EXPECT_EQ(FilesIn(folder), before);
    DisarmModalAnswers();
}

TEST_F(Flow, SavedTurnComesBackPixelForPixel)
{
    StartGame({"", "Ann", "", "Dee"}, 2, {1, 0});
    Throw({5, 5, 2, 5, 1});
    // Two dice are held, so the next throw is given three faces.
    Click(310, 50);
    Click(310, 170);
    Throw({5, 3, 5});
    ClickBox(1, 4);
    // Picture and encoded state are both taken before saving, with a half-finished turn: held
    // dice, two throws and a tentative box.
    const QImage before = window->Image().copy();
    const GameImage stored = EncodeGame(*window->Game());

    window->Command(CM_SAVEGAME);
    EXPECT_EQ(window->IsSavedGame(), 1);
    window->CanClose();
    // The first window is gone before the second opens, so the turn can come back from the file
    // alone.
    window.reset();

    OpenWindow();
    EXPECT_TRUE(Enabled(&QNWindow::CeRestoreGame));
    window->Command(CM_RESTOREGAME);
    ASSERT_NE(window->Game(), nullptr);
    EXPECT_EQ(EncodeGame(*window->Game()), stored);
    EXPECT_EQ(window->Image(), before);
    // Restoring uses the saved game up: the file is removed and the menu entry goes off, so the
    // same turn cannot be restored twice.
    EXPECT_FALSE(std::filesystem::exists(folder / SAVED_GAME_FILE));
    EXPECT_FALSE(Enabled(&QNWindow::CeRestoreGame));
    EXPECT_STREQ(window->NameBuffer().name[3], "Dee");
    EXPECT_EQ(window->NameBuffer().mode, 2);
}

TEST_F(Flow, ASavedGameReplacedWhileRestoredIsKeptAndTold)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    Throw({1, 2, 3, 4, 6});
    window->Command(CM_SAVEGAME);
    StartGame({"Bob", "", "", ""}, 2, {0});
    // Kept as bytes, so that it can be put back later as the other writer's file.
    const GameImage newer = EncodeGame(*window->Game());
    window->Command(CM_SAVEGAME);
    StartGame({"Cid", "", "", ""}, 3, {0});
    const GameImage restored = EncodeGame(*window->Game());
    window->Command(CM_SAVEGAME);

    // a writer outside this copy's folder lock (another machine on a shared
    // folder) saves its game after this one was read and before it is removed
    fileops::SetFaultHook([&](fileops::FileStep step, std::size_t*) {
        // Check is the moment between reading the file and removing it. The new content is written
        // under another name and renamed over the saved game, so the path suddenly holds a
        // different file.
        if (step == fileops::FileStep::Check) {
            WriteBytes(folder / "other", {newer.begin(), newer.end()});
            std::filesystem::rename(folder / "other", folder / SAVED_GAME_FILE);
        }
        // 0 lets each step go on; the hook is used for its timing and injects no fault.
        return 0;
    });
    auto seen = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, seen);
    window->Command(CM_RESTOREGAME);
    // Removed before the second restore, which must find the file undisturbed.
    fileops::SetFaultHook(nullptr);

    ASSERT_NE(window->Game(), nullptr);
    // The player gets the game that was read, while the file keeps the newer one and the menu
    // entry stays available.
    EXPECT_EQ(EncodeGame(*window->Game()), restored);
    EXPECT_TRUE(seen->text.contains(QStringLiteral("newer"))) << seen->text.toStdString();
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), std::vector<std::uint8_t>(newer.begin(), newer.end()));
    EXPECT_TRUE(Enabled(&QNWindow::CeRestoreGame));

    // the newer one is restored in its turn, and then removed
    window->Command(CM_RESTOREGAME);
    EXPECT_EQ(EncodeGame(*window->Game()), newer);
    EXPECT_FALSE(std::filesystem::exists(folder / SAVED_GAME_FILE));
}

// A tentative Large Straight, die 0 held, then a throw of the four free dice
// stopped after its first tick; settling gives them sixes.
class ThrowUnderway : public Flow {
protected:
    void ThrowAndStopAfterOneTick()
    {
        StartGame({"Ann", "", "", ""}, 1, {0});
        Throw({1, 2, 3, 4, 5});
        ClickBox(0, 10);
        Click(310, 50);
        for (int i = 0; i < 4; ++i)
            dice.Push(3);  // eight ticks each
        Click(400, 250);
        // One face for each free die: a draw of 1 shows as a two, so the stopped throw stands at
        // 1, 2, 2, 2, 2.
        for (int i = 0; i < 4; ++i)
            dice.Push(1);
        Probe().Tick();
        ASSERT_TRUE(window->Throwing());
        // Settling takes just one more draw per die, not one for each of the seven ticks left, and
        // a draw of 5 is a six.
        for (int i = 0; i < 4; ++i)
            dice.Push(5);
    }
    // Describes the turn once the throw is over, for a game from the window as well as one read
    // from the file. The dice are 1, 6, 6, 6, 6: row 5 gives 4 * 6 = 24, row 7 the sum of 25, and
    // row 10 nothing, as the straight is broken.
    static void ExpectSettled(const Quindle& game)
    {
        const TurnMgr& turn = game.turnMgr;
        EXPECT_EQ(turn.RollNum, 2);
        for (int i = 0; i < DICE_COUNT; ++i) {
            EXPECT_EQ(turn.diceData.Die[i].value, i == 0 ? 1 : 6) << i;
            EXPECT_EQ(turn.diceData.Die[i].tossCount, 0) << i;
        }
        EXPECT_EQ(turn.enable.EndSel, 0);
        EXPECT_EQ(turn.Selection.row, -1);
        EXPECT_EQ(turn.scoreData.ScoreData[5], 24);
        EXPECT_EQ(turn.scoreData.ScoreData[7], 25);
        EXPECT_EQ(turn.scoreData.ScoreData[10], 0);
        // The tentative Large Straight has been taken back, so its box is free again.
        EXPECT_EQ(game.PlayerData[0].ScoreInfo[0].ScoreData[10], EMPTY_BOX);
    }
    Quindle Stored() const
    {
        Quindle game;
        // Records a failure when the file is absent or unreadable, so the comparisons that follow
        // are not the only sign.
        EXPECT_TRUE(DecodeGame(ReadBytes(folder / SAVED_GAME_FILE), game));
        return game;
    }
};

TEST_F(ThrowUnderway, SaveSettlesItAndTheRestoredTurnGoesOnFromTheSettledThrow)
{
    ThrowAndStopAfterOneTick();
    window->Command(CM_SAVEGAME);
    // Saving itself used the four sixes, so the throw was settled before the file was written.
    EXPECT_EQ(dice.Left(), 0u);
    ExpectSettled(Stored());

    window->Command(CM_RESTOREGAME);
    ASSERT_NE(window->Game(), nullptr);
    ExpectSettled(*window->Game());
    EXPECT_FALSE(window->Throwing());
    EXPECT_EQ(RollButtonArea(), ExpectedRollButton("3rd Roll"));
    EXPECT_EQ(Pixel(340, 315), colors::WHITE);
    EndTurn();  // "End Turn" needs a box first
    EXPECT_EQ(window->Game()->TurnCount, 1);
    EXPECT_EQ(Turn().RollNum, 2);
    // Choosing a box on the restored throw makes the turn complete, and this time "End Turn" moves
    // on to turn 2.
    ClickBox(0, 5);
    EXPECT_EQ(Turn().PlayerData->ScoreInfo[0].ScoreData[5], 24);
    EndTurn();
    EXPECT_EQ(window->Game()->TurnCount, 2);
    EXPECT_EQ(window->Game()->PlayerData[0].ScoreInfo[0].ScoreData[5], 24);
}

TEST_F(ThrowUnderway, YesAtClosingStoresTheSettledThrow)
{
    ThrowAndStopAfterOneTick();
    // Answers the question at closing with Yes, which takes the same way through settling as the
    // Save command.
    AnswerMessageBox(QMessageBox::Yes);
    window->CanClose();
    ExpectSettled(Stored());
}

TEST_F(ThrowUnderway, SaveThatFailsLeavesTheSettledThrowOnTheBoard)
{
    // A folder under the file's name makes the write fail. The throw is settled before that is
    // known.
    std::filesystem::create_directory(folder / SAVED_GAME_FILE);
    ThrowAndStopAfterOneTick();
    AnswerMessageBox(QMessageBox::Ok);
    window->Command(CM_SAVEGAME);
    ASSERT_NE(window->Game(), nullptr);
    ExpectSettled(*window->Game());
    EXPECT_FALSE(window->Throwing());
    // Redrawing everything must change nothing, so the screen already showed the settled throw and
    // not the rolling one.
    const QImage shown = window->Image().copy();
    Probe().DrawBoard();
    EXPECT_EQ(window->Image(), shown);
    EXPECT_EQ(RollButtonArea(), ExpectedRollButton("3rd Roll"));
}

TEST_F(ThrowUnderway, GameAnOlderCopyStoredMidThrowSettlesWhenRestored)
{
    ThrowAndStopAfterOneTick();
    const GameImage older = EncodeGame(*window->Game());  // what Save wrote before throws settled first
    WriteBytes(folder / SAVED_GAME_FILE, {older.begin(), older.end()});
    // The sixes are still queued, because the game was encoded without settling; restoring is what
    // uses them.
    window->Command(CM_RESTOREGAME);
    ASSERT_NE(window->Game(), nullptr);
    ExpectSettled(*window->Game());
    EXPECT_EQ(Pixel(340, 315), colors::WHITE);
    EXPECT_FALSE(std::filesystem::exists(folder / SAVED_GAME_FILE));
}

// An older copy stored that throw as it rolled and restored it with no timer to
// finish it; it then took clicks on it and stored the game again.
class OlderCopysRestoredThrow : public ThrowUnderway {
protected:
    // Both copies start from the same stopped throw. The older one gets its own game to click on
    // and shares the queue of draws.
    void SetUp() override
    {
        ThrowUnderway::SetUp();
        ThrowAndStopAfterOneTick();
        older.emplace(*window->Game(), Rand(dice));
    }
    // Restore of what the older copy stored last, which says nothing
    void Restore()
    {
        const GameImage image = EncodeGame(older->Game());
        WriteBytes(folder / SAVED_GAME_FILE, {image.begin(), image.end()});
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        window->Command(CM_RESTOREGAME);
        // The answer stays unused when all is well and would otherwise wait for the next box.
        DisarmModalAnswers();
        EXPECT_EQ(seen->count, 0) << seen->text.toStdString();
        ASSERT_NE(window->Game(), nullptr);
        EXPECT_FALSE(window->Throwing());
    }
    // Optional because it can be built only from a running game, which exists once SetUp has
    // stopped the throw.
    std::optional<OlderCopy> older;
};

TEST_F(OlderCopysRestoredThrow, AHeldDieKeepsItsFaceAndABoxChosenOnTheThrowBeforeGoesBack)
{
    // Die 1 is held with the two that the first tick gave it, so just three dice are left to
    // settle.
    ASSERT_TRUE(older->PressDie(1));
    ASSERT_TRUE(older->PressBox(0, 12));  // Chance, 15 as the throw before scored it
    ASSERT_EQ(older->Game().PlayerData[0].ScoreInfo[0].ScoreData[12], 15);
    Restore();
    const TurnMgr& turn = Turn();
    EXPECT_EQ(Faces(), (std::array<int, DICE_COUNT>{1, 2, 6, 6, 6}));
    EXPECT_EQ(turn.diceData.Die[1].selected, 1);
    EXPECT_EQ(dice.Left(), 1u);  // the held die did not roll
    EXPECT_EQ(turn.RollNum, 2);
    EXPECT_EQ(turn.Selection.row, -1);
    EXPECT_EQ(turn.enable.EndSel, 0);
    EXPECT_EQ(turn.PlayerData->ScoreInfo[0].ScoreData[12], EMPTY_BOX);
    // The settled faces are worth 1 + 2 + 6 + 6 + 6 = 21, while the box had been filled with the
    // 15 of the throw before. It is emptied so that the player chooses on the dice now shown.
    EXPECT_EQ(turn.scoreData.ScoreData[12], 21);
    EXPECT_EQ(Pixel(340, 315), colors::WHITE);  // no "End Turn" until a box is chosen
    ClickBox(0, 12);
    EndTurn();
    EXPECT_EQ(window->Game()->TurnCount, 2);
    EXPECT_EQ(window->Game()->PlayerData[0].ScoreInfo[0].ScoreData[12], 21);
}

TEST_F(OlderCopysRestoredThrow, ATurnItEndedWithNoBoxCountsAndTheGameEndsWithThatBoxEmpty)
{
    ASSERT_TRUE(older->PressEndTurn());  // the throw had taken the Large Straight back
    // Left is read once, since each draw lowers it. Without this the leftover sixes would come up
    // in the throws of the later turns.
    for (std::size_t left = dice.Left(); left > 0; --left)
        dice.Below(FACE_COUNT);  // the faces laid out for the throw's settling: the turn is over
    Restore();
    EXPECT_EQ(window->Game()->TurnCount, 2);
    EXPECT_EQ(window->Game()->PlayerData[0].ScoreInfo[0].ScoreData[10], EMPTY_BOX);
    QString finalTotal;
    // Turn 2 fills row 0, turn 3 row 1 and so on. One turn was spent without a box, so the last
    // row is still empty when the game ends.
    for (int turn = 2; turn <= TURNS_PER_COLUMN; ++turn) {
        Throw({1, 1, 1, 1, 1});
        ClickBox(0, turn - 2);
        // The last turn opens the final scores, so their answer has to be armed before "End Turn"
        // is clicked.
        if (turn == TURNS_PER_COLUMN)
            WhenModalOpens([&finalTotal](QWidget* modal) {
                finalTotal = modal->findChild<QLabel*>(QStringLiteral("text411"))->text();
                qobject_cast<QDialog*>(modal)->accept();
            });
        EndTurn();
    }
    EXPECT_EQ(window->Game(), nullptr);
    // Ones, 3 and 4 of a Kind 5 each and 5 of a Kind 50; the Chance left empty counts 0
    EXPECT_EQ(finalTotal.trimmed(), QStringLiteral("65"));
}

TEST_F(Flow, UnreachableSavedGamesAreReportedDamagedAndLeftOnDisk)
{
    // Writes a 16-bit value with the low byte first. The image comes in by value, so the one it
    // was made from stays as it was.
    const auto put = [](GameImage image, std::size_t offset, int value) {
        image[offset] = static_cast<std::uint8_t>(value & 0xFF);
        image[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        return image;
    };
    StartGame({"Ann", "", "", ""}, 1, {0});
    GameImage fullColumn = EncodeGame(*window->Game());
    // The boxes lie two bytes apart from offset 96. This fills all of them while the game is still
    // on its first turn, which no play could reach.
    for (int row = 0; row < ROW_COUNT; ++row)
        fullColumn = put(fullColumn, static_cast<std::size_t>(96 + 2 * row), row == 12 ? 5 : 0);
    Throw({1, 2, 3, 4, 5});
    ClickBox(0, 5);
    // Row 5 lies at 96 + 10 = 106. The dice are 1 to 5, so a 6 scored for sixes contradicts them.
    const GameImage sixesWithoutASix = put(EncodeGame(*window->Game()), 96 + 2 * 5, 6);
    Throw({1, 2, 3, 4, 5});
    Throw({1, 2, 3, 4, 5});
    // Encoded after the third throw with one value changed, so the rest of the image is a state
    // that was really played.
    const GameImage fourthThrowOpen = put(EncodeGame(*window->Game()), 74, 1);

    for (const GameImage& crafted : {fourthThrowOpen, fullColumn, sixesWithoutASix}) {
        const std::vector<std::uint8_t> bytes(crafted.begin(), crafted.end());
        WriteBytes(folder / SAVED_GAME_FILE, bytes);
        // The running game is compared as bytes afterwards: a refused file must not disturb it,
        // and it must not be deleted either.
        const GameImage playing = EncodeGame(*window->Game());
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        window->Command(CM_RESTOREGAME);
        EXPECT_EQ(seen->text, QStringLiteral("Zandrel.sav is damaged and was not restored."));
        EXPECT_EQ(EncodeGame(*window->Game()), playing);
        EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), bytes);
    }
}

TEST_F(Flow, HallOfFameOverAGameTakesOnlyItsOkButtonAndTheThrowSettlesUnseen)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    // Counts of 0, so the throw needs exactly the five ticks played below.
    for (int i = 0; i < 5; ++i)
        dice.Push(0);
    Click(400, 250);
    window->Command(CM_HIGHSCORE);
    const QImage hallOfFame = window->Image().copy();
    Click(400, 250);  // the roll button lies under the screen
    for (int tick = 0; tick < 5; ++tick) {
        for (int i = 0; i < 5; ++i)
            dice.Push(4);
        // The throw runs on underneath without painting over the hall of fame, which the picture
        // comparison shows.
        Probe().Tick();
    }
    EXPECT_EQ(window->Image(), hallOfFame);
    EXPECT_EQ(Turn().RollNum, 1);
    // The point lies on the screen's OK button; the board comes back with the settled dice.
    Click(250, 330);
    EXPECT_EQ(window->IsHsSelected(), 0);
    EXPECT_EQ(Faces(), (std::array<int, DICE_COUNT>{5, 5, 5, 5, 5}));
    // Compared with a full redraw to make sure that nothing drawn while the board was covered got
    // lost.
    const QImage board = window->Image().copy();
    Probe().DrawBoard();
    EXPECT_EQ(window->Image(), board);
    EXPECT_EQ(RollButtonArea(), ExpectedRollButton("2nd Roll"));
}

TEST_F(Flow, NewWithCancelKeepsTheGameAndWithOkReplacesIt)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    const Quindle* first = window->Game();
    WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    window->Command(CM_NEWGAME);
    EXPECT_EQ(window->Game(), first);

    StartGame({" Al ", "   ", "  Cy", ""}, 2, {1, 0});
    ASSERT_NE(window->Game(), first);
    const Quindle& game = *window->Game();
    EXPECT_EQ(game.PlayerCount, 2);
    EXPECT_STREQ(game.PlayerData[0].Name, "Cy");
    EXPECT_EQ(game.PlayerData[0].ColorIndx, 2);
    EXPECT_STREQ(game.PlayerData[1].Name, "Al");
    EXPECT_EQ(game.PlayerData[1].ColorIndx, 0);
    // The trimmed names are also what the dialog will offer next time.
    EXPECT_STREQ(window->NameBuffer().name[0], "Al");
    EXPECT_STREQ(window->NameBuffer().name[1], "");
}

TEST_F(Flow, ThrowGoesOnBehindAnOpenDialogAndSettlesOnTheGameOfThatMoment)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    for (int i = 0; i < 5; ++i)
        dice.Push(0);
    // Five dice over five ticks need 25 faces. They are queued in advance because here the real
    // timer drives the throw, not Tick.
    for (int i = 0; i < 25; ++i)
        dice.Push(5);
    Click(400, 250);
    bool settledBehind = false;
    WhenModalOpens([&](QWidget* modal) {
        // The wait runs inside the open dialog, so the timer has to fire while the window is
        // blocked by it.
        settledBehind = QTest::qWaitFor([&] { return !window->Throwing(); }, 5000);
        qobject_cast<QDialog*>(modal)->reject();
    });
    window->Command(CM_NEWGAME);
    EXPECT_TRUE(settledBehind);
    EXPECT_EQ(Turn().RollNum, 1);
    // Five sixes give the 50 of row 11, so the scores were worked out behind the dialog as well.
    EXPECT_EQ(Turn().scoreData.ScoreData[11], 50);
}

TEST_F(Flow, NoTimerRunsWhileNoThrowIsUnderWay)
{
    EXPECT_FALSE(window->TimerRunning(THROW_TIMER_ID));
    StartGame({"Ann", "", "", ""}, 1, {0});
    EXPECT_FALSE(window->TimerRunning(THROW_TIMER_ID));
    for (int i = 0; i < 5; ++i)
        dice.Push(0);
    Click(400, 250);
    // The click starts the timer, and the fifth tick below must stop it again.
    EXPECT_TRUE(window->TimerRunning(THROW_TIMER_ID));
    for (int tick = 0; tick < 5; ++tick) {
        for (int i = 0; i < 5; ++i)
            dice.Push(1);
        Probe().Tick();
    }
    EXPECT_FALSE(window->TimerRunning(THROW_TIMER_ID));
    const QImage idle = window->Image().copy();
    // Leaves a forgotten timer the time to fire and change the picture.
    QTest::qWait(300);
    EXPECT_EQ(window->Image(), idle);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of games played on the board with random throws and choices, in every
// mode and with one to four players, stored at random moments: by Save, some while
// the dice roll or the hall of fame covers the board, and some by Yes at closing.
// The reader must take back every game that was stored, exactly as it was written.
// A game stored while its dice rolled is also kept as an older copy wrote it, before
// the throw settled, and that copy now and then restores it and plays on as it did:
// a box clicked, a die held, End Turn on the throw it gave back, and later turns of
// such a game. The reader takes back every game the older copy stores; restoring it
// settles the throw into a game the reader takes back, says nothing, and plays on.
//   ZANDREL_CORPUS_GAMES=N  plays N games (default 12, each mode with each number of players once), ZANDREL_CORPUS_SEED=S another seed.

#include "storage/Reachability.h"
#include "storage/Records.h"
#include "tests/support/OlderCopy.h"
#include "tests/ui/WindowFixture.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>

namespace {

unsigned long Setting(const char* name, unsigned long fallback)
{
    const char* value = std::getenv(name);
    return value ? std::strtoul(value, nullptr, 10) : fallback;
}

constexpr const char* PLAYER_NAMES[NAME_LINES] = {"Ann", "Bob", "Cy", "Dee"};

// How a game an older copy stored came about.
enum OlderCopyPath : int { STORED_WHILE_ROLLING, BOX_CLICKED, DIE_HELD, END_TURN, LATER_TURNS, OLDER_COPY_PATHS };

constexpr const char* OLDER_COPY_PATH_NAMES[OLDER_COPY_PATHS] = {
    "stored while the dice rolled", "its Restore then a box clicked", "its Restore then a die held or freed",
    "its Restore then End Turn", "later turns of such a game"};

struct PathFigures {
    long generated = 0;
    long refused = 0;
    long restored = 0;
    long notSettled = 0;
    long reported = 0;  // restores that showed a message
    long playedOn = 0;  // restored games whose turn was handed on afterwards
    std::unordered_set<std::string> distinct;
};

struct Figures {
    long games = 0;
    long stored = 0;
    long storedWhileRolling = 0;
    long storedUnderHallOfFame = 0;
    long storedAtClosing = 0;
    long refused = 0;
    long changedByRestore = 0;
    std::unordered_set<std::string> distinct;
    PathFigures olderCopy[OLDER_COPY_PATHS];
};

bool LastTurnOfTheGame(const Quindle& game)
{
    return game.TurnCount == TURNS_PER_COLUMN * game.Mode && game.PlayerTurn == game.PlayerCount - 1;
}

class ReachableCorpus : public testing::Test {
protected:
    void OpenWindow()
    {
        window = std::make_unique<QNWindow>(nullptr, folder.path.string());
        QNWindowProbe(*window).SetRandomSource(dice);
        window->show();
    }

    bool OneIn(int n) { return std::uniform_int_distribution<int>(0, n - 1)(player) == 0; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(player); }
    void Click(TPoint at) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(at.x, at.y)); }
    void Click(const TRect& rect) { Click(rect.TopLeft().OffsetBy(Below(rect.Width()), Below(rect.Height()))); }

    // the game'th game: every mode with every number of players in turn, on random lines
    void StartGame(long game)
    {
        const int mode = static_cast<int>(game % MODE_COUNT) + 1;
        const int players = static_cast<int>(game / MODE_COUNT % MAX_PLAYERS) + 1;
        std::array<int, NAME_LINES> lines{0, 1, 2, 3};
        std::shuffle(lines.begin(), lines.end(), player);
        WhenModalOpens([&, mode, players](QWidget* modal) {
            auto* dialog = qobject_cast<InputDialog*>(modal);
            for (int line = 0; line < NAME_LINES; ++line)
                dialog->NameField(line)->clear();
            for (int k = 0; k < players; ++k) {
                const int line = lines[static_cast<std::size_t>(k)];
                dialog->NameField(line)->setText(QLatin1String(PLAYER_NAMES[line]));
            }
            dialog->ModeButton(mode - 1)->click();
            dialog->accept();
        });
        window->Command(CM_NEWGAME);
        ASSERT_NE(window->Game(), nullptr);
        ASSERT_EQ(window->Game()->Mode, mode);
        ASSERT_EQ(window->Game()->PlayerCount, players);
    }

    // Save, or Yes at closing and a new start in the same folder, then Restore: of
    // what was saved, or of what an older copy stored in its place
    void StoreAndRestore()
    {
        const bool rolling = window->Throwing();
        const std::optional<Quindle> olderCopys = rolling ? std::optional<Quindle>(*window->Game()) : std::nullopt;
        const bool underHallOfFame = window->IsHsSelected() == 1;
        const bool atClosing = OneIn(25);
        if (atClosing) {
            AnswerMessageBox(QMessageBox::Yes);
            window->CanClose();
            window.reset();  // one copy at a time keeps its files in a folder
            OpenWindow();
        } else {
            window->Command(CM_SAVEGAME);
        }
        ASSERT_EQ(window->Game(), nullptr);
        const std::vector<std::uint8_t> bytes = ReadBytes(folder / SAVED_GAME_FILE);
        ++figures.stored;
        figures.storedWhileRolling += rolling ? 1 : 0;
        figures.storedUnderHallOfFame += underHallOfFame ? 1 : 0;
        figures.storedAtClosing += atClosing ? 1 : 0;
        figures.distinct.insert(std::string(bytes.begin(), bytes.end()));
        Quindle read;
        if (!DecodeGame(bytes, read)) {
            ++figures.refused;
            ADD_FAILURE() << "a stored game was refused; it is kept in " << (folder / "refused.sav");
            WriteBytes(folder / "refused.sav", bytes);
            std::filesystem::remove(folder / SAVED_GAME_FILE);
            return;
        }
        const bool olderCopyStored = olderCopys && TakenBack(STORED_WHILE_ROLLING, *olderCopys);
        const int olderCopyPlays = olderCopyStored ? Below(3) : 0;
        if (olderCopyPlays == 1)
            return RestoreOlderCopysGame(STORED_WHILE_ROLLING, *olderCopys);
        if (olderCopyPlays == 2)
            return PlayOnAsTheOlderCopy(*olderCopys);
        window->Command(CM_RESTOREGAME);
        ASSERT_NE(window->Game(), nullptr);
        const GameImage back = EncodeGame(*window->Game());
        if (!std::equal(back.begin(), back.end(), bytes.begin(), bytes.end()))
            ++figures.changedByRestore;
    }

    // The older copy restores the game it stored while the dice rolled, with no
    // timer to finish the throw, takes the clicks of one of its paths and stores
    // the game again; a throw of the turn's first roll leaves nothing but the roll
    // button to press, and the game goes back as it was stored.
    void PlayOnAsTheOlderCopy(const Quindle& stored)
    {
        OlderCopy older(stored, Rand(dice));
        const Enable& open = older.Game().turnMgr.enable;
        // "End Turn" is open only on a throw started after a box was chosen, the rarest
        // of the three, so it is taken whenever it is open and a coin says so
        const bool endTurn = open.EndSel == 1 && !LastTurnOfTheGame(older.Game()) && OneIn(2);
        if (open.BoxSel != 1 && !endTurn)
            return RestoreOlderCopysGame(STORED_WHILE_ROLLING, older.Game());
        OlderCopyPath path = endTurn ? END_TURN : OneIn(2) ? BOX_CLICKED : DIE_HELD;
        switch (path) {
        case BOX_CLICKED:
            ASSERT_TRUE(PressABox(older));
            for (int more = Below(3); more > 0; --more)
                if (OneIn(2))
                    older.PressDie(Below(DICE_COUNT));
                else
                    PressABox(older);
            break;
        case DIE_HELD:
            for (int clicks = 1 + Below(3); clicks > 0; --clicks)
                ASSERT_TRUE(older.PressDie(Below(DICE_COUNT)));
            break;
        default:
            ASSERT_TRUE(older.PressEndTurn());
            if (OneIn(2)) {
                path = LATER_TURNS;
                PlayLaterTurns(older);
            }
            break;
        }
        if (TakenBack(path, older.Game()))
            RestoreOlderCopysGame(path, older.Game());
    }

    // the older copy's own play after such an End Turn, stored at a random moment
    // once it has thrown again: between clicks or while its dice roll
    void PlayLaterTurns(OlderCopy& older)
    {
        bool thrown = false;
        for (;;) {
            const Quindle& game = older.Game();
            const TurnMgr& turn = game.turnMgr;
            if (thrown && OneIn(40))
                return;
            if (older.Throwing()) {
                older.Tick();
                continue;
            }
            if (turn.enable.EndSel == 1 && OneIn(2)) {
                if (LastTurnOfTheGame(game))
                    return;
                older.PressEndTurn();
                continue;
            }
            const int choice = Below(10);
            if (turn.enable.RollSel == 1 && (turn.RollNum == 0 || choice < 3))
                thrown = older.PressRoll() || thrown;
            else if (turn.enable.DieSel == 1 && choice < 6)
                older.PressDie(Below(DICE_COUNT));
            else if (!PressABox(older))
                return;  // no empty box is left to the seat
        }
    }

    bool PressABox(OlderCopy& older)
    {
        const std::optional<std::pair<int, int>> box = PickBox(older.Game());
        return box && older.PressBox(box->first, box->second);
    }

    // The reader takes back the game an older copy stored.
    bool TakenBack(OlderCopyPath path, const Quindle& stored)
    {
        PathFigures& counted = figures.olderCopy[path];
        const GameImage image = EncodeGame(stored);
        ++counted.generated;
        counted.distinct.insert(std::string(image.begin(), image.end()));
        Quindle read;
        if (DecodeGame(image, read))
            return true;
        ++counted.refused;
        const std::string kept = folder / ("refused-older-" + std::to_string(path) + ".sav");
        ADD_FAILURE() << "an older copy's game (" << OLDER_COPY_PATH_NAMES[path] << ") was refused; it is kept in "
                      << kept;
        WriteBytes(kept, std::vector<std::uint8_t>(image.begin(), image.end()));
        return false;
    }

    // Restore brings the game an older copy stored, without a word, to one that no
    // die rolls in and that the reader takes back, the stored game itself where no
    // throw was under way. Play goes on from it.
    void RestoreOlderCopysGame(OlderCopyPath path, const Quindle& stored)
    {
        PathFigures& counted = figures.olderCopy[path];
        const GameImage image = EncodeGame(stored);
        WriteBytes(folder / SAVED_GAME_FILE, std::vector<std::uint8_t>(image.begin(), image.end()));
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        window->Command(CM_RESTOREGAME);
        DisarmModalAnswers();
        counted.reported += seen->count > 0 ? 1 : 0;
        EXPECT_EQ(seen->count, 0) << OLDER_COPY_PATH_NAMES[path] << ": " << seen->text.toStdString();
        ASSERT_NE(window->Game(), nullptr);
        ++counted.restored;
        const GameImage settled = EncodeGame(*window->Game());
        Quindle read;
        if (window->Throwing() || StoredMidThrow(window->Game()->turnMgr) || !DecodeGame(settled, read) ||
            (!StoredMidThrow(stored.turnMgr) && settled != image)) {
            ++counted.notSettled;
            ADD_FAILURE() << "an older copy's game (" << OLDER_COPY_PATH_NAMES[path]
                          << ") was not restored into one the reader takes back";
        }
        waitingToPlayOn.push_back(path);
    }

    // a box of the seat in turn: the best candidate among the empty ones, or any empty one
    std::optional<std::pair<int, int>> PickBox(const Quindle& game)
    {
        const TurnMgr& turn = game.turnMgr;
        std::vector<std::pair<int, int>> empty;
        for (int col = 0; col < game.Mode; ++col)
            for (int row = 0; row < ROW_COUNT; ++row)
                if (turn.PlayerData->ScoreInfo[col].ScoreData[row] == EMPTY_BOX)
                    empty.emplace_back(col, row);
        if (empty.empty())
            return std::nullopt;
        std::pair<int, int> box = empty[static_cast<std::size_t>(Below(static_cast<int>(empty.size())))];
        if (!OneIn(3))
            for (const auto& candidate : empty)
                if (turn.scoreData.ScoreData[candidate.second] > turn.scoreData.ScoreData[box.second])
                    box = candidate;
        return box;
    }

    void ChooseBox(const Quindle& game)
    {
        if (const std::optional<std::pair<int, int>> box = PickBox(game))
            Click(ScoreBoxPoint(box->first, box->second).OffsetBy(Below(SCORE_BOX.cx), Below(SCORE_BOX.cy)));
    }

    void EndTurn(const Quindle& game)
    {
        const bool lastTurn = LastTurnOfTheGame(game);
        if (lastTurn)
            WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
        Click(END_RECT);
        if (lastTurn)
            ++figures.games;
        for (const OlderCopyPath path : waitingToPlayOn)
            ++figures.olderCopy[path].playedOn;
        waitingToPlayOn.clear();
    }

    // one thing a player does, or one tick of the throw
    void Step()
    {
        const Quindle& game = *window->Game();
        const TurnMgr& turn = game.turnMgr;
        if (OneIn(30))
            return StoreAndRestore();
        if (window->IsHsSelected() == 1) {
            if (OneIn(3))
                Click(OK_RECT);
            else if (window->Throwing())
                QNWindowProbe(*window).Tick();
            return;
        }
        if (OneIn(200))
            return window->Command(CM_HIGHSCORE);
        if (window->Throwing()) {
            if (OneIn(40))
                Click(ROLL_RECT);  // starts the throw over
            else
                QNWindowProbe(*window).Tick();
            return;
        }
        if (turn.enable.EndSel == 1 && OneIn(2))
            return EndTurn(game);
        const int choice = Below(10);
        if (turn.enable.RollSel == 1 && (turn.RollNum == 0 || choice < 3))
            return Click(ROLL_RECT);
        if (turn.enable.DieSel == 1 && choice < 6) {
            const TPoint die = DIE_POINT[static_cast<std::size_t>(Below(DICE_COUNT))];
            return Click(DIE_RECT.OffsetBy(die.x, die.y));
        }
        if (turn.enable.BoxSel == 1)
            ChooseBox(game);
    }

    TempFolder folder;
    SeededSource dice{static_cast<std::uint32_t>(Setting("ZANDREL_CORPUS_SEED", 13))};
    std::mt19937 player{static_cast<std::uint32_t>(Setting("ZANDREL_CORPUS_SEED", 13) + 1)};
    std::unique_ptr<QNWindow> window;
    Figures figures;
    std::vector<OlderCopyPath> waitingToPlayOn;  // restored older copies' games not yet played to a turn's end
};

TEST_F(ReachableCorpus, EveryStoredGameIsReadBackAsItWasWritten)
{
    const long games = static_cast<long>(Setting("ZANDREL_CORPUS_GAMES", 12));
    OpenWindow();
    for (long game = 0; game < games && !HasFatalFailure(); ++game) {
        StartGame(game);
        while (window->Game() && !HasFatalFailure())
            Step();
    }
    DisarmModalAnswers();
    std::cout << "games finished " << figures.games << ", games stored " << figures.stored << " (while rolling "
              << figures.storedWhileRolling << ", under the hall of fame " << figures.storedUnderHallOfFame
              << ", at closing " << figures.storedAtClosing << "), distinct stored games " << figures.distinct.size()
              << ", refused " << figures.refused << ", changed by restoring " << figures.changedByRestore << '\n';
    std::cout << "games an older copy stored:\n";
    for (int path = 0; path < OLDER_COPY_PATHS; ++path) {
        const PathFigures& counted = figures.olderCopy[path];
        std::cout << "  " << OLDER_COPY_PATH_NAMES[path] << ": " << counted.generated << " (distinct "
                  << counted.distinct.size() << "), refused " << counted.refused << ", restored " << counted.restored
                  << ", not settled by restoring " << counted.notSettled << ", with a message " << counted.reported
                  << ", played on " << counted.playedOn << '\n';
    }
    EXPECT_EQ(figures.games, games);
    EXPECT_EQ(figures.refused, 0);
    EXPECT_EQ(figures.changedByRestore, 0);
    EXPECT_GT(figures.storedWhileRolling, 0);
    EXPECT_GT(figures.storedAtClosing, 0);
    for (int path = 0; path < OLDER_COPY_PATHS; ++path) {
        const PathFigures& counted = figures.olderCopy[path];
        SCOPED_TRACE(OLDER_COPY_PATH_NAMES[path]);
        EXPECT_EQ(counted.refused, 0);
        EXPECT_GT(counted.restored, 0);
        EXPECT_EQ(counted.notSettled, 0);
        EXPECT_EQ(counted.reported, 0);
        EXPECT_EQ(counted.playedOn, counted.restored);
    }
}

}  // namespace

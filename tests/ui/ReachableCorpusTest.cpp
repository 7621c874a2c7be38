// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of games played on the board with random throws and choices, in every
// mode and with one to four players, stored at random moments: by Save, some while
// the dice roll or the hall of fame covers the board, and some by Yes at closing.
// The reader must take back every game that was stored, exactly as it was written.
// A game stored while its dice rolled is also kept as an older copy wrote it, before
// the throw settled: the reader takes that back too, and restoring it now and then
// settles the throw into a game the reader takes back, which is then played on.
//   ZANDREL_CORPUS_GAMES=N  plays N games (default 12, each mode with each number of players once), ZANDREL_CORPUS_SEED=S another seed.

#include "storage/Reachability.h"
#include "storage/Records.h"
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

struct Figures {
    long games = 0;
    long stored = 0;
    long storedWhileRolling = 0;
    long storedUnderHallOfFame = 0;
    long storedAtClosing = 0;
    long refused = 0;
    long changedByRestore = 0;
    long olderCopyStored = 0;
    long olderCopyRefused = 0;
    long olderCopyRestored = 0;
    long olderCopyUnsettled = 0;
    std::unordered_set<std::string> distinct;
    std::unordered_set<std::string> distinctOlderCopy;
};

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

    // the game as an older copy stored it while its dice rolled: refused, or
    // the image to restore in place of the settled one
    std::optional<GameImage> StoredByAnOlderCopy()
    {
        const GameImage image = EncodeGame(*window->Game());
        ++figures.olderCopyStored;
        figures.distinctOlderCopy.insert(std::string(image.begin(), image.end()));
        Quindle read;
        if (!DecodeGame(image, read)) {
            ++figures.olderCopyRefused;
            ADD_FAILURE() << "an older copy's game stored mid-throw was refused; it is kept in "
                          << (folder / "refused-older.sav");
            WriteBytes(folder / "refused-older.sav", std::vector<std::uint8_t>(image.begin(), image.end()));
            return std::nullopt;
        }
        if (!OneIn(2))
            return std::nullopt;
        return image;
    }

    // Save, or Yes at closing and a new start in the same folder, then Restore
    void StoreAndRestore()
    {
        const bool rolling = window->Throwing();
        const std::optional<GameImage> older = rolling ? StoredByAnOlderCopy() : std::nullopt;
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
        if (older)
            return RestoreOlderCopysGame(*older);
        window->Command(CM_RESTOREGAME);
        ASSERT_NE(window->Game(), nullptr);
        const GameImage back = EncodeGame(*window->Game());
        if (!std::equal(back.begin(), back.end(), bytes.begin(), bytes.end()))
            ++figures.changedByRestore;
    }

    // the throw settles as it is restored: what the window then holds is a game
    // that no die rolls in and that the reader takes back
    void RestoreOlderCopysGame(const GameImage& older)
    {
        WriteBytes(folder / SAVED_GAME_FILE, std::vector<std::uint8_t>(older.begin(), older.end()));
        window->Command(CM_RESTOREGAME);
        ASSERT_NE(window->Game(), nullptr);
        ++figures.olderCopyRestored;
        const GameImage settled = EncodeGame(*window->Game());
        Quindle read;
        if (window->Throwing() || StoredMidThrow(window->Game()->turnMgr) || !DecodeGame(settled, read)) {
            ++figures.olderCopyUnsettled;
            ADD_FAILURE() << "an older copy's game did not settle into one the reader takes back";
        }
    }

    // a box of the seat in turn: the best candidate among the empty ones, or any empty one
    void ChooseBox(const Quindle& game)
    {
        const TurnMgr& turn = game.turnMgr;
        std::vector<std::pair<int, int>> empty;
        for (int col = 0; col < game.Mode; ++col)
            for (int row = 0; row < ROW_COUNT; ++row)
                if (turn.PlayerData->ScoreInfo[col].ScoreData[row] == EMPTY_BOX)
                    empty.emplace_back(col, row);
        if (empty.empty())
            return;
        std::pair<int, int> box = empty[static_cast<std::size_t>(Below(static_cast<int>(empty.size())))];
        if (!OneIn(3))
            for (const auto& candidate : empty)
                if (turn.scoreData.ScoreData[candidate.second] > turn.scoreData.ScoreData[box.second])
                    box = candidate;
        Click(ScoreBoxPoint(box.first, box.second).OffsetBy(Below(SCORE_BOX.cx), Below(SCORE_BOX.cy)));
    }

    void EndTurn(const Quindle& game)
    {
        const bool lastTurn = game.TurnCount == TURNS_PER_COLUMN * game.Mode && game.PlayerTurn == game.PlayerCount - 1;
        if (lastTurn)
            WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
        Click(END_RECT);
        if (lastTurn)
            ++figures.games;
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
              << ", refused " << figures.refused << ", changed by restoring " << figures.changedByRestore
              << "; stored as an older copy would mid-throw " << figures.olderCopyStored << " (distinct "
              << figures.distinctOlderCopy.size() << "), refused "
              << figures.olderCopyRefused << ", restored " << figures.olderCopyRestored << ", not settled by restoring "
              << figures.olderCopyUnsettled << '\n';
    EXPECT_EQ(figures.games, games);
    EXPECT_EQ(figures.refused, 0);
    EXPECT_EQ(figures.changedByRestore, 0);
    EXPECT_GT(figures.storedWhileRolling, 0);
    EXPECT_GT(figures.storedAtClosing, 0);
    EXPECT_EQ(figures.olderCopyRefused, 0);
    EXPECT_EQ(figures.olderCopyUnsettled, 0);
    EXPECT_GT(figures.olderCopyRestored, 0);
}

}  // namespace

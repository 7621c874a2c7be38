// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/advice/Hint.h"
#include "platform/CommandEnabler.h"
#include "engine/HiScore.h"
#include "storage/InputNameBuffer.h"
#include "storage/SeatKinds.h"
#include "storage/SeatRecord.h"
#include "engine/Quindle.h"
#include "engine/StrFunc.h"
#include "ui/board/BoardLook.h"
#include "ui/board/Caption.h"
#include "ui/window/BoxCursor.h"
#include "ui/window/SeatPlayer.h"
#include "ui/window/Timer.h"
#include "ui/keeping/ClosingMachine.h"
#include "ui/keeping/KeptFiles.h"
#include "ui/history/KeptHistory.h"
#include "platform/WindowBase.h"

#include <QImage>
#include <QStringList>

#include <functional>

class ScoreDialog;

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Menu command ids.
enum Command : int {
    CM_NEWGAME = 102,
    CM_SAVEGAME = 103,
    CM_RESTOREGAME = 104,
    CM_SHOWSCORES = 105,
    CM_HINT = 106,
    CM_EXITGAME = 109,
    CM_HIGHCONTRAST = 110,
    CM_PACESLOW = 111,
    CM_PACENORMAL = 112,
    CM_PACEFAST = 113,
    CM_HIGHSCORE = 120,
    CM_HSCLEAR = 121,
    CM_STATISTICS = 122,
    CM_HELP = 130,
    CM_ABOUT = 131,
};

inline constexpr char HELP_FILE[] = "Zandrel.hlp";
inline constexpr unsigned THROW_TIMER_ID = 1;
inline constexpr unsigned THROW_TICK_MS = 250;
// where End Turn would be, while a computer waits for its table before its turn
inline constexpr char THINKING_TEXT[] = "Thinking...";

// The board window: it owns the game, the throw, the hall of fame and the
// last players, and handles every click, key, tick, paint and menu command. What is
// neither drawing nor input it holds and calls: the closing (ClosingMachine, to which
// it supplies the question, the storing and the writes), the files (KeptFiles), the
// hint shown (Hint), the player of each seat (SeatPlayer) and the history of games
// (KeptHistory).
// Its members are spread over files by concern: QNWindowShell (start-up,
// commands, closing), QNWindowFlow (clicks, throws, turns), QNWindowKeys (play by
// keys), QNWindowBoard (dice and buttons), QNWindowSheet (the score sheet),
// QNWindowHallOfFame, QNWindowHint (the hint's marks), QNWindowHistory (the
// recording, the statistics and the review).
class QNWindow : public TWindow, private ClosingActions {
public:
    explicit QNWindow(QWidget* parent = nullptr, const std::string& folder = ".");
    ~QNWindow() override;

    // what the frame and the application ask of the board
    void Command(int id);
    void CeSaveGame(TCommandEnabler& ce) const;
    void CeRestoreGame(TCommandEnabler& ce) const;
    void CeShowScores(TCommandEnabler& ce) const;
    // the high-contrast look, switched by its command and kept in the user's settings
    void EvHighContrast();
    void CeHighContrast(TCommandEnabler& ce) const;
    bool HighContrast() const { return look.highContrast; }
    void CeHint(TCommandEnabler& ce) const;
    // how long a computer seat pauses before each step, kept in the user's settings
    void CePace(TCommandEnabler& ce, int paceCommand) const;
    // greyed while there is no history of games to show
    void CeStatistics(TCommandEnabler& ce) const;
    // 0 only when the player asked to save the game and it could not be written,
    // and the close may be refused: a signal or the session's end, even one that
    // came while the question was open, may not
    int CanClose(bool mayRefuse = true);
    // The session ends: the game in progress is kept in Zandrel.sav (after the
    // question, when mayAsk says a question may be asked) and the files are
    // written; the window stays until the session ends the program.
    void CommitData(const std::function<bool()>& mayAsk);
    // A close that may not be refused came while a close or the session's end is
    // under way (its question open): that one carries it out, and the program ends
    // once the player has answered. False when nothing is under way.
    bool DeferToCloseUnderWay();
    // another copy of the program keeps its files in this folder: this one must not start
    bool FolderInUse() const { return kept.InUseByAnotherCopy(); }
    void ReportFolderInUse();
    // once the program has started: what it found wrong with its folder and files
    void ReportStartUpProblems();
    // the frame the board sits in, and its close that may not be refused
    void SetFrame(QWidget* owner, std::function<void()> forceClose)
    {
        owningFrame = owner;
        forceFrameClose = std::move(forceClose);
    }
    // Who plays the seat (counted from 0, in the order of play) of the game on the board from
    // now on, in place of the player its game was seated with; asked at once when it is its move.
    void SetSeatPlayer(int seat, std::unique_ptr<SeatPlayer> player);
    // the seat (counted from 0, in the order of play) of the game on the board is the computer's
    bool PlayedByComputer(int seat) const;
    // the seat to move plays by the computer, on the board: clicks and keys of play do nothing
    bool ComputerAtPlay() const;
    // the computer to move waits for its table of best play, and the board says so
    bool ComputerThinking() const { return thinking && BoardShown(); }
    // the font of the player's name, 14 points high at that many pixels per inch
    static QFont NameFont(int pixelsPerInch);

    // the state, read only, for tests to look at
    const Quindle* Game() const { return quindle.get(); }
    bool Throwing() const { return timer != nullptr; }
    int IsHsSelected() const { return HsSelected; }
    int IsSavedGame() const { return SavedGame; }
    const HiScore& HallOfFame() const { return hiScore; }
    const InputNameBuffer& NameBuffer() const { return Buffer; }
    // the box cursor of keyboard play
    const BoxCursor& Cursor() const { return cursor; }
    // a hint is marked on the board
    bool HintShown() const { return hint.Shown(); }
    // a game is on the board, not covered by the hall of fame
    bool BoardShown() const;
    // the place was earned by the game that ended last (mode counted from 0)
    bool NewInHallOfFame(int mode, int place) const;

protected:
    void EvLButtonDown(unsigned modKeys, TPoint& point) override;
    bool EvKeyDown(int key) override;
    // one tick of the throw in progress
    void EvTimer(unsigned timerId) override;
    void Paint(DrawContext& dc, bool erase, TRect& rect) override;

private:
    // tests and benchmarks reach the drawing, the hit test, the ticks and the dice through it
    friend class QNWindowProbe;

    // shell
    void EvNewGame() { NewGame(); }
    void EvSaveGame();
    void EvRestoreGame() { RestoreGame(); }
    void EvShowScores();
    void EvExitGame() { ExitGame(); }
    void ExitGame();
    void DisplayAbout();
    // the help, beside the dialog it was asked for from, or beside the board
    void DisplayHelp(QWidget* beside = nullptr);

    // flow of play
    int get_selection(TPoint& point, int& indx, int& col) const;
    void DieSelected(int indx);
    void BoxSelected(int indx, int col);
    void RollDice();
    void EndTurn();
    void NewGame();
    void RestoreGame();
    void SetRandomSource(RandomSource& source) { rand = Rand(source); }

    // seats
    // who plays each seat of the new game on the board, by the lines of the dialog its players came from
    SeatRecord SeatsOfLines() const;
    // the game on the board is played by these seats from now on
    void SeatPlayers(const SeatRecord& record);
    // the seats of the game just restored, from the record beside it; said when it cannot be applied
    QString SeatRestoredGame();
    // who plays each seat of the game on the board
    std::array<SeatKind, MAX_PLAYERS> SeatKindsOfGame() const;

    // board
    void DrawDice(int repaint);
    void DrawDie(int selected, int dieNum, int value);
    void DrawDot(int x, int y);
    void DrawRollButton();
    void DrawEndButton();
    void DrawOkButton();
    void EraseRollButton();
    void EraseEndButton();

    // score sheet
    // the whole board drawn again into the backing image (not QWidget::repaint, which paints the screen)
    void DrawBoard();
    void DrawScore(PData* pdata, int mode);
    void HilightItems(int all);

    // hints from best play: the advice stays marked on the board until the player acts
    void EvHint();
    void DrawHint();
    void ClearHint();

    // final scores and the hall of fame
    void DisplayScores();
    void DrawHighScores();
    void EvHighScore();
    void EvHsClear();

    // the history of games: the game that ended is recorded, what it met is told once the
    // final scores are closed; the statistics and the review of a game
    void RecordFinishedGame();
    void OfferReview(ScoreDialog& finalScores);
    void EvStatistics();
    // the review waits for the table of best play, which is solved a second after the start
    void ShowReview(const GameRecord& game, int seat, QWidget* over);

    DrawContext& Dc();
    void DrawGameButton(const TRect& rect, const QImage& image, const QString& caption);
    void EraseButton(const TRect& rect);
    void StopThrow();
    // the dice still rolling take a face each; on the last tick the throw counts
    void ThrowTick(bool last);
    // a throw under way comes to rest at once, as if its last tick had come
    void SettleThrow();
    // what a press at that point does, by mouse, by key or by a seat's player
    void PressAt(TPoint point);
    // the player of the seat to move is asked for its next action, when the game waits for one
    void AskSeatToMove();
    SeatPlayer* SeatToMove() const;
    void ShowThinking(bool on);
    void DrawThinking();
    void EvPace(int paceCommand);
    void MoveBoxCursor(int columns, int rows);
    void HideBoxCursor();
    // each turn's cursor starts at the first box, not where the last player left it
    void ResetBoxCursor();
    // why a key of play does nothing now; empty when it acts
    QString Refusal(int key) const;
    // tells a screen reader why a key did nothing
    void TellRefusal(const QString& why);
    void DrawBoxCursor();
    std::vector<HsInfo> CurrentScores() const;
    void OfferScoresToHallOfFame(const std::vector<HsInfo>& scoreInfo);
    void ShowScores(const std::vector<HsInfo>& scoreInfo, const QString& title, bool finalScores = false);
    void ReportFailure(const QString& text);
    // what came while the final scores were read, told once they are closed
    void ShowHeldReports();
    bool StoreGame(const QString& ifNotWritten, bool mayReport = true);
    // the game leaves the board, stored or not
    void CloseGame() override;
    // whatChanged names the change for the player ("The new entry")
    void StoreHallOfFame(const QString& whatChanged);
    bool GameInProgress() const override;
    int AskSaveTheGame();
    // what the closing asks of the window
    bool GameOnBoard() const override { return quindle != nullptr; }
    bool PlayerWantsTheGameSaved() override;
    bool StoreGameOnClose(IfNotStored told) override;
    void EndProgramLater() override;
    // false when the player chose to keep the window open after a failed write
    bool WriteFilesOnClose(bool mayReport) override;
    // a game in play whose dice are still and whose board is in view
    bool WaitsForPlayer() const;

    DrawContext* DC = nullptr;
    QImage Bitmap;
    QImage SelBitmap;
    QImage DarkSelBitmap;
    QImage RollButton;
    QImage EndButton;
    QImage OkButton;
    std::unique_ptr<Quindle> quindle;
    std::unique_ptr<Timer> timer;
    std::int16_t HsSelected = 0;
    std::int16_t SavedGame = 0;
    StrFunc strfunc;
    HiScore hiScore;
    InputNameBuffer Buffer;

    KeptFiles kept;
    // after kept: it lives in the folder kept holds
    KeptHistory history{kept.Stored()};
    Rand rand;
    BoxCursor cursor;
    BoardLook look;
    QWidget* owningFrame = nullptr;
    std::function<void()> forceFrameClose;
    ClosingMachine closer{*this};
    Hint hint;
    std::array<std::unique_ptr<SeatPlayer>, MAX_PLAYERS> seats;
    // who plays each seat of the game on the board, kept beside it when it is saved
    SeatRecord seatRecord;
    // who plays each line of the new-game dialog, as it was last chosen
    SeatKinds lineKinds;
    bool thinking = false;
    struct HallOfFamePlace {
        int mode;
        int place;
    };
    std::vector<HallOfFamePlace> newInHallOfFame;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/monkey/Monkey.h"

#include "platform/TerminationSignals.h"
#include "storage/Records.h"
#include "storage/StoredFiles.h"
#include "tests/monkey/HallOfFameHistory.h"
#include "tests/support/PersonInput.h"
#include "tests/support/QNWindowProbe.h"
#include "ui/board/BoardLayout.h"
#include "ui/dialogs/InputDialog.h"
#include "ui/shell/QNFrame.h"
#include "ui/window/QNWindow.h"
#include "ui/dialogs/ScoreDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr int MENU_GAME = 0;
constexpr int MENU_ITEMS_RESTORE = 2;  // New, Save, Restore, ...

bool SameTable(const HiScore& a, const HiScore& b)
{
    return EncodeHiScore(a) == EncodeHiScore(b);
}

// the table in the folder, or the default one while there is no file yet; false when it cannot be read
bool ReadHallOfFameFile(HiScore& table)
{
    std::ifstream in(HALL_OF_FAME_FILE, std::ios::binary);
    if (!in) {
        table = HiScore{};
        return true;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeHiScore(bytes, table);
}

// what the program may say at any time without anything being wrong
bool ExpectedMessage(const QString& text)
{
    // Game > Hint says the advice, then the expected final total
    const bool hint = text.section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("Expected final total "));
    // the statistics' Export says where it wrote the history
    const bool exported = text.startsWith(QStringLiteral("The history was exported: "));
    return text == QStringLiteral("Save the Game?") || text == QStringLiteral("Clear the High Scores?") ||
           text == QLatin1String(InputDialog::INVALID_INPUT) || hint || exported;
}

constexpr std::array<Qt::Key, 18> KEYS{Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Escape,    Qt::Key_Space, Qt::Key_Tab,
                                       Qt::Key_Backtab, Qt::Key_Up,       Qt::Key_Down,      Qt::Key_Left,  Qt::Key_Right,
                                       Qt::Key_F1,      Qt::Key_F10,      Qt::Key_Alt,       Qt::Key_Backspace,
                                       Qt::Key_Delete,  Qt::Key_Home,     Qt::Key_End,       Qt::Key_Menu};

constexpr std::array<Qt::KeyboardModifier, 4> MODIFIERS{Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier,
                                                                    Qt::ControlModifier};

// letters, digits and spaces make names; the others are refused as they are typed
constexpr char NAME_CHARACTERS[] = "AaBbCcDdEeKkMmZz0159    ";
constexpr char REFUSED_CHARACTERS[] = "@#!.-_/*";

// where a window's keys go: the widget that holds its focus
QWidget* FocusIn(QWidget& window)
{
    QWidget* focus = window.focusWidget();
    return focus ? focus : &window;
}

}  // namespace

Monkey::Monkey(QNFrame& owner, std::uint32_t seed, long closeAt, long signalAtEvent, Journal lines)
    : frame(owner), board(*static_cast<QNWindow*>(owner.centralWidget())), random(seed), closeAfter(closeAt),
      signalAt(signalAtEvent), journal(std::move(lines)), hallOfFame(board.HallOfFame())
{
    if (HiScore onDisk; !ReadHallOfFameFile(onDisk))
        Fail("Zandrel.hs cannot be read at start");
    NextStep();
}

void Monkey::Finish()
{
    WatchHallOfFame();
    CompareHallOfFameFile();
}

void Monkey::NextStep()
{
    QTimer::singleShot(1, this, [this] { Step(); });
}

// once the frame has closed with no dialog left, time passes without events, however
// long the program takes to end
bool Monkey::HasNothingToActOn() const
{
    return !frame.isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

// The window's own timer would tick at moments of the clock: it is stopped, and the
// throw ticks every few events instead, about as often as the clock would tick it.
void Monkey::RunTheThrowsClock()
{
    constexpr long EVENTS_A_TICK = 32;
    board.KillTimer(THROW_TIMER_ID);
    if (board.Throwing() && events % EVENTS_A_TICK == 0)
        QNWindowProbe(board).Tick();
}

// The signal is taken on the event loop when its socket wakes it: the next event
// comes once that has been delivered, so that no step can come before it one time
// and after it another.
void Monkey::RaiseTerminationSignal()
{
    journal("signal");
    waitingForSignal = true;
    qApp->installEventFilter(this);
    std::raise(SIGTERM);
}

bool Monkey::eventFilter(QObject* watched, QEvent* event)
{
    const bool signalsSocket = event->type() == QEvent::SockAct && watched->parent() &&
                               dynamic_cast<TerminationSignals*>(watched->parent()) != nullptr;
    if (waitingForSignal && signalsSocket) {
        waitingForSignal = false;
        qApp->removeEventFilter(this);
        NextStep();
    }
    return false;
}

// Each step first asks for the next one: a step that opens a dialog waits in the
// dialog's loop, and the next step acts inside it.
void Monkey::Step()
{
    if (HasNothingToActOn())
        return NextStep();
    ++events;
    if (events == signalAt)
        return RaiseTerminationSignal();
    NextStep();
    ++depth;
    RunTheThrowsClock();
    WatchHallOfFame();
    if (board.Game() && board.Game() != gameInPlay)
        journal("begin");
    gameInPlay = board.Game();
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if (depth == 1 && !popup && !modal && events % 64 == 0)
        CompareHallOfFameFile();
    if (events >= closeAfter && (events - closeAfter) % 400 == 0)
        CloseAsTheWindowSystemDoes();
    else if (auto* menu = qobject_cast<QMenu*>(popup))
        OnPopup(*menu);
    else if (modal)
        OnModal(*modal);
    else if (frame.isVisible())
        OnBoard();
    board.KillTimer(THROW_TIMER_ID);
    --depth;
}

void Monkey::OnBoard()
{
    if (wantTurnEnded) {
        wantTurnEnded = false;
        return EndTurnOfTheGameInPlay();
    }
    if (restoreFirst) {
        restoreFirst = false;
        if (board.IsSavedGame() == 1 && !OneIn(3)) {
            choosingRestore = true;
            return OpenMenu(MENU_GAME);
        }
    }
    const int choice = Below(100);
    if (choice < 35)
        return ClickOnBoard();
    if (choice < 45)
        return ClickAt(&frame, QPoint(Below(frame.width()), Below(frame.height())));
    if (choice < 60) {
        if (board.Throwing())
            QNWindowProbe(board).Tick();  // the clock runs a little faster than the player
        return;
    }
    if (choice < 72)
        return OpenMenu(Below(static_cast<int>(frame.menuBar()->actions().size())));
    if (choice < 80)
        return TypeIntoFocus(frame);
    if (choice < 92)
        return EndTurnOfTheGameInPlay();
    // the rest of the time the player looks on while the dice roll
}

void Monkey::ClickOnBoard()
{
    const int choice = Below(100);
    TRect target = OK_RECT;
    if (choice < 20)
        target = ROLL_RECT;
    else if (choice < 45) {
        const TPoint die = DIE_POINT[static_cast<std::size_t>(Below(DICE_COUNT))];
        target = DIE_RECT.OffsetBy(die.x, die.y);
    } else if (choice < 75)
        target = TRect(ScoreBoxPoint(Below(COLUMN_COUNT), Below(ROW_COUNT)), SCORE_BOX);
    else if (choice < 93)
        target = END_RECT;
    ClickBoard(target.left + Below(target.Width()), target.top + Below(target.Height()));
}

void Monkey::OpenMenu(int popupIndex)
{
    QMenuBar* bar = frame.menuBar();
    const QList<QAction*> popups = bar->actions();
    const QRect title = bar->actionGeometry(popups.at(popupIndex));
    ClickAt(&frame, bar->mapTo(&frame, title.topLeft() + QPoint(Below(title.width()), Below(title.height()))));
}

void Monkey::OnPopup(QMenu& menu)
{
    const QList<QAction*> items = menu.actions();
    if (choosingRestore) {
        choosingRestore = false;
        if (items.size() > MENU_ITEMS_RESTORE && items.at(MENU_ITEMS_RESTORE)->text() == QStringLiteral("&Restore")) {
            wantTurnEnded = true;
            return ClickAt(&menu, menu.actionGeometry(items.at(MENU_ITEMS_RESTORE)).center());
        }
    }
    const int choice = Below(100);
    if (choice < 75) {
        QAction* chosen = items.at(Below(static_cast<int>(items.size())));
        // a player seldom quits: most of the program's ends come from signals
        if (chosen->text() == QStringLiteral("E&xit") && !OneIn(60))
            return QTest::keyClick(&menu, Qt::Key_Escape);
        // nor does a player often walk away from a game in play
        const bool leavesTheGame = chosen->text() == QStringLiteral("&New") || chosen->text() == QStringLiteral("&Restore");
        if (leavesTheGame && board.Game() && !OneIn(4))
            return QTest::keyClick(&menu, Qt::Key_Escape);
        if (chosen->text() == QStringLiteral("&Clear") && !OneIn(300))
            return QTest::keyClick(&menu, Qt::Key_Escape);
        const QRect item = menu.actionGeometry(chosen);
        return ClickAt(&menu, item.topLeft() + QPoint(Below(item.width()), Below(item.height())));
    }
    if (choice < 85)
        return QTest::keyClick(&menu, Qt::Key_Escape);
    if (choice < 93) {
        constexpr std::array<Qt::Key, 5> MENU_KEYS{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return};
        const Qt::Key key = MENU_KEYS[static_cast<std::size_t>(Below(static_cast<int>(MENU_KEYS.size())))];
        const bool onExit = menu.activeAction() && menu.activeAction()->text() == QStringLiteral("E&xit");
        return QTest::keyClick(&menu, key == Qt::Key_Return && onExit && !OneIn(20) ? Qt::Key_Escape : key);
    }
    // a press outside the menu closes it
    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(-1 - Below(50), menu.height() + Below(50)));
}

void Monkey::OnModal(QWidget& modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(&modal))
        return AnswerMessage(*box);
    if (qobject_cast<ScoreDialog*>(&modal) && lastScores != &modal) {
        lastScores = &modal;
        if (board.Game() && board.Game()->GameOver()) {
            journal("game");
        }
    }
    if (qobject_cast<InputDialog*>(&modal))
        return FillInDialog(modal);
    const int choice = Below(100);
    if (choice < 30)
        return QTest::keyClick(&modal, Qt::Key_Return);
    if (choice < 45)
        return QTest::keyClick(&modal, Qt::Key_Escape);
    if (choice < 70) {
        const QList<QAbstractButton*> buttons = modal.findChildren<QAbstractButton*>();
        if (!buttons.isEmpty()) {
            QAbstractButton* button = buttons.at(Below(static_cast<int>(buttons.size())));
            return ClickAt(&modal, button->mapTo(&modal, button->rect().center()));
        }
    }
    if (choice < 85)
        return TypeIntoFocus(modal);
    ClickAt(&modal, QPoint(Below(modal.width()), Below(modal.height())));
}

void Monkey::AnswerMessage(QMessageBox& box)
{
    if (lastMessage != &box) {
        lastMessage = &box;
        if (!ExpectedMessage(box.text()))
            Fail("the program said: " + box.text().toStdString());
    }
    const int choice = Below(100);
    if (choice < 30)
        return QTest::keyClick(&box, Qt::Key_Return);
    if (choice < 45)
        return QTest::keyClick(&box, Qt::Key_Escape);
    if (choice < 55)
        return QTest::keyClick(&box, OneIn(2) ? Qt::Key_Y : Qt::Key_N);
    if (choice < 85) {
        const QList<QAbstractButton*> buttons = box.buttons();
        if (!buttons.isEmpty()) {
            QAbstractButton* button = buttons.at(Below(static_cast<int>(buttons.size())));
            return ClickAt(&box, button->mapTo(&box, button->rect().center()));
        }
    }
    if (choice < 92)
        return TypeIntoFocus(box);
    ClickAt(&box, QPoint(Below(box.width()), Below(box.height())));
}

// Names typed into whichever field has the focus, valid ones and refused ones,
// fields emptied, the focus moved, clicks anywhere on the dialog, OK by Return.
void Monkey::FillInDialog(QWidget& dialog)
{
    QWidget* focus = FocusIn(dialog);
    // a player who opens the dialog mostly means to play: a name first
    const bool fresh = lastDialog != &dialog;
    lastDialog = &dialog;
    const int choice = fresh && !OneIn(4) ? 0 : Below(100);
    if (choice < 30) {
        const bool refused = !fresh && OneIn(8);
        const std::string_view characters = refused ? REFUSED_CHARACTERS : NAME_CHARACTERS;
        QString name;
        for (int length = 1 + Below(OneIn(6) ? 14 : 6); length > 0; --length)
            name += QLatin1Char(characters[static_cast<std::size_t>(Below(static_cast<int>(characters.size())))]);
        return QTest::keyClicks(focus, name);
    }
    if (choice < 40) {
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        return QTest::keyClick(focus, Qt::Key_Backspace);
    }
    if (choice < 55)
        return QTest::keyClick(focus, OneIn(3) ? Qt::Key_Backtab : Qt::Key_Tab);
    if (choice < 75)
        return ClickAt(&dialog, QPoint(Below(dialog.width()), Below(dialog.height())));
    if (choice < 85) {
        const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
        QAbstractButton* button = buttons.at(Below(static_cast<int>(buttons.size())));
        return ClickAt(&dialog, button->mapTo(&dialog, button->rect().center()));
    }
    if (choice < 95)
        return QTest::keyClick(focus, Qt::Key_Return);
    if (choice < 97)
        return QTest::keyClick(focus, Qt::Key_Escape);
    TypeIntoFocus(dialog);
}

void Monkey::TypeIntoFocus(QWidget& window)
{
    QWidget* focus = FocusIn(window);
    const auto modifiers = MODIFIERS[static_cast<std::size_t>(Below(static_cast<int>(MODIFIERS.size())))];
    if (OneIn(3))
        return QTest::keyClick(focus, static_cast<char>('a' + Below(26)), modifiers);
    QTest::keyClick(focus, KEYS[static_cast<std::size_t>(Below(static_cast<int>(KEYS.size())))], modifiers);
}

void Monkey::CloseAsTheWindowSystemDoes()
{
    if (frame.windowHandle() && frame.isVisible())
        CloseAsWindowSystem(&frame);
}

void Monkey::SettleThrow()
{
    for (int tick = 0; tick <= MAX_TOSS_COUNT && board.Throwing(); ++tick)
        QNWindowProbe(board).Tick();
}

// The seat in turn throws if it has not, takes an empty box if it holds none and
// ends its turn, all by clicks; afterwards the turn has passed on or the game is over.
void Monkey::EndTurnOfTheGameInPlay()
{
    const Quindle* game = board.Game();
    if (!game || game->GameOver())
        return;
    // while the dice roll only the roll button acts, under the hall of fame too
    SettleThrow();
    if (board.IsHsSelected() == 1)
        ClickBoard(OK_RECT.left + OK_RECT.Width() / 2, OK_RECT.top + OK_RECT.Height() / 2);
    if (board.IsHsSelected() == 1 || board.Game() != game)
        return Fail("the hall of fame's OK does not uncover the board");
    const int turnCount = game->TurnCount;
    const int seat = game->PlayerTurn;
    const TurnMgr& turn = game->turnMgr;
    if (board.ComputerAtPlay())
        return WaitOutTheComputersTurn();
    if (turn.RollNum == 0) {
        ClickBoard(ROLL_RECT.left + ROLL_RECT.Width() / 2, ROLL_RECT.top + ROLL_RECT.Height() / 2);
        SettleThrow();
        if (turn.RollNum == 0)
            return Fail("the first throw of a turn cannot be made");
    }
    if (turn.Selection.row == -1) {
        // the empty box the throw scores best in, so that games reach the hall of fame
        std::optional<TPoint> best;
        int bestScore = -1;
        for (int col = 0; col < game->Mode; ++col)
            for (int row = 0; row < ROW_COUNT; ++row)
                if (turn.PlayerData->ScoreInfo[col].ScoreData[row] == EMPTY_BOX &&
                    turn.scoreData.ScoreData[row] > bestScore) {
                    best = ScoreBoxPoint(col, row);
                    bestScore = turn.scoreData.ScoreData[row];
                }
        if (!best)
            return Fail("the seat in turn has no empty box left");
        ClickBoard(best->x + SCORE_BOX.cx / 2, best->y + SCORE_BOX.cy / 2);
    }
    if (turn.enable.EndSel != 1)
        return Fail("End Turn stays closed with a box taken");
    ClickBoard(END_RECT.left + END_RECT.Width() / 2, END_RECT.top + END_RECT.Height() / 2);
    // the last turn's final scores dialog is answered by the steps that run inside it
    if (board.Game() == game && !game->GameOver() && game->TurnCount == turnCount && game->PlayerTurn == seat)
        return Fail("End Turn did not end the turn");
    journal("turn");
}

// The computer plays its turn at its own pace; the throws it makes are rolled to rest
// as the monkey's clock would.
void Monkey::WaitOutTheComputersTurn()
{
    const Quindle* game = board.Game();
    const int turnCount = game->TurnCount;
    const int seat = game->PlayerTurn;
    // far beyond a turn at the slowest pace, with Expert's table still to be solved
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (board.Game() == game && !game->GameOver() && game->TurnCount == turnCount && game->PlayerTurn == seat) {
        if (std::chrono::steady_clock::now() > deadline)
            return Fail("the computer's turn did not end");
        QTest::qWait(5);
        SettleThrow();
    }
    journal("turn");
}

// Only a Clear empties the hall of fame; everything else keeps every entry.
void Monkey::WatchHallOfFame()
{
    const HiScore& now = board.HallOfFame();
    if (!SameTable(now, hallOfFame)) {
        if (SameTable(now, HiScore{}))
            journal("clear");
        else if (KeepsEveryEntry(hallOfFame, now))
            journal("entry");
        else
            Fail("the hall of fame lost an entry in play");
    }
    hallOfFame = now;
}

// The hall of fame reaches its file whenever it changes.
void Monkey::CompareHallOfFameFile()
{
    HiScore onDisk;
    if (!ReadHallOfFameFile(onDisk))
        return Fail("Zandrel.hs cannot be read in play");
    if (!SameTable(onDisk, board.HallOfFame()))
        Fail("Zandrel.hs does not hold the hall of fame shown");
}

void Monkey::Fail(const std::string& what)
{
    journal("fail " + what);
}

void Monkey::ClickBoard(int x, int y)
{
    ClickAt(&frame, board.mapTo(&frame, QPoint(x, y)));
}

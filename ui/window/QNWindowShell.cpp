// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: start-up, menu commands and their enablers, saving and closing, About and Help.

#include "ui/dialogs/AboutDialog.h"
#include "ui/access/BoardAccessible.h"
#include "ui/board/BoardLayout.h"
#include "ui/keeping/FailureReport.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "ui/window/QNWindow.h"
#include "ui/dialogs/SeatSettings.h"
#include "ui/window/Pace.h"
#include "ui/board/Resources.h"
#include "ui/access/TextFieldAccessible.h"

#include <utility>

namespace {

QImage LoadBitmap(int resourceId)
{
    return QImage(QStringLiteral(":/bitmaps/%1").arg(resourceId)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QNWindow::QNWindow(QWidget* parent, const std::string& folder) : TWindow(parent), kept(this, folder, [this](const QString& text) { ReportFailure(text); })
{
    setAutoFillBackground(false);
    QPalette white = palette();
    white.setColor(backgroundRole(), Qt::white);
    setPalette(white);
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    setFocusPolicy(Qt::StrongFocus);
    InitZandrelResources();
    InstallBoardAccessibility();
    InstallTextFieldAccessibility();
    look.highContrast = LoadHighContrast();
    lineKinds = LoadSeatKinds();

    Bitmap = LoadBitmap(100);
    SelBitmap = LoadBitmap(101);
    DarkSelBitmap = LoadBitmap(102);
    RollButton = LoadBitmap(201);
    EndButton = LoadBitmap(202);
    OkButton = LoadBitmap(203);

    SavedGame = kept.SavedGameExists() ? 1 : 0;
    kept.LoadLastPlayers(Buffer);
    kept.LoadHallOfFame(hiScore);
    for (auto& seat : seats)
        seat = std::make_unique<PersonAtTheBoard>();
}

QNWindow::~QNWindow() = default;

void QNWindow::Command(int id)
{
    // a hint holds until the player does something to the game or the board
    if (id != CM_HINT && id != CM_SHOWSCORES && id != CM_STATISTICS && id != CM_HELP && id != CM_ABOUT)
        ClearHint();
    switch (id) {
    case CM_NEWGAME: EvNewGame(); break;
    case CM_SAVEGAME: EvSaveGame(); break;
    case CM_RESTOREGAME: EvRestoreGame(); break;
    case CM_SHOWSCORES: EvShowScores(); break;
    case CM_HINT: EvHint(); break;
    case CM_EXITGAME: EvExitGame(); break;
    case CM_HIGHCONTRAST: EvHighContrast(); break;
    case CM_PACESLOW:
    case CM_PACENORMAL:
    case CM_PACEFAST: EvPace(id); break;
    case CM_HIGHSCORE: EvHighScore(); break;
    case CM_HSCLEAR: EvHsClear(); break;
    case CM_STATISTICS: EvStatistics(); break;
    case CM_HELP: DisplayHelp(); break;
    case CM_ABOUT: DisplayAbout(); break;
    default: break;
    }
}

void QNWindow::CeSaveGame(TCommandEnabler& ce) const
{
    ce.Enable(quindle != nullptr);
}

void QNWindow::CeRestoreGame(TCommandEnabler& ce) const
{
    ce.Enable(SavedGame == 1);
}

void QNWindow::CeShowScores(TCommandEnabler& ce) const
{
    ce.Enable(quindle != nullptr);
}

void QNWindow::EvHighContrast()
{
    look.highContrast = !look.highContrast;
    StoreHighContrast(look.highContrast);
    DrawBoard();
}

void QNWindow::CeHighContrast(TCommandEnabler& ce) const
{
    ce.SetCheck(look.highContrast);
}

namespace {

constexpr Pace PaceOf(int paceCommand)
{
    return paceCommand == CM_PACESLOW ? Pace::Slow : paceCommand == CM_PACEFAST ? Pace::Fast : Pace::Normal;
}

}  // namespace

void QNWindow::EvPace(int paceCommand)
{
    StorePace(PaceOf(paceCommand));
}

void QNWindow::CePace(TCommandEnabler& ce, int paceCommand) const
{
    ce.SetCheck(LoadPace() == PaceOf(paceCommand));
}

void QNWindow::ReportFailure(const QString& text)
{
    MessageBox(this, text, QLatin1String(CAPTION), MessageKind::Exclamation);
}

void QNWindow::ShowHeldReports()
{
    // a closing meanwhile has told of the files itself
    kept.ReleaseHeld(!closer.HasClosed());
}

void QNWindow::ReportFolderInUse()
{
    MessageBox(nullptr, kept.FolderInUseText(), QLatin1String(CAPTION), MessageKind::Exclamation);
}

void QNWindow::ReportStartUpProblems()
{
    QStringList problems{kept.StartUpReport(), history.OpenReport()};
    problems.removeAll(QString());
    if (!problems.isEmpty())
        ReportFailure(problems.join(QLatin1Char('\n')));
}

// The hall of fame reaches its file as soon as it changes, so no kill or crash
// loses it; a failure is told at once, and closing writes it again.
void QNWindow::StoreHallOfFame(const QString& whatChanged)
{
    // the closing tells of its own writes
    kept.StoreHallOfFame(hiScore, whatChanged, [this] { return closer.TellsOfTheFiles(); });
}

// Stores the game and closes it; a game that could not be written stays in play.
bool QNWindow::StoreGame(const QString& ifNotWritten, bool mayReport)
{
    // the rules let no game be stored while its dice roll
    SettleThrow();
    const StoredFiles::SaveReport saved = kept.SaveGame(*quindle, seatRecord);
    const fileops::WriteResult& result = saved.game;
    if (!quindle)
        return result.ok;
    if (!result.ok) {
        if (mayReport)
            ReportFailure(FailureReport(SAVED_GAME_FILE, result) + QLatin1Char(' ') + ifNotWritten);
        return false;
    }
    SavedGame = 1;
    CloseGame();
    QStringList told;
    if (!result.Durable())
        told << FailureReport(SAVED_GAME_FILE, result);
    if (!saved.seats.ok)
        told << FailureReport(SEAT_RECORD_FILE, saved.seats) +
                    QStringLiteral(" The game is saved, but when it is restored every seat is played by a person.");
    if (!told.isEmpty())
        ReportFailure(told.join(QLatin1Char(' ')));
    return true;
}

void QNWindow::CloseGame()
{
    StopThrow();
    quindle.reset();
    // a hall of fame called up over the game stays, but its OK has no game to go back to
    HsSelected = 0;
    DrawBoard();
}

void QNWindow::EvSaveGame()
{
    if (quindle)
        StoreGame(QStringLiteral("The game goes on."));
}

void QNWindow::EvShowScores()
{
    if (quindle)
        DisplayScores();
}

bool QNWindow::GameInProgress() const
{
    // a finished game is only waiting for its final scores to be read: it is never offered for saving
    return quindle && !quindle->GameOver();
}

int QNWindow::AskSaveTheGame()
{
    return MessageBox(this, QStringLiteral("Save the Game?"), QLatin1String(CAPTION), MessageKind::Question);
}

int QNWindow::CanClose(bool mayRefuse)
{
    // a copy refused at start-up has nothing of its own to keep
    if (FolderInUse())
        return 1;
    return closer.Close(mayRefuse) ? 1 : 0;
}

void QNWindow::CommitData(const std::function<bool()>& mayAsk)
{
    closer.EndSession(mayAsk);
}

bool QNWindow::DeferToCloseUnderWay()
{
    return closer.JoinCloseUnderWay();
}

bool QNWindow::PlayerWantsTheGameSaved()
{
    return AskSaveTheGame() == IDYES;
}

bool QNWindow::StoreGameOnClose(IfNotStored told)
{
    switch (told) {
    case IfNotStored::GameGoesOn: return StoreGame(QStringLiteral("The game goes on."));
    case IfNotStored::GameIsLost: return StoreGame(QStringLiteral("The game is lost."));
    case IfNotStored::Untold: break;
    }
    return StoreGame(QString(), false);
}

void QNWindow::EndProgramLater()
{
    if (owningFrame)
        QMetaObject::invokeMethod(owningFrame, forceFrameClose, Qt::QueuedConnection);
}

bool QNWindow::WriteFilesOnClose(bool mayReport)
{
    for (;;) {
        const KeptFiles::CloseFailures failures = kept.WriteOnClose(Buffer, hiScore);
        if (!mayReport || failures.text.isEmpty())
            return true;
        // a close that may not be refused only tells what is lost
        if (!failures.mayBeMended || closer.Forced()) {
            ReportFailure(failures.text);
            return true;
        }
        const int answer = MessageBox(this,
                                      failures.text +
                                          QStringLiteral("\n\nTry Again writes them once more, when what stood in the "
                                                         "way is mended (some space freed, say). Give Up closes "
                                                         "Zandrel without them. Cancel keeps Zandrel open."),
                                      QLatin1String(CAPTION), MessageKind::RetryOrGiveUp);
        if (answer != IDRETRY)
            return answer == IDGIVEUP;
    }
}

void QNWindow::ExitGame()
{
    if (owningFrame)
        owningFrame->close();
    else
        CanClose();
}

void QNWindow::DisplayAbout()
{
    AboutDialog about(this);
    about.exec();
}

void QNWindow::DisplayHelp(QWidget* beside)
{
    HelpViewer::Open(this, QLatin1String(HELP_FILE), beside);
}

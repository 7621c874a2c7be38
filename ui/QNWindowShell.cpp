// QNWindow: start-up, menu commands and their enablers, saving and closing, About and Help.

#include "ui/AboutDialog.h"
#include "ui/BoardLayout.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "ui/QNFrame.h"
#include "ui/QNWindow.h"
#include "ui/Resources.h"

namespace {

QImage LoadBitmap(int resourceId)
{
    return QImage(QStringLiteral(":/bitmaps/%1").arg(resourceId)).convertToFormat(QImage::Format_RGB32);
}

QString FailureText(const char* file, const fileops::WriteResult& result)
{
    return QStringLiteral("%1 could not be written (%2).").arg(QLatin1String(file), QString::fromStdString(result.Describe()));
}

}  // namespace

QNWindow::QNWindow(QWidget* parent, const std::string& folder) : TWindow(parent), files(folder)
{
    setAutoFillBackground(false);
    QPalette white = palette();
    white.setColor(backgroundRole(), Qt::white);
    setPalette(white);
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    InitZandrelResources();

    Bitmap = LoadBitmap(100);
    SelBitmap = LoadBitmap(101);
    RollButton = LoadBitmap(201);
    EndButton = LoadBitmap(202);
    OkButton = LoadBitmap(203);

    SavedGame = files.SavedGameExists() ? 1 : 0;
    files.LoadLastPlayers(Buffer);
    files.LoadHallOfFame(hiScore);
}

QNWindow::~QNWindow() = default;

void QNWindow::Command(int id)
{
    switch (id) {
    case CM_NEWGAME: EvNewGame(); break;
    case CM_SAVEGAME: EvSaveGame(); break;
    case CM_RESTOREGAME: EvRestoreGame(); break;
    case CM_SHOWSCORES: EvShowScores(); break;
    case CM_EXITGAME: EvExitGame(); break;
    case CM_HIGHSCORE: EvHighScore(); break;
    case CM_HSCLEAR: EvHsClear(); break;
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

void QNWindow::ReportFailure(const QString& text)
{
    MessageBox(this, text, QLatin1String(CAPTION), MessageKind::Exclamation);
}

// Stores the game and closes it; a game that could not be written stays in play.
bool QNWindow::StoreGame(const QString& ifNotWritten)
{
    // the rules let no game be stored while its dice roll
    SettleThrow();
    const fileops::WriteResult result = files.SaveGame(*quindle);
    if (!result.ok) {
        ReportFailure(FailureText(SAVED_GAME_FILE, result) + QLatin1Char(' ') + ifNotWritten);
        return false;
    }
    SavedGame = 1;
    quindle.reset();
    repaint();
    return true;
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

int QNWindow::CanClose(bool mayRefuse)
{
    if (closed)
        return 1;
    // a second close while the question is open waits for the first one's answer
    if (asking)
        return 0;
    // a finished game's scores are already in the hall of fame: nothing to save
    if (quindle && !quindle->GameOver()) {
        asking = true;
        const int answer = MessageBox(this, QStringLiteral("Save the Game?"), QLatin1String(CAPTION), MessageKind::Question);
        asking = false;
        // ticks reach the window while the question is open, but none of them ends the game
        const bool saved = answer != IDYES || !quindle ||
                           StoreGame(mayRefuse ? QStringLiteral("The game goes on.") : QStringLiteral("The game is lost."));
        // a game the player wanted kept is not dropped: the window stays open with it
        if (!saved && mayRefuse)
            return 0;
    }
    closed = true;
    const StoredFiles::CloseReport report = files.WriteOnClose(Buffer, hiScore);
    QStringList failures;
    if (!report.lastPlayers.ok)
        failures << FailureText(LAST_PLAYERS_FILE, report.lastPlayers);
    if (!report.hallOfFame.ok)
        failures << FailureText(HALL_OF_FAME_FILE, report.hallOfFame);
    if (!failures.isEmpty())
        ReportFailure(failures.join(QLatin1Char('\n')));
    return 1;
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

void QNWindow::DisplayHelp()
{
    HelpViewer::Open(this, QLatin1String(HELP_FILE));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: start-up, menu commands and their enablers, saving and closing, About and Help.

#include "ui/AboutDialog.h"
#include "ui/BoardAccessible.h"
#include "ui/BoardLayout.h"
#include "ui/FailureReport.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "ui/QNFrame.h"
#include "ui/QNWindow.h"
#include "ui/Resources.h"
#include "ui/TextFieldAccessible.h"

#include <QDir>

namespace {

QImage LoadBitmap(int resourceId)
{
    return QImage(QStringLiteral(":/bitmaps/%1").arg(resourceId)).convertToFormat(QImage::Format_RGB32);
}

QString WhatIsKept(const std::string& file)
{
    return file == LAST_PLAYERS_FILE ? QStringLiteral("the last players' names") : QStringLiteral("the hall of fame");
}

QString WhatStartsAfresh(const std::string& file)
{
    return file == LAST_PLAYERS_FILE ? QStringLiteral("the names of the last players are empty")
                                     : QStringLiteral("the hall of fame starts from its default table");
}

QString NoteText(const StartUpNote& note)
{
    const QString file = QString::fromStdString(note.file);
    switch (note.kind) {
    case StartUpNote::Kind::FolderUnwritable:
        return QStringLiteral("Games and scores will not be kept in the folder %1: %2. The game can still be played.")
            .arg(QDir(file).absolutePath(), FailureReason(note.error));
    case StartUpNote::Kind::DamagedSetAside:
        return QStringLiteral("%1 is damaged, so %2. The damaged file is kept as %3.")
            .arg(file, WhatStartsAfresh(note.file), QString::fromStdString(note.keptAs));
    case StartUpNote::Kind::DamagedKept:
        return QStringLiteral("%1 is damaged, so %2. It could not be set aside (%3), so it is left as it is and "
                              "will not be replaced.")
            .arg(file, WhatStartsAfresh(note.file), FailureReason(note.error));
    case StartUpNote::Kind::NotAFile:
        return QStringLiteral("%1 is not an ordinary file (it is a link, a folder or a device). It is left alone, so "
                              "%2 will not be kept.")
            .arg(file, WhatIsKept(note.file));
    case StartUpNote::Kind::Unreadable:
        return QStringLiteral("%1 could not be read: %2. It is left as it is, so %3 will not be kept.")
            .arg(file, ReadFailureReason(note.error), WhatIsKept(note.file));
    }
    return {};
}

}  // namespace

QNWindow::QNWindow(QWidget* parent, const std::string& folder) : TWindow(parent), files(folder)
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

    Bitmap = LoadBitmap(100);
    SelBitmap = LoadBitmap(101);
    DarkSelBitmap = LoadBitmap(102);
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
    // a hint holds until the player does something to the game or the board
    if (id != CM_HINT && id != CM_SHOWSCORES && id != CM_HELP && id != CM_ABOUT)
        ClearHint();
    switch (id) {
    case CM_NEWGAME: EvNewGame(); break;
    case CM_SAVEGAME: EvSaveGame(); break;
    case CM_RESTOREGAME: EvRestoreGame(); break;
    case CM_SHOWSCORES: EvShowScores(); break;
    case CM_HINT: EvHint(); break;
    case CM_EXITGAME: EvExitGame(); break;
    case CM_HIGHCONTRAST: EvHighContrast(); break;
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

void QNWindow::EvHighContrast()
{
    look.highContrast = !look.highContrast;
    StoreHighContrast(look.highContrast);
    repaint();
}

void QNWindow::CeHighContrast(TCommandEnabler& ce) const
{
    ce.SetCheck(look.highContrast);
}

void QNWindow::ReportFailure(const QString& text)
{
    MessageBox(this, text, QLatin1String(CAPTION), MessageKind::Exclamation);
}

void QNWindow::ReportFolderInUse()
{
    MessageBox(nullptr,
               QStringLiteral("Zandrel is already open in the folder %1. Only one copy at a time can keep its games "
                              "and scores there: close the other copy first.")
                   .arg(QDir(QString::fromStdString(files.Folder())).absolutePath()),
               QLatin1String(CAPTION), MessageKind::Exclamation);
}

void QNWindow::ReportStartUpProblems()
{
    QStringList problems;
    for (const StartUpNote& note : files.StartUpNotes())
        problems << NoteText(note);
    if (!problems.isEmpty())
        ReportFailure(problems.join(QLatin1Char('\n')));
}

// The hall of fame reaches its file as soon as it changes, so no kill or crash
// loses it; a failure here is told when the closing writes it again.
void QNWindow::StoreHallOfFame()
{
    files.WriteHallOfFame(hiScore);
}

// Stores the game and closes it; a game that could not be written stays in play.
bool QNWindow::StoreGame(const QString& ifNotWritten, bool mayReport)
{
    // the rules let no game be stored while its dice roll
    SettleThrow();
    const fileops::WriteResult result = files.SaveGame(*quindle);
    if (!result.ok) {
        if (mayReport)
            ReportFailure(FailureReport(SAVED_GAME_FILE, result) + QLatin1Char(' ') + ifNotWritten);
        return false;
    }
    SavedGame = 1;
    quindle.reset();
    repaint();
    if (!result.Durable())
        ReportFailure(FailureReport(SAVED_GAME_FILE, result));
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
    if (closing) {
        forcedMeanwhile = forcedMeanwhile || !mayRefuse;
        return 0;
    }
    if (GameInProgress()) {
        closing = true;
        forcedMeanwhile = !mayRefuse;
        const int answer = AskSaveTheGame();
        // ticks reach the window while the question is open, but none of them ends the game
        const bool saved = answer != IDYES || !quindle ||
                           StoreGame(forcedMeanwhile ? QStringLiteral("The game is lost.") : QStringLiteral("The game goes on."));
        closing = false;
        // a game the player wanted kept is not dropped: the window stays open with it,
        // unless a signal or the session's end asked for the close meanwhile
        if (!saved && !forcedMeanwhile)
            return 0;
    }
    closed = true;
    WriteFilesOnClose(true);
    return 1;
}

void QNWindow::CommitData(const std::function<bool()>& mayAsk)
{
    if (closed)
        return;
    endAfterwards = false;
    if (GameInProgress()) {
        closing = true;
        if (!mayAsk())
            StoreGame(QString(), false);
        else if (AskSaveTheGame() == IDYES) {
            if (quindle)
                StoreGame(QStringLiteral("The game is lost."));
        } else {
            StopThrow();
            quindle.reset();
            repaint();
        }
        closing = false;
    }
    WriteFilesOnClose(false);
    // a signal that came while the question was open ends the program, once this request is done
    if (endAfterwards && owningFrame)
        QMetaObject::invokeMethod(owningFrame, &QNFrame::ForceClose, Qt::QueuedConnection);
}

bool QNWindow::DeferToCloseUnderWay()
{
    if (!closing)
        return false;
    forcedMeanwhile = true;
    endAfterwards = true;
    return true;
}

void QNWindow::WriteFilesOnClose(bool mayReport)
{
    const StoredFiles::CloseReport report = files.WriteOnClose(Buffer, hiScore);
    QStringList failures;
    if (!report.lastPlayers.Durable())
        failures << FailureReport(LAST_PLAYERS_FILE, report.lastPlayers);
    if (!report.hallOfFame.Durable())
        failures << FailureReport(HALL_OF_FAME_FILE, report.hallOfFame);
    if (mayReport && !failures.isEmpty())
        ReportFailure(failures.join(QLatin1Char('\n')));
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

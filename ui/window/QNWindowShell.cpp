// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: start-up, menu commands and their enablers, saving and closing, About and Help.

#include "ui/dialogs/AboutDialog.h"
#include "ui/access/BoardAccessible.h"
#include "ui/board/BoardLayout.h"
#include "ui/keeping/FailureReport.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "ui/window/QNWindow.h"
#include "ui/board/Resources.h"
#include "ui/access/TextFieldAccessible.h"

#include <QDir>

#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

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

QString WhatLeavingItAloneCosts(const std::string& file)
{
    if (file == SAVED_GAME_FILE)
        return QStringLiteral("the saved game cannot be restored and no game can be saved");
    return QStringLiteral("%1 will not be kept").arg(WhatIsKept(file));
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
                              "%2.")
            .arg(file, WhatLeavingItAloneCosts(note.file));
    case StartUpNote::Kind::Unreadable:
        return QStringLiteral("%1 could not be read: %2. It is left as it is, so %3 will not be kept.")
            .arg(file, ReadFailureReason(note.error), WhatIsKept(note.file));
    }
    return {};
}

QString Sentences(const QString& told, const QString& more)
{
    return more.isEmpty() ? told : told + QLatin1Char(' ') + more;
}

// A write refused because the file could not be read at start-up, or because
// another copy holds the folder, fails the same way however often it is tried.
bool TryingAgainMayHelp(const fileops::WriteResult& result)
{
    return !result.ok && result.failedStep != fileops::FileStep::Read && result.error != EBUSY;
}

// What the player does not keep when a file of the closing is not written.
QString WhatIsNotKept(const char* file, const fileops::WriteResult& result)
{
    if (result.ok)
        return {};
    return file == std::string_view(LAST_PLAYERS_FILE)
               ? QStringLiteral("The names of the last players will not be offered next time.")
               : QStringLiteral("The hall of fame's latest changes are not kept.");
}

// What a change of the hall of fame that could not be written leaves, and what happens next.
QString NotKeptYet(const QString& whatChanged, const fileops::WriteResult& result)
{
    if (result.ok)
        return {};
    return TryingAgainMayHelp(result)
               ? QStringLiteral("%1 is not kept yet: Zandrel tries again when it closes.").arg(whatChanged)
               : QStringLiteral("%1 is not kept.").arg(whatChanged);
}

}  // namespace

QNWindow::QNWindow(QWidget* parent, const std::string& folder) : TWindow(parent), files(folder), writes(this)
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
    DrawBoard();
}

void QNWindow::CeHighContrast(TCommandEnabler& ce) const
{
    ce.SetCheck(look.highContrast);
}

void QNWindow::ReportFailure(const QString& text)
{
    MessageBox(this, text, QLatin1String(CAPTION), MessageKind::Exclamation);
}

void QNWindow::ReportOverTheBoard(const QString& text)
{
    if (showingFinalScores)
        heldReports << text;
    else
        ReportFailure(text);
}

void QNWindow::ShowHeldReports()
{
    const QStringList reports = std::exchange(heldReports, {});
    // a closing meanwhile has told of the files itself
    if (closer.HasClosed())
        return;
    for (const QString& text : reports)
        ReportFailure(text);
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
// loses it; a failure is told at once, and closing writes it again.
void QNWindow::StoreHallOfFame(const QString& whatChanged)
{
    writes.Start([this, table = hiScore] { return files.WriteHallOfFame(table); },
                 [this, whatChanged](const fileops::WriteResult& result) {
                     // the closing tells of its own writes
                     if (!result.Durable() && !closer.TellsOfTheFiles())
                         ReportOverTheBoard(
                             Sentences(FailureReport(HALL_OF_FAME_FILE, result), NotKeptYet(whatChanged, result)));
                 });
}

// Stores the game and closes it; a game that could not be written stays in play.
bool QNWindow::StoreGame(const QString& ifNotWritten, bool mayReport)
{
    // the rules let no game be stored while its dice roll
    SettleThrow();
    const fileops::WriteResult result = writes.Finish([this, game = *quindle] { return files.SaveGame(game); });
    if (!quindle)
        return result.ok;
    if (!result.ok) {
        if (mayReport)
            ReportFailure(FailureReport(SAVED_GAME_FILE, result) + QLatin1Char(' ') + ifNotWritten);
        return false;
    }
    SavedGame = 1;
    CloseGame();
    if (!result.Durable())
        ReportFailure(FailureReport(SAVED_GAME_FILE, result));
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
        auto report = std::make_shared<StoredFiles::CloseReport>();
        writes.Finish([this, report, names = Buffer, table = hiScore] {
            *report = files.WriteOnClose(names, table);
            return report->hallOfFame;
        });
        QStringList failures;
        bool mayBeMended = false;
        for (const auto& [file, result] : {std::pair(LAST_PLAYERS_FILE, report->lastPlayers),
                                           std::pair(HALL_OF_FAME_FILE, report->hallOfFame)})
            if (!result.Durable()) {
                failures << Sentences(FailureReport(file, result), WhatIsNotKept(file, result));
                mayBeMended = mayBeMended || TryingAgainMayHelp(result);
            }
        if (!mayReport || failures.isEmpty())
            return true;
        const QString text = failures.join(QLatin1Char('\n'));
        // a close that may not be refused only tells what is lost
        if (!mayBeMended || closer.Forced()) {
            ReportFailure(text);
            return true;
        }
        const int answer = MessageBox(this,
                                      text + QStringLiteral("\n\nTry Again writes them once more, when what stood in the "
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

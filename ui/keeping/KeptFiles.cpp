// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keeping/KeptFiles.h"

#include "ui/keeping/FailureReport.h"

#include <QDir>

#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

namespace {

// Runs the reads and writes of the kept files and turns what goes wrong into sentences for the
// player. Writes go through the PendingWrites queue: a change of the hall of fame is started and
// left to report later, while saving, removing and closing wait for their result through Finish.
// The helpers at the top choose the wording by file and by kind of failure, and FailureReport
// supplies the cause. A failed change of the hall of fame passes through Report, which tells it at
// once or holds it until ReleaseHeld, whereas the other methods return their text or result to the
// caller.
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
    // The saved game is answered first, because WhatIsKept calls every file but the last players'
    // the hall of fame.
    if (file == SAVED_GAME_FILE)
        return QStringLiteral("the saved game cannot be restored and no game can be saved");
    return QStringLiteral("%1 will not be kept").arg(WhatIsKept(file));
}

QString NoteText(const StartUpNote& note)
{
    const QString file = QString::fromStdString(note.file);
    switch (note.kind) {
    // For this kind note.file holds the folder and not a file, and it is made absolute so that a
    // relative path such as "." tells the player where to look.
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
    // A kind without a case above ends here, and StartUpReport would still join its empty text as
    // a blank line.
    return {};
}

QString Sentences(const QString& told, const QString& more)
{
    // The second sentence is empty when the file itself was written and only the folder sync
    // failed, and then no space is left at the end.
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
    // The string_view makes this a comparison of the characters; two plain char pointers would be
    // compared by address.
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

// The teller must not be empty: Report and ReleaseHeld call it unchecked, and an empty
// std::function throws when called.
KeptFiles::KeptFiles(QWidget* window, const std::string& folder, Tell teller)
    : files(folder), writes(window), tell(std::move(teller))
{
}

QString KeptFiles::FolderInUseText() const
{
    return QStringLiteral("Zandrel is already open in the folder %1. Only one copy at a time can keep its games "
                          "and scores there: close the other copy first.")
        .arg(QDir(QString::fromStdString(files.Folder())).absolutePath());
}

QString KeptFiles::StartUpReport() const
{
    QStringList problems;
    for (const StartUpNote& note : files.StartUpNotes())
        problems << NoteText(note);
    return problems.join(QLatin1Char('\n'));
}

void KeptFiles::StoreHallOfFame(const HiScore& table, const QString& whatChanged, std::function<bool()> toldByTheClosing)
{
    // The table is captured by value, so what the window changes after this call does not reach a
    // write already asked for.
    writes.Start([this, table] { return files.WriteHallOfFame(table); },
                 [this, whatChanged, toldByTheClosing = std::move(toldByTheClosing)](const fileops::WriteResult& result) {
                     // The closing is asked when the result arrives, not when the write starts, so
                     // a close begun in between is taken into account. It is not asked at all
                     // after a durable write.
                     if (!result.Durable() && !toldByTheClosing())
                         Report(Sentences(FailureReport(HALL_OF_FAME_FILE, result), NotKeptYet(whatChanged, result)));
                 });
}

StoredFiles::SaveReport KeptFiles::SaveGame(const Quindle& game, const SeatRecord& seats)
{
    StoredFiles::SaveReport report;
    writes.Finish([this, game, seats, &report] {
        report = files.SaveGame(game, seats);
        // Finish is handed the result of the game alone, while the caller gets the whole report.
        return report.game;
    });
    return report;
}

QString KeptFiles::SeatRecordRefusal(SeatRecordResult result)
{
    const QString everyPerson = QStringLiteral("Every seat of the restored game is played by a person.");
    QString why;
    switch (result) {
    // Only a record that belongs to the game returns early; the cases below each set a reason, to
    // which the sentence about every person is added.
    case SeatRecordResult::Belongs: return {};
    case SeatRecordResult::Missing:
        why = QStringLiteral("%1 has no record of who plays its seats beside it: it was saved by an older copy of "
                             "Zandrel, or the record was removed.")
                  .arg(QLatin1String(SAVED_GAME_FILE));
        break;
    case SeatRecordResult::OtherGame:
        why = QStringLiteral("%1 belongs to another saved game: %2 was replaced since it was written.")
                  .arg(QLatin1String(SEAT_RECORD_FILE), QLatin1String(SAVED_GAME_FILE));
        break;
    case SeatRecordResult::Damaged: why = QStringLiteral("%1 is damaged.").arg(QLatin1String(SEAT_RECORD_FILE)); break;
    case SeatRecordResult::NotAFile:
        why = QStringLiteral("%1 is not an ordinary file (it is a link, a folder or a device), so it is left alone.")
                  .arg(QLatin1String(SEAT_RECORD_FILE));
        break;
    case SeatRecordResult::Unreadable: why = QStringLiteral("%1 could not be read.").arg(QLatin1String(SEAT_RECORD_FILE)); break;
    }
    return why + QLatin1Char(' ') + everyPerson;
}

LoadResult KeptFiles::LoadSavedGame(Quindle& game)
{
    // a save still on its way is what a restore reads
    writes.FinishAll();
    return files.LoadSavedGame(game);
}

QString KeptFiles::RemoveRestoredGame()
{
    // The task and this method share ownership of the result, so it lives until the last of them
    // lets go.
    auto removed = std::make_shared<fileops::RemoveResult>();
    writes.Finish([this, removed] {
        *removed = files.RemoveSavedGame();
        return removed->write;
    });
    // What counts is whether the file is still there: once it is gone, nothing is told, even if
    // the removal reported a failure.
    if (!files.SavedGameExists())
        return {};
    // A replacement is looked at before the write result, so the player hears of the newer game
    // and not of a removal that failed.
    if (removed->replacedMeanwhile)
        return QStringLiteral("%1 was replaced by a newer saved game while this one was restored. The newer "
                              "one is kept and can be restored too.")
            .arg(QLatin1String(SAVED_GAME_FILE));
    if (!removed->write.ok)
        return FailureReport(SAVED_GAME_FILE, removed->write) + QStringLiteral(" It can be restored again.");
    return {};
}

KeptFiles::CloseFailures KeptFiles::WriteOnClose(const InputNameBuffer& names, const HiScore& table)
{
    // Names and table are copied into the task, and the report is shared with it, so the task
    // refers to no local variable of this method.
    auto report = std::make_shared<StoredFiles::CloseReport>();
    writes.Finish([this, report, names, table] {
        *report = files.WriteOnClose(names, table);
        // Finish sees only the hall of fame's result; that of the last players is read from the
        // report below.
        return report->hallOfFame;
    });
    QStringList failures;
    CloseFailures told;
    for (const auto& [file, result] :
         {std::pair(LAST_PLAYERS_FILE, report->lastPlayers), std::pair(HALL_OF_FAME_FILE, report->hallOfFame)})
        if (!result.Durable()) {
            failures << Sentences(FailureReport(file, result), WhatIsNotKept(file, result));
            // One failure worth retrying is enough: a full disk for the last players and a Read
            // failure for the hall of fame give true. Two files written but not synced give two
            // lines of text and still false.
            told.mayBeMended = told.mayBeMended || TryingAgainMayHelp(result);
        }
    told.text = failures.join(QLatin1Char('\n'));
    return told;
}

void KeptFiles::Report(const QString& text)
{
    // Only the flag decides, so a report that comes after HoldReports(false) is told at once, even
    // while older ones still wait in the list.
    if (holding)
        held << text;
    else
        tell(text);
}

void KeptFiles::ReleaseHeld(bool told)
{
    // The list is emptied before anything is told, so a report held during a call of tell goes
    // into a fresh list and does not disturb the loop. With told false the reports are dropped for
    // good. The holding flag is left as it is, so the caller must clear it separately.
    const QStringList reports = std::exchange(held, {});
    if (!told)
        return;
    for (const QString& text : reports)
        tell(text);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/StoredFiles.h"
#include "ui/keeping/PendingWrites.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QWidget;

// The window's three files: what is read at start-up and what was found wrong then,
// what is written when (the hall of fame as it changes, the game when it is saved,
// everything at closing), and how each failure is told. Reports that come while the
// final scores are read are held until they are closed.
class KeptFiles {
public:
    using Tell = std::function<void(const QString&)>;

    KeptFiles(QWidget* window, const std::string& folder, Tell tell);

    bool InUseByAnotherCopy() const { return files.InUseByAnotherCopy(); }
    // the folder and its lock, for what else the program keeps beside the files
    const StoredFiles& Stored() const { return files; }
    QString FolderInUseText() const;
    // what was found wrong with the folder and the files at start-up; empty when nothing
    QString StartUpReport() const;

    bool SavedGameExists() const { return files.SavedGameExists(); }
    void LoadLastPlayers(InputNameBuffer& names) { files.LoadLastPlayers(names); }
    void LoadHallOfFame(HiScore& table) { files.LoadHallOfFame(table); }

    // Written off the window's thread, so that no kill or crash loses the change; a failure
    // is told unless toldByTheClosing says that the closing tells of its own writes.
    // whatChanged names the change for the player ("The new entry").
    void StoreHallOfFame(const HiScore& table, const QString& whatChanged, std::function<bool()> toldByTheClosing);
    // the game, and beside it who plays its seats
    StoredFiles::SaveReport SaveGame(const Quindle& game, const SeatRecord& seats);
    // the saved game, read after every write still on its way
    LoadResult LoadSavedGame(Quindle& game);
    // who plays the seats of the game just loaded; every seat a person unless the record belongs to it
    SeatRecordResult LoadSeatRecord(SeatRecord& seats) const { return files.LoadSeatRecord(seats); }
    // what the player is told of a seat record that could not be applied
    static QString SeatRecordRefusal(SeatRecordResult result);
    // The saved game a restore has read is removed; what the player must be told of it, if anything.
    QString RemoveRestoredGame();

    struct CloseFailures {
        QString text;  // empty when every file is kept
        bool mayBeMended = false;  // trying again may write them
    };
    // the last players and the hall of fame, at closing
    CloseFailures WriteOnClose(const InputNameBuffer& names, const HiScore& table);

    // the writes asked for so far are made
    void FinishWrites() { writes.FinishAll(); }

    // a report told now, or held while the final scores are read over the board
    void Report(const QString& text);
    void HoldReports(bool hold) { holding = hold; }
    // the reports held, told unless the closing has told of the files itself
    void ReleaseHeld(bool tell);

private:
    StoredFiles files;
    // after files: its end waits for the writes, which use them
    PendingWrites writes;
    Tell tell;
    bool holding = false;
    QStringList held;
};

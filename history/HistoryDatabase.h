// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/GameRecord.h"
#include "history/HistoryStatus.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class StoredFiles;

// beside the three files, in the same folder
inline constexpr char HISTORY_FILE[] = "Zandrel.history";

// Every game played to its end, in a SQLite file. A game is recorded in one
// transaction, whole or not at all, with synchronous writes, so that a kill or a
// power cut leaves the history as it was before the game or with the game. The
// file is checked as it is opened; a damaged one is set aside under the name the
// damaged stored files get, and a new history is started.
class HistoryDatabase {
public:
    static constexpr int SCHEMA_VERSION = 1;

    // opens the history at `path`, making it when there is none
    explicit HistoryDatabase(const std::string& path);
    // the history of the files' folder, unless another copy of the program holds the folder
    explicit HistoryDatabase(const StoredFiles& files);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    const HistoryStatus& OpenStatus() const { return opened; }
    bool IsOpen() const { return open; }
    const std::string& Path() const { return path; }

    HistoryStatus Record(const GameRecord& game);
    // several games in one transaction: all of them or none
    HistoryStatus RecordAll(std::span<const GameRecord> games);

    // oldest first
    std::vector<std::int64_t> GameIds() const;
    std::optional<GameRecord> Game(std::int64_t id) const;
    // for the statistics and the export; invalid while the history is not open
    QSqlDatabase Connection() const;

private:
    // what a look at the file found; Failed leaves the reason in `opened`
    enum class Look { Usable, Damaged, Failed };

    void Open(bool damagedBefore);
    Look Connect();
    Look Failure(const QSqlError& error);
    // the step that brings the schema from `version` to the next
    bool Migrate(int version);
    void Close();
    // renames the damaged file and starts a new history
    void SetAsideDamaged();

    std::string path;
    QString connection;
    bool open = false;
    HistoryStatus opened;
};

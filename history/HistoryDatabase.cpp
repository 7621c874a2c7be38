// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryDatabase.h"

#include "platform/FileOps.h"
#include "storage/StoredFiles.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>

namespace {

// SQLite's primary result codes that the history tells apart
constexpr int SQLITE_BUSY_CODE = 5;
constexpr int SQLITE_LOCKED_CODE = 6;
constexpr int SQLITE_READONLY_CODE = 8;
constexpr int SQLITE_IOERR_CODE = 10;
constexpr int SQLITE_CORRUPT_CODE = 11;
constexpr int SQLITE_FULL_CODE = 13;
constexpr int SQLITE_CANTOPEN_CODE = 14;
constexpr int SQLITE_NOTADB_CODE = 26;

// a lock another program holds is waited for this long, on the window's thread
constexpr int BUSY_TIMEOUT_MS = 100;

// Each step brings the schema from its index to the next version, in one transaction.
// A later version appends a step; the steps of earlier versions never change.
constexpr std::array<const char*, HistoryDatabase::SCHEMA_VERSION> MIGRATIONS{
    R"sql(
CREATE TABLE game (
    id        INTEGER PRIMARY KEY,
    played_at INTEGER NOT NULL,
    mode      INTEGER NOT NULL CHECK (mode BETWEEN 1 AND 3),
    whole     INTEGER NOT NULL CHECK (whole IN (0, 1))
);
CREATE TABLE seat (
    game_id     INTEGER NOT NULL REFERENCES game (id) ON DELETE CASCADE,
    seat        INTEGER NOT NULL CHECK (seat BETWEEN 0 AND 3),
    name        TEXT NOT NULL,
    computer    INTEGER NOT NULL CHECK (computer IN (0, 1)),
    strength    TEXT NOT NULL,
    total       INTEGER NOT NULL,
    upper_bonus INTEGER NOT NULL CHECK (upper_bonus IN (0, 1)),
    five_alike  INTEGER NOT NULL CHECK (five_alike IN (0, 1)),
    PRIMARY KEY (game_id, seat)
) WITHOUT ROWID;
CREATE INDEX seat_by_name ON seat (name, game_id);
CREATE TABLE turn (
    game_id INTEGER NOT NULL REFERENCES game (id) ON DELETE CASCADE,
    number  INTEGER NOT NULL,
    seat    INTEGER NOT NULL CHECK (seat BETWEEN 0 AND 3),
    col     INTEGER NOT NULL CHECK (col BETWEEN 0 AND 2),
    row     INTEGER NOT NULL CHECK (row BETWEEN 0 AND 12),
    score   INTEGER NOT NULL,
    PRIMARY KEY (game_id, number)
) WITHOUT ROWID;
CREATE TABLE throw (
    game_id INTEGER NOT NULL,
    turn    INTEGER NOT NULL,
    number  INTEGER NOT NULL CHECK (number BETWEEN 1 AND 3),
    held    TEXT NOT NULL CHECK (length(held) = 5),
    dice    TEXT NOT NULL CHECK (length(dice) = 5),
    PRIMARY KEY (game_id, turn, number),
    FOREIGN KEY (game_id, turn) REFERENCES turn (game_id, number) ON DELETE CASCADE
) WITHOUT ROWID;
)sql",
};

// The low byte of 266, an extended read error, is 10, the plain I/O error. Text that is no number
// becomes 0, which matches none of the codes above.
int ResultCode(const QSqlError& error)
{
    // extended codes keep the primary one in their low byte
    return error.nativeErrorCode().toInt() & 0xff;
}

// `otherwise` is the kind for codes that have none of their own. A read-only file or an I/O error
// keeps it and only fills in `error`, so the caller's context, opening or writing, still shows in
// the kind.
HistoryStatus StatusOf(const QSqlError& error, HistoryStatus::Kind otherwise)
{
    HistoryStatus status{otherwise, 0, {}, error.text().toStdString()};
    switch (ResultCode(error)) {
    case SQLITE_BUSY_CODE:
    case SQLITE_LOCKED_CODE: status.kind = HistoryStatus::Kind::Locked; break;
    case SQLITE_CORRUPT_CODE:
    case SQLITE_NOTADB_CODE: status.kind = HistoryStatus::Kind::DamagedKept; break;
    case SQLITE_FULL_CODE:
        status.kind = HistoryStatus::Kind::DiskFull;
        status.error = ENOSPC;
        break;
    case SQLITE_READONLY_CODE: status.error = EROFS; break;
    case SQLITE_IOERR_CODE: status.error = EIO; break;
    case SQLITE_CANTOPEN_CODE: status.kind = HistoryStatus::Kind::Unopenable; break;
    default: break;
    }
    return status;
}

// the reason a name that is not a regular file is left alone, as the file operations give it
int NotAFileError(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    switch (fs::symlink_status(path, ignored).type()) {
    case fs::file_type::symlink: return ELOOP;
    case fs::file_type::directory: return EISDIR;
    case fs::file_type::fifo: return ESPIPE;
    default: return ENXIO;
    }
}

// A bare file name has an empty parent path, which stands for the current folder: "a.history"
// gives ".".
std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// One character for each die, so 3 1 6 6 2 is kept as "31662". This holds only for faces of a
// single digit, and the throw table demands a length of five.
QString DigitsOf(const std::array<int, DICE_COUNT>& dice)
{
    QString text;
    for (const int die : dice)
        text += QChar(u'0' + die);
    return text;
}

// Holding the first and the last two dice gives "10011", in the same order as the digits of
// DigitsOf.
QString FlagsOf(const std::array<bool, DICE_COUNT>& held)
{
    QString text;
    for (const bool die : held)
        text += die ? u'1' : u'0';
    return text;
}

// The way back from FlagsOf and DigitsOf. A wrong length or a face outside 1 to FACE_COUNT gives
// nothing, so that Game can refuse the whole record; a character that is no digit has the value -1
// and fails the same test. In `held`, whatever is not '1' counts as not held.
std::optional<RecordedThrow> ThrowOf(const QString& held, const QString& dice)
{
    if (held.size() != DICE_COUNT || dice.size() != DICE_COUNT)
        return std::nullopt;
    RecordedThrow made;
    for (int i = 0; i < DICE_COUNT; ++i) {
        const int face = dice[i].digitValue();
        if (face < 1 || face > FACE_COUNT)
            return std::nullopt;
        made.dice[static_cast<std::size_t>(i)] = face;
        made.held[static_cast<std::size_t>(i)] = held[i] == u'1';
    }
    return made;
}

// Qt keeps its connections in one registry for the whole process, and adding a name again replaces
// the earlier connection. The counter gives each history its own name, also when they are made on
// different threads.
QString NextConnectionName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("zandrel-history-%1").arg(count++);
}

}  // namespace

// A failure is not thrown: the object is still made, and `opened` tells what happened.
HistoryDatabase::HistoryDatabase(const std::string& file) : path(file), connection(NextConnectionName())
{
    Open(false);
}

HistoryDatabase::HistoryDatabase(const StoredFiles& files)
    : path(files.PathOf(HISTORY_FILE)), connection(NextConnectionName())
{
    // two copies in one folder are kept apart by the folder's lock: only its holder records
    if (files.InUseByAnotherCopy())
        opened = {HistoryStatus::Kind::InUseByAnotherCopy, EBUSY, {}, {}};
    else
        Open(false);
}

HistoryDatabase::~HistoryDatabase()
{
    Close();
}

// Works on a history that was never connected and may be called twice, as it asks the registry
// first. The handle in the first statement is a temporary, gone before removeDatabase, which must
// not run while a handle or a query still uses the connection. The false keeps the lookup from
// opening the file again.
void HistoryDatabase::Close()
{
    if (QSqlDatabase::contains(connection)) {
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
    open = false;
}

// Tries the file once and, if it is damaged, once more after it was set aside. `damagedBefore`
// marks the second try: success then keeps the DamagedSetAside status for the caller to see, and
// renewed damage ends the attempt, so the recursion with SetAsideDamaged stops at two rounds.
void HistoryDatabase::Open(bool damagedBefore)
{
    const Look look = Connect();
    if (look == Look::Usable) {
        open = true;
        if (!damagedBefore)
            opened = {};
        return;
    }
    // The file is closed before it may be renamed. Connect's own handle and queries have ended
    // with its return, so the connection can be removed here.
    Close();
    if (look == Look::Failed)
        return;
    if (damagedBefore)
        opened = {HistoryStatus::Kind::DamagedKept, 0, {}, {}};
    else
        SetAsideDamaged();
}

// Damage is not yet a final status, since Open may still set the file aside; every other error is,
// and goes into `opened` here.
HistoryDatabase::Look HistoryDatabase::Failure(const QSqlError& error)
{
    const int code = ResultCode(error);
    if (code == SQLITE_CORRUPT_CODE || code == SQLITE_NOTADB_CODE)
        return Look::Damaged;
    opened = StatusOf(error, HistoryStatus::Kind::Unopenable);
    return Look::Failed;
}

HistoryDatabase::Look HistoryDatabase::Connect()
{
    if (fileops::HoldsOtherThanAFile(path)) {
        opened = {HistoryStatus::Kind::Unopenable, NotAFileError(path), {}, {}};
        return Look::Failed;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QString::fromStdString(path));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BUSY_TIMEOUT_MS));
    if (!db.open()) {
        opened = {HistoryStatus::Kind::Unopenable, fileops::FolderWriteError(FolderOf(path)), {},
                  db.lastError().text().toStdString()};
        return Look::Failed;
    }
    QSqlQuery query(db);
    // SQLite reads the file only when first asked for something, so a file that is no database is
    // usually found here and not by open(). A new, empty file has version 0.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Failure(query.lastError());
    const int version = query.value(0).toInt();
    if (version > SCHEMA_VERSION) {
        opened = {HistoryStatus::Kind::Newer, 0, {}, {}};
        return Look::Failed;
    }
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next())
        return Failure(query.lastError());
    // The check answers with the single row "ok" or with rows that describe problems, so the first
    // row is enough to decide.
    if (query.value(0).toString() != QStringLiteral("ok"))
        return Look::Damaged;
    // A statement still being read would keep its read transaction open, and the journal mode
    // cannot change inside one.
    query.finish();
    // WAL: one sync of the log for each game recorded, and the statistics can read while
    // a game is written; FULL: the log is synced at every commit, so that a game
    // reported recorded survives a power cut
    for (const QString& pragma : {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
                                  QStringLiteral("PRAGMA foreign_keys=ON")})
        if (!query.exec(pragma))
            return Failure(query.lastError());
    query.finish();
    // A new file starts at version 0 and goes through every step; a file already at SCHEMA_VERSION
    // skips the loop. Migrate has put the reason in `opened` when it fails.
    for (int v = version; v < SCHEMA_VERSION; ++v)
        if (!Migrate(v))
            return Look::Failed;
    return Look::Usable;
}

// Called by Open after Close, on its first try only. If the file cannot be renamed it stays where
// it is and no new history is started, since that would write into the damaged file.
void HistoryDatabase::SetAsideDamaged()
{
    std::string keptAs;
    const fileops::WriteResult moved = fileops::SetAside(path, DAMAGED_SUFFIX, keptAs);
    if (!moved.ok) {
        opened = {HistoryStatus::Kind::DamagedKept, moved.error, {}, {}};
        return;
    }
    // the log and its index belong to the damaged file: a new history must not replay them
    const std::string log = path + "-wal";
    if (fileops::FileExists(log)) {
        std::string logKeptAs;
        fileops::SetAside(log, DAMAGED_SUFFIX, logKeptAs);
    }
    fileops::RemoveFile(path + "-shm");
    // Set before Open, which leaves it alone on success and replaces it when the new file fails
    // too. A folder that could not be synced is passed on in `error`, although the rename itself
    // went through.
    opened = {HistoryStatus::Kind::DamagedSetAside, moved.folderSyncError,
              std::filesystem::path(keptAs).filename().string(), {}};
    Open(true);
}

// `version` must be an index into MIGRATIONS, from 0 to SCHEMA_VERSION - 1. After the first
// failure `done` stops all further statements, so the query still holds the error that StatusOf
// reports.
bool HistoryDatabase::Migrate(int version)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    bool done = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // The SQLite driver runs one statement per exec, so the step is cut at its semicolons. A step
    // must therefore hold no semicolon inside a string, a comment or a trigger. The blank rest
    // after the last one is skipped.
    for (const QString& statement :
         QString::fromLatin1(MIGRATIONS[static_cast<std::size_t>(version)]).split(u';', Qt::SkipEmptyParts))
        if (done && !statement.trimmed().isEmpty())
            done = query.exec(statement);
    done = done && query.exec(QStringLiteral("PRAGMA user_version=%1").arg(version + 1)) &&
           query.exec(QStringLiteral("COMMIT"));
    if (!done) {
        opened = StatusOf(query.lastError(), HistoryStatus::Kind::Unopenable);
        // A query of its own, after the error was read. If BEGIN itself failed there is nothing to
        // roll back, and the result is not looked at.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    }
    return done;
}

QSqlDatabase HistoryDatabase::Connection() const
{
    return open ? QSqlDatabase::database(connection, false) : QSqlDatabase();
}

HistoryStatus HistoryDatabase::Record(const GameRecord& game)
{
    return RecordAll(std::span<const GameRecord>(&game, 1));
}

// Writes each game as a header row, then its seats, then each turn followed by its throws. The
// parents must come first, because foreign keys are enforced at each insert. An empty span commits
// an empty transaction.
HistoryStatus HistoryDatabase::RecordAll(std::span<const GameRecord> games)
{
    if (!open)
        return {HistoryStatus::Kind::NotOpen, 0, {}, {}};
    QSqlDatabase db = Connection();
    QSqlQuery query(db);
    HistoryStatus status;
    // Keeps the first error: once the status is not Ok nothing more is executed, and the loops
    // below run out without writing until the rollback.
    const auto run = [&](QSqlQuery& q) {
        if (status.Ok() && !q.exec())
            status = StatusOf(q.lastError(), HistoryStatus::Kind::WriteFailed);
    };
    // the write lock is taken first, so that a locked history is found before anything is written
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return StatusOf(query.lastError(), HistoryStatus::Kind::WriteFailed);

    // The four statements are prepared once and reused for all games. Those without a column list
    // depend on the column order of the schema, so the values must be bound in just that order.
    QSqlQuery header(db);
    header.prepare(QStringLiteral("INSERT INTO game (played_at, mode, whole) VALUES (?, ?, ?)"));
    QSqlQuery seats(db);
    seats.prepare(QStringLiteral("INSERT INTO seat VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery turns(db);
    turns.prepare(QStringLiteral("INSERT INTO turn VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery throws(db);
    throws.prepare(QStringLiteral("INSERT INTO throw VALUES (?, ?, ?, ?, ?)"));
    for (const GameRecord& game : games) {
    header.addBindValue(static_cast<qlonglong>(game.playedAt));
    header.addBindValue(game.mode);
    header.addBindValue(game.wholeGame ? 1 : 0);
    run(header);
    // The key SQLite gave the game ties all its other rows to it. After a failed insert it means
    // nothing, but the loops that use it then do not start.
    const qlonglong id = header.lastInsertId().toLongLong();
    for (std::size_t s = 0; s < game.seats.size() && status.Ok(); ++s) {
        const RecordedSeat& seat = game.seats[s];
        // Each byte of the name is taken as one Latin-1 character, and Game turns it back the same
        // way, so a byte above 127 comes back unchanged. The strength goes through UTF-8 both
        // ways.
        for (const QVariant& value : {QVariant(id), QVariant(static_cast<int>(s)),
                                      QVariant(QString::fromLatin1(seat.name.data(), static_cast<qsizetype>(seat.name.size()))),
                                      QVariant(seat.computer ? 1 : 0), QVariant(QString::fromStdString(seat.strength)),
                                      QVariant(seat.total), QVariant(seat.upperBonus ? 1 : 0),
                                      QVariant(seat.fiveAlike ? 1 : 0)})
            seats.addBindValue(value);
        run(seats);
    }
    for (std::size_t t = 0; t < game.turns.size() && status.Ok(); ++t) {
        const RecordedTurn& turn = game.turns[t];
        // Turns are numbered from 0, the index in the record, while throws below are numbered from
        // 1, as the table's check demands. Game relies on the turn numbers having no gaps.
        for (const QVariant& value : {QVariant(id), QVariant(static_cast<int>(t)), QVariant(turn.seat),
                                      QVariant(turn.col), QVariant(turn.row), QVariant(turn.score)})
            turns.addBindValue(value);
        run(turns);
        for (std::size_t n = 0; n < turn.throws.size() && status.Ok(); ++n) {
            for (const QVariant& value : {QVariant(id), QVariant(static_cast<int>(t)), QVariant(static_cast<int>(n + 1)),
                                          QVariant(FlagsOf(turn.throws[n].held)), QVariant(DigitsOf(turn.throws[n].dice))})
                throws.addBindValue(value);
            run(throws);
        }
    }
    }
    // A commit can fail as well, for example on a full disk, and then takes the same way out as a
    // failed insert.
    if (status.Ok() && !query.exec(QStringLiteral("COMMIT")))
        status = StatusOf(query.lastError(), HistoryStatus::Kind::WriteFailed);
    if (!status.Ok()) {
        // The inserts are reset first, so that none is still active on the connection as it is
        // rolled back.
        header.finish();
        seats.finish();
        turns.finish();
        throws.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        // damage found while writing is told as a failed write; the next start sets the file aside
        if (status.kind == HistoryStatus::Kind::DamagedKept)
            status.kind = HistoryStatus::Kind::WriteFailed;
    }
    return status;
}

// The id settles the order of games with the same date. An empty list can also mean that the
// history is not open or that the query failed.
std::vector<std::int64_t> HistoryDatabase::GameIds() const
{
    std::vector<std::int64_t> ids;
    QSqlQuery query(Connection());
    if (open && query.exec(QStringLiteral("SELECT id FROM game ORDER BY played_at, id")))
        while (query.next())
            ids.push_back(query.value(0).toLongLong());
    return ids;
}

// Builds the record from four queries, one for each table. An unknown id, a failed query or a
// throw that does not fit gives nothing, so a caller does not get a game with some throws left
// out.
std::optional<GameRecord> HistoryDatabase::Game(std::int64_t id) const
{
    if (!open)
        return std::nullopt;
    QSqlDatabase db = Connection();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT played_at, mode, whole FROM game WHERE id = ?"));
    query.addBindValue(static_cast<qlonglong>(id));
    if (!query.exec() || !query.next())
        return std::nullopt;
    GameRecord game;
    game.playedAt = query.value(0).toLongLong();
    game.mode = query.value(1).toInt();
    game.wholeGame = query.value(2).toInt() == 1;

    QSqlQuery seats(db);
    seats.prepare(QStringLiteral("SELECT name, computer, strength, total, upper_bonus, five_alike FROM seat "
                                 "WHERE game_id = ? ORDER BY seat"));
    seats.addBindValue(static_cast<qlonglong>(id));
    if (!seats.exec())
        return std::nullopt;
    // Only the order carries the seat number: the first row becomes seat 0, as RecordAll wrote it.
    while (seats.next())
        game.seats.push_back({seats.value(0).toString().toLatin1().toStdString(), seats.value(1).toInt() == 1,
                              seats.value(2).toString().toStdString(), seats.value(3).toInt(),
                              seats.value(4).toInt() == 1, seats.value(5).toInt() == 1});

    QSqlQuery turns(db);
    turns.prepare(QStringLiteral("SELECT number, seat, col, row, score FROM turn WHERE game_id = ? ORDER BY number"));
    turns.addBindValue(static_cast<qlonglong>(id));
    if (!turns.exec())
        return std::nullopt;
    // The throws start empty and are filled in below. A turn's place in the vector stands for its
    // number, which is not copied.
    while (turns.next())
        game.turns.push_back({turns.value(1).toInt(), {}, turns.value(2).toInt(), turns.value(3).toInt(),
                              turns.value(4).toInt()});

    QSqlQuery throws(db);
    throws.prepare(QStringLiteral("SELECT turn, held, dice FROM throw WHERE game_id = ? ORDER BY turn, number"));
    throws.addBindValue(static_cast<qlonglong>(id));
    if (!throws.exec())
        return std::nullopt;
    // The rows come by turn and then by throw, so appending restores the order in which the dice
    // were thrown.
    while (throws.next()) {
        const auto turn = static_cast<std::size_t>(throws.value(0).toInt());
        const std::optional<RecordedThrow> made = ThrowOf(throws.value(1).toString(), throws.value(2).toString());
        // The cast makes a negative turn number huge, so this one comparison catches both ends of
        // the range.
        if (turn >= game.turns.size() || !made)
            return std::nullopt;
        game.turns[turn].throws.push_back(*made);
    }
    return game;
}

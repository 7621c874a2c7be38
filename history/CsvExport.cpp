// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/CsvExport.h"

#include "advisor/AdviceWords.h"
#include "history/HistoryDatabase.h"

#include <QDateTime>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

namespace {

// Turns the stored games and turns into two tables for a spreadsheet. ExportCsv runs one query for
// each table and builds the text in memory, row by row, through Line, which passes each field to
// CsvField. Both texts are complete before either file is touched, and WriteWhole then replaces
// the files one after the other. Seats, turns, columns and dice places are stored from 0 and shown
// from 1.
QString Line(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << CsvField(field);
    return quoted.join(u',') + QStringLiteral("\r\n");
}

// The time is given in UTC, so the text does not depend on the machine's time zone: 0 becomes
// 1970-01-01T00:00:00Z.
QString Date(qlonglong playedAt)
{
    return QDateTime::fromSecsSinceEpoch(playedAt, Qt::UTC).toString(Qt::ISODate);
}

// Modes count from 1 but MODE_NAME from 0, so mode 2 reads index 1, "Double". A number outside 1
// to 3 is written as digits instead of indexing beyond the array.
QString ModeName(int mode)
{
    return mode >= SINGLE_MODE && mode <= MODE_COUNT ? QLatin1String(MODE_NAME[static_cast<std::size_t>(mode - 1)])
                                                     : QString::number(mode);
}

// Only the first character decides: -Al becomes '-Al, while A-l stays as it is. The apostrophe is
// added before Line quotes the field, so it ends up inside the quotes. The empty test must come
// first, because front() needs at least one character.
QString Name(const QVariant& stored)
{
    QString name = stored.toString();
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!name.isEmpty() && formulaStarts.contains(name.front()))
        name.prepend(u'\'');
    return name;
}

// writes `rows` into the file whole, or leaves whatever was there
bool WriteWhole(const QString& file, const QString& text)
{
    // QSaveFile collects the data in a temporary file and replaces the target only in commit(), so
    // every return before that leaves the old file in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Encoded first because write() reports bytes, and the UTF-8 length can differ from the number
    // of characters in the text.
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size() && out.flush() && out.commit();
}

}  // namespace

// Quotes inside the text are doubled before the outer pair is added, or that pair would be doubled
// too: a "b" becomes "a ""b""". Text that needs no quoting is returned unchanged.
QString CsvField(const QString& text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r') ||
                       text.startsWith(u' ') || text.endsWith(u' ');
    if (!quote)
        return text;
    QString doubled = text;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

// On failure ok stays false and failedFile names the file concerned; a history that is not open
// reports the games file. The counts are of rows read from the database, so they are already
// filled in when a write fails.
CsvExportResult ExportCsv(const HistoryDatabase& history, const QString& gamesFile, const QString& turnsFile)
{
    CsvExportResult result;
    if (!history.IsOpen()) {
        result.failedFile = gamesFile;
        return result;
    }
    QString games = Line({QStringLiteral("game"), QStringLiteral("date"), QStringLiteral("mode"), QStringLiteral("seat"),
                          QStringLiteral("name"), QStringLiteral("player"), QStringLiteral("strength"),
                          QStringLiteral("total"), QStringLiteral("upper bonus"), QStringLiteral("5 of a Kind")});
    QSqlQuery query(history.Connection());
    // Both loops only step forward with next(), so the driver need not keep rows already passed.
    // This has to be set before exec.
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT game.id, game.played_at, game.mode, seat.seat, seat.name, seat.computer, "
                              "seat.strength, seat.total, seat.upper_bonus, seat.five_alike FROM game JOIN seat ON "
                              "seat.game_id = game.id ORDER BY game.played_at, game.id, seat.seat"));
    qlonglong lastGame = -1;
    while (query.next()) {
        const qlonglong id = query.value(0).toLongLong();
        // The join repeats a game's id for each of its seats and the ordering keeps those rows
        // together, so a change of id marks a new game: ids 4, 4, 5 count as two.
        result.games += id != lastGame ? 1 : 0;
        lastGame = id;
        games += Line({QString::number(id), Date(query.value(1).toLongLong()), ModeName(query.value(2).toInt()),
                       QString::number(query.value(3).toInt() + 1), Name(query.value(4)),
                       query.value(5).toInt() == 1 ? QStringLiteral("computer") : QStringLiteral("person"),
                       query.value(6).toString(), query.value(7).toString(),
                       query.value(8).toInt() == 1 ? QStringLiteral("yes") : QStringLiteral("no"),
                       query.value(9).toInt() == 1 ? QStringLiteral("yes") : QStringLiteral("no")});
    }

    QStringList header{QStringLiteral("game"), QStringLiteral("turn"), QStringLiteral("seat"), QStringLiteral("name")};
    // The two headings for each throw must match the two fields added for each t in the loop
    // below. With three throws a line has 4 + 6 + 3 = 13 fields.
    for (int t = 1; t <= MAX_THROWS; ++t)
        header << QStringLiteral("held before throw %1").arg(t) << QStringLiteral("throw %1").arg(t);
    header << QStringLiteral("column") << QStringLiteral("box") << QStringLiteral("score");
    QString turns = Line(header);
    // The inner query packs a turn's throws into one text, so that a turn stays one row. Two
    // throws look like 00000:25564;01100:35512, with the held flags before each colon and the
    // faces after it.
    query.exec(QStringLiteral(
        "SELECT turn.game_id, turn.number, turn.seat, seat.name, turn.col, turn.row, turn.score, "
        "(SELECT group_concat(held || ':' || dice, ';') FROM (SELECT held, dice FROM throw WHERE throw.game_id = "
        "turn.game_id AND throw.turn = turn.number ORDER BY number)) FROM turn JOIN game ON game.id = turn.game_id "
        "JOIN seat ON seat.game_id = turn.game_id AND seat.seat = turn.seat "
        "ORDER BY game.played_at, game.id, turn.number"));
    while (query.next()) {
        ++result.turns;
        QStringList row{query.value(0).toString(), QString::number(query.value(1).toInt() + 1),
                        QString::number(query.value(2).toInt() + 1), Name(query.value(3))};
        // held before a throw as the dice's places (1 to 5), the throw as its five faces
        const QStringList throws = query.value(7).toString().split(u';', Qt::SkipEmptyParts);
        for (int t = 0; t < MAX_THROWS; ++t) {
            // A turn can end after one or two throws. Two empty fields for each throw not made
            // keep the column, box and score under their headings.
            if (t >= throws.size()) {
                row << QString() << QString();
                continue;
            }
            // 01100:35512 gives "2 3" as the held places and "3 5 5 1 2" as the faces. Both halves
            // are indexed directly, so each throw needs its colon and five characters on either
            // side.
            const QStringList parts = throws[t].split(u':');
            QStringList held;
            QStringList faces;
            for (int i = 0; i < DICE_COUNT; ++i) {
                if (parts[0][i] == u'1')
                    held << QString::number(i + 1);
                faces << parts[1].mid(i, 1);
            }
            row << held.join(u' ') << faces.join(u' ');
        }
        // A row outside the labels leaves the box field empty. A turn stored with -1 for both
        // column and row therefore shows column 0 and no box.
        const int rowIndex = query.value(5).toInt();
        row << QString::number(query.value(4).toInt() + 1)
            << (rowIndex >= 0 && rowIndex < ROW_COUNT ? QLatin1String(ROW_LABEL[static_cast<std::size_t>(rowIndex)])
                                                      : QString())
            << query.value(6).toString();
        turns += Line(row);
    }
    if (!WriteWhole(gamesFile, games)) {
        result.failedFile = gamesFile;
        return result;
    }
    // The games file has been replaced by now, so a failure here leaves new games beside the old
    // turns.
    if (!WriteWhole(turnsFile, turns)) {
        result.failedFile = turnsFile;
        return result;
    }
    result.ok = true;
    return result;
}

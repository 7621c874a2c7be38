// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class HistoryDatabase;

// The history for a spreadsheet, as two CSV files (RFC 4180, UTF-8, CRLF line ends):
// the games, one row for each seat of a game, and the turns, one row a turn with its
// throws. A field that holds a comma, a quote, a line end or a space at either end
// is quoted, its quotes doubled. A name starting with a sign a spreadsheet would
// take for a formula gets a leading apostrophe, so that opening it runs nothing.
struct CsvExportResult {
    bool ok = false;
    QString failedFile;  // the file that could not be written
    int games = 0;
    int turns = 0;
};

CsvExportResult ExportCsv(const HistoryDatabase& history, const QString& gamesFile, const QString& turnsFile);

// one field as the files hold it
QString CsvField(const QString& text);

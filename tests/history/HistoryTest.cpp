// SPDX-License-Identifier: GPL-3.0-or-later
// The history on real SQLite files: games recorded and read back, the figures of a
// small history worked out by hand, a review whose costliest decision is known,
// damaged, locked and newer files, and the export read back.

#include "advisor/AdviceWords.h"
#include "advisor/Player.h"
#include "advisor/SingleOptimum.h"
#include "history/CsvExport.h"
#include "history/GameRecorder.h"
#include "history/GameReview.h"
#include "history/GeneratedHistory.h"
#include "history/HistoryStatistics.h"
#include "storage/StoredFiles.h"
#include "tests/advisor/Tables.h"
#include "tests/history/Histories.h"
#include "tests/storage/OtherCopy.h"
#include "tests/storage/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two seats played as the board plays them: each throw evaluated, then handed to the
// recorder; the dice showing the first die's face held; the first open box taken.
GameRecord PlayTwoSeatsAsTheBoardDoes(int mode, std::uint32_t seed)
{
    Pnames players;
    std::strcpy(players.name[0].name, "Ada");
    std::strcpy(players.name[1].name, "Bo");
    // The same source feeds the game and the throw counts and faces drawn below, so a seed plays
    // the same game again.
    SeededSource source(seed);
    Quindle game(mode, 2, players, Rand(source));
    // The first player has to be set before the loop. Later calls come from the loop's step, after
    // TurnEnded has seen the finished turn, and a nonzero result ends the game.
    game.SetNextPlayer();
    GameRecorder recorder(game);
    // Only the second seat is given a kind. The first keeps the recorder's default, which has to
    // read back as a person.
    recorder.SetSeatKind(1, SeatKind{Strength::Good});
    for (int over = 0; over == 0; over = game.SetNextPlayer()) {
        TurnMgr& turn = game.turnMgr;
        const int throws = 1 + static_cast<int>(source.Below(MAX_THROWS));
        for (int t = 0; t < throws; ++t) {
            for (DieData& die : turn.diceData.Die) {
                // Nothing is held in the first throw, so all dice get new values. From the second
                // throw on, the first die equals itself and is held, which keeps the face the
                // others are compared with fixed during the pass: 4 2 4 1 6 holds the first and
                // third dice.
                die.selected = t > 0 && die.value == turn.diceData.Die[0].value ? 1 : 0;
                if (die.selected == 0)
                    die.value = static_cast<std::int16_t>(source.Below(FACE_COUNT) + 1);
            }
            game.EvalDice();
            recorder.Throw(turn);
        }
        // Boxes are numbered down one column and then the next: the quotient is the column and the
        // remainder the row. ItemSelected both tries a box and takes it, so the scan must stop at
        // the first success or the turn would be entered twice.
        for (int box = 0; box < mode * ROW_COUNT; ++box)
            if (turn.ItemSelected(box / ROW_COUNT, box % ROW_COUNT))
                break;
        // The recorder has to take the turn before the loop's step moves the game on to the next
        // player.
        recorder.TurnEnded(game);
    }
    return recorder.Finished(game, 1767225600);
}

TEST(History, AGameIsReadBackTurnByTurn)
{
    TempFolder folder;
    HistoryDatabase history(folder / HISTORY_FILE);
    ASSERT_TRUE(history.OpenStatus().Ok()) << history.OpenStatus().detail;
    const GameRecord played = PlayTwoSeatsAsTheBoardDoes(DOUBLE_MODE, 7);
    // Two seats with two columns each fill every box once, and each box takes one turn.
    ASSERT_EQ(played.turns.size(), 2u * 2 * ROW_COUNT);
    ASSERT_TRUE(history.Record(played).Ok());

    const auto ids = history.GameIds();
    ASSERT_EQ(ids.size(), 1u);
    const std::optional<GameRecord> read = history.Game(ids[0]);
    ASSERT_TRUE(read);
    // Comparing the whole record also covers what the sums below cannot show, such as the dice of
    // each throw and which of them were held.
    EXPECT_EQ(*read, played);
    // the turns alone give each seat's sheet, and so its total
    for (int seat = 0; seat < 2; ++seat) {
        PData sheet;
        for (const RecordedTurn* turn : read->TurnsOf(seat)) {
            // The next check looks into the first throw, so an empty list has to stop the test
            // here.
            ASSERT_FALSE(turn->throws.empty());
            EXPECT_FALSE(std::any_of(turn->throws[0].held.begin(), turn->throws[0].held.end(), [](bool h) { return h; }));
            // Replaying the entries on an empty sheet also shows that no turn was stored with a
            // box the sheet refuses.
            EXPECT_TRUE(sheet.AddItem(turn->col, turn->row, turn->score));
        }
        GTotData totals;
        sheet.CalcTotals(DOUBLE_MODE, totals);
        EXPECT_EQ(totals.GrandTotal, read->seats[static_cast<std::size_t>(seat)].total);
    }
    EXPECT_EQ(read->seats[0].name, "Ada");
    EXPECT_FALSE(read->seats[0].computer);
    EXPECT_EQ(read->seats[1].name, "Bo");
    EXPECT_TRUE(read->seats[1].computer);
    EXPECT_EQ(read->seats[1].strength, "Good");
}

TEST(History, AGameRestoredMidwayIsRecordedAsPartOfAGame)
{
    Pnames players;
    std::strcpy(players.name[0].name, "Ada");
    Quindle game(SINGLE_MODE, 1, players);
    game.SetNextPlayer();
    // Each recorder here is finished as soon as it is made, with no turn in between. On an empty
    // sheet that still counts as a whole game. Once Chance holds 20 points that no recorded turn
    // accounts for, it does not.
    EXPECT_TRUE(GameRecorder(game).Finished(game, 0).wholeGame);
    game.PlayerData[0].AddItem(0, CHANCE, 20);
    EXPECT_FALSE(GameRecorder(game).Finished(game, 0).wholeGame);
}

TEST(History, FiguresOfASmallHistoryAreTheHandWorkedOnes)
{
    TempFolder folder;
    HistoryDatabase history(folder / HISTORY_FILE);
    // The times 30, 10, 20, 40 and 50 are out of order on purpose for the check of the totals
    // below. The two flags after the time are the upper bonus and five alike.
    const std::vector<GameRecord> games{
        TotalsOnly("Ada", SINGLE_MODE, 250, 30, true, true), TotalsOnly("Ada", SINGLE_MODE, 200, 10),
        TotalsOnly("Bo", SINGLE_MODE, 300, 20, true), TotalsOnly("Ada", DOUBLE_MODE, 420, 40, false, true),
        TotalsOnly("Ada", SINGLE_MODE, 180, 50, false, true)};
    ASSERT_TRUE(history.RecordAll(games).Ok());

    const std::vector<PlayerFigures> figures = StatisticsOf(history);
    // Figures are kept for each pair of name and mode, so Ada's Single and Double games are
    // counted apart. The order expected is by name, then by mode.
    ASSERT_EQ(figures.size(), 3u);
    const PlayerFigures& ada = figures[0];
    EXPECT_EQ(ada.name, "Ada");
    EXPECT_EQ(ada.mode, SINGLE_MODE);
    EXPECT_EQ(ada.games, 3);
    // (250 + 200 + 180) / 3 = 210; the 420 of the Double game must not enter.
    EXPECT_DOUBLE_EQ(ada.average, 210.0);
    EXPECT_EQ(ada.best, 250);
    // deviations -10, 40, -30 from the average: (100 + 1600 + 900) / 2
    EXPECT_DOUBLE_EQ(ada.deviation, std::sqrt(1300.0));
    // Of Ada's three Single games, one has the bonus and two have five alike.
    EXPECT_DOUBLE_EQ(ada.bonusShare, 1.0 / 3);
    EXPECT_DOUBLE_EQ(ada.fiveAlikeShare, 2.0 / 3);
    ASSERT_TRUE(ada.AgainstOptimum());
    EXPECT_DOUBLE_EQ(*ada.AgainstOptimum(), 210.0 - SINGLE_OPTIMUM);
    // oldest first, whatever the order recorded
    ASSERT_EQ(ada.totals.size(), 3u);
    EXPECT_EQ(ada.totals[0].total, 200);
    EXPECT_EQ(ada.totals[1].total, 250);
    EXPECT_EQ(ada.totals[2].total, 180);

    EXPECT_EQ(figures[1].mode, DOUBLE_MODE);
    EXPECT_EQ(figures[1].games, 1);
    // A single game has no spread. Dividing by one less than the number of games would divide by
    // zero here, so the figure has to be a plain 0.
    EXPECT_EQ(figures[1].deviation, 0.0);
    // The optimum is a figure for one column only, so a Double row has nothing to be compared
    // with.
    EXPECT_FALSE(figures[1].AgainstOptimum());
    EXPECT_EQ(figures[2].name, "Bo");
    EXPECT_DOUBLE_EQ(figures[2].bonusShare, 1.0);
}

TEST(Review, EnteringAFullHouseInChanceIsTheCostliestDecision)
{
    const GameReview review = ReviewGame(ChanceOfTwelveOnAFullHouse(), 0, GameTable());
    ASSERT_TRUE(review.reviewable);
    EXPECT_TRUE(review.exact);
    // Before the first throw nothing has been lost yet, so the expectation is the table's optimum.
    EXPECT_NEAR(review.expectedAtStart, GameTable().Optimum(), 1e-4);
    const std::vector<ReviewedDecision> costliest = review.Costliest(3);
    // Three are asked for but the game holds two decisions, so the list is shorter than the
    // request. The checks below index both entries.
    ASSERT_EQ(costliest.size(), 2u);  // entering now, and the box
    EXPECT_EQ(costliest[0].kind, ReviewedDecision::Kind::Enter);
    EXPECT_EQ(costliest[0].played, "Chance for 12");
    EXPECT_EQ(costliest[0].best, "Full House for 25");
    const ColumnState empty;
    // The cost is the worth of the best entry less that of the entry made, both on an empty
    // column. It is not simply 25 - 12 = 13, because the two entries use up different boxes for
    // the rest of the game.
    const double expectedCost =
        GameTable().EntryWorth(empty, FULL_HOUSE, 25, false) - GameTable().EntryWorth(empty, CHANCE, 12, false);
    EXPECT_NEAR(costliest[0].cost, expectedCost, 1e-4);
    // A floor that does not come from the table, so that two equally wrong worths cannot pass the
    // check above with a difference near zero.
    EXPECT_GT(costliest[0].cost, 5.0);
    EXPECT_NEAR(costliest[0].expectedAfter, GameTable().EntryWorth(empty, CHANCE, 12, false), 1e-4);
    // stopping after the first throw may cost a little too, never as much
    EXPECT_EQ(costliest[1].kind, ReviewedDecision::Kind::Keep);
    // The dice were thrown as 2 3 2 3 2; the wording sorts them.
    EXPECT_EQ(costliest[1].played, "Enter 2 2 2 3 3 now");
    EXPECT_LT(costliest[1].cost, costliest[0].cost);
    std::printf("best play after 2 2 2 3 3: %s (%.2f)\n", costliest[1].best.c_str(), costliest[1].cost);
}

TEST(Review, AGamePlayedByTheAdvisorCostsNothing)
{
    const Advisor advisor(GameTable());
    const AdvisorPlayer player(advisor);
    // The player and the review work from the same table, so a cost found below would come from
    // the recording or the review and not from a difference of opinion.
    const GameRecord game = PlayRecordedGame(player, SINGLE_MODE, "Ada", 11, 0);
    const GameReview review = ReviewGame(game, 0, GameTable());
    // One column takes ROW_COUNT turns, and each has at least the choice of a box. Decisions to
    // keep or to enter come on top, hence no exact number.
    EXPECT_GE(review.decisions.size(), static_cast<std::size_t>(ROW_COUNT));
    // The tolerance is wider than for a single decision because the rounding of a whole game's
    // decisions adds up.
    EXPECT_NEAR(review.TotalCost(), 0.0, 1e-3);
    // the expectation ends at the total the game reached
    EXPECT_NEAR(review.ExpectedAlong().back(), game.seats[0].total, 1e-3);
}

TEST(Review, TwoColumnsAreTheAdvisorsEstimate)
{
    const GreedyPlayer player;
    const GameRecord game = PlayRecordedGame(player, DOUBLE_MODE, "Bo", 5, 0);
    const GameReview review = ReviewGame(game, 0, GameTable());
    EXPECT_FALSE(review.exact);
    EXPECT_GT(review.TotalCost(), 0.0);
    // Even where worths are estimates, the play made must not be rated above the one called best.
    for (const ReviewedDecision& decision : review.decisions)
        EXPECT_GE(decision.cost, 0.0);
}

// a file that is no database, and a database with a torn page
struct Damage {
    const char* name;
    // Writes a damaged file at the path; the test then opens a history there.
    void (*apply)(const std::string& path);
};

void Garbage(const std::string& path)
{
    // A run of one byte value lacks the header that an SQLite file starts with, so this is refused
    // as no database at all.
    WriteBytes(path, std::vector<std::uint8_t>(5000, 0x5a));
}

// Returns void because the fatal assertions inside need it. The first page, with the file's
// header, is left intact, so this damage is not visible from the header alone.
void TornPage(const std::string& path)
{
    {
        // The inner scope closes the history before the file is read as bytes, so that no open
        // connection is at work on it while it is altered.
        HistoryDatabase history(path);
        std::vector<GameRecord> many;
        for (int g = 0; g < 200; ++g)
            many.push_back(TotalsOnly("Name" + std::to_string(g), SINGLE_MODE, g, g));
        ASSERT_TRUE(history.RecordAll(many).Ok());
    }
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    // The 200 games are there to make the file longer than three pages of 4096 bytes. That way the
    // second page exists and bytes 4096 to 4695 can be overwritten without changing the file's
    // length.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // the second page: its header and cells scrambled
    for (std::size_t i = 4096; i < 4096 + 600; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37);
    WriteBytes(path, bytes);
}

TEST(History, ADamagedFileIsSetAsideAndANewHistoryStarted)
{
    for (const Damage& damage : {Damage{"garbage", Garbage}, Damage{"torn page", TornPage}}) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        const std::string path = folder / HISTORY_FILE;
        damage.apply(path);
        // Read before the history opens, because opening renames the file.
        const std::vector<std::uint8_t> damaged = ReadBytes(path);
        HistoryDatabase history(path);
        EXPECT_EQ(history.OpenStatus().kind, HistoryStatus::Kind::DamagedSetAside);
        // The status gives the bare file name, without the folder, as that is what the player is
        // told.
        EXPECT_EQ(history.OpenStatus().keptAs, std::string(HISTORY_FILE) + DAMAGED_SUFFIX);
        EXPECT_EQ(ReadBytes(folder / (std::string(HISTORY_FILE) + DAMAGED_SUFFIX)), damaged);
        ASSERT_TRUE(history.IsOpen());
        EXPECT_TRUE(history.Record(TotalsOnly("Ada", SINGLE_MODE, 200, 1)).Ok());
        // One game and no more: nothing of the 200 in the torn file is carried over.
        EXPECT_EQ(history.GameIds().size(), 1u);
    }
}

// holds the file's write lock through a connection of its own, as another program would
class OtherHolder {
public:
    OtherHolder(const std::string& path, const QString& begin)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(path));
        db.open();
        QSqlQuery query(db);
        // The chain stops at the first statement that fails, so held is true only with the
        // transaction begun and a write made in it. It is never committed, and so the lock lasts
        // as long as this object.
        held = query.exec(begin) && query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS other (x)")) &&
               query.exec(QStringLiteral("INSERT INTO other VALUES (1)"));
    }
    // Rolling back releases the lock and drops the table and row, so the history's file keeps no
    // trace of the holder. The inner braces end the last handle before removeDatabase, which Qt
    // requires for a connection that is no longer in use.
    ~OtherHolder()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    bool held = false;

private:
    // Qt finds connections by name, so two holders must not be alive at once; the second would
    // replace the first one's connection. The initializer runs before the constructor's body,
    // which needs the name.
    QString name = QStringLiteral("other-holder");
};

TEST(History, ALockedFileIsReportedAndLeftAlone)
{
    TempFolder folder;
    const std::string path = folder / HISTORY_FILE;
    {
        HistoryDatabase history(path);
        ASSERT_TRUE(history.Record(TotalsOnly("Ada", SINGLE_MODE, 200, 1)).Ok());
        // a lock taken while the history is open: the game is not recorded, and the next one is
        {
            // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The
            // braces release it before the next game is recorded.
            const OtherHolder other(path, QStringLiteral("BEGIN IMMEDIATE"));
            ASSERT_TRUE(other.held);
            EXPECT_EQ(history.Record(TotalsOnly("Ada", SINGLE_MODE, 210, 2)).kind, HistoryStatus::Kind::Locked);
        }
        EXPECT_TRUE(history.Record(TotalsOnly("Ada", SINGLE_MODE, 220, 3)).Ok());
        // The games of 200 and 220 are there, and the refused one of 210 was not kept for later.
        EXPECT_EQ(history.GameIds().size(), 2u);
    }
    // a file held in the old journal's exclusive lock cannot even be read as it opens
    {
        HistoryDatabase history(path);
        QSqlQuery(history.Connection()).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // Outside the write-ahead journal an exclusive transaction shuts out readers too, which is why
    // the journal mode was changed first. This holder lives to the end of the test, so the lock
    // covers the opening below.
    const OtherHolder other(path, QStringLiteral("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.held);
    const HistoryDatabase history(path);
    EXPECT_EQ(history.OpenStatus().kind, HistoryStatus::Kind::Locked);
    EXPECT_FALSE(history.IsOpen());
    EXPECT_TRUE(fileops::FileExists(path));
    // A file that cannot be read because it is locked must not be taken for a damaged one and
    // renamed while another program is using it.
    EXPECT_FALSE(fileops::FileExists(path + DAMAGED_SUFFIX));
}

TEST(History, AFileOfANewerVersionIsLeftAsItIs)
{
    TempFolder folder;
    const std::string path = folder / HISTORY_FILE;
    {
        HistoryDatabase history(path);
        // SQLite keeps user_version in the file for the application's use. One more than
        // SCHEMA_VERSION is the smallest number that counts as newer.
        QSqlQuery(history.Connection()).exec(QStringLiteral("PRAGMA user_version=%1").arg(HistoryDatabase::SCHEMA_VERSION + 1));
    }
    const HistoryDatabase history(path);
    EXPECT_EQ(history.OpenStatus().kind, HistoryStatus::Kind::Newer);
    EXPECT_FALSE(history.IsOpen());
    EXPECT_FALSE(fileops::FileExists(path + DAMAGED_SUFFIX));
}

TEST(History, TheCopyThatDoesNotHoldTheFolderLeavesTheHistoryAlone)
{
    TempFolder folder;
    // The other copy has to hold the folder before StoredFiles is made here, otherwise this
    // process would get it. The check of started keeps the test from passing or failing on the
    // wrong ground.
    OtherCopy other(folder.path.string());
    ASSERT_TRUE(other.started);
    const StoredFiles files(folder.path.string());
    const HistoryDatabase history(files);
    EXPECT_EQ(history.OpenStatus().kind, HistoryStatus::Kind::InUseByAnotherCopy);
    EXPECT_FALSE(history.IsOpen());
    // Opening did not even create an empty file.
    EXPECT_FALSE(fileops::FileExists(folder / HISTORY_FILE));
}

// RFC 4180 read back: quoted fields, doubled quotes, CRLF line ends
std::vector<std::vector<QString>> ReadCsv(const QString& file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(in.readAll());
    // Starts with one open row. Each CRLF closes the current field and opens another row, so there
    // is always a row to add to.
    std::vector<std::vector<QString>> rows(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a pair stands for one quote, and the extra step of i skips the second:
            // "Cy ""Ace""" gives Cy "Ace". This has to be tried before the single quote that ends
            // the field.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    // The CRLF of the last line has opened a row that holds nothing, and it goes. The file must
    // therefore end in CRLF; without it the last line would be dropped and the row counts would
    // not match.
    rows.pop_back();
    return rows;
}

TEST(Export, TheCsvFilesReadBackAsTheHistory)
{
    TempFolder folder;
    HistoryDatabase history(folder / HISTORY_FILE);
    const GreedyPlayer player;
    // The names hold a comma, quotes and a leading equals sign, each of which needs its own
    // treatment in the file.
    std::vector<GameRecord> games{PlayRecordedGame(player, SINGLE_MODE, "Bo, Jr.", 1, 100),
                                  PlayRecordedGame(player, TRIPLE_MODE, "Cy \"Ace\"", 2, 200),
                                  PlayRecordedGame(player, DOUBLE_MODE, "=1+2", 3, 300)};
    ASSERT_TRUE(history.RecordAll(games).Ok());
    const QString gamesFile = QString::fromStdString(folder / "games.csv");
    const QString turnsFile = QString::fromStdString(folder / "turns.csv");
    const CsvExportResult result = ExportCsv(history, gamesFile, turnsFile);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.games, 3);

    const auto gameRows = ReadCsv(gamesFile);
    ASSERT_EQ(gameRows.size(), 4u);
    EXPECT_EQ(gameRows[0][0], QStringLiteral("game"));
    // The leading apostrophe keeps a spreadsheet from taking =1+2 as a formula. The other two
    // names come back unchanged.
    const std::vector<QString> names{QStringLiteral("Bo, Jr."), QStringLiteral("Cy \"Ace\""), QStringLiteral("'=1+2")};
    const std::vector<QString> modes{QStringLiteral("Single"), QStringLiteral("Triple"), QStringLiteral("Double")};
    for (std::size_t g = 0; g < games.size(); ++g) {
        ASSERT_EQ(gameRows[g + 1].size(), gameRows[0].size());
        EXPECT_EQ(gameRows[g + 1][2], modes[g]);
        EXPECT_EQ(gameRows[g + 1][4], names[g]);
        EXPECT_EQ(gameRows[g + 1][7].toInt(), games[g].seats[0].total);
    }
    // The first game was played at 100 seconds after the start of 1970, which is 1 minute 40 in
    // UTC.
    EXPECT_EQ(gameRows[1][1], QStringLiteral("1970-01-01T00:01:40Z"));

    const auto turnRows = ReadCsv(turnsFile);
    // One heading, then a turn for each box: one column for the first game, three for the second,
    // two for the third.
    ASSERT_EQ(turnRows.size(), 1u + ROW_COUNT * (1 + 3 + 2));
    EXPECT_EQ(result.turns, ROW_COUNT * 6);
    // the second game's first turn, throw by throw
    const RecordedTurn& turn = games[1].turns[0];
    // Row 0 is the heading and the first game's single column fills the next ROW_COUNT rows, so
    // the second game starts right after them.
    const std::vector<QString>& row = turnRows[1 + ROW_COUNT];
    ASSERT_EQ(row.size(), turnRows[0].size());
    EXPECT_EQ(row[3], names[1]);
    for (std::size_t t = 0; t < turn.throws.size(); ++t) {
        QStringList held;
        QStringList faces;
        for (std::size_t i = 0; i < DICE_COUNT; ++i) {
            // Held dice are written by position counted from 1, not by face.
            if (turn.throws[t].held[i])
                held << QString::number(i + 1);
            faces << QString::number(turn.throws[t].dice[i]);
        }
        // Each throw has two columns, held and then faces: 4 and 5, 6 and 7, 8 and 9. Three throws
        // end before column 10, where the box begins, even when fewer were made.
        EXPECT_EQ(row[4 + 2 * t], held.join(u' '));
        EXPECT_EQ(row[5 + 2 * t], faces.join(u' '));
    }
    EXPECT_EQ(row[10].toInt(), turn.col + 1);
    EXPECT_EQ(row[11], QLatin1String(ROW_LABEL[static_cast<std::size_t>(turn.row)]));
    EXPECT_EQ(row[12].toInt(), turn.score);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/QNFrame.h"
#include "tests/ui/WindowFixture.h"

#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// relative luminance of an sRGB colour
double Luminance(const QColor& c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double ContrastOf(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a text drawn in a rectangle stands on (its commonest colour) and how far its
// most distinct pixel stands out from that; a glyph's stems are drawn at full colour.
struct Measured {
    double ratio = 1;
    int textPixels = 0;
};

Measured MeasureText(const QImage& image, const TRect& rect)
{
    std::map<QRgb, int> counts;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ++counts[image.pixel(x, y)];
    const QColor ground(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first);
    Measured measured;
    for (const auto& [rgb, count] : counts)
        if (QColor(rgb) != ground) {
            measured.textPixels += count;
            measured.ratio = std::max(measured.ratio, ContrastOf(QColor(rgb), ground));
        }
    return measured;
}

TRect Inside(const TRect& rect, int by)
{
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

struct TextPlace {
    QString what;
    TRect rect;
};

// every text of a board in this mode whose tentative box is in column chosen, with what it stands on
std::vector<TextPlace> BoardTexts(int mode, int chosen)
{
    std::vector<TextPlace> places{{QStringLiteral("name"), NAME_RECT},
                                  {QStringLiteral("grand total"), TRect(GRAND_TOT_POINT, GRAND_TOT_BOX)},
                                  {QStringLiteral("roll button"), Inside(ROLL_RECT, 6)},
                                  {QStringLiteral("End Turn"), Inside(END_RECT, 6)}};
    for (int i = 0; i < UPPER_BOX_ROWS; ++i)
        places.push_back({QLatin1String(UPPER_DESC[static_cast<std::size_t>(i)]), UDESC_RECT.OffsetBy(0, ROW_PITCH * i)});
    for (int i = 0; i < LOWER_BOX_ROWS + 1; ++i)
        places.push_back({QLatin1String(LOWER_DESC[static_cast<std::size_t>(i)]), LDESC_RECT.OffsetBy(0, ROW_PITCH * i)});
    for (int col = 0; col < mode; ++col) {
        places.push_back({QStringLiteral("number of column %1").arg(col), ColumnNumberRect(col)});
        if (col == chosen)
            places.push_back({QStringLiteral("tentative Threes"), TRect(ScoreBoxPoint(col, THREES), SCORE_BOX)});
        for (int t = 0; t < 2; ++t)
            places.push_back({QStringLiteral("upper total %1, column %2").arg(t).arg(col),
                              TRect(UpperBoxPoint(col, UPPER_ROW_COUNT + t), SCORE_BOX)});
        for (int t = 0; t < 3; ++t)
            places.push_back({QStringLiteral("lower total %1, column %2").arg(t).arg(col),
                              TRect(LowerBoxPoint(col, ROW_COUNT - FIRST_LOWER_ROW + t), SCORE_BOX)});
    }
    return places;
}

// four digits, short of the next mode's names
TRect ScoreRect(int mode, int place)
{
    const TRect name = HallOfFameEntry(mode, place);
    return TRect(TPoint(name.left + XNAMEDIFF, name.top), TSize(45, name.Height()));
}

std::vector<TextPlace> HallOfFameTexts()
{
    std::vector<TextPlace> places{{QStringLiteral("caption"), HS_CAPTION_RECT},
                                  {QStringLiteral("title"), HS_TITLE_RECT},
                                  {QStringLiteral("OK"), Inside(OK_RECT, 8)}};
    for (int m = 0; m < MODE_COUNT; ++m) {
        places.push_back({QLatin1String(MODE_NAME[static_cast<std::size_t>(m)]),
                          TRect(MODE_LOC[static_cast<std::size_t>(m)], MODE_TITLE_SIZE)});
        for (int place = 0; place < HS_PLACES; ++place) {
            places.push_back({QStringLiteral("name %1 of mode %2").arg(place).arg(m), HallOfFameEntry(m, place)});
            places.push_back({QStringLiteral("score %1 of mode %2").arg(place).arg(m), ScoreRect(m, place)});
        }
    }
    return places;
}

// a point on a die's face clear of every pip
QColor DieFace(const QImage& image, int die)
{
    const TPoint at = DIE_POINT[static_cast<std::size_t>(die)];
    return image.pixelColor(at.x + 42, at.y + 20);
}

class Contrast : public WindowFixture {
protected:
    void TearDown() override
    {
        StoreHighContrast(false);
        WindowFixture::TearDown();
    }

    // a Triple game in the colour of slot, thrown, with a die held and a box chosen in column col
    void BoardWithEverything(int slot, int col)
    {
        std::array<const char*, 4> lines{"", "", "", ""};
        lines[static_cast<std::size_t>(slot)] = "Ann";
        StartGame(lines, 3, {0});
        Throw({3, 3, 3, 3, 3});
        Click(DIE_POINT[0].x + 5, DIE_POINT[0].y + 45);
        ClickBox(col, THREES);
        ASSERT_EQ(Turn().Selection.col, col);
        ASSERT_EQ(Turn().diceData.Die[0].selected, 1);
    }
    static std::vector<std::string> BelowFourAndAHalf(const QImage& image, const std::vector<TextPlace>& places)
    {
        std::vector<std::string> low;
        for (const TextPlace& place : places) {
            const Measured measured = MeasureText(image, place.rect);
            EXPECT_GE(measured.textPixels, 4) << place.what.toStdString() << ": no text drawn there";
            if (measured.ratio < 4.5)
                low.push_back((place.what + QStringLiteral(" %1").arg(measured.ratio, 0, 'f', 2)).toStdString());
        }
        return low;
    }
};

TEST_F(Contrast, EveryTextOfTheBoardAndTheHallOfFameStandsOutByFourAndAHalfToOne)
{
    window->Command(CM_HIGHCONTRAST);
    ASSERT_TRUE(window->HighContrast());
    // each player colour under the name, each column holding the tentative box in turn
    for (int slot = 0; slot < 4; ++slot) {
        BoardWithEverything(slot, slot % 3);
        EXPECT_EQ(BelowFourAndAHalf(window->Image(), BoardTexts(3, slot % 3)), std::vector<std::string>()) << "slot " << slot;
    }
    window->Command(CM_HIGHSCORE);
    EXPECT_EQ(BelowFourAndAHalf(window->Image(), HallOfFameTexts()), std::vector<std::string>());
}

// The hint's marks and where each stands on least: every pixel of a mark against each
// neighbouring pixel of what it lies on. The inside of a box mark, where the text of a
// score chosen for now stands, is the mark's own.
struct MarkContrast {
    double least = 21;
    std::string where;
};

// marks are looked for only where they may be drawn, the rectangles `where`
MarkContrast LeastAroundMarks(const QImage& board, const std::vector<TRect>& where, const std::vector<TRect>& ownInsides)
{
    const std::vector<QColor> marks{BoardLook::KeepMark(), BoardLook::FreeMark(), BoardLook::BoxMarkOn(colors::WHITE),
                                    BoardLook::BoxMarkOn(colors::LIGHT_BLUE)};
    const auto isMark = [&marks](const QColor& c) { return std::find(marks.begin(), marks.end(), c) != marks.end(); };
    const auto inside = [&ownInsides](int x, int y) {
        return std::any_of(ownInsides.begin(), ownInsides.end(),
                           [x, y](const TRect& r) { return r.Contains(TPoint(x, y)); });
    };
    MarkContrast found;
    int markPixels = 0;
    for (int y = 1; y + 1 < board.height(); ++y)
        for (int x = 1; x + 1 < board.width(); ++x) {
            const QColor mark = board.pixelColor(x, y);
            const bool mayBeMarked = std::any_of(where.begin(), where.end(),
                                                 [x, y](const TRect& r) { return r.Contains(TPoint(x, y)); });
            if (!mayBeMarked || !isMark(mark))
                continue;
            ++markPixels;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint next(x + step.x(), y + step.y());
                const QColor ground = board.pixelColor(next);
                if (isMark(ground) || inside(next.x(), next.y()))
                    continue;
                const double ratio = ContrastOf(mark, ground);
                if (ratio < found.least)
                    found = {ratio, QStringLiteral("%1 against %2 at (%3, %4)")
                                        .arg(mark.name(), ground.name())
                                        .arg(next.x())
                                        .arg(next.y())
                                        .toStdString()};
            }
        }
    EXPECT_GT(markPixels, 0) << "no mark drawn";
    return found;
}

TEST_F(Contrast, EveryMarkOfTheHintStandsOutByThreeToOneFromWhatItLiesOnInBothLooks)
{
    for (const bool highContrast : {false, true}) {
        if (window->HighContrast() != highContrast)
            window->Command(CM_HIGHCONTRAST);
        for (int col = 0; col < TRIPLE_MODE; ++col) {
            SCOPED_TRACE(testing::Message() << (highContrast ? "high contrast" : "usual look") << ", column " << col + 1);
            // rings to keep and the dashed ring to free, on the board's white
            StartGame({"Ann", "", "", ""}, TRIPLE_MODE, {0});
            Throw({5, 5, 1, 6, 2});
            Click(DIE_POINT[2].x + 25, DIE_POINT[2].y + 25);
            AnswerMessageBox(QMessageBox::Ok);
            window->Command(CM_HINT);
            ASSERT_TRUE(window->HintShown());
            std::vector<TRect> ringed{Inside(ROLL_RECT, -5)};
            for (int die = 0; die < DICE_COUNT; ++die)
                ringed.push_back(Inside(DieRectOf(die), -5));
            MarkContrast seen = LeastAroundMarks(window->Image(), ringed, {});
            EXPECT_GE(seen.least, 3.0) << "rings: " << seen.where;

            // the box to choose, the only one open, in this column's colour and then in the grey of a box chosen for now
            PData& sheet = Probe().Game().PlayerData[Probe().Game().PlayerTurn];
            for (int c = 0; c < TRIPLE_MODE; ++c)
                for (int row = 0; row < ROW_COUNT; ++row)
                    if (c != col || row != CHANCE)
                        sheet.AddItem(c, row, 0);
            Probe().DrawBoard();
            Click(DIE_POINT[2].x + 25, DIE_POINT[2].y + 25);
            Throw({1, 2, 3, 4, 6});
            Throw({1, 2, 3, 4, 6});
            for (const bool chosenForNow : {false, true}) {
                if (chosenForNow)
                    ClickBox(col, CHANCE);
                AnswerMessageBox(QMessageBox::Ok);
                window->Command(CM_HINT);
                ASSERT_TRUE(window->HintShown());
                const TPoint box = ScoreBoxPoint(col, CHANCE);
                seen = LeastAroundMarks(window->Image(), {TRect(box, SCORE_BOX)}, {Inside(TRect(box, SCORE_BOX), 2)});
                EXPECT_GE(seen.least, 3.0) << (chosenForNow ? "box chosen for now: " : "box: ") << seen.where;
            }
        }
    }
}

TEST_F(Contrast, TheUsualLookHasTheLowContrastsThatTheChoiceMends)
{
    ASSERT_FALSE(window->HighContrast());
    BoardWithEverything(0, 0);
    const QImage board = window->Image();
    EXPECT_NEAR(MeasureText(board, TRect(UpperBoxPoint(1, UPPER_ROW_COUNT), SCORE_BOX)).ratio, 2.44, 0.01);  // on blue
    EXPECT_NEAR(MeasureText(board, UDESC_RECT.OffsetBy(0, ROW_PITCH * THREES)).ratio, 2.88, 0.01);  // grey on green
    EXPECT_NEAR(ContrastOf(DieFace(board, 0), DieFace(board, 1)), 1.25, 0.01);  // held cyan, free white
    // the grey, red and magenta descriptions, and the blue column's five totals
    EXPECT_EQ(BelowFourAndAHalf(board, BoardTexts(3, 0)).size(), 20u);
    window->Command(CM_HIGHSCORE);
    EXPECT_NEAR(MeasureText(window->Image(), ScoreRect(1, 0)).ratio, 2.44, 0.01);
    EXPECT_EQ(BelowFourAndAHalf(window->Image(), HallOfFameTexts()).size(), 21u);  // the Double table, blue
}

TEST_F(Contrast, AHeldDieIsDarkWithLightPipsWhereAFreeOneIsLight)
{
    window->Command(CM_HIGHCONTRAST);
    BoardWithEverything(0, 0);
    const QImage board = window->Image();
    EXPECT_EQ(DieFace(board, 0), colors::BLACK);
    EXPECT_EQ(DieFace(board, 1), colors::WHITE);
    // three, held: its middle pip is white on black
    const TPoint at = DIE_POINT[0];
    EXPECT_EQ(board.pixelColor(at.x + DOT_POINT[3].x + 5, at.y + DOT_POINT[3].y + 5), colors::WHITE);
    EXPECT_EQ(board.pixelColor(at.x + DOT_POINT[3].x + 5, at.y + DOT_POINT[3].y + 12), colors::BLACK);
    // freed again, it is drawn as any free die
    Click(DIE_POINT[0].x + 5, DIE_POINT[0].y + 45);
    EXPECT_EQ(window->Image().copy(DIE_POINT[0].x, DIE_POINT[0].y, 50, 50),
              window->Image().copy(DIE_POINT[1].x, DIE_POINT[1].y, 50, 50));
}

TEST_F(Contrast, OffAgainEveryPixelIsAsBefore)
{
    BoardWithEverything(2, 1);
    const QImage usual = window->Image().copy();
    window->Command(CM_HIGHCONTRAST);
    EXPECT_NE(window->Image(), usual);
    window->Command(CM_HIGHCONTRAST);
    EXPECT_EQ(window->Image(), usual);
    window->Command(CM_HIGHSCORE);
    const QImage hallOfFame = window->Image().copy();
    window->Command(CM_HIGHCONTRAST);
    window->Command(CM_HIGHCONTRAST);
    EXPECT_EQ(window->Image(), hallOfFame);
}

// the choice is a checkable command of the Game menu, kept in the user's settings and not in the game's folder
TEST_F(Contrast, ChoiceIsACheckedMenuCommandRememberedInTheUserSettings)
{
    QNFrame frame(window.release());
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const QStringList filesBefore = QDir(QString::fromStdString(folder.path.string())).entryList(QDir::Files);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction* choice = frame.Action(CM_HIGHCONTRAST);
    EXPECT_TRUE(choice->isCheckable());
    EXPECT_FALSE(choice->isChecked());
    QTest::keyClick(popup, Qt::Key_C);
    auto* board = dynamic_cast<QNWindow*>(frame.centralWidget());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->HighContrast());
    EXPECT_EQ(QSettings(QStringLiteral("Zandrel"), QStringLiteral("Zandrel")).value(QStringLiteral("highContrast")),
              QVariant(true));
    EXPECT_EQ(QDir(QString::fromStdString(folder.path.string())).entryList(QDir::Files), filesBefore);

    QNWindow next(nullptr, folder.path.string());
    EXPECT_TRUE(next.HighContrast());  // the next start remembers it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(choice->isChecked());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
    EXPECT_FALSE(board->HighContrast());
}

}  // namespace

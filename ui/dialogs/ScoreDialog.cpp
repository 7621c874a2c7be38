// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ScoreDialog.h"

#include "ui/dialogs/DialogUnits.h"
#include "ui/dialogs/NameText.h"
#include "engine/Sort.h"
#include "ui_score.h"

#include <QLabel>
#include <QTimer>

#include <vector>

namespace {

namespace rows {
constexpr int y0 = 30;
}
constexpr int ydel = 30;
constexpr int h = 16;
constexpr int name_x = 30;
constexpr int name_w = 150;
constexpr int score_x = 200;
constexpr int score_w = 50;
constexpr int NAMETXT_ID = 401;
constexpr int SCORETXT_ID = 411;
// how often a review not ready yet is asked about
constexpr int REVIEW_READY_POLL_MS = 100;

QLabel* StaticText(QWidget* parent, int id, const QString& text, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("text%1").arg(id));
    // a name from a file is shown as it is, never as markup
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

// the name, shortened if it must be, then the mark, in the name's room
void MarkAsTheComputers(QLabel& nameText)
{
    const QString mark = QStringLiteral(" (computer)");
    const QFontMetrics metrics(nameText.font());
    const int room = nameText.width() - metrics.horizontalAdvance(mark);
    nameText.setText(metrics.elidedText(nameText.text(), Qt::ElideRight, room) + mark);
}

}  // namespace

ScoreDialog::ScoreDialog(QWidget* parent, int pcount, const HsInfo* scoreInfo, const std::array<bool, MAX_PLAYERS>& computers)
    : QDialog(parent), ui(std::make_unique<Ui::ScoreDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // it holds the board's windows only: the help stays usable beside it
    setWindowModality(Qt::WindowModal);
    PlaceFromDialogUnits(*this, 189, 137);

    std::vector<int> list(static_cast<std::size_t>(pcount));
    for (int k = 0; k < pcount; ++k)
        list[static_cast<std::size_t>(k)] = scoreInfo[k].Score;
    std::vector<int> ary;
    Sort::SortList(pcount, list.data(), ary);
    const QFont digits(QStringLiteral("DejaVu Sans Mono"));
    QStringList ranking;
    for (int i = 0; i < pcount; ++i) {
        const std::size_t seat = static_cast<std::size_t>(ary[static_cast<std::size_t>(i)]);
        const HsInfo& score = scoreInfo[seat];
        const int y = rows::y0 + i * ydel;
        const QString name = NameText(score.Name);
        // said aloud, the name and its score are one line, as they show
        const QString said = computers[seat] ? QStringLiteral("%1, the computer: %2").arg(name).arg(score.Score)
                                             : QStringLiteral("%1: %2").arg(name).arg(score.Score);
        QLabel* nameText = StaticText(this, NAMETXT_ID + i, name, QRect(name_x, y, name_w, h));
        nameText->setAccessibleName(said);
        if (computers[seat])
            MarkAsTheComputers(*nameText);
        // the padded digits line up only in a face whose spaces are as wide as its digits
        QLabel* figure = StaticText(this, SCORETXT_ID + i, QString::asprintf("%5d", score.Score), QRect(score_x, y, score_w, h));
        figure->setFont(digits);
        figure->setAccessibleName(said);
        ranking << said;
    }
    // a screen reader speaks the focused button's description when the dialog opens
    ui->okButton->setAccessibleDescription(ranking.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

ScoreDialog::~ScoreDialog() = default;

void ScoreDialog::OfferReview(std::function<bool()> ready, std::function<void(QWidget* over)> open)
{
    QPushButton* review = ui->reviewButton;
    review->show();
    setTabOrder(ui->okButton, review);
    connect(review, &QPushButton::clicked, this, [this, open = std::move(open)] { open(this); });
    if (ready()) {
        review->setEnabled(true);
        return;
    }
    review->setEnabled(false);
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [review, poll, ready = std::move(ready)] {
        if (!ready())
            return;
        poll->stop();
        review->setEnabled(true);
    });
    poll->start(REVIEW_READY_POLL_MS);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class ScoreDialog;
}

// Dialog 400: every player's grand total, best first; equal totals keep their seat order.
class ScoreDialog : public QDialog {
    Q_OBJECT

public:
    ScoreDialog(QWidget* parent, int pcount, const HsInfo* scoreInfo);
    ~ScoreDialog() override;

    // The final scores offer the review of the game just played: its button is enabled
    // once ready() says so (asked until then, so that the dialog never waits), and a
    // press opens the review over the dialog. OK stays the default.
    void OfferReview(std::function<bool()> ready, std::function<void(QWidget* over)> open);

private:
    std::unique_ptr<Ui::ScoreDialog> ui;
};

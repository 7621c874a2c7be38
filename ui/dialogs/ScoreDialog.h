// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class ScoreDialog;
}

// Dialog 400: every player's grand total, best first; equal totals keep their seat order.
// A seat the computer played is marked so, on the screen and to a screen reader.
class ScoreDialog : public QDialog {
    Q_OBJECT

public:
    ScoreDialog(QWidget* parent, int pcount, const HsInfo* scoreInfo, const std::array<bool, MAX_PLAYERS>& computers = {});
    ~ScoreDialog() override;

    // The final scores offer the review of the game just played: its button is enabled
    // once ready() says so (asked until then, so that the dialog never waits), and a
    // press opens the review over the dialog. OK stays the default.
    void OfferReview(std::function<bool()> ready, std::function<void(QWidget* over)> open);

private:
    std::unique_ptr<Ui::ScoreDialog> ui;
};

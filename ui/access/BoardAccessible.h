// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/access/BoardNews.h"

#include <QAccessibleWidget>

#include <map>
#include <memory>
#include <optional>

class QNWindow;

// The board to assistive technology: one child for each item it shows (dice, boxes,
// totals, buttons, the hall of fame's places), and last a notification that tells
// what changed. What changed is announced when it reaches the screen, so a listener
// hears what a player would see: a throw once it settles, a box once it is entered,
// a turn once it passes. A screen reader speaks a notification as it shows, wherever
// the focus is; the changed names and descriptions of the items it does not speak.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(QNWindow* board);
    ~BoardAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // the box under the keyboard's cursor, so that a screen reader follows the arrows
    QAccessibleInterface* focusChild() const override;

    // sends an event for every name, description and state that differs from the last
    // one sent, and tells what a player would notice
    void AnnounceChanges();
    // shows the notification with these words
    void Tell(const QString& news);
    QString LastNews() const { return lastNews; }

private:
    QAccessibleInterface* ItemInterface(const BoardItem& item) const;
    QAccessibleInterface* NewsInterface() const;
    const QNWindow& Board() const;

    mutable std::map<BoardItem, QAccessible::Id> ids;
    mutable std::optional<QAccessible::Id> newsId;
    BoardView said;
    QString lastNews;
    std::unique_ptr<QObject> paintWatch;
};

// makes every QNWindow answer with a BoardAccessible; safe to call more than once
void InstallBoardAccessibility();

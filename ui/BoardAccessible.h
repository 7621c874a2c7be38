// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/BoardItems.h"

#include <QAccessibleWidget>

#include <map>
#include <memory>
#include <tuple>

class QNWindow;

// The board to assistive technology: one child for each item it shows (dice, boxes,
// totals, buttons, the hall of fame's places). What changed is announced when it
// reaches the screen, so a listener hears what a player would see: a throw once it
// settles, a box once it is entered, a turn once it passes.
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

    // sends an event for every name, value and state that differs from the last one sent
    void AnnounceChanges();

private:
    struct Said {
        QString name;
        QString value;
        bool held;
        friend bool operator==(const Said&, const Said&) = default;
    };
    struct Snapshot {
        QString boardName;
        QString boardDescription;
        std::map<BoardItem, Said> items;
        std::vector<BoardItem> order;
        std::optional<BoardItem> cursor;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot Take() const;
    QAccessibleInterface* ItemInterface(const BoardItem& item) const;
    const QNWindow& Board() const;

    mutable std::map<BoardItem, QAccessible::Id> ids;
    Snapshot said;
    std::unique_ptr<QObject> paintWatch;
};

// makes every QNWindow answer with a BoardAccessible; safe to call more than once
void InstallBoardAccessibility();

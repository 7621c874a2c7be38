// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>

// Handed to a command's enabler each time its menu is about to open.
class TCommandEnabler {
public:
    explicit TCommandEnabler(QAction& menuAction) : action(menuAction) {}
    void Enable(bool enable) { action.setEnabled(enable); }
    // a command that is a choice shows whether it is on
    void SetCheck(bool on)
    {
        action.setCheckable(true);
        action.setChecked(on);
    }

private:
    QAction& action;
};

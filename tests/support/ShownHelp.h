// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTextBrowser>
#include <QWidget>

// The help's window on the screen, if it is open.
inline QWidget* ShownHelpWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("HelpViewer") && top->isVisible())
            return top;
    return nullptr;
}

// The text of the help on the screen, if it is open.
inline QTextBrowser* ShownHelp()
{
    QWidget* help = ShownHelpWindow();
    return help ? help->findChild<QTextBrowser*>() : nullptr;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <QStringList>

class QWidget;

// Shows a rich-text help file at its contents topic in a window of its own, which
// stays usable while any dialog or question is open.
// The file is looked up in the working folder, beside the program, in the
// installed data folder, and last among the program's built-in resources. A
// file larger than any help could be is passed over.
class HelpViewer {
public:
    static constexpr qint64 MAX_HELP_BYTES = 4 * 1024 * 1024;
    static constexpr int WIDTH = 560;
    static constexpr int HEIGHT = 480;

    static QStringList SearchPath(const QString& fileName);
    static QString Locate(const QString& fileName);
    // the help window's size on a screen whose area for windows is available: its own
    // size, made smaller where the screen would cut it
    static QSize SizeOn(const QRect& available);
    // where the help of that size opens: beside the owner's window, on its right where
    // the screen has room, else on its left, else as near as fits; always on the screen
    static QPoint PlaceOn(const QRect& available, const QRect& ownerFrame, QSize help);
    // opens (or raises) the help window; false when no such file was found
    static bool Open(QWidget* owner, const QString& fileName);
};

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
    // the narrowest the help is made to stand beside a window instead of over it
    static constexpr int NARROWEST = 320;

    // Where the help goes (its frame's top left and its own size) and where the window it
    // helps with goes (its frame's top left), given that window's frame and the help's size.
    struct Placement {
        QRect help;
        QPoint beside;
    };
    // Beside that window and always on the screen: on its right where the screen has room,
    // else on its left; else narrowed to the wider room beside it, down to NARROWEST; else,
    // when that window may be moved (a dialog, not the program's own window), with that
    // window moved aside as far as makes room, or, when even that leaves too little, at the
    // screen's left edge with the narrowest help over its far side; else at its own size as
    // near as fits.
    static Placement PlaceBeside(const QRect& available, const QRect& besideFrame, QSize help, bool mayMoveBeside);
    // Opens (or raises) the help window beside the window of beside, or of owner when beside
    // is null; opened from another window than before, it moves beside that one. It goes with
    // the owner's window. False when no such file was found.
    static bool Open(QWidget* owner, const QString& fileName, QWidget* beside = nullptr);
};

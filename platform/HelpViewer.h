#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

class QWidget;

// Shows a rich-text help file at its contents topic in a window of its own.
// The file is looked up in the working folder, beside the program, in the
// installed data folder, and last among the program's built-in resources. A
// file larger than any help could be is passed over.
class HelpViewer {
public:
    static constexpr qint64 MAX_HELP_BYTES = 4 * 1024 * 1024;

    static QStringList SearchPath(const QString& fileName);
    static QString Locate(const QString& fileName);
    // opens (or raises) the help window; false when no such file was found
    static bool Open(QWidget* owner, const QString& fileName);
};

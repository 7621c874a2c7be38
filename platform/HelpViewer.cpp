// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

QStringList HelpViewer::SearchPath(const QString& fileName)
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QDir installedData(QDir::cleanPath(program.filePath(QStringLiteral(ZANDREL_DATA_DIR_FROM_PROGRAM))));
    return {QDir::current().filePath(fileName), program.filePath(fileName), installedData.filePath(fileName),
            QStringLiteral(":/help/") + fileName};
}

QString HelpViewer::Locate(const QString& fileName)
{
    for (const QString& candidate : SearchPath(fileName)) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isReadable() && info.size() <= MAX_HELP_BYTES)
            return candidate;
    }
    return {};
}

namespace {

// The help's text, read with a caret as a document is; Home and End go to its start and
// end as in a browser, and Escape or Ctrl+W closes it.
class HelpBrowser : public QTextBrowser {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close) ||
            (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
            window()->close();
            return;
        }
        if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && event->modifiers() == Qt::NoModifier) {
            const bool home = event->key() == Qt::Key_Home;
            moveCursor(home ? QTextCursor::Start : QTextCursor::End);
            verticalScrollBar()->setValue(home ? verticalScrollBar()->minimum() : verticalScrollBar()->maximum());
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
    // Tab selects the next link without a word to a screen reader: it is told of the selection
    bool focusNextPrevChild(bool next) override
    {
        const bool moved = QTextBrowser::focusNextPrevChild(next);
        const QTextCursor link = textCursor();
        if (moved && link.hasSelection()) {
            QAccessibleTextSelectionEvent selected(this, link.selectionStart(), link.selectionEnd());
            QAccessible::updateAccessibility(&selected);
            QAccessibleTextCursorEvent caret(this, link.position());
            QAccessible::updateAccessibility(&caret);
        }
        return moved;
    }
};

// room for the window manager's border and caption
constexpr QSize DECORATION(16, 48);

}  // namespace

QSize HelpViewer::SizeOn(const QRect& available)
{
    return QSize(WIDTH, HEIGHT).boundedTo(available.size() - DECORATION);
}

HelpViewer::Placement HelpViewer::PlaceBeside(const QRect& available, const QRect& besideFrame, QSize help,
                                               bool mayMoveBeside)
{
    const int narrowest = NARROWEST + DECORATION.width();
    QSize outer = help + DECORATION;
    QRect beside = besideFrame;
    const int roomLeft = beside.left() - available.left();
    const int roomRight = available.right() - beside.right();
    bool onTheRight = outer.width() <= roomRight;
    if (outer.width() > std::max(roomLeft, roomRight)) {
        if (std::max(roomLeft, roomRight) >= narrowest) {
            onTheRight = roomRight >= roomLeft;
            outer.setWidth(std::max(roomLeft, roomRight));
        } else if (mayMoveBeside && available.width() - beside.width() >= narrowest) {
            // the window goes left only as far as the help needs, the help on its right
            onTheRight = true;
            outer.setWidth(std::min(outer.width(), available.width() - beside.width()));
            beside.moveRight(available.right() - outer.width());
        } else if (mayMoveBeside) {
            // too wide for the narrowest help beside it: the window goes to the screen's left
            // edge and the help, at its narrowest, over its far side, so that its start shows
            onTheRight = true;
            outer.setWidth(std::min(outer.width(), narrowest));
            beside.moveLeft(available.left());
        }
    }
    const int left = onTheRight ? beside.right() + 1 : beside.left() - outer.width();
    const int lastLeft = available.x() + available.width() - outer.width();
    const int lastTop = available.y() + available.height() - outer.height();
    const QPoint at(std::clamp(left, available.x(), std::max(available.x(), lastLeft)),
                    std::clamp(beside.top(), available.y(), std::max(available.y(), lastTop)));
    return {QRect(at, outer - DECORATION), beside.topLeft()};
}

bool HelpViewer::Open(QWidget* owner, const QString& fileName, QWidget* beside)
{
    static QPointer<QWidget> viewer;
    static QPointer<QWidget> placedBeside;
    const QString path = Locate(fileName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.read(MAX_HELP_BYTES + 1);
    // it grew after it was looked at: the built-in help instead
    if (text.size() > MAX_HELP_BYTES) {
        QFile builtIn(SearchPath(fileName).constLast());
        text = builtIn.open(QIODevice::ReadOnly) ? builtIn.readAll() : QByteArray();
    }
    if (!viewer) {
        // a window of its own beside the program's: no dialog or question over the board
        // blocks it, it does not keep the program open, and it goes with the owner's window
        viewer = new QWidget;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setAttribute(Qt::WA_QuitOnClose, false);
        viewer->setObjectName(QStringLiteral("HelpViewer"));
        // a window that holds a document, as a screen reader expects to find one
        auto* page = new HelpBrowser;
        page->setObjectName(QStringLiteral("HelpText"));
        page->setAccessibleName(QStringLiteral("Zandrel Help"));
        // read as a document: a caret that the arrows move line by line, and Tab from link to link
        page->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        auto* layout = new QVBoxLayout(viewer);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        QObject::connect(owner->window(), &QObject::destroyed, viewer, [] { delete viewer.data(); });
        placedBeside = nullptr;
    }
    QWidget* helped = (beside ? beside : owner)->window();
    if (placedBeside != helped) {
        placedBeside = helped;
        // on that window's screen: a window without a parent would open wherever the system puts it
        const QRect available = helped->screen()->availableGeometry();
        const Placement placed =
            PlaceBeside(available, helped->frameGeometry(), SizeOn(available), helped != owner->window());
        if (placed.beside != helped->frameGeometry().topLeft())
            helped->move(placed.beside);
        viewer->resize(placed.help.size());
        viewer->move(placed.help.topLeft());
    }
    viewer->setWindowTitle(QStringLiteral("Zandrel Help"));
    auto* page = viewer->findChild<QTextBrowser*>();
    page->setHtml(QString::fromUtf8(text));
    page->moveCursor(QTextCursor::Start);
    page->scrollToAnchor(QStringLiteral("contents"));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    page->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/BoardAccessible.h"

#include "ui/board/BoardLayout.h"
#include "ui/window/QNWindow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

// Gives assistive technology a tree of objects for a board that is painted as one picture. The
// factory answers for a QNWindow with a BoardAccessible, which makes its children when they are
// first needed, registers them in Qt's accessibility cache and keeps their ids. A child knows only
// which item it stands for and reads the window afresh at each query. A paint event on the window
// runs AnnounceChanges, which compares a new BoardView with the last one told, sends events for
// the differences and passes the resulting words to the notification child.
QRect ScreenRect(const QWidget& board, const TRect& rect)
{
    return QRect(board.mapToGlobal(QPoint(rect.left, rect.top)), QSize(rect.Width(), rect.Height()));
}

// A part of the board with no object or children of its own: it asks the window each time.
class BoardPartAccessible : public QAccessibleInterface {
public:
    explicit BoardPartAccessible(QNWindow* window) : board(window) {}

    // A client may hold this object after the window has gone; the guarded pointer is null by
    // then, and the queries that read the window test it first.
    bool isValid() const override { return !board.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board ? board->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<QNWindow> board;
};

// One item of the board.
class BoardItemAccessible : public BoardPartAccessible, public QAccessibleActionInterface {
public:
    BoardItemAccessible(QNWindow* window, BoardItem shown) : BoardPartAccessible(window), item(shown) {}

    QString text(QAccessible::Text t) const override
    {
        if (!board)
            return {};
        switch (t) {
        case QAccessible::Name: return ItemName(*board, item);
        // AT-SPI carries a description but no text value, so the value goes there as well
        case QAccessible::Value:
        case QAccessible::Description: return ItemValue(*board, item);
        default: return {};
        }
    }
    QRect rect() const override { return board ? ScreenRect(*board, ItemRect(item)) : QRect(); }
    // The role also steers state(): buttons and check boxes can be disabled, while static texts
    // are read-only.
    QAccessible::Role role() const override
    {
        switch (item.part) {
        case BoardPart::Die: return QAccessible::CheckBox;
        case BoardPart::Box:
        case BoardPart::RollButton:
        case BoardPart::EndButton:
        case BoardPart::OkButton: return QAccessible::Button;
        default: return QAccessible::StaticText;
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!board) {
            s.invalid = true;
            return s;
        }
        const std::vector<BoardItem> shown = ShownItems(*board);
        // An object stays registered after its item leaves the board, as the end button's does
        // when ending is no longer possible. It is then told as invisible, and the same object
        // serves again when the item returns.
        s.invisible = std::find(shown.begin(), shown.end(), item) == shown.end();
        s.readOnly = role() == QAccessible::StaticText;
        // Disabled means that a press would do nothing now, so a box that already holds a score is
        // a disabled button.
        s.disabled = (role() == QAccessible::Button || role() == QAccessible::CheckBox) && !ItemTakesPress(*board, item);
        s.checkable = item.part == BoardPart::Die;
        s.focusable = item.part == BoardPart::Box;
        // The keyboard focus belongs to the window as a whole. A box counts as focused only while
        // the window has the focus and the cursor stands on that box.
        s.focused = board->hasFocus() && CursorItem(*board) == item;
        s.checked = ItemHeld(*board, item);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a bare void pointer, so the cast must first move to the action base; the
        // plain address of this object would point at the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        // An item that takes no press offers no action. doAction checks its request against this
        // list, so a request that comes too late is dropped.
        if (!board || !ItemTakesPress(*board, item))
            return {};
        return {item.part == BoardPart::Die ? toggleAction() : pressAction()};
    }
    // a press posted as a click would come, so that a dialog it opens does not hold up the caller
    void doAction(const QString& name) override
    {
        if (!actionNames().contains(name))
            return;
        const TPoint centre = CentreOf(ItemRect(item));
        const QPointF at(centre.x, centre.y);
        // The event queue owns the posted event and deletes it after delivery, so it must be made
        // with new.
        QCoreApplication::postEvent(board.data(), new QMouseEvent(QEvent::MouseButtonPress, at, board->mapToGlobal(at),
                                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    BoardItem item;
};

// The notification that says what changed: its words are the last news told.
class NewsAccessible : public BoardPartAccessible {
public:
    NewsAccessible(QNWindow* window, const QString& said) : BoardPartAccessible(window), news(said) {}

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? news : QString(); }
    // it lies over the player's name, where the board says whose turn it is
    QRect rect() const override { return board ? ScreenRect(*board, NAME_RECT) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invalid = board.isNull();
        return s;
    }

private:
    // Refers to the board's own lastNews, so one registered object speaks each new text without
    // being told of it. The board must therefore outlive this object.
    const QString& news;
};

// Changes are told once they are painted: by then a handler has run to its end.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(BoardAccessible& told) : accessible(told) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            accessible.AnnounceChanges();
        // False hands the paint event on to the window, which has yet to handle it; true would
        // leave the board undrawn.
        return false;
    }

private:
    BoardAccessible& accessible;
};

// Qt asks this for objects of many classes. A null answer lets it go on to its other factories,
// and the cast also accepts classes derived from QNWindow.
QAccessibleInterface* BoardFactory(const QString&, QObject* object)
{
    if (auto* board = dynamic_cast<QNWindow*>(object))
        return new BoardAccessible(board);
    return nullptr;
}

}  // namespace

BoardAccessible::BoardAccessible(QNWindow* board)
    : QAccessibleWidget(board, QAccessible::Pane), paintWatch(std::make_unique<PaintWatch>(*this))
{
    // The starting view is taken here, so the first paint tells only what has changed since this
    // object was made.
    said = BoardView::Of(*board);
    // The watch belongs to this object, and destroying it also takes the filter off the window.
    board->installEventFilter(paintWatch.get());
}

BoardAccessible::~BoardAccessible()
{
    // The cache would keep the children after this object has gone, and the notification would be
    // left with a reference to a destroyed lastNews. They are deleted here, while the members
    // still exist.
    for (const auto& [item, id] : ids)
        QAccessible::deleteAccessibleInterface(id);
    if (newsId)
        QAccessible::deleteAccessibleInterface(*newsId);
}

const QNWindow& BoardAccessible::Board() const
{
    // The constructor takes nothing but a QNWindow, so the widget behind this object is one and
    // the cast holds.
    return *static_cast<const QNWindow*>(widget());
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return BoardName(Board());
    case QAccessible::Description: return BoardDescription(Board());
    default: return QAccessibleWidget::text(t);
    }
}

int BoardAccessible::childCount() const
{
    // The extra one is the notification, which counts as a child even before it has been made.
    return static_cast<int>(ShownItems(Board()).size()) + 1;
}

QAccessibleInterface* BoardAccessible::child(int index) const
{
    // With 40 items shown, indexes 0 to 39 are the items, 40 is the notification, and 41 or a
    // negative index gives null. An index holds only for the present list, as buttons come and go.
    const std::vector<BoardItem> shown = ShownItems(Board());
    if (index == static_cast<int>(shown.size()))
        return NewsInterface();
    if (index < 0 || index > static_cast<int>(shown.size()))
        return nullptr;
    return ItemInterface(shown[static_cast<std::size_t>(index)]);
}

// Makes no objects: a child that was never handed out cannot be the one asked about. An item that
// has a registered object but is not shown now gives -1.
int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<BoardItem> shown = ShownItems(Board());
    if (newsId && QAccessible::accessibleInterface(*newsId) == child)
        return static_cast<int>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto found = ids.find(shown[i]);
        if (found != ids.end() && QAccessible::accessibleInterface(found->second) == child)
            return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    // Item rectangles are in the window's coordinates, so the screen point is converted first. The
    // notification is not searched, so a point on the player's name finds the player item beneath
    // it.
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    for (const BoardItem& item : ShownItems(Board()))
        if (ItemRect(item).Contains(TPoint(at.x(), at.y())))
            return ItemInterface(item);
    return nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const
{
    const std::optional<BoardItem> cursor = CursorItem(Board());
    return cursor ? ItemInterface(*cursor) : nullptr;
}

QAccessibleInterface* BoardAccessible::ItemInterface(const BoardItem& item) const
{
    // One item keeps one object and one id for as long as the board's object lives, so events and
    // queries about it refer to the same child. The id map is mutable because Qt's queries are
    // const.
    const auto found = ids.find(item);
    if (found != ids.end())
        return QAccessible::accessibleInterface(found->second);
    // the cache owns it until this board lets it go
    auto* made = new BoardItemAccessible(const_cast<QNWindow*>(&Board()), item);
    ids.emplace(item, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* BoardAccessible::NewsInterface() const
{
    if (!newsId)
        newsId = QAccessible::registerAccessibleInterface(new NewsAccessible(const_cast<QNWindow*>(&Board()), lastNews));
    return QAccessible::accessibleInterface(*newsId);
}

void BoardAccessible::Tell(const QString& news)
{
    // The notification reads this string by reference, so its name has changed before either event
    // goes out.
    lastNews = news;
    QAccessibleInterface* face = NewsInterface();
    // the new words first, so that a reader holding the old ones has them when it speaks
    QAccessibleEvent renamed(face, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(face, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void BoardAccessible::AnnounceChanges()
{
    BoardView now = BoardView::Of(Board());
    // A repaint that alters nothing told ends here, without an event.
    if (now == said)
        return;
    if (now.order != said.order) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    if (now.boardName != said.boardName) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    if (now.boardDescription != said.boardDescription) {
        QAccessibleEvent turn(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&turn);
    }
    for (const auto& [item, is] : now.items) {
        const auto was = said.items.find(item);
        // An item new to the board has no earlier words to compare. Its arrival also changes the
        // order, so the reorder event above has told of it.
        if (was == said.items.end())
            continue;
        QAccessibleInterface* face = ItemInterface(item);
        if (is.name != was->second.name) {
            QAccessibleEvent renamed(face, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        // the items have no numeric value to change: their words are their description
        if (is.value != was->second.value) {
            QAccessibleEvent described(face, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
        }
        if (is.held != was->second.held) {
            QAccessible::State checked;
            // The flag set here says which state changed, not its new value; a listener asks
            // state() for that.
            checked.checked = true;
            QAccessibleStateChangeEvent held(face, checked);
            QAccessible::updateAccessibility(&held);
        }
    }
    // A cursor that has been hidden, or that moved while the window lacked the focus, sends no
    // focus event.
    if (now.cursor && now.cursor != said.cursor && widget()->hasFocus()) {
        QAccessibleEvent focus(ItemInterface(*now.cursor), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    // The news needs both views, so it is worked out before the old one is overwritten.
    const QString news = NewsBetween(said, now, Board());
    said = std::move(now);
    if (!news.isEmpty())
        Tell(news);
}

void InstallBoardAccessibility()
{
    // The initialiser of a local static runs once, so later calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/TextFieldAccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Gives screen readers the text of line edits and text browsers through two accessible interfaces
// made by TextFieldFactory. Neither adapter stores text: both read the live widget on each call,
// so their answers follow it. Questions about a piece of text end in TextPieceAt, except for the
// lines and paragraphs of a document with text, which a text cursor finds in the page. An offset
// of -1 means the end of the text and -2 the caret; the adapters turn -2 into a position first, as
// TextPieceAt knows only -1.
bool EndsAnItem(const QTextBoundaryFinder& finder)
{
    // The finder also stops within runs of spaces and punctuation. Only the start or end of an
    // item counts, so between the words of "a, b" the stop after the comma is passed over and ", "
    // is one piece.
    return (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
}

QTextBoundaryFinder::BoundaryType FinderKind(QAccessible::TextBoundaryType kind)
{
    // TextPieceAt answers lines, paragraphs and NoBoundary before it asks for a finder, so the
    // default serves characters. A grapheme keeps a letter and its combining accent together.
    switch (kind) {
    case QAccessible::WordBoundary: return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary: return QTextBoundaryFinder::Sentence;
    default: return QTextBoundaryFinder::Grapheme;
    }
}

// A QLineEdit to assistive technology, as Qt's own would be, but for the pieces of its text.
class TextFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit TextFieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base has its own address within the object, and a void pointer
        // carries no type by which the caller could correct it.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Shown();
        if (t == QAccessible::Name && Field()->accessibleName().isEmpty())
            return Field()->placeholderText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            Field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Field()->isReadOnly();
        s.readOnly = Field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // the text
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || !Field()->hasSelectedText())
            return;
        *start = Field()->selectionStart();
        *end = Field()->selectionEnd();
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    // A field has one selection at most, so adding one replaces it.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // The field takes a length, not an end: 2 to 5 becomes start 2, length 3. An end before
        // the start gives a negative length, which selects backwards.
        if (index == 0)
            Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    // Counted on Shown, so a field that hides its text answers 0 and its length is not told here
    // either.
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override
    {
        if (offset == -2)
            offset = cursorPosition();
        return TextPieceAt(Shown(), offset, kind, start, end);
    }
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(Field()->font());
        const QString shown = Shown();
        const QRect room = Field()->contentsRect().marginsRemoved(Field()->textMargins());
        const int left = metrics.horizontalAdvance(shown.left(offset));
        // After the last character there is nothing to measure, so the rectangle has no width.
        const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
        const QPoint corner = Field()->mapToGlobal(room.topLeft() + QPoint(left, (room.height() - metrics.height()) / 2));
        return QRect(corner, QSize(width, metrics.height()));
    }
    int offsetAtPoint(const QPoint& point) const override { return Field()->cursorPositionAt(Field()->mapFromGlobal(point)); }
    void scrollToSubstring(int start, int end) override
    {
        // The field scrolls to keep its caret in view, so the caret itself is moved. It comes to
        // rest at start, and a selection is lost on the way.
        Field()->setCursorPosition(end);
        Field()->setCursorPosition(start);
    }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // editing
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    // An empty range selects nothing but still puts the caret at offset, which is where insert
    // writes.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        // through the selection, so that the field's validator judges the edit as it would a paste
        Field()->setSelection(start, end - start);
        // insert takes the selected text out first, so an empty text makes this a plain deletion.
        Field()->insert(text);
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
    // a hidden text is not read out
    QString Shown() const { return Field()->echoMode() == QLineEdit::Normal ? Field()->text() : QString(); }
};

// A read-only rich text (the help) as a document: Qt 6.4 gives it out as a label, which a
// screen reader neither reads line by line nor through Say All.
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentAccessible(QTextBrowser* page) : QAccessibleWidget(page, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        const QTextCursor cursor = Page()->textCursor();
        if (index != 0 || !cursor.hasSelection())
            return;
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
    }
    int selectionCount() const override { return Page()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = Page()->textCursor();
        cursor.clearSelection();
        // textCursor hands out a copy, so the page changes only when the cursor is given back.
        Page()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        // The anchor stays at start while the position moves to end, so 2 and 5 select the
        // characters 2 to 4 and leave the caret at 5.
        QTextCursor cursor = At(start);
        cursor.setPosition(Within(end), QTextCursor::KeepAnchor);
        Page()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Page()->textCursor().position(); }
    void setCursorPosition(int position) override { Page()->setTextCursor(At(position)); }
    QString text(int start, int end) const override { return Plain().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Plain().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override
    {
        if (offset == -2)
            offset = cursorPosition();
        const QString plain = Plain();
        // An empty text goes this way for lines too, and comes back as an empty piece with both
        // ends at -1.
        if (plain.isEmpty() || (kind != QAccessible::LineBoundary && kind != QAccessible::ParagraphBoundary))
            return TextPieceAt(plain, offset, kind, start, end);
        if (offset == -1)
            offset = static_cast<int>(plain.size());
        *start = *end = -1;
        // An offset equal to the size is allowed: it is the caret after the last character.
        if (offset < 0 || offset > plain.size())
            return {};
        // a line as it is laid out in the window, a paragraph as it is written
        const bool line = kind == QAccessible::LineBoundary;
        QTextCursor piece = At(offset);
        // For a paragraph of "ab\ncd", offset 4 goes back to 3 and then on to 5, giving "cd"; the
        // line break belongs to neither paragraph.
        piece.movePosition(line ? QTextCursor::StartOfLine : QTextCursor::StartOfBlock);
        *start = piece.position();
        piece.movePosition(line ? QTextCursor::EndOfLine : QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        *end = piece.position();
        return plain.mid(*start, *end - *start);
    }
    QRect characterRect(int offset) const override
    {
        const QRect caret = Page()->cursorRect(At(offset));
        const QString plain = Plain();
        const int width = offset < plain.size() ? Page()->fontMetrics().horizontalAdvance(plain.at(offset)) : 0;
        // cursorRect answers in the viewport's coordinates, with scrolling already counted in, so
        // the viewport and not the page must map it to the screen.
        return QRect(Page()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Page()->cursorForPosition(Page()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override
    {
        // The page scrolls to its own cursor, so showing a place means moving the caret there,
        // which drops a selection.
        Page()->setTextCursor(At(start));
        Page()->ensureCursorVisible();
    }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QTextBrowser* Page() const { return static_cast<QTextBrowser*>(widget()); }
    // Plain text has one character for each cursor position, with the last block's end left out,
    // so offsets into it serve as positions in the document.
    QString Plain() const { return Page()->document()->toPlainText(); }
    int Within(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor At(int offset) const
    {
        QTextCursor cursor(Page()->document());
        // setPosition ignores a position out of range and would leave the cursor at 0, so a
        // reader's offset is clamped first.
        cursor.setPosition(Within(offset));
        return cursor;
    }
};

// Qt asks with the object's class name and then those of its base classes, so subclasses are
// reached too. It owns the interface returned; null lets it look further.
QAccessibleInterface* TextFieldFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLineEdit"))
        if (auto* field = qobject_cast<QLineEdit*>(object))
            return new TextFieldAccessible(field);
    if (className == QLatin1String("QTextBrowser"))
        if (auto* page = qobject_cast<QTextBrowser*>(object))
            return new DocumentAccessible(page);
    return nullptr;
}

}  // namespace

QString TextPieceAt(const QString& text, int offset, QAccessible::TextBoundaryType kind, int* start, int* end)
{
    const int length = static_cast<int>(text.size());
    if (offset == -1)
        offset = length;
    *start = *end = -1;
    if (text.isEmpty() || offset < 0 || offset > length)
        return {};
    // A single-line field is one line and one paragraph, so the whole text is the piece whatever
    // the offset.
    if (kind == QAccessible::LineBoundary || kind == QAccessible::ParagraphBoundary || kind == QAccessible::NoBoundary) {
        *start = 0;
        *end = length;
        return text;
    }
    // at the end the piece is the one the caret follows
    offset = std::min(offset, length - 1);
    QTextBoundaryFinder finder(FinderKind(kind), text);
    finder.setPosition(offset);
    // Walks back to where the piece starts. In "one two", offset 1 goes back to 0, while offset 3,
    // the end of "one", stays and starts the piece " ".
    while (finder.position() > 0 && !EndsAnItem(finder))
        finder.toPreviousBoundary();
    *start = static_cast<int>(std::max<qsizetype>(finder.position(), 0));
    finder.setPosition(*start);
    // toNextBoundary answers -1 once it is at the end, and goes on answering it
    qsizetype next = finder.toNextBoundary();
    // From 0 in "one two" this stops at 3, giving "one". From 4 the first step reaches 7, the
    // length, which ends the piece "two".
    while (next > 0 && next < length && !EndsAnItem(finder))
        next = finder.toNextBoundary();
    *end = next > 0 ? static_cast<int>(next) : length;
    return text.mid(*start, *end - *start);
}

void InstallTextFieldAccessibility()
{
    // The initialiser of a local static runs once per process, so later calls install nothing. Qt
    // keeps an interface it has already made for a widget, so this must run before the first one
    // is asked for.
    static const bool installed = [] {
        QAccessible::installFactory(TextFieldFactory);
        return true;
    }();
    (void)installed;
}

#include "ui/NameFilter.h"

#include "engine/ScoreSheet.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QRegularExpression NAME_CHARACTERS(QRegularExpression::anchoredPattern(QStringLiteral("[ A-Za-z0-9]*")));

}  // namespace

NameFilter::NameFilter(QLineEdit* watched, std::function<void()> onRefusedCharacter)
    : QObject(watched), field(watched), onRefused(std::move(onRefusedCharacter))
{
    // every edit a person makes, by key, paste, input method or undo, comes as
    // textEdited; an input method moves the cursor over its new text before that,
    // so a move counts only over the text already accepted
    connect(field, &QLineEdit::textEdited, this, &NameFilter::Check);
    connect(field, &QLineEdit::textChanged, this, [this] { Remember(true); });
    connect(field, &QLineEdit::cursorPositionChanged, this, [this] { Remember(false); });
    connect(field, &QLineEdit::selectionChanged, this, [this] { Remember(false); });
    Remember(true);
}

bool NameFilter::IsAllowed(const QString& text)
{
    return NAME_CHARACTERS.match(text).hasMatch();
}

void NameFilter::Remember(bool withText)
{
    if (restoring || (!withText && field->text() != accepted.text))
        return;
    accepted = {field->text(), field->cursorPosition(), field->selectionStart(),
                static_cast<int>(field->selectedText().size())};
}

void NameFilter::Check()
{
    const QString edited = field->text();
    const bool refusedCharacter = !IsAllowed(edited);
    if (!refusedCharacter && edited.size() < NAME_SIZE)
        return;
    Restore();
    if (refusedCharacter)
        onRefused();
}

void NameFilter::Restore()
{
    restoring = true;
    field->setText(accepted.text);
    if (accepted.selectionLength > 0) {
        const int end = accepted.selectionStart + accepted.selectionLength;
        if (accepted.cursor == accepted.selectionStart)
            field->setSelection(end, -accepted.selectionLength);
        else
            field->setSelection(accepted.selectionStart, accepted.selectionLength);
    } else {
        field->setCursorPosition(accepted.cursor);
    }
    restoring = false;
}

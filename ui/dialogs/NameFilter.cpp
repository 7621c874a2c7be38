// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/NameFilter.h"

#include "engine/ScoreSheet.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// what an edit from before to after put in: after, less what both share at each end
QStringView Added(QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return after.mid(head, after.size() - head - tail);
}

bool IsNameCharacter(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

}  // namespace

NameFilter::NameFilter(QLineEdit* watched, std::function<void()> onRefusedCharacter)
    : QValidator(watched), field(watched), onRefused(std::move(onRefusedCharacter)), before(watched->text())
{
    // a refused edit is undone by the field itself, text, cursor and selection
    // together, whether it came from a key, a paste, an input method or an undo
    field->setValidator(this);
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { before = text; });
    connect(field, &QLineEdit::inputRejected, this, [this] {
        if (lastRefusal == Refusal::Character)
            onRefused();
    });
}

bool NameFilter::IsAllowed(QStringView text)
{
    return std::all_of(text.begin(), text.end(), IsNameCharacter);
}

void NameFilter::Fill(const QString& text)
{
    filling = true;
    field->setText(text);
    filling = false;
}

QValidator::State NameFilter::validate(QString& input, int&) const
{
    lastRefusal = Refusal::None;
    if (filling)
        return Acceptable;
    if (!IsAllowed(Added(before, input)))
        lastRefusal = Refusal::Character;
    else if (input.size() > NAME_SIZE - 1 && input.size() > before.size())
        lastRefusal = Refusal::Length;
    return lastRefusal == Refusal::None ? Acceptable : Invalid;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

#include <functional>

class QLineEdit;

// Holds a name field to the rules of names, judging each edit by what it brings
// in: an edit that would bring a refused character into the field, or make the
// name longer than a name may be, is refused whole, and the field keeps its text
// and its selection. A refused character already in the starting text stays until
// the player deletes it (OK and leaving the field tell of it); meanwhile the field
// takes every other edit. A refused character is told through onRefusedCharacter;
// the length alone is not.
class NameFilter : public QValidator {
public:
    NameFilter(QLineEdit* field, std::function<void()> onRefusedCharacter);

    // letters, digits and spaces only
    static bool IsAllowed(QStringView text);

    // the field's starting text, taken as it stands
    void Fill(const QString& text);
    State validate(QString& input, int& pos) const override;

private:
    enum class Refusal { None, Character, Length };

    QLineEdit* field;
    std::function<void()> onRefused;
    QString before;  // the field's text before the edit being judged
    bool filling = false;
    mutable Refusal lastRefusal = Refusal::None;
};

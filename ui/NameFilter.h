#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Holds a name field to the rules of names whatever text it started with. An
// edit that would leave a refused character in the field, or make it longer than
// a name may be, is undone whole: the field keeps its text and its selection. A
// refused character is told through onRefusedCharacter; the length alone is not.
class NameFilter : public QObject {
public:
    NameFilter(QLineEdit* field, std::function<void()> onRefusedCharacter);

    // letters, digits and spaces only
    static bool IsAllowed(const QString& text);

private:
    struct State {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    void Remember(bool withText);
    void Check();
    void Restore();

    QLineEdit* field;
    std::function<void()> onRefused;
    State accepted;
    bool restoring = false;
};

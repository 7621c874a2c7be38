#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Answers the next modal dialog or message box once it is open; a test arms it
// before the action that opens one, or that action would wait for a person.
inline void WhenModalOpens(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start(5);
}

struct MessageSeen {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int count = 0;
};

// Answers the next message box with button, noting what it said in seen.
inline void AnswerMessageBox(QMessageBox::StandardButton button, std::shared_ptr<MessageSeen> seen = nullptr)
{
    WhenModalOpens([button, seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        if (seen) {
            seen->text = box->text();
            seen->caption = box->windowTitle();
            seen->icon = box->icon();
            ++seen->count;
        }
        box->button(button)->click();
    });
}

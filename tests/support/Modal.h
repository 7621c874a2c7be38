// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// Answers the next modal dialog or message box once it is open; a test arms it
// before the action that opens one, or that action would wait for a person.
// A modal already open when it is armed is not the one it waits for.
inline void WhenModalOpens(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted = nullptr)
{
    auto* poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("modal-answer"));
    QPointer<QWidget> openBefore = QApplication::activeModalWidget();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, openBefore, answer = std::move(answer), wanted] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == openBefore || (wanted && !wanted(modal)))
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

// Answers the next message box with press (a click on one of its buttons, a key),
// noting what it said in seen; a box saying passOver (the closing question, say) is
// left for another answer.
inline void AnswerNextMessageBox(std::function<void(QMessageBox*)> press, std::shared_ptr<MessageSeen> seen = nullptr,
                                 const QString& passOver = QString())
{
    WhenModalOpens(
        [press = std::move(press), seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (seen) {
                seen->text = box->text();
                seen->caption = box->windowTitle();
                seen->icon = box->icon();
                ++seen->count;
            }
            press(box);
        },
        [passOver](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            return box && (passOver.isNull() || box->text() != passOver);
        });
}

inline void AnswerMessageBox(QMessageBox::StandardButton button, std::shared_ptr<MessageSeen> seen = nullptr,
                             const QString& passOver = QString())
{
    AnswerNextMessageBox([button](QMessageBox* box) { box->button(button)->click(); }, std::move(seen), passOver);
}

// Drops the answers that no dialog came to take.
inline void DisarmModalAnswers()
{
    for (QTimer* poll : qApp->findChildren<QTimer*>(QStringLiteral("modal-answer")))
        delete poll;
}

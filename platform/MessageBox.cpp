// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "platform/PlaceClear.h"

namespace {

// A Yes/No question has no third answer: Escape and the title bar's close leave
// it open until Yes or No is chosen.
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (clickedButton())
            QMessageBox::closeEvent(event);
        else
            event->ignore();
    }
};

// Placed once its size is known, just before it is on the screen.
class PlacedBox : public QMessageBox {
public:
    PlacedBox(const QString& caption, const QString& text, QWidget* parent, std::vector<QRect> clearOf)
        : QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, parent), keepClear(std::move(clearOf))
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        if (owner == nullptr)
            return;
        // Its border and caption, not known before it is on the screen, taken as the owner's;
        // a window not yet shown is moved by the place of its inside.
        const QRect ownerFrame = owner->frameGeometry();
        const QSize decoration = ownerFrame.size() - owner->size();
        const QPoint inset = owner->geometry().topLeft() - ownerFrame.topLeft();
        const QRect available = owner->screen()->availableGeometry();
        move(PlaceClear(available, ownerFrame, size() + decoration, keepClear) + inset);
    }

private:
    std::vector<QRect> keepClear;
};

}  // namespace

int MessageBox(QWidget* parent, const QString& text, const QString& caption, MessageKind kind)
{
    if (kind == MessageKind::Question) {
        QuestionBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::WindowModal);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    if (kind == MessageKind::RetryOrGiveUp) {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel,
                        parent);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::WindowModal);
        box.button(QMessageBox::Retry)->setText(QStringLiteral("&Try Again"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Give Up"));
        box.setDefaultButton(QMessageBox::Retry);
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        return answer == QMessageBox::Retry ? IDRETRY : answer == QMessageBox::Discard ? IDGIVEUP : IDCANCEL;
    }
    QMessageBox box(kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Warning, caption, text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // it holds the windows it stands over, not the help beside them
    box.setWindowModality(Qt::WindowModal);
    box.exec();
    return IDOK;
}

void InformationClearOf(QWidget* parent, const QString& text, const QString& caption,
                        const std::vector<QRect>& keepClear)
{
    PlacedBox box(caption, text, parent, keepClear);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

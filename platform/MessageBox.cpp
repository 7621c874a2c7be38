// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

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

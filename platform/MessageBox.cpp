#include "platform/MessageBox.h"

#include <QMessageBox>

int MessageBox(QWidget* parent, const QString& text, const QString& caption, MessageKind kind)
{
    const bool question = kind == MessageKind::Question;
    QMessageBox box(question ? QMessageBox::Question : QMessageBox::Warning, caption, text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    const int answer = box.exec();
    if (question)
        return answer == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The floor a start-up is measured against: a bare window of the board's size
// with a menu bar, painting one image.
#include "bench/StartupProbe.h"
#include "ui/board/BoardLayout.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class FloorBoard : public QWidget {
    Q_OBJECT

public:
    FloorBoard() : image(CLIENT_WIDTH, CLIENT_HEIGHT, QImage::Format_RGB32)
    {
        image.fill(Qt::black);
        setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image); }

private:
    QImage image;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StartupProbe probe([](QObject* object) { return dynamic_cast<FloorBoard*>(object) != nullptr; });
    app.installEventFilter(&probe);
    QMainWindow frame;
    for (const char* title : {"Game", "Hall of Fame", "Help"})
        frame.menuBar()->addMenu(QLatin1String(title))->addAction(QStringLiteral("Item"));
    frame.setCentralWidget(new FloorBoard);
    frame.show();
    return app.exec();
}

#include "FloorWindow.moc"

// The floor for start-up and memory: the least Qt Widgets program that shows
// a 402x142 window with one label.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(402, 142);
    QLabel label("Texto", &window);
    label.move(107, 16);
    window.show();
    return app.exec();
}

// The floor of the start-up figure: a Qt application with one empty window of the settings
// window's size, and the event loop. tools/startup-figure times both from launch to map.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare Qt window"));
    window.setFixedSize(577, 222);
    window.show();
    return app.exec();
}

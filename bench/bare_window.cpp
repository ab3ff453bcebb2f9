// The floor of the start-up figure: the least a Qt program with a window like the settings
// window must do before that window maps. A main window titled as the program's, with a menu
// bar of the same two entries and, under it, a client area of the same size holding one line
// of Japanese text in IPA Mincho; then the event loop. tools/startup-figure times both from
// launch to map.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Hakorune Ver1.3"));
    QMenuBar* bar = window.menuBar();
    bar->setNativeMenuBar(false);
    bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"))->addAction(QStringLiteral("終了(&Q)"));
    bar->addAction(QStringLiteral("ﾍﾙﾌﾟ(&H)"));

    auto* text = new QLabel(QStringLiteral("たしざん"));
    QFont mincho(QStringLiteral("IPAMincho"));
    mincho.setPixelSize(16);
    text->setFont(mincho);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFixedSize(577, 203);
    window.setCentralWidget(text);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    window.show();
    return app.exec();
}

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget settings;
    settings.setWindowTitle(QStringLiteral("Hakorune Ver1.3"));
    settings.setFixedSize(577, 203);
    settings.show();
    return app.exec();
}

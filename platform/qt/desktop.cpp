/*
 * Implements the Desktop interface with Qt's file dialog, URL opener, printer list and standard
 * folders, and draws the program icon from an SVG resource. SystemDesktop hands out one shared
 * object, made on the first call.
 */
#include "platform/qt/desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QUrl>

#include "platform/qt/translations.h"

namespace hakorune {

namespace {

class QtDesktop final : public Desktop {
public:
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override {
        InstallQtTranslations();  // the file dialog is Qt's own
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    }

    bool OpenFile(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    bool HasPrinter() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    QString DocumentsFolder() override {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A folder that is reported but does not exist counts as none, so callers get an empty
        // string.
        return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
    }
};

}  // namespace

QIcon ProgramIcon() {
    QSvgRenderer renderer(QStringLiteral(":/hakorune.svg"));
    QIcon icon;
    // An SVG that cannot be loaded gives an empty icon.
    if (!renderer.isValid()) return icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // Painting ends before addPixmap takes the pixmap, which should not be copied while a
        // painter is active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

Desktop& SystemDesktop() {
    static QtDesktop desktop;
    return desktop;
}

}  // namespace hakorune

#include "qt/desktop.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "qt/translations.h"

namespace hakorune {

namespace {

// How long xdg-open has to say that nothing can open a file. Without a viewer it answers
// within about a second (four on a busy machine); with a desktop environment it ends as soon
// as the viewer starts; on its own it waits until the viewer is closed, and then the dialog
// closes this long after the viewer has come up in front of it.
int viewerGraceMs = 10000;

// Runs xdg-open on its own, writing its exit status into `status` when it ends (under another
// name first, so that the file is never read half written).
constexpr const char* kLaunchScript =
    "exec </dev/null >/dev/null 2>&1; \"$0\" \"$1\"; echo $? > \"$2.part\" && mv \"$2.part\" \"$2\"";

class QtDesktop final : public Desktop {
public:
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override {
        InstallQtTranslations();  // the file dialog is Qt's own
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    }

    bool OpenFile(const QString& path) override {
        return OpenWithDesktopViewer(path, viewerGraceMs);
    }

    bool HasPrinter() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    QString DocumentsFolder() override {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
    }
};

}  // namespace

void SetViewerGraceMs(int graceMs) { viewerGraceMs = graceMs; }

bool OpenWithDesktopViewer(const QString& path, int graceMs) {
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QTemporaryDir folder;
    if (launcher.isEmpty() || !folder.isValid()) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    const QString status = folder.filePath(QStringLiteral("status"));
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kLaunchScript,
                                                             launcher, path, status})) {
        return false;
    }
    const QDeadlineTimer deadline(graceMs);
    while (!deadline.hasExpired()) {
        QFile file(status);
        if (file.open(QIODevice::ReadOnly)) return file.readAll().trimmed() == "0";
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Still running: the viewer holds xdg-open until it is closed. (Its status, written
    // later, finds the folder gone.)
    return true;
}

QIcon ProgramIcon() {
    QSvgRenderer renderer(QStringLiteral(":/hakorune.svg"));
    QIcon icon;
    if (!renderer.isValid()) return icon;
    // The sizes of title bars, task bars and window lists. Each is drawn, and each goes to the
    // window manager with every window, before the settings window can show: 256 alone took
    // more than twice all the others together. Launchers draw the installed SVG larger.
    for (const int side : {16, 22, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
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

/*
 * Events that Qt delivers pass through notify, whose Guarded call hands whatever a handler throws
 * to ReportException, which turns it into one error box.
 */
#include "qt/error_handler.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "base/message.h"
#include "qt/qt_strings.h"
#include "qt/translations.h"
#include "texts/window_boxes.h"

namespace hakorune {

std::string ApplicationTitle() {
    // Cut at the last dot only: a file named a.b.c gives a.b.
    return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

void ReportException(const std::exception_ptr& error) {
    std::string text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = ErrorText(e);
    } catch (...) {
        text = "不明なエラーが発生しました。";
    }
    ShowMessage(Message{ApplicationTitle(), text, MessageIcon::kError});
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    // An edit field's context menu is Qt's own and is built when asked for.
    if (event->type() == QEvent::ContextMenu) InstallQtTranslations();
    // Stays false when the handler throws, so Qt then sees the event as not handled.
    bool result = false;
    Guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

}  // namespace hakorune

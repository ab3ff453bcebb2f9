#include "qt/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "qt/qt_strings.h"

namespace hakorune {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kError: return QMessageBox::Critical;
        case MessageIcon::kQuestion: return QMessageBox::Question;
        case MessageIcon::kNone: break;
    }
    return QMessageBox::NoIcon;
}

// The window the box stands over: the active one, or the dialog that waits for an answer;
// just after a dialog has closed, before the window under it is active again, the one window
// the teacher sees.
QWidget* Owner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() != Qt::Window) continue;
        if (shown != nullptr) return nullptr;  // more than one: over none of them
        shown = window;
    }
    return shown;
}

int Run(const Message& message, QMessageBox::StandardButtons buttons) {
    // "\r" is the texts' line break; Qt breaks lines at "\n".
    QString text = ToQString(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(IconOf(message.icon), ToQString(message.caption), text, buttons, Owner());
    // Qt ends the program when the last window that may end it closes. The settings window is
    // hidden while the preview shows, and the preview never ends the program: a box that may
    // end it would be that last window, and shutting it would close every window.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    if (buttons & QMessageBox::Yes) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.setDefaultButton(QMessageBox::Yes);
    }
    return box.exec();
}

}  // namespace

void QtMessageBoxSink::Show(const Message& message) { Run(message, QMessageBox::Ok); }

bool QtMessageBoxSink::Ask(const Message& question) {
    return Run(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace hakorune

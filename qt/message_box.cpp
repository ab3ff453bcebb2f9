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

int Run(const Message& message, QMessageBox::StandardButtons buttons) {
    // "\r" is the texts' line break; Qt breaks lines at "\n".
    QString text = ToQString(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(IconOf(message.icon), ToQString(message.caption), text, buttons,
                    QApplication::activeWindow());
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

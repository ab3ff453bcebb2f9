#include "platform/qt/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/qt_strings.h"

namespace hakorune {

void QtMessageBoxSink::Show(const Message& message) {
    // "\r" is the texts' line break; Qt breaks lines at "\n".
    QString text = ToQString(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(
        message.icon == MessageIcon::kError ? QMessageBox::Critical : QMessageBox::NoIcon,
        ToQString(message.caption), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace hakorune

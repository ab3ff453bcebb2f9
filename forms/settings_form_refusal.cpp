// A refused sheet number: the mouse press that took the focus from the field is swallowed by an
// application-wide filter, and the focus goes back to the field.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "forms/settings_form.h"

namespace hakorune {

void TMForm::RefuseSheetNumber() {
    // The focus left the field because a mouse button went down on another control: that
    // press is being delivered now, right after this focus change, and must not reach the
    // control. Only that press: the filter goes once the event loop turns again.
    if (QGuiApplication::mouseButtons() != Qt::NoButton && !swallowPress_) {
        swallowPress_ = true;
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { StopSwallowing(); });
    }
    QTimer::singleShot(0, Edit7, [edit = Edit7] { edit->setFocus(Qt::OtherFocusReason); });
}

void TMForm::StopSwallowing() {
    if (!swallowPress_) return;
    swallowPress_ = false;
    qApp->removeEventFilter(this);
}

bool TMForm::SwallowsPress(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (swallowPress_ && watched->isWidgetType() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        StopSwallowing();
        return true;
    }
    return false;
}

}  // namespace hakorune

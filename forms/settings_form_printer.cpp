// When the settings window first asks the printer for its page: just after the window has
// painted itself, or sooner when Preview needs the page size.
#include <QTimer>

#include "forms/settings_form.h"
#include "qt/error_handler.h"

namespace hakorune {

bool TMForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // Queued, so that the painted window reaches the screen before the spooler is asked.
    if (event->type() == QEvent::Paint && printerStep_ == PrinterStep::kPending) {
        printerStep_ = PrinterStep::kQueued;
        QTimer::singleShot(0, this, &TMForm::SetUpPrinter);
    }
    return handled;
}

void TMForm::SetUpPrinter() {
    if (printerStep_ == PrinterStep::kDone) return;
    printerStep_ = PrinterStep::kDone;
    // Without a usable printer the error is shown and the page size stays 0 × 0.
    Guarded([this] {
        printer_.SetPortrait();
        const int32_t height = printer_.PageHeight();
        const int32_t width = printer_.PageWidth();
        sheet_.PageHeight = height;
        sheet_.PageWidth = width;
    });
}

}  // namespace hakorune

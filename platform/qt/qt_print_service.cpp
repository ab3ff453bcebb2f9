#include "platform/qt/qt_print_service.h"

#include <QPainter>
#include <QPrintDialog>
#include <stdexcept>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/translations.h"
#include "platform/recorded_page.h"

namespace hakorune {

namespace {

// The error text for a job that could not begin or end, naming where the page was to go.
std::string JobError(const std::string& what, const QPrinter& printer) {
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return where.isEmpty() ? what + "。" : what + ": " + FromQString(where);
}

}  // namespace

QtPrintService::QtPrintService() = default;
QtPrintService::~QtPrintService() = default;

QPrinter& QtPrintService::Printer() {
    // The printer's own resolution, so that device units are printer dots as the layout
    // expects.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void QtPrintService::SetPortrait() {
    if (!Printer().isValid()) throw std::runtime_error("使えるプリンターがありません。");
    Printer().setPageOrientation(QPageLayout::Portrait);
}

int32_t QtPrintService::PageWidth() { return Printer().width(); }

int32_t QtPrintService::PageHeight() { return Printer().height(); }

bool QtPrintService::RunPrintDialog(QWidget* parent) {
    InstallQtTranslations();
    QPrintDialog dialog(&Printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintService::PrintPage(const std::function<void(Canvas& canvas)>& draw) {
    // The whole page is drawn before the job begins: Qt hands a job to the spooler when it
    // ends and cannot take it back, so a job begun before an error would print a torn page.
    RecordedPage page;
    draw(page);

    QPrinter& printer = Printer();
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error(JobError("印刷を始められませんでした", printer));
    }
    try {
        QtCanvas canvas(painter);
        page.PlayOn(canvas);
    } catch (...) {
        // Qt cannot take back a begun job; stop what it can and leave the printer idle, so
        // that the next print can begin.
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end()) {
        throw std::runtime_error(JobError("印刷を終えられませんでした", printer));
    }
}

}  // namespace hakorune

#include "platform/qt/qt_print_service.h"

#include <QPrintDialog>
#include <stdexcept>

#include "platform/qt/page_output.h"
#include "platform/qt/qt_strings.h"

namespace hakorune {

namespace {

// The error text for a job that could not begin or end, naming where the page was to go.
std::string JobError(const std::string& what, const QPrinter& printer) {
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return where.isEmpty() ? what + "。" : what + ": " + FromQString(where);
}

}  // namespace

// The printer's own resolution, so that device units are printer dots as the layout expects.
QtPrintService::QtPrintService() : printer_(QPrinter::HighResolution) {}

void QtPrintService::SetPortrait() {
    if (!printer_.isValid()) throw std::runtime_error("使えるプリンターがありません。");
    printer_.setPageOrientation(QPageLayout::Portrait);
}

int32_t QtPrintService::PageWidth() { return printer_.width(); }

int32_t QtPrintService::PageHeight() { return printer_.height(); }

bool QtPrintService::RunPrintDialog(QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintService::PrintPage(const std::function<void(Canvas& canvas)>& draw) {
    // One page, drawn by `draw` for the page size it was given.
    class OnePage final : public PageSource {
    public:
        explicit OnePage(const std::function<void(Canvas&)>& draw) : draw_(draw) {}
        int32_t PageCount() const override { return 1; }
        void DrawPage(int32_t, Canvas& canvas, int32_t, int32_t) const override { draw_(canvas); }

    private:
        const std::function<void(Canvas&)>& draw_;
    };
    try {
        PrintPages(printer_, OnePage(draw));
    } catch (const PageOutputError& e) {
        throw std::runtime_error(JobError(e.stage() == PageOutputError::Stage::kBegin
                                              ? "印刷を始められませんでした"
                                              : "印刷を終えられませんでした",
                                          printer_));
    }
}

bool QtPrintService::PrintPageSet(const PageSource& pages, const PageProgress& progress) {
    return PrintPages(printer_, pages, progress);
}

}  // namespace hakorune

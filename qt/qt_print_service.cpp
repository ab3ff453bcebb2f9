/*
 * Runs the print dialog and both kinds of print over one shared QPrinter, so what the dialog sets
 * on it holds for the page size read afterwards and for the job. Each print first names the job on
 * that printer, then hands it to PrintPages. They differ in how failures leave: PrintPage turns
 * PrintQueueError and PageOutputError into a std::runtime_error with Japanese text, while
 * PrintPageSet lets both types through to its caller.
 */
#include "qt/qt_print_service.h"

#include <QPrintDialog>
#include <stdexcept>

#include "qt/page_output.h"
#include "qt/print_queue.h"
#include "qt/qt_strings.h"
#include "qt/translations.h"
#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

// The error text for a job that could not begin or end, naming where the page was to go.
std::string JobError(PageOutputError::Stage stage, const QPrinter& printer) {
    return OutcomeText(FailedOutput(true, stage == PageOutputError::Stage::kBegin),
                       {.where = FromQString(PrinterWhere(printer))}, Language::kJapanese);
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

// Follows the paper and orientation now set, so a value read before SetPortrait or the dialog may
// no longer fit.
int32_t QtPrintService::PageWidth() { return Printer().width(); }

int32_t QtPrintService::PageHeight() { return Printer().height(); }

bool QtPrintService::RunPrintDialog(QWidget* parent) {
    // Comes before the dialog is made, so that its widgets find the Japanese texts. The result is
    // ignored: without them the dialog still opens.
    InstallQtTranslations();
    QPrintDialog dialog(&Printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintOutcome QtPrintService::PrintPage(const std::string& title,
                                       const std::function<void(Canvas& canvas)>& draw) {
    // One page, drawn by `draw` for the page size it was given.
    class OnePage final : public PageSource {
    public:
        explicit OnePage(const std::function<void(Canvas&)>& draw) : draw_(draw) {}
        int32_t PageCount() const override { return 1; }
        void DrawPage(int32_t, Canvas& canvas, int32_t, int32_t) const override { draw_(canvas); }

    private:
        // A reference is enough: the OnePage temporary lasts until PrintPages returns, within the
        // caller's call.
        const std::function<void(Canvas&)>& draw_;
    };
    Printer().setDocName(ToQString(title));
    try {
        return PrintPages(Printer(), OnePage(draw));
    } catch (const PrintQueueError& e) {
        // PrintQueueError derives from PageOutputError, so it is caught first; the other order
        // would lose the queue's name and reason. Other exceptions pass unchanged.
        throw std::runtime_error(PrintFailureText(e));
    } catch (const PageOutputError& e) {
        throw std::runtime_error(JobError(e.stage(), Printer()));
    }
}

PrintOutcome QtPrintService::PrintPageSet(const std::string& title, const PageSource& pages,
                                          const PrintProgress& progress) {
    Printer().setDocName(ToQString(title));
    return PrintPages(Printer(), pages, progress.drawing, progress.sending);
}

std::string ClassSetJobTitle(int32_t first, int64_t last) {
    return "hakorune-sheets-" + std::to_string(first) + "-" + std::to_string(last);
}

std::string SheetJobTitle(int32_t number) { return "hakorune-sheet-" + std::to_string(number); }

}  // namespace hakorune

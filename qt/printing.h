// The program's one printer and its print dialog, behind an interface so that tests can
// stand in for the person at the dialog and for the printer.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "base/canvas.h"
#include "base/page_source.h"
#include "qt/print_outcome.h"

namespace hakorune {

// A long print's progress: the pages drawn, then the bytes sent; either returns false to
// cancel.
struct PrintProgress {
    PageProgress drawing;
    SendProgress sending;
};

// The titles of print jobs, as the spooler lists them: "hakorune-sheets-5-34" for a class
// set numbered 5 to 34, "hakorune-sheet-12" for the sheet numbered 12.
std::string ClassSetJobTitle(int32_t first, int64_t last);
std::string SheetJobTitle(int32_t number);

class PrintService {
public:
    virtual ~PrintService() = default;

    // Sets the printer to portrait. Throws std::runtime_error when there is no usable printer.
    virtual void SetPortrait() = 0;
    // The printable area of the current page, in printer device units.
    virtual int32_t PageWidth() = 0;
    virtual int32_t PageHeight() = 0;

    // Runs the print dialog over `parent`; false when the user cancelled it. The printer and
    // settings chosen stay chosen for the next time.
    virtual bool RunPrintDialog(QWidget* parent) = 0;

    // Prints one page as one job titled `title`: lets `draw` draw the page for the printer's
    // canvas, in the printer's device units. The queue is asked first whether it takes jobs
    // and the job's state is read once sent. When `draw` throws, nothing reaches the printer
    // and the error passes on; the next job works. Throws std::runtime_error with the
    // window's text (naming the printer and the spooler's reason) when the job is refused,
    // cannot be sent or fails. Returns kSent, or kWaiting when the queue is paused.
    virtual PrintOutcome PrintPage(const std::string& title,
                                   const std::function<void(Canvas& canvas)>& draw) = 0;

    // Prints `pages` as one job titled `title`, each laid out for the printable area of the
    // page the dialog chose; `progress` is told as the pages are drawn and then as they are
    // sent, and can cancel until the spooler has the whole job: a cancelled job never prints
    // (kCancelled). Throws PrintQueueError (qt/print_queue.h) when the queue refuses
    // or the job fails, PageOutputError (qt/page_output.h) when the job cannot begin
    // or end otherwise.
    virtual PrintOutcome PrintPageSet(const std::string& title, const PageSource& pages,
                                      const PrintProgress& progress) = 0;
};

}  // namespace hakorune

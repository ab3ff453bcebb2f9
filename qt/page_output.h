// Pages written out, one way for every output: into a PDF file, or to a printer as one job.
// Each page is laid out for the printable area of the page it goes on, in that device's
// units, at font divisor 1, with the faces the fonts module substitutes (embedded in PDFs).
#pragma once

#include <QPrinter>
#include <QString>
#include <stdexcept>
#include <string>

#include "base/page_source.h"
#include "qt/print_outcome.h"
#include "sheet/pdf_page.h"
#include "texts/class_set_info.h"

namespace hakorune {

// The output could not be begun (a missing folder, an unwritable file, a printer that refuses
// the job) or not be finished (the file could not be written in full, the job not closed).
// what() says so in English and names the file or the printer.
class PageOutputError : public std::runtime_error {
public:
    enum class Stage { kBegin, kFinish };
    PageOutputError(Stage stage, const QString& where, const std::string& what,
                    std::string reason = {});
    Stage stage() const { return stage_; }
    // The file's path or the printer's name.
    const QString& where() const { return where_; }
    // Why, as the system words it in the user's language ("No space left on device",
    // 「デバイスに空き領域がありません」); empty when the system gave no reason.
    const std::string& reason() const { return reason_; }

private:
    Stage stage_;
    QString where_;
    std::string reason_;
};

// Writes every page of `pages` into the PDF file `path`: A4 portrait, each page laid out in
// the printable area of sheet/pdf_page.h (as the web page lays out its PDFs), text as text,
// with `info`'s title and creator in the file's document information and all of `info` (the
// subject too, which Qt's PDF writer has no field for) in its XMP metadata (dc:title,
// dc:description, pdf:Keywords, xmp:CreatorTool).
// Pages are drawn one by one into the file.
// A regular file (or none) at `path` is written beside it under another name and takes its
// place only once it is whole: when the output fails, a page's drawing throws, or `progress`
// cancels, nothing is left behind and a file already at `path` stays as it was. Anything else
// that is at `path` (a FIFO, a device) is written through, never replaced.
// Returns false when `progress` cancelled; throws PageOutputError when the file cannot be
// written, with the system's reason (and passes on what a page's drawing throws). A source
// without pages is an error.
bool WritePdfFile(const QString& path, const PageSource& pages, const PageProgress& progress = {},
                  const DocumentInfo& info = {});

// The same into the program's standard output (named "standard output" in errors).
bool WritePdfToStandardOutput(const PageSource& pages, const PageProgress& progress = {},
                              const DocumentInfo& info = {});

// The printer as people know it: the file it prints into, or its name.
QString PrinterWhere(const QPrinter& printer);

// The system's reason for errno value `error`, in the user's language.
std::string SystemReason(int error);

// Prints every page of `pages` on `printer` as one job titled printer.docName(), each laid
// out for the printer's printable area (width() × height() in its device units, as set when
// this is called).
// To a print queue: the spooler is asked first whether the queue takes jobs; the pages are
// drawn into a PDF at the printer's page layout and resolution, in a temporary file that has
// no name (nothing is left behind however the program ends), and then streamed to the queue
// with the dialog's copies, sides and options. `drawing` is told as the pages are drawn and
// `sending` as the PDF goes out; either can cancel until the spooler has the whole job, and a
// cancelled job never prints. A queue that is paused takes the job, which then waits
// (PrintOutcome::State::kWaiting).
// Into a file (the dialog's "print to file"): the pages are drawn and written as Qt prints.
// Throws PrintQueueError (qt/print_queue.h) when the spooler cannot be reached, the
// queue is missing or refuses, or the job fails; PageOutputError when the job cannot begin or
// end otherwise (what a page's drawing throws passes on). After a failure the printer is idle
// and takes the next job.
PrintOutcome PrintPages(QPrinter& printer, const PageSource& pages,
                        const PageProgress& drawing = {}, const SendProgress& sending = {});

}  // namespace hakorune

// The program's one printer and its print dialog, behind an interface so that tests can
// stand in for the person at the dialog and for the printer.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/canvas.h"
#include "platform/page_source.h"

namespace hakorune {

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

    // Prints one page: lets `draw` draw the page for the printer's canvas, in the printer's
    // device units, and sends it as one job. When `draw` throws, nothing reaches the printer
    // and the error passes on; the next job works.
    virtual void PrintPage(const std::function<void(Canvas& canvas)>& draw) = 0;

    // Prints `pages` as one job, each laid out for the printable area of the page the dialog
    // chose; `progress` is told as the pages are drawn, before anything is sent. Returns false
    // when `progress` cancelled, which sends nothing. Throws PageOutputError
    // (platform/qt/page_output.h) when the job cannot begin or end.
    virtual bool PrintPageSet(const PageSource& pages, const PageProgress& progress) = 0;
};

}  // namespace hakorune

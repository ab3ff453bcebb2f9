// The program's printer: one QPrinter that lives as long as the program, and Qt's print
// dialog over it, so that the dialog opens with the printer and settings chosen last time.
// The program sets the job's title and no copies, margins or paper size of its own. With no printer
// installed Qt's dialog still offers printing into a PDF file.
//
// The printer is made when first used: making it asks the spooler for its printers, which
// would hold up the window's first showing.
#pragma once

#include <QPrinter>
#include <memory>

#include "qt/printing.h"

namespace hakorune {

class QtPrintService : public PrintService {
public:
    QtPrintService();
    ~QtPrintService() override;

    void SetPortrait() override;
    int32_t PageWidth() override;
    int32_t PageHeight() override;
    bool RunPrintDialog(QWidget* parent) override;
    PrintOutcome PrintPage(const std::string& title,
                           const std::function<void(Canvas& canvas)>& draw) override;
    PrintOutcome PrintPageSet(const std::string& title, const PageSource& pages,
                              const PrintProgress& progress) override;

    // The printer as the dialog sets it up, made on first use; tests choose the queue or file
    // here instead.
    QPrinter& Printer();

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace hakorune

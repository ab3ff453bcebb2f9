// Printing through the spooler, measured: the wall time from the accepted print dialog to the
// page arriving from the cups-pdf queue of tools/print-queue.sh, five prints of a 20-problem
// sheet, and the size of the PDF that arrives. Figures to watch, not goals.
//
//     tools/test (once, to set up the queue), then build/bench/bench/print_figures (preset bench)
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "forms/preview_form.h"
#include "printed_page.h"
#include "qt/fonts.h"
#include "qt/qt_print_service.h"

namespace {

using namespace hakorune;
using Clock = std::chrono::steady_clock;

class DialogStandIn final : public QtPrintService {
public:
    std::function<bool(QPrinter&)> choose;
    bool RunPrintDialog(QWidget*) override { return choose(Printer()); }
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const auto queue = test::PdfQueue::FromEnvironment();
    if (const QString problem = queue.Problem(); !problem.isEmpty()) {
        std::fprintf(stderr, "print_figures: %s; run tools/test once to set the queue up\n",
                     qPrintable(problem));
        return 1;
    }

    Worksheet sheet;
    sheet.ProblemNumber = 1;
    sheet.ProblemCount = 20;
    for (int32_t k = 1; k <= 20; ++k) sheet.Problems[k] = TProblem{k, 20 - k, 20, 0};
    DialogStandIn printer;
    printer.SetPortrait();
    TPVForm form(sheet, printer);
    form.show();

    constexpr int kPrints = 5;
    std::vector<double> seconds;
    for (int i = 1; i <= kPrints; ++i) {
        // The program titles the job after the sheet's number: one no other print carries.
        sheet.ProblemNumber = 900000 + (QCoreApplication::applicationPid() % 10000) * 10 + i;
        const QString title = QString("hakorune-sheet-%1").arg(sheet.ProblemNumber);
        Clock::time_point accepted;
        printer.choose = [&](QPrinter& p) {
            p.setPrinterName(queue.name);
            accepted = Clock::now();
            return true;
        };
        form.BitBtn1->click();
        const auto pdf =
            queue.WaitForPdf(title, std::chrono::seconds(120), std::chrono::milliseconds(10));
        if (!pdf) {
            std::fprintf(stderr, "print_figures: print %d did not arrive\n", i);
            return 1;
        }
        const double s = std::chrono::duration<double>(Clock::now() - accepted).count();
        seconds.push_back(s);
        std::printf("print %d: %.3f s, %lld bytes\n", i, s,
                    static_cast<long long>(QFileInfo(*pdf).size()));
        QFile::remove(*pdf);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("median from accepted dialog to arrived page: %.3f s (of %d prints)\n",
                seconds[kPrints / 2], kPrints);
    return 0;
}

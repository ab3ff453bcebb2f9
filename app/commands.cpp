#include "app/commands.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <iostream>
#include <memory>
#include <string>

#include "model/problem_space.h"
#include "platform/qt/fonts.h"
#include "platform/qt/page_output.h"
#include "platform/qt/print_queue.h"
#include "platform/qt/printing.h"
#include "platform/qt/qt_strings.h"
#include "platform/random.h"
#include "sheet/class_set_pages.h"

namespace hakorune {

namespace {

// Sets of up to this many sheets are quick enough to need no progress line.
constexpr int32_t kQuietSheets = 3;

AnswerPlacement PlacementOf(AnswerKeys keys) {
    switch (keys) {
        case AnswerKeys::kAfterEachSheet: return AnswerPlacement::kAfterEach;
        case AnswerKeys::kAtEnd: return AnswerPlacement::kAtEnd;
        default: return AnswerPlacement::kNone;
    }
}

// "sheet 3 of 30" or "answer key 3 of 30" on one line of the terminal, rewritten in place.
PageProgress ProgressLine(const ClassSetPages& pages, int32_t sheets, std::ostream& err) {
    return [&pages, sheets, &err](int32_t done, int32_t total) {
        if (done < total) {
            const PagePlace place = pages.Order()[static_cast<std::size_t>(done)];
            err << '\r' << (place.answerKey ? "answer key " : "sheet ") << place.sheet + 1 << " of "
                << sheets << "   " << std::flush;
        } else {
            err << '\r' << std::string(40, ' ') << '\r' << std::flush;
        }
        return true;
    };
}

// The default queue, or the one named, once the spooler says it takes jobs; throws
// PrintQueueError when the spooler cannot be reached, there is no such queue or it refuses.
void ChoosePrinter(QPrinter& printer, const QString& name) {
    const QueueState queue = QueueTakingJobs(FromQString(name));
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(queue.name));
    if (info.isNull()) {
        throw PrintQueueError(PageOutputError::Stage::kBegin, PrintQueueError::Kind::kNoQueue,
                              queue.name, "");
    }
    printer.setPrinterName(info.printerName());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

}  // namespace

int RunCount(const Settings& settings, std::ostream& out) {
    out << ToDecimal(CountAdmissible(settings)) << '\n';
    return kExitDone;
}

int RunMake(const Settings& settings, const MakeOptions& make, std::ostream& err,
            bool showProgress) {
    std::unique_ptr<RandomSource> random =
        make.seed ? std::make_unique<Mt64Random>(*make.seed)
                  : std::make_unique<Mt64Random>(Mt64Random::FromClock());
    const ClassSet set = DrawClassSet(settings, settings.ProblemCount, make.sheets, *random);
    const ClassSetPages pages(settings, set, settings.ProblemNumber, PlacementOf(make.answers));
    const PageProgress progress = showProgress && make.sheets > kQuietSheets
                                      ? ProgressLine(pages, make.sheets, err)
                                      : PageProgress{};
    try {
        if (make.print) {
            QPrinter printer(QPrinter::HighResolution);
            ChoosePrinter(printer, make.printer);
            printer.setDocName(ToQString(ClassSetJobTitle(
                settings.ProblemNumber, LastSheetNumber(settings.ProblemNumber, make.sheets))));
            const PrintOutcome printed = PrintPages(printer, pages, progress);
            if (printed.state == PrintOutcome::State::kWaiting) {
                err << "hakorune make: the queue '" << printed.queue << "' is paused"
                    << (printed.reason.empty() ? "" : " (" + printed.reason + ")")
                    << "; the job waits there until it is resumed\n";
            }
        } else {
            WritePdfFile(make.output, pages, progress);
        }
    } catch (const PageOutputError& error) {
        err << "hakorune make: " << error.what() << '\n';
        return kExitOutputFailed;
    }

    if (set.shortSheets) {
        err << "hakorune make: the settings admit only " << ToDecimal(set.admissible)
            << " distinct problems, fewer than the " << settings.ProblemCount
            << " a sheet needs; each sheet holds all of them\n";
        return kExitTooFewProblems;
    }
    if (set.gaveUp) {
        err << "hakorune make: 10000 problems drawn in a row broke the settings or repeated "
               "earlier ones; the set stops after "
            << set.sheets.size() << " sheets\n";
        return kExitTooFewProblems;
    }
    return kExitDone;
}

int RunCommandLine(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandRequest request = ParseCommandLine(arguments);
    switch (request.action) {
        case CommandRequest::Action::kHelp:
        case CommandRequest::Action::kVersion: std::cout << request.text; return kExitDone;
        case CommandRequest::Action::kRefused:
            std::cerr << request.text << '\n';
            return kExitBadCommandLine;
        case CommandRequest::Action::kCount: return RunCount(request.settings, std::cout);
        case CommandRequest::Action::kMake: break;
        case CommandRequest::Action::kWindows: return kExitBadCommandLine;
    }
    // Pages are drawn with fonts, which need a GUI application but no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    return RunMake(request.settings, request.make, std::cerr, isatty(STDERR_FILENO) != 0);
}

}  // namespace hakorune

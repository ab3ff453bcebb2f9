#include "app/commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "base/random.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "model/rules.h"
#include "qt/fonts.h"
#include "qt/page_output.h"
#include "qt/print_queue.h"
#include "qt/printing.h"
#include "qt/qt_strings.h"
#include "sheet/class_set_pages.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

// Sets of up to this many sheets are quick enough to need no progress line.
constexpr int32_t kQuietSheets = 3;

// Qt's own messages are dropped, but for the fatal one that ends the program.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::cerr << "hakorune: " << FromQString(message) << '\n';
}

// A seed from the clock, for a set made without --seed.
uint64_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Output that failed: in English the writer's own words, in Japanese the windows' text;
// standard output by its name.
std::string OutputFailureText(const PageOutputError& error, bool print, bool toStandardOutput,
                              Language language) {
    if (language == Language::kEnglish) return error.what();
    if (toStandardOutput) {
        return OnOneLine(OutcomeText(Outcome::kStandardOutputLost, {.reason = error.reason()},
                                     language));
    }
    const bool began = error.stage() == PageOutputError::Stage::kBegin;
    return OnOneLine(OutcomeText(FailedOutput(print, began),
                                 {.where = FromQString(error.where()), .reason = error.reason()},
                                 language));
}

}  // namespace

PageProgress ProgressLine(const ClassSetPages& pages, int32_t sheets, std::ostream& err,
                          Language language,
                          std::function<std::chrono::steady_clock::time_point()> now) {
    // The time of the last line shown; none yet.
    auto shown = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    return [&pages, sheets, &err, language, now = std::move(now), shown](int32_t done,
                                                                         int32_t total) {
        if (done < total) {
            const auto t = now();
            if (*shown && t - **shown < kProgressInterval) return true;
            *shown = t;
            const PagePlace place = pages.Order()[static_cast<std::size_t>(done)];
            err << '\r'
                << OutcomeText(place.answerKey ? Outcome::kProgressAnswerKey : Outcome::kProgressSheet,
                               {.sheets = sheets, .number = place.sheet + 1}, language)
                << "   " << std::flush;
        } else {
            err << '\r' << std::string(40, ' ') << '\r' << std::flush;
        }
        return true;
    };
}

namespace {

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
    if (IsGrid(settings)) {
        // A grid's count is its pairs of heads; ranges that cannot fill it are told.
        const SetTelling telling = GridTelling(settings);
        if (telling.outcome != Outcome::kGridCount) {
            std::cerr << "hakorune count: "
                      << OnOneLine(telling.Text(LanguageOfEnvironment())) << '\n';
            return kExitTooFewProblems;
        }
        out << ToDecimal(telling.facts.admissible) << '\n';
        return kExitDone;
    }
    out << ToDecimal(CountAdmissible(settings)) << '\n';
    // A digit-fixing box that rounds numbers outside their range is said; the count is the
    // sheets'.
    for (const int32_t box : FixesLeavingRange(settings)) {
        std::cerr << "hakorune count: "
                  << OutcomeText(Outcome::kFixLeavesRange, {.number = box}, LanguageOfEnvironment())
                  << '\n';
    }
    return kExitDone;
}

namespace {

// Writes or prints the pages as `make` says; kExitDone, or kExitOutputFailed told on `err`.
int WritePages(const ClassSetPages& pages, const MakeOptions& make, int32_t firstNumber,
               const DocumentInfo& info, std::ostream& err, bool showProgress,
               Language language) {
    const PageProgress progress = showProgress && make.sheets > kQuietSheets
                                      ? ProgressLine(pages, make.sheets, err, language)
                                      : PageProgress{};
    try {
        if (make.print) {
            QPrinter printer(QPrinter::HighResolution);
            ChoosePrinter(printer, make.printer);
            printer.setDocName(ToQString(
                ClassSetJobTitle(firstNumber, LastSheetNumber(firstNumber, make.sheets))));
            const PrintOutcome printed = PrintPages(printer, pages, progress);
            if (printed.state == PrintOutcome::State::kWaiting) {
                err << "hakorune make: " << OnOneLine(WaitingText(printed, language)) << '\n';
            }
        } else if (make.output == QLatin1String("-")) {
            WritePdfToStandardOutput(pages, progress, info);
        } else {
            WritePdfFile(make.output, pages, progress, info);
        }
    } catch (const PrintQueueError& error) {
        err << "hakorune make: " << OnOneLine(PrintFailureText(error, language)) << '\n';
        return kExitOutputFailed;
    } catch (const PageOutputError& error) {
        err << "hakorune make: "
            << OutputFailureText(error, make.print,
                                 !make.print && make.output == QLatin1String("-"), language)
            << '\n';
        return kExitOutputFailed;
    }
    return kExitDone;
}

}  // namespace

int RunMake(const Settings& settings, const MakeOptions& make, std::ostream& err,
            bool showProgress) {
    // Sheets of headings alone are no set: nothing is written or sent, a file stays as it was.
    const Language language = LanguageOfEnvironment();
    const auto tell = [&err, language](Outcome outcome, const OutcomeFacts& facts) {
        err << "hakorune make: " << OnOneLine(OutcomeText(outcome, facts, language)) << '\n';
    };
    if (const std::optional<SetTelling> refused = RefusedSettings(settings, make.print)) {
        tell(refused->outcome, refused->facts);
        return kExitTooFewProblems;
    }
    const uint64_t seed = make.seed ? *make.seed : ClockSeed();
    if (!make.seed) tell(Outcome::kSeed, {.seed = seed});
    Mt64Random random(seed);
    const ClassSet set = DrawClassSet(settings, settings.ProblemCount, make.sheets, random);
    const AnswerPlacement placement = make.answers;
    const ClassSetPages pages(settings, set, settings.ProblemNumber, placement);
    const DocumentInfo info =
        ClassSetDocumentInfo(settings, settings.ProblemNumber, make.sheets, placement, seed);
    const int written =
        WritePages(pages, make, settings.ProblemNumber, info, err, showProgress, language);
    if (written != kExitDone) return written;

    if (const std::optional<SetTelling> shortSet = ShortSet(set.admissible, settings.ProblemCount)) {
        tell(shortSet->outcome, shortSet->facts);
        return kExitTooFewProblems;
    }
    return kExitDone;
}

int RunMixedCount(const MixedSettings& mixed, std::ostream& out, std::ostream& err) {
    const Language language = LanguageOfEnvironment();
    for (std::size_t k = 0; k < mixed.parts.size(); ++k) {
        const ProblemTally admissible = CountAdmissible(mixed.parts[k]);
        const int32_t perSheet = mixed.parts[k].ProblemCount;
        const Outcome outcome = admissible < static_cast<ProblemTally>(perSheet)
                                    ? Outcome::kCountTooFew
                                    : Outcome::kCount;
        out << OutcomeText(outcome,
                           {.admissible = admissible,
                            .perSheet = perSheet,
                            .part = static_cast<int32_t>(k + 1)},
                           language)
            << '\n';
    }
    // A part that falls short on a sheet, by its own space or by what the parts before it use.
    const std::vector<SetTelling> shortParts = MixedShortfallTellings(mixed);
    for (const SetTelling& telling : shortParts) {
        err << "hakorune count: " << OnOneLine(telling.Text(language)) << '\n';
    }
    return shortParts.empty() ? kExitDone : kExitTooFewProblems;
}

int RunMixedMake(const MixedSettings& mixed, const MakeOptions& make, std::ostream& err,
                 bool showProgress) {
    const Language language = LanguageOfEnvironment();
    const auto tell = [&err, language](const SetTelling& telling) {
        err << "hakorune make: " << OnOneLine(telling.Text(language)) << '\n';
    };
    if (const std::optional<SetTelling> refused = RefusedMixed(mixed, make.print)) {
        tell(*refused);
        return kExitTooFewProblems;
    }
    const uint64_t seed = make.seed ? *make.seed : ClockSeed();
    if (!make.seed) tell({Outcome::kSeed, {.seed = seed}});
    Mt64Random random(seed);
    const MixedClassSet set = DrawMixedClassSet(mixed, make.sheets, random);
    const ClassSetPages pages(mixed, set, mixed.ProblemNumber, make.answers);
    const DocumentInfo info = MixedDocumentInfo(mixed, make.sheets, make.answers, seed);
    const int written =
        WritePages(pages, make, mixed.ProblemNumber, info, err, showProgress, language);
    if (written != kExitDone) return written;
    const std::vector<SetTelling> shortParts = ShortParts(mixed, set);
    for (const SetTelling& telling : shortParts) tell(telling);
    return shortParts.empty() ? kExitDone : kExitTooFewProblems;
}

int FinishStandardOutput(int status, std::ostream& err) {
    std::cout.flush();
    const int flushError = errno;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = !std::cout ? flushError : errno;
    if (std::cout && flushed && std::ferror(stdout) == 0) return status;
    err << "hakorune: "
        << OnOneLine(OutcomeText(Outcome::kStandardOutputLost,
                                 {.reason = error > 0 ? SystemReason(error) : std::string()},
                                 LanguageOfEnvironment()))
        << '\n';
    return kExitOutputFailed;
}

namespace {

bool StandardOutputClosed() { return fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF; }

// The null device in place of a closed standard output, so that no file the program opens
// later becomes standard output.
void NullStandardOutput() {
    const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd >= 0 && fd != STDOUT_FILENO) {
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
}

// Standard output closed when the program began: said so, exit 3.
int TellStandardOutputClosed(std::ostream& err, Language language) {
    err << "hakorune: " << OutcomeText(Outcome::kStandardOutputClosed, {}, language) << '\n';
    return kExitOutputFailed;
}

}  // namespace

int RunCommandLine(int& argc, char** argv) {
    // Stderr carries the program's own messages: Qt's warnings ("QStandardPaths:
    // XDG_RUNTIME_DIR not set", font notes) are no business of a script's.
    qInstallMessageHandler(QuietQtMessages);
    // The system's reasons (strerror) in the user's language for every command, as Qt's
    // application sets it up for make.
    std::setlocale(LC_ALL, "");
    // A reader that goes away (`| head`, a FIFO closed) is a write error like any other, told
    // with the system's reason and exit 3, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    const bool stdoutClosed = StandardOutputClosed();
    if (stdoutClosed) NullStandardOutput();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const Language language = LanguageOfEnvironment();
    const CommandRequest request = ParseCommandLine(arguments, language);
    switch (request.action) {
        case CommandRequest::Action::kHelp:
        case CommandRequest::Action::kVersion:
            if (stdoutClosed) return TellStandardOutputClosed(std::cerr, language);
            std::cout << request.text;
            return FinishStandardOutput(kExitDone, std::cerr);
        case CommandRequest::Action::kRefused:
            std::cerr << request.text << '\n';
            return kExitBadCommandLine;
        case CommandRequest::Action::kCount:
            if (!request.notice.empty()) std::cerr << request.notice << '\n';
            if (stdoutClosed) return TellStandardOutputClosed(std::cerr, language);
            return FinishStandardOutput(request.mixed ? RunMixedCount(*request.mixed, std::cout, std::cerr)
                                                      : RunCount(request.settings, std::cout),
                                        std::cerr);
        case CommandRequest::Action::kMake:
            if (!request.notice.empty()) std::cerr << request.notice << '\n';
            break;
        case CommandRequest::Action::kWindows: return kExitBadCommandLine;
    }
    const bool toStandardOutput = request.make.output == QLatin1String("-");
    if (toStandardOutput && stdoutClosed) return TellStandardOutputClosed(std::cerr, language);
    // A PDF is no text for a terminal: refused, as compressors refuse, before anything is made.
    if (toStandardOutput && isatty(STDOUT_FILENO) != 0) {
        std::cerr << OutcomeText(Outcome::kPdfToTerminal, {}, language) << '\n';
        return kExitBadCommandLine;
    }
    // Pages are drawn with fonts, which need a GUI application but no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const int status = request.mixed
                           ? RunMixedMake(*request.mixed, request.make, std::cerr, terminal)
                           : RunMake(request.settings, request.make, std::cerr, terminal);
    return toStandardOutput && status != kExitOutputFailed
               ? FinishStandardOutput(status, std::cerr)
               : status;
}

}  // namespace hakorune

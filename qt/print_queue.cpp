#include "qt/print_queue.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

#include "qt/qt_strings.h"

namespace hakorune {

namespace {

// libcups is opened when the spooler is first asked, not when the program starts: it and the
// libraries it brings (GnuTLS, Kerberos, Avahi and more, 19 in all) would be loaded and
// relocated before the settings window could show. Every call goes through Cups(), which holds
// the functions below as the opened library has them.
// clang-format off
#define HAKORUNE_CUPS_FUNCTIONS(X) \
    X(cupsAddOption) X(cupsCancelJob2) X(cupsCreateJob) X(cupsDoRequest) X(cupsEncryption) \
    X(cupsFinishDocument) X(cupsFreeDests) X(cupsFreeOptions) X(cupsGetNamedDest) \
    X(cupsLastError) X(cupsLastErrorString) X(cupsServer) X(cupsStartDocument) X(cupsUser) \
    X(cupsWriteRequestData) X(httpAddrFreeList) X(httpAddrGetList) X(httpAddrLength) \
    X(httpAssembleURIf) X(httpClose) X(httpConnect2) X(ippAddString) \
    X(ippAddStrings) X(ippDelete) X(ippFindAttribute) X(ippGetBoolean) X(ippGetCount) \
    X(ippGetInteger) X(ippGetStatusCode) X(ippGetString) X(ippNewRequest) X(ippPort)
// clang-format on

struct CupsLibrary {
#define HAKORUNE_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    HAKORUNE_CUPS_FUNCTIONS(HAKORUNE_CUPS_POINTER)
#undef HAKORUNE_CUPS_POINTER
    std::string error;  // why it could not be opened; empty when every function was found
};

CupsLibrary OpenCups(const char* file) {
    CupsLibrary cups;
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        cups.error = error != nullptr ? error : std::string(file) + " cannot be loaded";
        return cups;
    }
#define HAKORUNE_CUPS_LOAD(name)                                            \
    cups.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    if (cups.name == nullptr && cups.error.empty())                         \
        cups.error = std::string(file) + " has no " #name;
    HAKORUNE_CUPS_FUNCTIONS(HAKORUNE_CUPS_LOAD)
#undef HAKORUNE_CUPS_LOAD
    return cups;
}

using Kind = PrintQueueError::Kind;
using Stage = PageOutputError::Stage;

// libcups as opened on the first call (and kept open), with why it could not be.
const CupsLibrary& OpenedCups() {
    static const CupsLibrary cups = OpenCups(kCupsLibraryFile);
    return cups;
}

// Throws kNoLibrary, with the loader's words, when `cups` could not be opened whole. The
// spooler was not asked, so the fault is named as the library's, not the print service's.
void RefuseUnopened(const CupsLibrary& cups) {
    if (!cups.error.empty()) {
        throw PrintQueueError(Stage::kBegin, PrintQueueError::Kind::kNoLibrary, "", cups.error);
    }
}

// libcups; throws kNoLibrary when it cannot be opened.
const CupsLibrary& Cups() {
    const CupsLibrary& cups = OpenedCups();
    RefuseUnopened(cups);
    return cups;
}

Outcome OutcomeOf(Kind kind) {
    switch (kind) {
        case Kind::kUnreachable: return Outcome::kPrintUnreachable;
        case Kind::kNoDefault: return Outcome::kNoDefaultPrinter;
        case Kind::kNoQueue: return Outcome::kNoSuchPrinter;
        case Kind::kRefused: return Outcome::kPrinterRefuses;
        case Kind::kLost: return Outcome::kPrintJobLost;
        case Kind::kNoLibrary: return Outcome::kPrintLibraryMissing;
    }
    return Outcome::kPrintJobLost;
}

// For kUnreachable the reason is where the spooler was looked for, and `system` why it did not
// answer there.
std::string FailureText(Kind kind, const std::string& queue, const std::string& reason,
                        const std::string& system, Language language) {
    if (kind == Kind::kUnreachable) {
        return OutcomeText(OutcomeOf(kind), {.where = reason, .reason = system}, language);
    }
    if (kind == Kind::kNoLibrary) return OutcomeText(OutcomeOf(kind), {.reason = reason}, language);
    return OutcomeText(OutcomeOf(kind), {.queue = queue, .reason = reason}, language);
}

// Why the spooler does not answer, as the system words it ("Connection refused"): libcups
// keeps no such reason (it says "Host is down" of a refused connection), so the first address
// of the server is tried once more with a plain socket. Empty when that connects after all.
std::string WhyUnreachable() {
    // Not Cups(): its refusal is such an error, whose reason is asked for here.
    const CupsLibrary& cups = OpenedCups();
    if (!cups.error.empty()) return {};
    const std::string server = cups.cupsServer();
    int error = 0;
    if (server.starts_with('/')) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        server.copy(address.sun_path, sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return {};
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            error = errno;
        }
        close(fd);
    } else {
        http_addrlist_t* list =
            cups.httpAddrGetList(server.c_str(), AF_UNSPEC, std::to_string(cups.ippPort()).c_str());
        if (list == nullptr) return {};
        const int fd = socket(list->addr.addr.sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            const timeval wait{5, 0};
            setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
            if (connect(fd, &list->addr.addr,
                        static_cast<socklen_t>(cups.httpAddrLength(&list->addr))) != 0) {
                error = errno;
            }
            close(fd);
        }
        cups.httpAddrFreeList(list);
    }
    return error != 0 ? SystemReason(error) : std::string();
}

// Where the spooler listens, as people set it: "localhost:631", "/run/cups/cups.sock".
std::string ServerName() {
    const std::string server = Cups().cupsServer();
    return server.starts_with('/') ? server : server + ":" + std::to_string(Cups().ippPort());
}

struct HttpClose {
    void operator()(http_t* http) const { Cups().httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A connection to the spooler; throws kUnreachable when it does not answer.
Http Connect() {
    Http http(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                  Cups().cupsEncryption(), 1, 30000, nullptr));
    if (!http) throw PrintQueueError(Stage::kBegin, Kind::kUnreachable, "", ServerName());
    return http;
}

std::string LastError() { return Cups().cupsLastErrorString(); }

bool IsUnreachable(ipp_status_t status) {
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

std::string Text(ipp_t* ipp, const char* name) {
    ipp_attribute_t* attr = Cups().ippFindAttribute(ipp, name, IPP_TAG_ZERO);
    if (attr == nullptr) return {};
    const char* text = Cups().ippGetString(attr, 0, nullptr);
    return text == nullptr ? std::string() : std::string(text);
}

// The keywords of `name` other than "none", joined with ", ".
std::string Keywords(ipp_t* ipp, const char* name) {
    ipp_attribute_t* attr = Cups().ippFindAttribute(ipp, name, IPP_TAG_KEYWORD);
    std::string joined;
    for (int i = 0; attr != nullptr && i < Cups().ippGetCount(attr); ++i) {
        const char* word = Cups().ippGetString(attr, i, nullptr);
        if (word == nullptr || std::string(word) == "none") continue;
        if (!joined.empty()) joined += ", ";
        joined += word;
    }
    return joined;
}

Ipp AskPrinter(http_t* http, const std::string& name) {
    std::array<char, HTTP_MAX_URI> uri{};
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp",
                            nullptr, "localhost", Cups().ippPort(), "/printers/%s", name.c_str());
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        uri.data());
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                         "printer-state-message", "printer-state-reasons"};
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         static_cast<int>(std::size(wanted)), nullptr, wanted);
    return Ipp(Cups().cupsDoRequest(http, request, "/"));
}

QueueState AskQueueOn(http_t* http, const std::string& named) {
    const std::string base = named.substr(0, named.find('/'));
    const std::string instance =
        named.find('/') == std::string::npos ? std::string() : named.substr(named.find('/') + 1);
    cups_dest_t* dest = Cups().cupsGetNamedDest(http, base.empty() ? nullptr : base.c_str(),
                                                instance.empty() ? nullptr : instance.c_str());
    if (dest == nullptr) {
        if (IsUnreachable(Cups().cupsLastError())) {
            throw PrintQueueError(Stage::kBegin, Kind::kUnreachable, named, ServerName());
        }
        throw PrintQueueError(Stage::kBegin, base.empty() ? Kind::kNoDefault : Kind::kNoQueue,
                              named, "");
    }
    QueueState state;
    state.name = dest->name;
    Cups().cupsFreeDests(1, dest);

    const Ipp answer = AskPrinter(http, state.name);
    if (!answer || Cups().ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING) {
        if (IsUnreachable(Cups().cupsLastError())) {
            throw PrintQueueError(Stage::kBegin, Kind::kUnreachable, state.name, ServerName());
        }
        throw PrintQueueError(Stage::kBegin, Kind::kNoQueue, state.name, LastError());
    }
    ipp_attribute_t* accepting =
        Cups().ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    state.accepting = accepting != nullptr && Cups().ippGetBoolean(accepting, 0) != 0;
    ipp_attribute_t* printerState =
        Cups().ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    state.stopped =
        printerState != nullptr && Cups().ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    state.reason = Text(answer.get(), "printer-state-message");
    if (state.reason.empty()) state.reason = Keywords(answer.get(), "printer-state-reasons");
    return state;
}

// The job's state and the spooler's words about it.
struct JobState {
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    std::string reason;
};

JobState AskJob(http_t* http, int job) {
    std::array<char, HTTP_MAX_URI> uri{};
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp",
                            nullptr, "localhost", Cups().ippPort(), "/jobs/%d", job);
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.data());
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    const Ipp answer(Cups().cupsDoRequest(http, request, "/"));
    JobState state;
    if (!answer) return state;
    if (ipp_attribute_t* attr = Cups().ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM)) {
        state.state = static_cast<ipp_jstate_t>(Cups().ippGetInteger(attr, 0));
    }
    state.reason = Text(answer.get(), "job-printer-state-message");
    if (state.reason.empty()) state.reason = Keywords(answer.get(), "job-state-reasons");
    return state;
}

struct OptionsFree {
    int count = 0;
    cups_option_t* options = nullptr;
    ~OptionsFree() { Cups().cupsFreeOptions(count, options); }
};

}  // namespace

PrintQueueError::PrintQueueError(Stage stage, Kind kind, std::string queue, std::string reason)
    : PrintQueueError(stage, kind, std::move(queue), std::move(reason),
                      kind == Kind::kUnreachable ? WhyUnreachable() : std::string()) {}

PrintQueueError::PrintQueueError(Stage stage, Kind kind, std::string queue, std::string reason,
                                 std::string system)
    : PageOutputError(stage, ToQString(queue),
                      FailureText(kind, queue, reason, system, Language::kEnglish)),
      kind_(kind),
      queue_(std::move(queue)),
      reason_(std::move(reason)),
      system_(std::move(system)) {}

void OpenCupsLibrary(const char* file) { RefuseUnopened(OpenCups(file)); }

std::string PrintFailureText(const PrintQueueError& error, Language language) {
    return FailureText(error.kind(), error.queue(), error.reason(), error.system(), language);
}

std::string WaitingText(const PrintOutcome& outcome, Language language) {
    return OutcomeText(Outcome::kQueuePaused, {.queue = outcome.queue, .reason = outcome.reason},
                       language);
}

QueueState AskQueue(const std::string& name) {
    const Http http = Connect();
    return AskQueueOn(http.get(), name);
}

QueueState QueueTakingJobs(const std::string& name) {
    QueueState state = AskQueue(name);
    if (!state.accepting) {
        throw PrintQueueError(Stage::kBegin, Kind::kRefused, state.name, state.reason);
    }
    return state;
}

PrintOutcome SendPdfJob(int fd, int64_t size, const std::string& queue, const std::string& title,
                        const std::vector<std::pair<std::string, std::string>>& options,
                        const SendProgress& progress) {
    const auto goOn = [&](int64_t sent) { return !progress || progress(sent, size); };
    if (!goOn(0)) return {PrintOutcome::State::kCancelled, queue, ""};

    Http http = Connect();
    OptionsFree opts;
    for (const auto& [name, value] : options) {
        opts.count = Cups().cupsAddOption(name.c_str(), value.c_str(), opts.count, &opts.options);
    }
    const int job =
        Cups().cupsCreateJob(http.get(), queue.c_str(), title.c_str(), opts.count, opts.options);
    if (job == 0) {
        const ipp_status_t status = Cups().cupsLastError();
        const Kind kind = status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? Kind::kRefused
                          : IsUnreachable(status)                       ? Kind::kUnreachable
                                                                        : Kind::kLost;
        throw PrintQueueError(Stage::kBegin, kind, queue,
                              kind == Kind::kUnreachable ? ServerName() : LastError());
    }
    // From here on a job exists: every way out but the last hands it over whole or cancels it.
    const auto cancel = [&] {
        // The connection may be in the middle of the document; a fresh one cancels the job.
        http.reset();
        if (Http again{Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr,
                                           AF_UNSPEC, Cups().cupsEncryption(), 1, 30000,
                                           nullptr)}) {
            Cups().cupsCancelJob2(again.get(), queue.c_str(), job, 0);
        }
    };
    const auto lost = [&](const std::string& reason) {
        cancel();
        return PrintQueueError(Stage::kFinish, Kind::kLost, queue, reason);
    };

    if (Cups().cupsStartDocument(http.get(), queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                                 1) != HTTP_STATUS_CONTINUE) {
        throw lost(LastError());
    }
    std::array<char, 256 * 1024> chunk{};
    int64_t sent = 0;
    while (sent < size) {
        const ssize_t got = pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(sent));
        if (got <= 0) throw lost("cannot read the spooled pages back");
        if (Cups().cupsWriteRequestData(http.get(), chunk.data(), static_cast<size_t>(got)) !=
            HTTP_STATUS_CONTINUE) {
            throw lost(LastError());
        }
        sent += got;
        if (!goOn(sent)) {
            cancel();
            return {PrintOutcome::State::kCancelled, queue, ""};
        }
    }
    if (Cups().cupsFinishDocument(http.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        throw lost(LastError());
    }

    // The spooler has the job. It may have stopped it at once; a paused queue keeps it.
    const JobState state = AskJob(http.get(), job);
    if (state.state == IPP_JSTATE_STOPPED || state.state == IPP_JSTATE_CANCELED ||
        state.state == IPP_JSTATE_ABORTED) {
        throw PrintQueueError(Stage::kFinish, Kind::kLost, queue, state.reason);
    }
    const QueueState now = AskQueueOn(http.get(), queue);
    if (now.stopped && state.state != IPP_JSTATE_COMPLETED) {
        return {PrintOutcome::State::kWaiting, queue, now.reason};
    }
    return {PrintOutcome::State::kSent, queue, ""};
}

}  // namespace hakorune

// The print spooler as libcups tells it: whether a queue takes jobs, and a PDF sent to it as
// one job that can be cancelled until the spooler has it whole.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qt/page_output.h"
#include "qt/print_outcome.h"

namespace hakorune {

// A print the spooler would not take or lost. what() says so in English, naming the queue
// and the spooler's reason; PrintFailureText gives the text in either language.
class PrintQueueError : public PageOutputError {
public:
    enum class Kind {
        kUnreachable,  // the spooler does not answer
        kNoDefault,    // no queue named and no default queue
        kNoQueue,      // no queue of that name
        kRefused,      // the queue does not accept jobs
        kLost,         // sending failed, or the spooler stopped the job
        kNoLibrary,    // libcups cannot be loaded: nothing was asked of the spooler
    };
    PrintQueueError(Stage stage, Kind kind, std::string queue, std::string reason);
    Kind kind() const { return kind_; }
    const std::string& queue() const { return queue_; }
    // The spooler's words: the queue's state message or reasons, or libcups' last error;
    // for kUnreachable where the spooler was looked for ("localhost:631"); for kNoLibrary the
    // loader's ("libcups.so.2: cannot open shared object file: No such file or directory").
    const std::string& reason() const { return reason_; }
    // For kUnreachable, why it did not answer, as the system words it in the user's language
    // ("Connection refused"); empty otherwise, or when the system gave no reason.
    const std::string& system() const { return system_; }

private:
    PrintQueueError(Stage stage, Kind kind, std::string queue, std::string reason,
                    std::string system);
    Kind kind_;
    std::string queue_;
    std::string reason_;
    std::string system_;
};

// The error box's text: 「プリンター「HakorunePDF」は印刷を受け付けていません（理由: …）。」
std::string PrintFailureText(const PrintQueueError& error,
                             Language language = Language::kJapanese);

// The file libcups is opened from when the spooler is first asked (not at start: see
// print_queue.cpp).
inline constexpr const char* kCupsLibraryFile = "libcups.so.2";
// Opens libcups from `file` as the program opens it from kCupsLibraryFile, and throws the
// PrintQueueError kNoLibrary the program's printing then throws: the file cannot be loaded, or
// lacks a function the program calls. The program opens its own once, on the first print.
void OpenCupsLibrary(const char* file);

// A queue as the spooler describes it.
struct QueueState {
    std::string name;      // the queue's own name ("HakorunePDF")
    bool accepting = false;
    bool stopped = false;  // paused (cupsdisable): jobs wait until it is enabled
    std::string reason;    // printer-state-message, or else printer-state-reasons other than "none"
};

// Asks the spooler about the queue `name` ("NAME" or "NAME/INSTANCE"; empty: the default
// queue). Throws PrintQueueError (kUnreachable, kNoDefault, kNoQueue) when it cannot tell.
QueueState AskQueue(const std::string& name);

// AskQueue, and a PrintQueueError kRefused when the queue does not accept jobs.
QueueState QueueTakingJobs(const std::string& name);

// Sends the PDF read from the open file `fd` (from its start, `size` bytes) to `queue` as one
// job titled `title`, with `options` (IPP job attributes by name: "copies", "sides", …), in
// chunks, telling `progress` after each. A cancel by `progress` before the spooler has the
// whole document cancels the job, so nothing prints. Reads the job's state once sent: a
// stopped or aborted job throws PrintQueueError kLost, a paused queue gives kWaiting.
// Throws PrintQueueError when the queue refuses the job or sending fails.
PrintOutcome SendPdfJob(int fd, int64_t size, const std::string& queue, const std::string& title,
                        const std::vector<std::pair<std::string, std::string>>& options,
                        const SendProgress& progress);

}  // namespace hakorune

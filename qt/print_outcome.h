// How a print ended, and the progress of sending it to the spooler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "texts/outcome_texts.h"

namespace hakorune {

// Told the bytes sent of the document's total; returns false to cancel.
using SendProgress = std::function<bool(int64_t sent, int64_t total)>;

struct PrintOutcome {
    enum class State {
        kCancelled,  // nothing reached the printer
        kSent,       // the spooler (or the file) has the whole job
        kWaiting,    // the spooler has it, but the queue is paused: the job waits there
    };
    State state = State::kCancelled;
    std::string queue;   // where it went: the queue, or the file printed into
    std::string reason;  // kWaiting: the queue's reason, when it gives one
};

// The message after a job that waits on a paused queue:
// 「プリンターが一時停止中です（HakorunePDF: Paused）。印刷は再開されるまで待っています。」
std::string WaitingText(const PrintOutcome& outcome,
                        Language language = Language::kJapanese);

}  // namespace hakorune

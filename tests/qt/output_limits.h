// Conditions an output test sets up for itself in its own process: a disk that fills up, a
// folder the user may not write in.
#pragma once

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace hakorune::test {

// Files may grow to `bytes` and no further while this lives: a write past it fails with
// EFBIG ("File too large"), as a full disk fails with ENOSPC, and SIGXFSZ is ignored so the
// process goes on to report it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
};

// While this lives, this thread's file access is checked as the user "nobody" when the tests
// run as root (who may otherwise write into any folder), so that a folder without write
// permission refuses, as it refuses a teacher.
class UnprivilegedFileAccess {
public:
    UnprivilegedFileAccess() : root_(geteuid() == 0) {
        if (root_) setfsuid(kNobody);
    }
    ~UnprivilegedFileAccess() {
        if (root_) setfsuid(0);
    }
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool root_;
};

}  // namespace hakorune::test

// Print queues of a test's own, for what the shared PDF queue must never be made to do: refuse
// jobs or stand paused. Each prints into file:///dev/null and is removed when the test ends.
// Also the spooler made unreachable for the program's own process.
#pragma once

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace hakorune::test {

class OwnQueue {
public:
    // "HakoruneRejectTest-1234-1" for the purpose "Reject".
    explicit OwnQueue(const char* purpose)
        : name(QString("Hakorune%1Test-%2-%3")
                   .arg(purpose)
                   .arg(QCoreApplication::applicationPid())
                   .arg(++Count())) {
        made_ = Admin("lpadmin", {"-p", name, "-v", "file:///dev/null", "-E"});
    }
    ~OwnQueue() {
        if (made_) Admin("lpadmin", {"-x", name});
    }
    OwnQueue(const OwnQueue&) = delete;
    OwnQueue& operator=(const OwnQueue&) = delete;

    // Empty when the queue is there; otherwise why not.
    QString Problem() const { return made_ ? QString() : "could not add the queue " + name + ": " + error_; }

    // cupsreject / cupsdisable with the reason the spooler then gives.
    bool Refuse(const QString& reason) { return Admin("cupsreject", {"-r", reason, name}); }
    bool Pause(const QString& reason) { return Admin("cupsdisable", {"-r", reason, name}); }

    // The states of every job the queue has had, oldest first, as the spooler reports them.
    std::vector<ipp_jstate_t> JobStates() const {
        std::vector<ipp_jstate_t> states;
        cups_job_t* jobs = nullptr;
        const QByteArray queue = name.toUtf8();
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 0,
                                       CUPS_WHICHJOBS_ALL);
        std::vector<std::pair<int, ipp_jstate_t>> byId;
        for (int i = 0; i < count; ++i) byId.emplace_back(jobs[i].id, jobs[i].state);
        cupsFreeJobs(count, jobs);
        std::sort(byId.begin(), byId.end());
        for (const auto& job : byId) states.push_back(job.second);
        return states;
    }

    const QString name;

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
    bool Admin(const QString& program, const QStringList& args) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", "C");
        environment.remove("CUPS_SERVER");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, args);
        const bool done = process.waitForFinished(60000) &&
                          process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!done) error_ = program + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        return done;
    }
    bool made_ = false;
    QString error_;
};

// Skips the test, or fails it under tools/test, when `problem` says the queue is missing.
#define HAKORUNE_NEED_QUEUE(problem)                                                       \
    do {                                                                                   \
        if (const QString why = (problem); !why.isEmpty()) {                               \
            if (qEnvironmentVariableIsSet("HAKORUNE_PRINT_QUEUE_REQUIRED")) {              \
                FAIL() << "the print queues must be there under tools/test, but "          \
                       << why.toStdString();                                               \
            }                                                                              \
            GTEST_SKIP() << "needs the spooler and a queue of its own: " << why.toStdString(); \
        }                                                                                  \
    } while (false)

// The spooler looked for where nothing answers (CUPS_SERVER=127.0.0.1:9) by this process and
// the programs it starts, for the life of the object.
class UnreachableSpooler {
public:
    static constexpr const char* kAddress = "127.0.0.1:9";
    UnreachableSpooler() {
        if (qEnvironmentVariableIsSet("CUPS_SERVER")) saved_ = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", kAddress);
        cupsSetServer(nullptr);  // libcups reads CUPS_SERVER again when next asked
    }
    ~UnreachableSpooler() {
        saved_ ? qputenv("CUPS_SERVER", *saved_) : qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    UnreachableSpooler(const UnreachableSpooler&) = delete;
    UnreachableSpooler& operator=(const UnreachableSpooler&) = delete;

private:
    std::optional<QByteArray> saved_;
};

}  // namespace hakorune::test

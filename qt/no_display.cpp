/*
 * Stands in for Qt's message handler while the application object is made. WhileStarting queues
 * ordinary messages and notes a refused display; a fatal message then either ends the process with
 * the core's text or lets the queue and itself through to the handler found before. All of it
 * shares the variables below without a lock, and WatchForDisplay must run first, as it fills
 * previous.
 */
#include "qt/no_display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

// A copy of one message: the context's bare pointers need not outlive the handler's call.
struct Held {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

QtMessageHandler previous = nullptr;
int noDisplayExit = 0;
bool displayRefused = false;
std::vector<Held> held;

// What the platform plugins say when their display does not answer: xcb's "could not connect
// to display :9", Wayland's "Failed to create wl_display".
bool SaysNoDisplay(const QMessageLogContext& context, const QString& text) {
    const QByteArray category = context.category != nullptr ? context.category : "";
    return (category == "qt.qpa.xcb" &&
            text.startsWith(QLatin1String("could not connect to display"))) ||
           (category.startsWith("qt.qpa.wayland") && text.contains(QLatin1String("wl_display")));
}

void PassOnHeld() {
    // Emptied before the replay, so a second call passes nothing on twice.
    std::vector<Held> messages = std::move(held);
    held.clear();
    for (const Held& m : messages) {
        // Empty names turn back into null, which is how a context without a source location
        // carries them.
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.constData());
        previous(m.type, context, m.text);
    }
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (displayRefused) {
            const char* display = std::getenv("DISPLAY");
            const std::string told =
                OutcomeText(Outcome::kNoDisplay, {.where = display != nullptr ? display : ""},
                            LanguageOfEnvironment());
            std::fprintf(stderr, "%s\n", OnOneLine(told).c_str());
            std::fflush(stderr);
            // Qt is half made: nothing of it may run again, as with the abort it would give.
            std::_Exit(noDisplayExit);
        }
        // Qt aborts once the handler returns from a fatal message, so what is held goes out now.
        PassOnHeld();
        previous(type, context, text);
        return;
    }
    if (SaysNoDisplay(context, text)) displayRefused = true;
    held.push_back({type, context.category, context.file, context.function, context.line, text});
}

}  // namespace

void WatchForDisplay(int exitCode) {
    noDisplayExit = exitCode;
    displayRefused = false;
    previous = qInstallMessageHandler(WhileStarting);
}

void StopWatchingForDisplay() {
    qInstallMessageHandler(previous);
    PassOnHeld();
}

}  // namespace hakorune

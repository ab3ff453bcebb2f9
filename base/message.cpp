/*
 * Routes message boxes through one process-wide pointer to a sink, which is borrowed and not
 * owned, so a sink must outlive its installation.
 */
#include "base/message.h"

namespace hakorune {

namespace {

MessageSink* installed = nullptr;

// Looks up the installed sink at each call. It must not be installed itself, or ShowMessage would
// call it endlessly.
class Forwarder final : public MessageSink {
public:
    void Show(const Message& message) override { ShowMessage(message); }
    bool Ask(const Message& question) override { return AskMessage(question); }
};

}  // namespace

MessageSink* InstallMessageSink(MessageSink* sink) {
    MessageSink* previous = installed;
    installed = sink;
    return previous;
}

void ShowMessage(const Message& message) {
    if (installed != nullptr) installed->Show(message);
}

bool AskMessage(const Message& question) {
    return installed != nullptr && installed->Ask(question);
}

MessageSink& AppMessages() {
    static Forwarder forwarder;
    return forwarder;
}

}  // namespace hakorune

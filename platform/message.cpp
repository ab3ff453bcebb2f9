/*
 * Passes message boxes to the one installed sink, held by plain pointer, so its owner must keep it
 * alive while installed.
 */
#include "platform/message.h"

namespace hakorune {

namespace {

MessageSink* installed = nullptr;

class Forwarder final : public MessageSink {
public:
    void Show(const Message& message) override { ShowMessage(message); }
};

}  // namespace

MessageSink* InstallMessageSink(MessageSink* sink) {
    MessageSink* previous = installed;
    installed = sink;
    return previous;
}

void ShowMessage(const Message& message) {
    // With no sink installed the message is dropped.
    if (installed != nullptr) installed->Show(message);
}

MessageSink& AppMessages() {
    static Forwarder forwarder;
    return forwarder;
}

}  // namespace hakorune

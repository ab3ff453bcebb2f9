// Message boxes, as the core asks for them. The application shows them in a real box;
// tests record them. Nothing in the core opens a window.
#pragma once

#include <string>

namespace hakorune {

enum class MessageIcon { kNone, kError, kQuestion };

// A box with one OK button, or the text of a question answered yes or no.
struct Message {
    std::string caption;
    std::string text;  // UTF-8; "\r" breaks lines as the text asks
    MessageIcon icon = MessageIcon::kNone;

    friend bool operator==(const Message&, const Message&) = default;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the box and returns when the user has dismissed it.
    virtual void Show(const Message& message) = 0;
    // Asks `question` with "はい" and "いいえ"; true for yes. A sink that only shows boxes
    // shows the question and takes that as no.
    virtual bool Ask(const Message& question) {
        Show(question);
        return false;
    }
};

// The one way the program shows a message box: to the sink installed here. The application
// installs the real box at start-up; tests install a recorder. Returns the sink it replaces.
MessageSink* InstallMessageSink(MessageSink* sink);
// Shows `message` on the installed sink; with none installed it is dropped.
void ShowMessage(const Message& message);
// Asks `question` on the installed sink; with none installed the answer is no.
bool AskMessage(const Message& question);

// A sink that passes every box on to ShowMessage, for code that takes a MessageSink.
MessageSink& AppMessages();

}  // namespace hakorune

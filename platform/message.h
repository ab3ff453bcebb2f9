// Message boxes, as the core asks for them. The application shows them in a real box;
// tests record them. Nothing in the core opens a window.
#pragma once

#include <string>

namespace hakorune {

enum class MessageIcon { kNone, kError };

// A box with one OK button.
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
};

}  // namespace hakorune

// The real message box: a QMessageBox with one OK button, or "はい" and "いいえ" for a
// question, over the active window.
#pragma once

#include "base/message.h"

namespace hakorune {

class QtMessageBoxSink final : public MessageSink {
public:
    void Show(const Message& message) override;
    bool Ask(const Message& question) override;
};

}  // namespace hakorune

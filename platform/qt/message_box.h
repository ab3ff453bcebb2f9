// The real message box: a QMessageBox with one OK button over the active window.
#pragma once

#include "platform/message.h"

namespace hakorune {

class QtMessageBoxSink final : public MessageSink {
public:
    void Show(const Message& message) override;
};

}  // namespace hakorune

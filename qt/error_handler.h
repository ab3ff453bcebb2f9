// The application-wide error handler: an exception that escapes an event handler is shown in
// the platform-style error box (error icon, one OK button, the application's title as its
// caption, the error's own text) and the program carries on.
#pragma once

#include <QApplication>
#include <exception>
#include <string>
#include <utility>

namespace hakorune {

// The program file's name without its extension.
std::string ApplicationTitle();

// Shows the error box for `error` through ShowMessage.
void ReportException(const std::exception_ptr& error);

// Runs `handler`, reporting anything it throws; exceptions never cross Qt's event loop.
// Returns true when the handler ran to its end.
template <class F>
bool Guarded(F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        ReportException(std::current_exception());
        return false;
    }
}

// QApplication whose event delivery reports what a handler throws instead of unwinding
// through Qt, and which installs Qt's Japanese texts before the first context menu.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace hakorune

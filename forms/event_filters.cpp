// What the windows do beyond Qt's own behaviour, as event filters: the focus leaving a field,
// docked controls, centring on the first showing, default and cancel buttons; and the one
// way handlers' errors are reported.
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "forms/builder_parts.h"
#include "qt/error_handler.h"

namespace hakorune::form_detail {

void RunReportingNow(const std::function<void()>& handler) { Guarded(handler); }

void RunReportingLater(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        // A modal box must not open in the middle of another event's delivery.
        QTimer::singleShot(0, qApp, [error = std::current_exception()] { ReportException(error); });
    }
}

namespace {

class ExitFilter final : public QObject {
public:
    ExitFilter(std::function<void()> handler, QObject* parent)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // By now the application's focus widget is the one that takes the focus.
            const QWidget* next = QApplication::focusWidget();
            const bool sameWindow = next != nullptr && watched->isWidgetType() &&
                                    next->window() == static_cast<QWidget*>(watched)->window();
            if (sameWindow && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                // The focus moves inside a mouse press or a key press: report after it.
                RunReportingLater(handler_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

class DockFilter final : public QObject {
public:
    DockFilter(QWidget* client, std::vector<std::pair<QWidget*, Dock>> docked)
        : QObject(client), client_(client), docked_(std::move(docked)) {}

    void Arrange() {
        int bottom = client_->height();
        for (auto [widget, dock] : docked_) {
            if (dock != Dock::kBottom) continue;
            bottom -= widget->height();
            widget->setGeometry(0, bottom, client_->width(), widget->height());
        }
        for (auto [widget, dock] : docked_) {
            // With no room left the area keeps the height it had.
            if (dock == Dock::kFillAbove && bottom > 0) {
                widget->setGeometry(0, 0, client_->width(), bottom);
            } else if (dock == Dock::kFillAbove) {
                widget->setGeometry(0, 0, client_->width(), widget->height());
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == client_ && event->type() == QEvent::Resize) Arrange();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* client_;
    std::vector<std::pair<QWidget*, Dock>> docked_;
};

class CentreFilter final : public QObject {
public:
    explicit CentreFilter(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            // Once only: afterwards the window comes back where it was left.
            window_->removeEventFilter(this);
            const QRect area =
                window_->screen() != nullptr ? window_->screen()->availableGeometry() : QRect();
            if (area.isValid()) {
                // With the frame, as far as it is known before the window is on the screen.
                const QSize outer = window_->frameGeometry().size();
                window_->move(
                    QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, area).topLeft());
            }
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

// Keys that reach the window itself: a focused button takes Enter before the window sees it.
class ButtonKeys final : public QObject {
public:
    ButtonKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton)
        : QObject(window), window_(window), default_(defaultButton), cancel_(cancelButton) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QPushButton* target = nullptr;
        if (key->key() == Qt::Key_Escape) {
            target = cancel_;
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QPushButton*>(window_->focusWidget());
            target = focused != nullptr ? focused : default_;
        }
        if (target == nullptr || !target->isEnabled()) return false;
        target->click();
        return true;
    }

private:
    QWidget* window_;
    QPushButton* default_;
    QPushButton* cancel_;
};

}  // namespace

void OnFocusLeaving(QWidget& edit, std::function<void()> handler) {
    edit.installEventFilter(new ExitFilter(std::move(handler), &edit));
}

void KeepDocked(QWidget& client, std::vector<std::pair<QWidget*, Dock>> docked) {
    auto* dock = new DockFilter(&client, std::move(docked));
    client.installEventFilter(dock);
    dock->Arrange();
}

void CentreOnFirstShowing(QWidget& window) { window.installEventFilter(new CentreFilter(&window)); }

void SetDefaultAndCancel(QWidget& window, QPushButton* defaultButton, QPushButton* cancelButton) {
    if (defaultButton == nullptr && cancelButton == nullptr) return;
    window.installEventFilter(new ButtonKeys(&window, defaultButton, cancelButton));
}

}  // namespace hakorune::form_detail

#include "forms/form_builder.h"

#include <qdrawutil.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <map>
#include <stdexcept>
#include <vector>

#include "forms/paint_box.h"
#include "platform/qt/error_handler.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/radio_group.h"

namespace hakorune {

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (OnPaint) OnPaint(painter);
}

namespace {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

// A panel: an optional face colour and a one- or two-line bevel.
class BevelPanel final : public QWidget {
public:
    BevelPanel(Bevel bevel, std::optional<Color> face, QWidget* parent)
        : QWidget(parent), bevel_(bevel), face_(face) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect all = rect();
        if (face_) painter.fillRect(all, ToQColor(*face_));
        switch (bevel_) {
            case Bevel::kRaised: qDrawShadePanel(&painter, all, palette(), false, 1); break;
            case Bevel::kRaisedInLoweredOut:
                qDrawShadePanel(&painter, all, palette(), true, 1);
                qDrawShadePanel(&painter, all.adjusted(1, 1, -1, -1), palette(), false, 1);
                break;
            case Bevel::kNone: break;
        }
    }

private:
    Bevel bevel_;
    std::optional<Color> face_;
};

// Runs `handler`; what it throws is reported once the event being delivered now (a focus
// change is delivered inside the mouse press that causes it) has reached its receiver, so
// that a modal error box never opens in the middle of another event's delivery.
void RunThenReportLater(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        QTimer::singleShot(0, qApp, [error = std::current_exception()] { ReportException(error); });
    }
}

// Runs a handler when the focus leaves an edit for another control of the window (not when
// the whole window loses the focus, nor for a popup menu, nor when the window goes away).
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
                RunThenReportLater(handler_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Keeps docked rows in place when the client area changes size: kBottom rows span the
// width at the bottom; a kFillAbove row takes what is left above them.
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

// The handler a row names as its event; none for a row without one.
template <class Row>
std::function<void()> HandlerFor(const Row& row, const Handlers& handlers) {
    if (row.event.empty()) return {};
    const auto found = handlers.find(row.event);
    if (found == handlers.end()) {
        throw std::logic_error("no handler " + std::string(row.event) + " for " +
                               std::string(row.name));
    }
    return found->second;
}

QWidget* Create(const ControlDecl& row, QWidget* parent) {
    switch (row.kind) {
        case Kind::kLabel: {
            auto* label = new QLabel(ToQString(row.caption), parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case Kind::kPanel: return new BevelPanel(row.bevel, row.color, parent);
        case Kind::kGroupBox: {
            // A group box is opaque: it covers what lies behind it with the window colour.
            auto* box = new QGroupBox(ToQString(row.caption), parent);
            box->setAutoFillBackground(true);
            return box;
        }
        case Kind::kEdit: return new QLineEdit(ToQString(row.caption), parent);
        case Kind::kButton: {
            // Enter presses the button that has the focus, in any window.
            auto* button = new QPushButton(ToQString(row.caption), parent);
            button->setAutoDefault(true);
            return button;
        }
        case Kind::kBitBtn: {
            auto* button = new QPushButton(ToQString(row.caption), parent);
            button->setAutoDefault(true);
            const auto icon =
                row.glyph == Glyph::kOk ? QStyle::SP_DialogOkButton : QStyle::SP_DialogCancelButton;
            if (row.glyph != Glyph::kNone) button->setIcon(button->style()->standardIcon(icon));
            return button;
        }
        case Kind::kCheckBox: return new QCheckBox(ToQString(row.caption), parent);
        case Kind::kRadioGroup:
            return new RadioGroup(ToQString(row.caption), ToQString(row.items).split(u'\n'),
                                  row.columns, parent);
        case Kind::kPaintBox: return new PaintBox(parent);
    }
    throw std::logic_error("unknown control kind");
}

void Connect(QWidget* widget, Kind kind, std::function<void()> handler) {
    auto guarded = [handler] { Guarded(handler); };
    switch (kind) {
        case Kind::kButton:
        case Kind::kBitBtn:
            QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, guarded);
            break;
        case Kind::kCheckBox:
            QObject::connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, guarded);
            break;
        case Kind::kRadioGroup:
            QObject::connect(static_cast<RadioGroup*>(widget), &RadioGroup::Click, guarded);
            break;
        case Kind::kEdit:
            widget->installEventFilter(new ExitFilter(std::move(handler), widget));
            break;
        default: throw std::logic_error("this kind of control has no event");
    }
}

constexpr char kInertProperty[] = "hakoruneInert";
constexpr char kFocusPolicyProperty[] = "hakoruneFocusPolicy";

}  // namespace

void FormControls::Add(std::string_view name, QWidget* widget) {
    widget->setObjectName(ToQString(name));
    byName_.emplace(std::string(name), widget);
}

QWidget* FormControls::Widget(std::string_view name) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) throw std::out_of_range("no control " + std::string(name));
    return found->second;
}

void ApplyFont(QWidget& widget, const FontDecl& decl) {
    if (!decl.face.empty()) {
        QFont font(ToQString(decl.face));
        font.setPixelSize(decl.pixels);
        widget.setFont(font);
    }
    if (decl.color) {
        QPalette palette = widget.palette();
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            palette.setColor(role, ToQColor(*decl.color));
        }
        widget.setPalette(palette);
    }
}

void SetControlEnabled(QWidget& widget, bool enabled) {
    if (!qobject_cast<QGroupBox*>(&widget) || qobject_cast<RadioGroup*>(&widget)) {
        widget.setEnabled(enabled);
        return;
    }
    if (widget.property(kInertProperty).toBool() == !enabled) return;
    widget.setProperty(kInertProperty, !enabled);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        if (!enabled) {
            child->setProperty(kFocusPolicyProperty, static_cast<int>(child->focusPolicy()));
            child->setFocusPolicy(Qt::NoFocus);
        } else {
            const QVariant kept = child->property(kFocusPolicyProperty);
            if (kept.isValid()) child->setFocusPolicy(static_cast<Qt::FocusPolicy>(kept.toInt()));
        }
    }
}

bool IsControlEnabled(const QWidget& widget) {
    return widget.isEnabled() && !widget.property(kInertProperty).toBool();
}

namespace {

void AddTabStops(QWidget* widget, std::vector<QWidget*>& stops) {
    if (auto* group = qobject_cast<RadioGroup*>(widget)) {
        for (int i = 0; i < group->Count(); ++i) stops.push_back(group->Item(i));
    } else if (qobject_cast<QGroupBox*>(widget) || dynamic_cast<BevelPanel*>(widget) != nullptr) {
        for (QObject* child : widget->children()) {
            if (auto* inner = qobject_cast<QWidget*>(child)) AddTabStops(inner, stops);
        }
    } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
        stops.push_back(widget);
    }
}

}  // namespace

void SetTabOrder(const FormControls& controls, std::span<const std::string_view> order) {
    std::vector<QWidget*> stops;
    for (std::string_view name : order) AddTabStops(controls.Widget(name), stops);
    // Qt leaves a control that cannot take the focus (one in a disabled group) out of the
    // chain; while the order is set, each takes part.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> kept;
    for (QWidget* stop : stops) {
        if (stop->focusPolicy() != Qt::NoFocus) continue;
        kept.emplace_back(stop, stop->focusPolicy());
        stop->setFocusPolicy(Qt::TabFocus);
    }
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
    for (auto [stop, policy] : kept) stop->setFocusPolicy(policy);
}

void BuildControls(QWidget& client, std::span<const ControlDecl> table, const Handlers& handlers,
                   FormControls& controls) {
    std::vector<std::pair<QWidget*, Dock>> docked;
    std::vector<std::pair<QWidget*, bool>> initiallyDisabled;
    for (const ControlDecl& row : table) {
        QWidget* parent = row.parent.empty() ? &client : controls.Widget(row.parent);
        QWidget* widget = Create(row, parent);
        controls.Add(row.name, widget);
        widget->setGeometry(row.left, row.top, row.width, row.height);
        ApplyFont(*widget, row.font);
        if (auto handler = HandlerFor(row, handlers)) Connect(widget, row.kind, std::move(handler));
        if (row.dock != Dock::kNone) docked.emplace_back(widget, row.dock);
        if (!row.enabled) initiallyDisabled.emplace_back(widget, false);
        widget->show();
        widget->raise();  // creation order is stacking order
    }
    // Disabled last, so that a disabled group also takes its children's focus.
    for (auto [widget, enabled] : initiallyDisabled) SetControlEnabled(*widget, enabled);
    if (!docked.empty()) {
        auto* dock = new DockFilter(&client, std::move(docked));
        client.installEventFilter(dock);
        dock->Arrange();
    }
}

void BuildMenu(QMenuBar& bar, std::span<const MenuDecl> table, const Handlers& handlers) {
    std::map<std::string_view, QMenu*> menus;
    for (const MenuDecl& row : table) {
        const std::function<void()> handler = HandlerFor(row, handlers);
        QAction* action = nullptr;
        if (!row.parent.empty()) {
            action = menus.at(row.parent)->addAction(ToQString(row.caption));
        } else if (!handler) {
            QMenu* menu = bar.addMenu(ToQString(row.caption));
            menu->setObjectName(ToQString(row.name));
            menus.emplace(row.name, menu);
            continue;
        } else {
            action = bar.addAction(ToQString(row.caption));
        }
        action->setObjectName(ToQString(row.name));
        if (handler) QObject::connect(action, &QAction::triggered, [handler] { Guarded(handler); });
    }
}

}  // namespace hakorune

// Enabling and disabling controls. A disabled group box keeps its look: it only ignores the
// mouse, and the controls in it give up the focus until it is enabled again.
#include <QGroupBox>
#include <QVariant>

#include "forms/form_builder.h"
#include "qt/radio_group.h"

namespace hakorune {

namespace {

constexpr char kInertProperty[] = "hakoruneInert";
constexpr char kFocusPolicyProperty[] = "hakoruneFocusPolicy";

}  // namespace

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

}  // namespace hakorune

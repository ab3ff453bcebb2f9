// The widget factory: one Qt widget for each kind of control a layout row may name.
#include <qdrawutil.h>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <stdexcept>

#include "forms/builder_parts.h"
#include "forms/paint_box.h"
#include "qt/qt_strings.h"
#include "qt/radio_group.h"

namespace hakorune {

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (OnPaint) OnPaint(painter);
}

namespace {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

// Gives a button the platform's glyph when it is first shown. Finding the glyph means looking
// through the icon theme (about 30 million instructions for OK and Cancel, a sixth of the
// settings window's start), so a window built hidden at start-up, the preview, finds it when
// it first shows instead. The rows place the button, so the glyph never moves it.
class GlyphOnShow final : public QObject {
public:
    GlyphOnShow(QPushButton* button, QStyle::StandardPixmap glyph)
        : QObject(button), glyph_(glyph) {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* button = static_cast<QPushButton*>(watched);
            button->removeEventFilter(this);
            button->setIcon(button->style()->standardIcon(glyph_));
            deleteLater();
        }
        return false;
    }

private:
    QStyle::StandardPixmap glyph_;
};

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

}  // namespace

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

namespace form_detail {

bool IsPanel(const QWidget* widget) { return dynamic_cast<const BevelPanel*>(widget) != nullptr; }

QWidget* CreateControl(const Row& row, QWidget* parent) {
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
            if (row.glyph != Glyph::kNone) new GlyphOnShow(button, icon);
            return button;
        }
        case Kind::kCheckBox: return new QCheckBox(ToQString(row.caption), parent);
        case Kind::kRadioGroup:
            return new RadioGroup(ToQString(row.caption), ToQString(row.items).split(u'\n'),
                                  row.columns, parent);
        case Kind::kPaintBox: return new PaintBox(parent);
        case Kind::kComboBox: {
            auto* box = new QComboBox(parent);
            if (!row.items.empty()) box->addItems(ToQString(row.items).split(u'\n'));
            return box;
        }
    }
    throw std::logic_error("unknown control kind");
}

}  // namespace form_detail
}  // namespace hakorune

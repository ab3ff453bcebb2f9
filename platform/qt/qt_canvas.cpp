#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPen>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_strings.h"

namespace hakorune {

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
    InstallFontSubstitutions();
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::SetFontName(const std::string& face) {
    font_.setFamily(ToQString(face));
    fontChanged_ = true;
}

void QtCanvas::SetFontSize(int32_t points) {
    font_.setPointSize(points > 0 ? points : 1);
    fontChanged_ = true;
}

const QFont& QtCanvas::Font() {
    if (fontChanged_) {
        painter_.setFont(font_);
        // Metrics in the device's own units (a printer's are not the screen's).
        metrics_.emplace(font_, painter_.device());
        fontChanged_ = false;
    }
    return font_;
}

void QtCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    const QString line = ToQString(text);
    Font();
    // Opaque mode fills the line's box (advance × ascent + descent) in the brush colour as
    // the text is laid out, so the text is shaped once.
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(brush_);
    painter_.setPen(QPen(Qt::black));
    painter_.drawText(QPoint(x, y + metrics_->ascent()), line);
}

void QtCanvas::SetBrushColor(Color color) { brush_ = QColor(color.r, color.g, color.b); }

void QtCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // A cosmetic pen covers x .. x + width of QRect(x, y, width, height), so the outline's
    // right side falls on x2 - 1 and its bottom on y2 - 1.
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBrush(brush_);
    painter_.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    painter_.setBrush(Qt::NoBrush);
}

}  // namespace hakorune

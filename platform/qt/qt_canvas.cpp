#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPen>
#include <memory>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_strings.h"

namespace hakorune {

namespace {

// The font a canvas asks for: the layout's face (substituted by the fonts module) at a size in
// points, at least 1.
void SetFace(QFont& font, const std::string& face) { font.setFamily(ToQString(face)); }
void SetPoints(QFont& font, int32_t points) { font.setPointSize(points > 0 ? points : 1); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
    InstallFontSubstitutions();
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::SetFontName(const std::string& face) {
    SetFace(font_, face);
    fontChanged_ = true;
}

void QtCanvas::SetFontSize(int32_t points) {
    SetPoints(font_, points);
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
    painter_.setPen(QPen(text_));
    painter_.drawText(QPoint(x, y + metrics_->ascent()), line);
}

void QtCanvas::SetTextColor(Color color) { text_ = QColor(color.r, color.g, color.b); }

int32_t QtCanvas::TextWidth(const std::string& text) {
    Font();
    return metrics_->horizontalAdvance(ToQString(text));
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

TextMeasure MeasureOn(const QPaintDevice& device) {
    InstallFontSubstitutions();
    // The metrics of the last face and size asked for: a layout measures many lines in one.
    struct Cache {
        const QPaintDevice* device;
        std::string face;
        int32_t points = 0;
        std::optional<QFontMetrics> metrics;
    };
    auto cache = std::make_shared<Cache>(Cache{&device, {}, 0, std::nullopt});
    return [cache](const std::string& face, int32_t points, const std::string& text) {
        if (!cache->metrics || cache->face != face || cache->points != points) {
            QFont font;
            SetFace(font, face);
            SetPoints(font, points);
            cache->metrics.emplace(font, cache->device);
            cache->face = face;
            cache->points = points;
        }
        return static_cast<int32_t>(cache->metrics->horizontalAdvance(ToQString(text)));
    };
}

}  // namespace hakorune

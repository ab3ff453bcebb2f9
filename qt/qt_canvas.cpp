#include "qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPen>
#include <memory>
#include <string>
#include <unordered_map>

#include "qt/fonts.h"
#include "qt/qt_strings.h"

namespace hakorune {

namespace {

// The font a canvas asks for: the layout's face (substituted by the fonts module) at a size in
// points, at least 1.
void SetFace(QFont& font, const std::string& face) { font.setFamily(ToQString(face)); }
void SetPoints(QFont& font, int32_t points) { font.setPointSize(points > 0 ? points : 1); }

// The width of `text` by `metrics` (of `face` at `points` on `device`), remembered by the
// kind and resolution of the device: the preview measures the same lines on every paint, and
// an answer key its sheet's lines again.
int32_t WidthOf(const QFontMetrics& metrics, const std::string& face, int32_t points,
                const QPaintDevice& device, const std::string& text) {
    thread_local std::unordered_map<std::string, int32_t> known;
    std::string key = face;
    for (int n : {points, device.devType(), device.logicalDpiX(), device.logicalDpiY()}) {
        key += '\0';
        key += std::to_string(n);
    }
    key += '\0';
    key += text;
    if (const auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() >= 4096) known.clear();  // a bound, not a policy: a page needs few
    const auto width = static_cast<int32_t>(metrics.horizontalAdvance(ToQString(text)));
    known.emplace(std::move(key), width);
    return width;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
    InstallFontSubstitutions();
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::SetFontName(const std::string& face) {
    face_ = face;
    SetFace(font_, face);
    fontChanged_ = true;
}

void QtCanvas::SetFontSize(int32_t points) {
    points_ = points;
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
    // The painter's state is changed only where it differs from what the canvas set last.
    if (background_ != brush_) {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(brush_);
        background_ = brush_;
    }
    if (pen_ != text_) {
        painter_.setPen(QPen(text_));
        pen_ = text_;
    }
    painter_.drawText(QPoint(x, y + metrics_->ascent()), line);
}

void QtCanvas::SetTextColor(Color color) { text_ = QColor(color.r, color.g, color.b); }

int32_t QtCanvas::TextWidth(const std::string& text) {
    Font();
    return WidthOf(*metrics_, face_, points_, *painter_.device(), text);
}

void QtCanvas::SetBrushColor(Color color) { brush_ = QColor(color.r, color.g, color.b); }

void QtCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // A cosmetic pen covers x .. x + width of QRect(x, y, width, height), so the outline's
    // right side falls on x2 - 1 and its bottom on y2 - 1.
    painter_.setPen(QPen(Qt::black, 0));
    pen_.reset();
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
        return WidthOf(*cache->metrics, face, points, *cache->device, text);
    };
}

}  // namespace hakorune

// The canvas on anything QPainter paints: a widget, a QImage, a printer page, a PDF file.
// Font sizes in points become device units through the paint device's own resolution.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <optional>
#include <string>

#include "base/canvas.h"
#include "base/recorded_page.h"

namespace hakorune {

class QtCanvas final : public Canvas {
public:
    // Draws through `painter`, which must be active; the brush starts white and the text is
    // drawn in black, regular style.
    explicit QtCanvas(QPainter& painter);

    void SetFontName(const std::string& face) override;
    void SetFontSize(int32_t points) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    void SetTextColor(Color color) override;
    int32_t TextWidth(const std::string& text) override;
    void SetBrushColor(Color color) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

private:
    QPainter& painter_;
    const QFont& Font();

    QFont font_;
    std::string face_;  // as the layout named it
    int32_t points_ = 0;
    bool fontChanged_ = true;              // font_ not yet handed to the painter
    std::optional<QFontMetrics> metrics_;  // of font_ on the painter's device
    QColor brush_ = Qt::white;
    QColor text_ = Qt::black;
    // What the painter was last given by this canvas: the text's pen colour, and the opaque
    // background behind text.
    std::optional<QColor> pen_;
    std::optional<QColor> background_;
};

// Text widths as a QtCanvas on `device` measures them, without a painter: a page recorded
// for a printer before its job begins is laid out with the printer's own metrics. `device`
// must outlive the measure.
TextMeasure MeasureOn(const QPaintDevice& device);

}  // namespace hakorune

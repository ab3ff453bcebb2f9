// A plain area that its window paints: every paint event calls OnPaint with a painter on it.
#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

namespace hakorune {

class PaintBox final : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace hakorune

/*
 * Asks the page source for a page the size of the printable area and shifts what it draws into
 * that area, so the source lays out from its own (0, 0) and needs no knowledge of the margin.
 */
#include "sheet/pdf_page.h"

#include <string>

namespace hakorune {

namespace {

// Passes every drawing on to `target`, moved right by dx and down by dy.
class MovedCanvas final : public Canvas {
public:
    MovedCanvas(Canvas& target, int32_t dx, int32_t dy) : target_(target), dx_(dx), dy_(dy) {}

    void SetFontName(const std::string& face) override { target_.SetFontName(face); }
    void SetFontSize(int32_t points) override { target_.SetFontSize(points); }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        target_.TextOut(x + dx_, y + dy_, text);
    }
    void SetTextColor(Color color) override { target_.SetTextColor(color); }
    int32_t TextWidth(const std::string& text) override { return target_.TextWidth(text); }
    void SetBrushColor(Color color) override { target_.SetBrushColor(color); }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        target_.Rectangle(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_);
    }

private:
    Canvas& target_;
    int32_t dx_;
    int32_t dy_;
};

}  // namespace

void DrawPdfPage(const PageSource& pages, int32_t k, Canvas& paper) {
    const PaperArea& area = kPdfPrintableArea;
    MovedCanvas moved(paper, area.left, area.top);
    // The size passed is the area's, not the paper's: 9917 − 2 × 300 = 9317 by 14033 − 600 =
    // 13433, which keeps the margin at the right and bottom too.
    pages.DrawPage(k, moved, area.width, area.height);
}

}  // namespace hakorune

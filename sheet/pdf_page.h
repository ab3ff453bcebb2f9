// The page of a PDF file, as `hakorune make`, まとめて作る and the web page write one: A4
// portrait in device units of kPdfResolution dots per inch, the origin at the paper's top-left
// corner. A PDF is printed later on whatever printer its reader has, and many printers cannot
// put ink within 4–5 mm of the paper's edge, so its sheets are laid out in the area a typical
// A4 printer prints on: a quarter of an inch (18 points, 6.35 mm) in from every edge. A print
// job is laid out on its own printer's printable area instead (qt/page_output.h).
#pragma once

#include <cstdint>

#include "base/canvas.h"
#include "base/page_source.h"

namespace hakorune {

// The resolution of the PDF files written, in dots per inch: the device units pages are
// laid out in.
inline constexpr int32_t kPdfResolution = 1200;

// `points` (1/72 inch) in device units, rounded to the nearest.
constexpr int32_t PdfUnitsOfPoints(int32_t points) {
    return static_cast<int32_t>((int64_t{points} * kPdfResolution + 36) / 72);
}

// A4 portrait, 595 × 842 points: 9917 × 14033 device units.
inline constexpr int32_t kPdfPaperWidth = PdfUnitsOfPoints(595);
inline constexpr int32_t kPdfPaperHeight = PdfUnitsOfPoints(842);

// A rectangle on the paper, in device units.
struct PaperArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PaperArea&, const PaperArea&) = default;
};

// Where a PDF page's sheet is laid out: 18 points (300 device units) in from every edge.
inline constexpr int32_t kPdfMargin = PdfUnitsOfPoints(18);
inline constexpr PaperArea kPdfPrintableArea{kPdfMargin, kPdfMargin,
                                             kPdfPaperWidth - 2 * kPdfMargin,
                                             kPdfPaperHeight - 2 * kPdfMargin};

// Draws page `k` of `pages` onto `paper`, a canvas of kPdfPaperWidth × kPdfPaperHeight device
// units: laid out for kPdfPrintableArea and moved into it.
void DrawPdfPage(const PageSource& pages, int32_t k, Canvas& paper);

}  // namespace hakorune

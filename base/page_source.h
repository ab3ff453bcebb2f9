// Pages to be written out one after another, into a PDF file or as one print job: how many
// there are, and page k drawn on demand for whatever page the output has.
#pragma once

#include <cstdint>
#include <functional>

#include "base/canvas.h"

namespace hakorune {

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int32_t PageCount() const = 0;
    // Draws page `k` (0 to PageCount() - 1) onto `canvas`, whose printable area is W × H
    // device units, for paper (font divisor 1).
    virtual void DrawPage(int32_t k, Canvas& canvas, int32_t W, int32_t H) const = 0;
};

// Told after each page drawn, done of total (first with done = 0, before any page);
// answering false cancels the output.
using PageProgress = std::function<bool(int32_t done, int32_t total)>;

}  // namespace hakorune

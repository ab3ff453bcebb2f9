/*
 * Words each step of the work together with the bar's value and maximum, so that line and bar
 * agree.
 */
#include "texts/progress_texts.h"

#include <utility>

namespace hakorune {

ProgressLine PagesDrawnProgress(int32_t done, int32_t total, bool thenSent) {
    std::string text =
        "ページを作っています " + std::to_string(done) + "／" + std::to_string(total);
    if (thenSent) text += "（このあとプリンターに送ります）";
    return {std::move(text), done, total};
}

ProgressLine PagesShownProgress(int32_t steps, int32_t pages) {
    if (steps <= pages) return PagesDrawnProgress(steps, pages, false);
    // With 2000 pages, step 2812 is page 812 of the second step; steps past the end stay at
    // `pages`.
    const int32_t placed = steps - pages < pages ? steps - pages : pages;
    return {"ページをならべています " + std::to_string(placed) + "／" + std::to_string(pages),
            placed, pages};
}

ProgressLine JobSentProgress(int64_t sent, int64_t total) {
    // Division rounds down, so 100 appears only once all is sent; an empty job counts as done.
    const int32_t percent = total > 0 ? static_cast<int32_t>(sent * 100 / total) : 100;
    return {"プリンターに送っています " + std::to_string(percent) + "％", percent, 100};
}

}  // namespace hakorune

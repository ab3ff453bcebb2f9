#include "texts/progress_texts.h"

#include <utility>

namespace hakorune {

ProgressLine PagesDrawnProgress(int32_t done, int32_t total, bool thenSent) {
    std::string text =
        "ページを作っています " + std::to_string(done) + "／" + std::to_string(total);
    if (thenSent) text += "（このあとプリンターに送ります）";
    return {std::move(text), done, total};
}

ProgressLine JobSentProgress(int64_t sent, int64_t total) {
    const int32_t percent = total > 0 ? static_cast<int32_t>(sent * 100 / total) : 100;
    return {"プリンターに送っています " + std::to_string(percent) + "％", percent, 100};
}

}  // namespace hakorune

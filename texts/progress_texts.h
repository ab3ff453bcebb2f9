// The まとめて作る dialog's line over its bar, and the bar itself, told by the same numbers: the
// bar stands for the step the line names. A PDF file has one step, drawing the pages; a print
// job two, drawing the pages and then sending the job to the spooler, each filling the bar.
#pragma once

#include <cstdint>
#include <string>

namespace hakorune {

struct ProgressLine {
    std::string text;   // 「ページを作っています 8376／19998」
    int32_t value = 0;  // the bar: value of maximum
    int32_t maximum = 0;

    friend bool operator==(const ProgressLine&, const ProgressLine&) = default;
};

// `done` of `total` pages drawn; `thenSent` when the job goes to a printer after them.
ProgressLine PagesDrawnProgress(int32_t done, int32_t total, bool thenSent);

// The web page drawing `pages` pages in two steps, each filling the bar: making them (「ページを
// 作っています 812／2000」), then putting them in the page (「ページをならべています 812／2000」);
// `steps` of the two steps' 2 × `pages` done.
ProgressLine PagesShownProgress(int32_t steps, int32_t pages);

// `sent` of `total` bytes of the print job with the spooler, in whole percent.
ProgressLine JobSentProgress(int64_t sent, int64_t total);

}  // namespace hakorune

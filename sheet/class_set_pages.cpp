/*
 * Lays a class set out as a flat list of pages and draws any of them by its index. The list is
 * built once, in the constructor; the page count, page names and drawing all go through it, so
 * they agree on what page k is. To draw, a page's place gives the sheet, the worksheet is built
 * from the copied set, and the place's key flag picks the print or the answer key. A lone
 * worksheet needs no such list.
 */
#include "sheet/class_set_pages.h"

#include <cassert>

#include "base/convert.h"
#include "base/wrap.h"
#include "sheet/make_print.h"

namespace hakorune {

namespace {

// `sheets` sheets of `pagesPerSheet` pages each, and their keys as `placement` puts them.
std::vector<PagePlace> PagesOfSheets(int32_t sheets, int32_t pagesPerSheet,
                                     AnswerPlacement placement) {
    std::vector<PagePlace> order;
    const auto pages = [&](int32_t i, bool key) {
        for (int32_t page = 0; page < pagesPerSheet; ++page) order.push_back({i, key, page});
    };
    // Two sheets of two pages with keys after each give sheet 0 pages 0 and 1, key 0 pages 0 and
    // 1, then the same for sheet 1. With keys at the end, both sheets' four pages come before the
    // four key pages.
    for (int32_t i = 0; i < sheets; ++i) {
        pages(i, false);
        if (placement == AnswerPlacement::kAfterEach) pages(i, true);
    }
    if (placement == AnswerPlacement::kAtEnd) {
        for (int32_t i = 0; i < sheets; ++i) pages(i, true);
    }
    return order;
}

}  // namespace

std::vector<PagePlace> PagesOf(const Settings& settings, int32_t sheets,
                               AnswerPlacement placement) {
    return PagesOfSheets(sheets, SheetPageCount(settings), placement);
}

std::vector<PagePlace> PagesOf(const MixedSettings& mixed, int32_t sheets,
                               AnswerPlacement placement) {
    return PagesOfSheets(sheets, SheetPageCount(mixed), placement);
}

ClassSetPages::ClassSetPages(const Settings& settings, const ClassSet& set, int32_t firstNumber,
                             AnswerPlacement placement)
    : settings_(settings),
      sheets_(set.sheets),
      blanks_(set.blanks),
      firstNumber_(firstNumber),
      order_(PagesOf(settings, static_cast<int32_t>(set.sheets.size()), placement)) {}

// The first part's settings, or defaults when there are no parts, only fill settings_; SheetAt
// draws a mixed set from mixed_ and never reads them.
ClassSetPages::ClassSetPages(const MixedSettings& mixed, const MixedClassSet& set,
                             int32_t firstNumber, AnswerPlacement placement)
    : settings_(mixed.parts.empty() ? Settings{} : mixed.parts.front()),
      mixed_(mixed),
      mixedSheets_(set.sheets),
      firstNumber_(firstNumber),
      order_(PagesOf(mixed, static_cast<int32_t>(set.sheets.size()), placement)) {}

int32_t ClassSetPages::PageCount() const { return static_cast<int32_t>(order_.size()); }

// Builds the worksheet anew on each call. An index outside the set, negative ones included, makes
// at() throw.
Worksheet ClassSetPages::SheetAt(int32_t i) const {
    if (mixed_) {
        return MixedSheetOf(*mixed_, mixedSheets_.at(static_cast<std::size_t>(i)),
                            WrapAdd(firstNumber_, i));
    }
    const std::vector<TProblem>& problems = sheets_.at(static_cast<std::size_t>(i));
    Worksheet sheet = SheetOf(settings_, problems.data(), static_cast<int32_t>(problems.size()),
                              WrapAdd(firstNumber_, i));
    // The set may hold blanks for fewer sheets than it has; a sheet without an entry keeps what
    // SheetOf gave it.
    if (static_cast<std::size_t>(i) < blanks_.size()) {
        const std::vector<int32_t>& places = blanks_[static_cast<std::size_t>(i)];
        for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
            // Slots count from 1 and the places from 0, so slot 1 takes places 0. A list shorter
            // than the problem count throws.
            sheet.SlotBlanks[slot] = places.at(static_cast<std::size_t>(slot - 1));
        }
    }
    return sheet;
}

std::string ClassSetPages::PageName(int32_t k) const {
    const PagePlace& place = order_.at(static_cast<std::size_t>(k));
    const std::string name = "問題No." + IntToStr(WrapAdd(firstNumber_, place.sheet)) +
                             (place.answerKey ? "のこたえ" : "");
    return place.page == 0 ? name : name + "（" + IntToStr(place.page + 1) + "まいめ）";
}

void ClassSetPages::DrawPage(int32_t k, Canvas& canvas, int32_t W, int32_t H) const {
    const PagePlace& place = order_.at(static_cast<std::size_t>(k));
    const Worksheet sheet = SheetAt(place.sheet);
    if (place.answerKey) {
        // The 1 is the font divisor, which leaves the designed font sizes undivided.
        MakeAnswerKey(sheet, canvas, W, H, 1, place.page);
    } else {
        MakePrint(sheet, canvas, W, H, 1, place.page);
    }
}

int32_t SheetPages::PageCount() const { return SheetPageCount(sheet_); }

void SheetPages::DrawPage(int32_t k, Canvas& canvas, int32_t W, int32_t H) const {
    MakePrint(sheet_, canvas, W, H, 1, k);
}

}  // namespace hakorune

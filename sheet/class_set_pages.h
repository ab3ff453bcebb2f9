// A class set as pages: its sheets, numbered one after another, and their answer keys where
// the teacher wants them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/page_source.h"
#include "model/class_set.h"
#include "model/mixed.h"
#include "model/problem_space.h"
#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// What one page of a set holds: page `page` (0-based) of sheet `sheet` (0-based, in the set's
// order) or of its answer key. A sheet is one page, or two for a large sheet of 20
// (SheetPageCount, sheet/make_print.h), and so is its key.
struct PagePlace {
    int32_t sheet = 0;
    bool answerKey = false;
    int32_t page = 0;
    friend bool operator==(const PagePlace&, const PagePlace&) = default;
};

// The one list of a set's pages, in order: `sheets` sheets drawn as `settings` (or the mixed
// sheet `mixed`) say, each sheet's pages one after another and its key's likewise, the keys as
// `placement` puts them (after each sheet, or all at the end). Drawing, printing, the PDF,
// practice and the page's count of pages all read it.
std::vector<PagePlace> PagesOf(const Settings& settings, int32_t sheets, AnswerPlacement placement);
std::vector<PagePlace> PagesOf(const MixedSettings& mixed, int32_t sheets,
                               AnswerPlacement placement);

class ClassSetPages final : public PageSource {
public:
    // Sheet i of `set` is numbered firstNumber + i (32-bit wrap) and drawn as `settings` say
    // (operation and kind); the set is copied.
    ClassSetPages(const Settings& settings, const ClassSet& set, int32_t firstNumber,
                  AnswerPlacement placement);
    // A set of mixed sheets (model/mixed.h), sheet i numbered firstNumber + i; the set is
    // copied.
    ClassSetPages(const MixedSettings& mixed, const MixedClassSet& set, int32_t firstNumber,
                  AnswerPlacement placement);

    int32_t PageCount() const override;
    void DrawPage(int32_t k, Canvas& canvas, int32_t W, int32_t H) const override;

    // Sheet i (0-based) as a worksheet: its problems, number, operation and kind.
    Worksheet SheetAt(int32_t i) const;
    const std::vector<PagePlace>& Order() const { return order_; }
    // What page k is called where it is shown (a screen reader reads it): its sheet's number
    // as the page prints it, "問題No.5", and "問題No.5のこたえ" for the key; a sheet's second
    // page adds "（2まいめ）".
    std::string PageName(int32_t k) const;

private:
    Settings settings_;
    std::vector<std::vector<TProblem>> sheets_;
    std::vector<std::vector<int32_t>> blanks_;  // ClassSet::blanks
    std::optional<MixedSettings> mixed_;         // a set of mixed sheets: these, and
    std::vector<std::vector<MixedSlot>> mixedSheets_;  // its sheets
    int32_t firstNumber_;
    std::vector<PagePlace> order_;
};

// One worksheet's pages, as the preview prints it: SheetPageCount of them (two for a large
// sheet of 20). The worksheet is copied.
class SheetPages final : public PageSource {
public:
    explicit SheetPages(const Worksheet& sheet) : sheet_(sheet) {}
    int32_t PageCount() const override;
    void DrawPage(int32_t k, Canvas& canvas, int32_t W, int32_t H) const override;

private:
    Worksheet sheet_;
};

}  // namespace hakorune

// A mixed sheet: up to four parts, each with its own settings (operation, ranges, carry rule,
// digit fixing, three-number kind, the blank's place) and its own number of problems, which
// add up to the sheet's 10 or 20. The problems are numbered ① to ⑳ across the parts, part
// after part or shuffled together. No problem stands twice on a sheet, across parts too, and
// each part keeps the class set's rule on its own: no problem of the part repeats across the
// set while the part's space allows it. Grids are no parts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "model/problem_space.h"
#include "model/rules.h"  // SameProblem: what no two parts put twice on a sheet
#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// How the parts' problems stand on the sheet: part after part, or shuffled together.
enum class PartOrder { kParts, kMixed };
// The words of the command line and the address (--order parts|mixed), and the choices'
// captions, in PartOrder's order, after the group's caption.
inline constexpr std::array<std::string_view, 2> kOrderWords{"parts", "mixed"};
inline constexpr std::string_view kOrderCaption = "ならべかた";
inline constexpr std::array<std::string_view, 2> kOrderCaptions{"じゅんに", "まぜる"};

struct MixedSettings {
    // Each part's settings, in order; a part's ProblemCount is its number of problems. Its
    // ProblemNumber, ScoreBox, Large and GridSize are not read: they are the sheet's, below.
    std::vector<Settings> parts;
    PartOrder order = PartOrder::kParts;
    int32_t ProblemNumber = 1;  // the (first) sheet number
    bool ScoreBox = false;
    bool Large = false;  // 字の大きさ：大きい, the whole sheet in large print (sheet/make_print.h)

    friend bool operator==(const MixedSettings&, const MixedSettings&) = default;
};

// The problems of a sheet: the parts' numbers added up (64-bit: each may be anything).
int64_t ProblemsOf(const MixedSettings& mixed);

// Whether the parts make a sheet, or the first reason they do not.
enum class MixedFit {
    kFits,
    kNoParts,            // none at all
    kTooManyParts,       // more than kMaxParts
    kGridPart,           // a part is a grid
    kPartCountOutside,   // a part's number of problems is not from 1 to 20
    kCountsDoNotAddUp,   // the numbers add up to neither 10 nor 20
};
struct MixedCheck {
    MixedFit fit = MixedFit::kFits;
    int32_t part = 0;  // the part it names (1-based) for kGridPart and kPartCountOutside
};
MixedCheck CheckMixed(const MixedSettings& mixed);

// One problem of a mixed sheet: the part it belongs to (0-based) and where its blank stands
// (kBlankAtAnswer, kBlankAtFirst or kBlankAtSecond; the answer for three numbers).
struct MixedSlot {
    TProblem problem;
    int32_t part = 0;
    int32_t blank = 0;
    friend bool operator==(const MixedSlot&, const MixedSlot&) = default;
};

struct MixedClassSet {
    std::vector<std::vector<MixedSlot>> sheets;  // each in its sheet's order
    std::vector<ProblemTally> admissible;        // each part's CountAdmissible
    // Each part's shortfall: the most problems any sheet holds fewer of it than its count,
    // because its space is smaller than its count or because the parts before it already
    // put on that sheet the problems it has left. 0 for a part that is whole on every sheet.
    std::vector<int32_t> shortBy;
};

// A part's shortfall on a sheet, known before anything is drawn: what it lacks on every sheet
// whatever the draw (its space is smaller than its count, or the parts before it are bound
// to take some of its problems), and the most it may lack (the parts before it may take them).
struct PartShortfall {
    int32_t certain = 0;
    int32_t possible = 0;
    friend bool operator==(const PartShortfall&, const PartShortfall&) = default;
};
// Each part's, in order.
std::vector<PartShortfall> MixedShortfalls(const MixedSettings& mixed);

// `sheets` mixed sheets, drawn in this order from `random`: part by part, each as a class set
// of its own (DrawClassSet: its problems sheet by sheet, then its mixed blanks), leaving out
// of every sheet what the parts before it put there; then, when the order is kMixed, each
// sheet's problems shuffled, sheet by sheet (Fisher-Yates from the back, as DrawBlankPlaces
// shuffles). The same settings and random answers give the same sheets. The settings must
// fit (CheckMixed).
MixedClassSet DrawMixedClassSet(const MixedSettings& mixed, int32_t sheets, RandomSource& random);

// A mixed sheet as a worksheet, numbered `number`: its slots' problems, parts and blanks, the
// parts' settings, the score box and the print's size; the sheet's own settings are otherwise
// the first part's.
Worksheet MixedSheetOf(const MixedSettings& mixed, const std::vector<MixedSlot>& slots,
                       int32_t number);

// The sheet's heading: 「たしざん」 or 「ひきざん」 when every problem is of one operation
// (a three-number part's heading, its Operation, counts as its operation), and
// 「たしざん・ひきざん」 when both are there.
std::string_view HeadingOf(const Worksheet& sheet);
std::string_view HeadingOf(const MixedSettings& mixed);

}  // namespace hakorune

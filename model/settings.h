// What the teacher chose, as a value of its own: apart from the problem set it produces and
// from the page it is printed on. The window, the class-set dialog, the command line and the
// stored last settings all speak in this value; a Worksheet holds one beside its problems.
#pragma once

#include <cstdint>

#include "model/three_kind.h"

namespace hakorune {

// Codes are the zero-based item indices of the settings window's radio groups.
// Operation
inline constexpr int32_t kAddition = 0;
inline constexpr int32_t kSubtraction = 1;
// CarryMode
inline constexpr int32_t kNoCarry = 0;
inline constexpr int32_t kAllCarry = 1;
inline constexpr int32_t kMixedCarry = 2;
// ThreeTermKind (see model/three_term_kinds.h)
inline constexpr int32_t kAddAdd = CodeOf(ThreeKind::kAddAdd);
inline constexpr int32_t kSubSub = CodeOf(ThreeKind::kSubSub);
inline constexpr int32_t kSubAdd = CodeOf(ThreeKind::kSubAdd);

// The digit-fixing check boxes: numbers rounded toward zero to a multiple of 10 or 100.
struct DigitFixing {
    // The window's boxes ckb1..ckb4 are these four, in this order; the stored settings keep the
    // box names as their keys.
    bool FirstEndsIn0 = false;
    bool SecondEndsIn0 = false;
    bool FirstEndsIn00 = false;
    bool SecondEndsIn00 = false;

    friend bool operator==(const DigitFixing&, const DigitFixing&) = default;
};

struct Settings {
    int32_t Operation = kAddition;  // kAddition or kSubtraction; the heading in three-number mode
    int32_t CarryMode = kMixedCarry;  // kNoCarry: none carries, kAllCarry: all do, kMixedCarry: any
    int32_t ThreeTermMode = 0;  // 0: two-number problems, 1: three-number problems of ThreeTermKind
    int32_t ThreeTermKind = kAddAdd;  // a ThreeKind's code; read through ThreeKindOf
    int32_t FirstMin = 0;
    int32_t FirstMax = 0;
    int32_t SecondMin = 0;
    int32_t SecondMax = 0;
    int32_t AnswerMin = 0;  // the bounds may come in either order
    int32_t AnswerMax = 0;
    DigitFixing Fixing{};       // braces: a designated initializer may leave it out
    int32_t ProblemCount = 20;  // problems on a sheet: 10 or 20
    int32_t ProblemNumber = 1;  // the (first) sheet number
    int32_t BlankPlace = 0;     // a code of model/blank.h: 0 the answer, as the sheet always was
    bool ScoreBox = false;      // a box for the score at the top right
    int32_t GridSize = 0;       // 0: problems; 10 or 5: a 百ます grid (model/grid.h)
    bool Large = false;         // 字の大きさ：大きい, the sheet in large print (sheet/make_print.h)

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace hakorune

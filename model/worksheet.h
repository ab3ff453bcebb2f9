// The worksheet state: the settings the teacher makes, the problem set drawn from them
// and the printer page size. The program keeps one instance (TheWorksheet()); the
// generator and the layout take the instance they work on as a parameter.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "model/three_kind.h"

namespace hakorune {

// One problem. Answer is used by two-number problems only, Third by three-number ones;
// a field the current mode does not set keeps what an earlier generation left there.
struct TProblem {
    int32_t First = 0;
    int32_t Second = 0;
    int32_t Answer = 0;
    int32_t Third = 0;

    friend bool operator==(const TProblem&, const TProblem&) = default;
};

// The twenty problem slots, numbered 1 to 20 as the sheet numbers them.
class ProblemSlots {
public:
    static constexpr int32_t kCount = 20;

    TProblem& operator[](int32_t slot) { return slots_[Index(slot)]; }
    const TProblem& operator[](int32_t slot) const { return slots_[Index(slot)]; }

private:
    // The only place where the 1-based slot number meets the 0-based storage.
    static std::size_t Index(int32_t slot) {
        assert(slot >= 1 && slot <= kCount);
        return static_cast<std::size_t>(slot - 1);
    }
    std::array<TProblem, kCount> slots_{};
};

// Each slot's place of the blank on a mixed sheet (model/blank.h), numbered as the problems.
class BlankSlots {
public:
    int32_t& operator[](int32_t slot) { return places_[Index(slot)]; }
    int32_t operator[](int32_t slot) const { return places_[Index(slot)]; }

private:
    static std::size_t Index(int32_t slot) {
        assert(slot >= 1 && slot <= ProblemSlots::kCount);
        return static_cast<std::size_t>(slot - 1);
    }
    std::array<int32_t, ProblemSlots::kCount> places_{};
};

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

struct Worksheet {
    int32_t Operation = 0;      // 0 addition, 1 subtraction
    int32_t CarryMode = 0;      // 0 none may carry, 1 all must, 2 no test
    int32_t ThreeTermMode = 0;  // 0 two-number problems, 1 three-number problems
    int32_t ThreeTermKind = 0;  // a ThreeKind's code; read through ThreeKindOf
    int32_t FirstMin = 0;
    int32_t FirstMax = 0;
    int32_t SecondMin = 0;
    int32_t SecondMax = 0;
    int32_t AnswerMin = 0;
    int32_t AnswerMax = 0;
    int32_t ProblemCount = 0;   // slots 1..ProblemCount hold the current set
    int32_t ProblemNumber = 0;  // the sheet number
    ProblemSlots Problems;
    int32_t PageWidth = 0;  // printable page, printer device units
    int32_t PageHeight = 0;
    // How the sheet shows its problems (model/blank.h) and whether it has a box for the score.
    int32_t BlankPlace = 0;
    bool ScoreBox = false;
    BlankSlots SlotBlanks;  // read when BlankPlace is mixed
};

// The program-wide instance the windows share.
Worksheet& TheWorksheet();

}  // namespace hakorune

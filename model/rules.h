// The rules a candidate problem goes through: how its numbers are drawn from the ranges and
// rounded, how a subtraction is put in order, the answer and carry/borrow tests, and when
// two problems count as the same. The generator, the problem space and the class sets all
// apply these.
#pragma once

#include <cstdint>
#include <vector>

#include "base/random.h"
#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// Rounds toward zero to a multiple of `unit`.
inline int32_t Truncate(int32_t value, int32_t unit) { return value / unit * unit; }

// The rounding unit the digit-fixing boxes give each number: 1, 10 or 100 (the 10 and the
// 100 of one number applied one after the other round as the 100 alone does).
int32_t FirstUnit(const DigitFixing& fixing);
int32_t SecondUnit(const DigitFixing& fixing);

// The digit-fixing boxes (their places in DigitFixing, 0 to 3) that round numbers of their
// range outside it: 0固定 on 1〜9 gives 0. Rounding goes toward zero, so a range wholly above
// zero whose least number is no multiple of the unit, or one wholly below zero whose greatest
// is none, gives numbers past its end. Three numbers and grids read no boxes.
std::vector<int32_t> FixesLeavingRange(const Settings& settings);

// The signed ones digit: a negative number has a negative remainder.
inline int32_t OnesDigit(int32_t value) { return value % 10; }

// Whether First op Second carries (addition) or borrows (subtraction); only the ones digits
// count.
inline bool Carries(int32_t operation, int32_t first, int32_t second) {
    const int32_t a = OnesDigit(first);
    const int32_t b = OnesDigit(second);
    return operation == kAddition ? a + b > 9 : a < b;
}

// First + Second for an addition, First - Second otherwise, exactly: it may lie outside int32.
inline int64_t ExactAnswer(int32_t operation, int32_t first, int32_t second) {
    return operation == kAddition ? int64_t{first} + second : int64_t{first} - second;
}

// Whether a problem that does or does not carry passes the carry mode.
inline bool PassesCarryMode(int32_t carryMode, bool carries) {
    switch (carryMode) {
        case kNoCarry: return !carries;
        case kAllCarry: return carries;
        default: return true;
    }
}

// The settings a candidate is drawn and tested with; the bounds in order.
struct CandidateRules {
    int32_t Operation = kAddition;
    int32_t CarryMode = kMixedCarry;
    bool ThreeTerms = false;
    int32_t ThreeTermKind = kAddAdd;
    int32_t FirstMin = 0, FirstMax = 0;
    int32_t SecondMin = 0, SecondMax = 0;
    int32_t AnswerMin = 0, AnswerMax = 0;
    DigitFixing Fixing;

    // The rules of the settings (a worksheet's among them), their bounds put in order.
    static CandidateRules Of(const Settings& settings);

    // Draws a candidate's numbers into `p`: both numbers from their ranges and rounded, then
    // replaced by a three-number draw or put in subtraction order. Fields the mode does not
    // set keep what `p` held.
    void Draw(TProblem& p, RandomSource& random) const;

    // The answer and carry/borrow tests: the exact sum or difference must lie in the answer
    // range, and then is the Answer set. Three-number problems pass untested.
    bool Passes(TProblem& p) const;

    // The duplicate test within one settings' draw: SameProblem below with both problems of
    // these settings, kept here as the generator's inner loop reads it.
    bool Same(const TProblem& a, const TProblem& b) const {
        return a.First == b.First && a.Second == b.Second && (!ThreeTerms || a.Third == b.Third);
    }
};

// The one rule of "the same problem", for every sheet that keeps its problems apart (a mixed
// sheet's parts, にがて's sheet): problem `p`, drawn by settings `a`, is `q`, drawn by `b`, when
// both have the same numbers under the same operation. A three-number kind is an operation of
// its own and its third number counts; a grid's cells are two numbers under its operation,
// whatever its settings say of three.
bool SameProblem(const Settings& a, const TProblem& p, const Settings& b, const TProblem& q);

}  // namespace hakorune

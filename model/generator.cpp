#include "model/generator.h"

#include "platform/wrap.h"

namespace hakorune {

namespace {

// Min + R(Max - Min + 1), the width and the sum wrapping in 32 bits.
int32_t DrawBetween(RandomSource& random, int32_t min, int32_t max) {
    const uint32_t width = static_cast<uint32_t>(WrapAdd(WrapSub(max, min), 1));
    return WrapAdd(min, static_cast<int32_t>(random.R(width)));
}

// R(n) for a signed count, taken as its unsigned 32-bit pattern.
int32_t Draw(RandomSource& random, int32_t n) {
    return static_cast<int32_t>(random.R(static_cast<uint32_t>(n)));
}

// Rounds toward zero to a multiple of `unit`.
int32_t Truncate(int32_t value, int32_t unit) { return value / unit * unit; }

// Replaces the drawn numbers with a three-number problem of the given kind.
void DrawThreeTerm(TProblem& p, int32_t kind, RandomSource& random) {
    switch (kind) {
        case kAddAdd:  // a in 1..9, b in 1..10-a, c in 1..9
            p.First = Draw(random, 9) + 1;
            p.Second = Draw(random, 10 - p.First) + 1;
            p.Third = Draw(random, 9) + 1;
            break;
        case kSubSub:  // one draw decides: a - b = 10, or a in 3..10 with a - b - c >= 1
            p.First = Draw(random, 17) + 3;
            if (p.First > 10) {
                p.Second = p.First - 10;
                p.Third = Draw(random, 9) + 1;
            } else {
                p.Second = Draw(random, p.First - 2) + 1;
                p.Third = Draw(random, p.First - p.Second - 1) + 1;
            }
            break;
        case kSubAdd:  // a in 3..10, b in 1..a-1, c in 1..b-1 (R(0) = 0 gives c = 1 for b = 1)
            p.First = Draw(random, 8) + 3;
            p.Second = Draw(random, p.First - 1) + 1;
            p.Third = Draw(random, p.Second - 1) + 1;
            break;
        default:  // no kind chosen: the two drawn numbers stand
            break;
    }
}

// The answer and carry/borrow tests of a two-number candidate; sets its Answer.
bool PassesTwoNumberTests(const Worksheet& sheet, TProblem& p) {
    const bool addition = sheet.Operation == kAddition;
    p.Answer = addition ? WrapAdd(p.First, p.Second) : WrapSub(p.First, p.Second);
    if (p.Answer < sheet.AnswerMin || p.Answer > sheet.AnswerMax) return false;

    // Only the ones digits count; a negative number has a negative remainder.
    const int32_t first = p.First % 10;
    const int32_t second = p.Second % 10;
    const bool carries = addition ? first + second > 9 : first < second;
    switch (sheet.CarryMode) {
        case kNoCarry: return !carries;
        case kAllCarry: return carries;
        default: return true;
    }
}

bool IsDuplicate(const Worksheet& sheet, int32_t slot) {
    const TProblem& candidate = sheet.Problems[slot];
    const bool threeTerms = sheet.ThreeTermMode == 1;
    for (int32_t k = 1; k < slot; ++k) {
        const TProblem& earlier = sheet.Problems[k];
        if (earlier.First == candidate.First && earlier.Second == candidate.Second &&
            (!threeTerms || earlier.Third == candidate.Third)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void OrderPair(int32_t& a, int32_t& b) {
    if (b < a) {
        const int32_t t = a;
        a = b;
        b = t;
    }
}

Message SettingsErrorMessage() {
    return Message{"設定エラー",
                   "問題数に見合った適当な組み合わせがあり得ません。\r\r設定を変えて下さい。",
                   MessageIcon::kNone};
}

void GenerateProblems(Worksheet& sheet, const DigitFixing& fixing, RandomSource& random,
                      MessageSink& messages) {
    OrderPair(sheet.FirstMin, sheet.FirstMax);
    OrderPair(sheet.SecondMin, sheet.SecondMax);
    OrderPair(sheet.AnswerMin, sheet.AnswerMax);

    const bool threeTerms = sheet.ThreeTermMode == 1;
    int32_t slot = 1;
    int32_t tries = 0;
    while (slot <= sheet.ProblemCount) {
        TProblem& p = sheet.Problems[slot];

        p.First = DrawBetween(random, sheet.FirstMin, sheet.FirstMax);
        if (fixing.ckb1) p.First = Truncate(p.First, 10);
        if (fixing.ckb3) p.First = Truncate(p.First, 100);
        p.Second = DrawBetween(random, sheet.SecondMin, sheet.SecondMax);
        if (fixing.ckb2) p.Second = Truncate(p.Second, 10);
        if (fixing.ckb4) p.Second = Truncate(p.Second, 100);

        if (threeTerms) {
            DrawThreeTerm(p, sheet.ThreeTermKind, random);
        } else if (sheet.Operation == kSubtraction) {
            OrderPair(p.Second, p.First);
        }

        ++tries;
        if (tries > MaxTries) {
            messages.Show(SettingsErrorMessage());
            sheet.ProblemCount = slot - 1;
            return;
        }
        if (!threeTerms && !PassesTwoNumberTests(sheet, p)) continue;
        if (IsDuplicate(sheet, slot)) continue;
        ++slot;
        tries = 0;
    }
}

}  // namespace hakorune

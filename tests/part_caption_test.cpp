// A part of a mixed sheet in words: every choice it draws by is said, so that two parts that
// draw differently never read the same in the まぜたシート dialog or on the page.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/blank.h"
#include "model/settings_text.h"
#include "model/three_term_kinds.h"
#include "model/units.h"
#include "texts/part_caption.h"

namespace hakorune {
namespace {

// The plain two-number part the cases start from: any carry, ten problems, and the three inclusive
// ranges in order first, second, answer. Fields not set here keep the defaults of Settings, and
// the first case's caption relies on those adding no □ and no 0固定 words.
Settings Two(int32_t op, int32_t f0, int32_t f1, int32_t s0, int32_t s1, int32_t a0, int32_t a1) {
    Settings s;
    s.Operation = op;
    s.CarryMode = kMixedCarry;
    s.FirstMin = f0, s.FirstMax = f1, s.SecondMin = s0, s.SecondMax = s1;
    s.AnswerMin = a0, s.AnswerMax = a1;
    s.ProblemCount = 10;
    return s;
}

// Finds a unit by its exact caption and returns a reference into kUnits. A caption that is not
// there records a failure without stopping the test, and the first unit stands in so that the
// caller still has a valid reference.
const Unit& UnitNamed(std::string_view caption) {
    for (const Unit& unit : kUnits) {
        if (unit.caption == caption) return unit;
    }
    ADD_FAILURE() << "no unit " << caption;
    return kUnits[0];
}

TEST(PartCaption, SaysEveryChoiceThePartDrawsBy) {
    const Settings add = Two(kAddition, 1, 9, 1, 9, 2, 10);
    // The settings come in by value, so each change lands on a copy and `add` stays the same for
    // the rows after it.
    const auto with = [](Settings s, auto change) {
        change(s);
        return s;
    };
    const struct {
        const char* name;
        Settings part;
        // The word decides only how the count ends: ten problems read 10もん for kPupils and 10問 for
        // kWindow.
        CountWord word;
        std::string caption;
    } cases[] = {
        {"the usual sheet", add, CountWord::kPupils, "たしざん 1～9＋1～9 こたえ2～10 10もん"},
        {"in the window's word", add, CountWord::kWindow, "たしざん 1～9＋1～9 こたえ2～10 10問"},
        {"no borrowing",
         with(Two(kSubtraction, 11, 99, 1, 9, 10, 98), [](Settings& s) { s.CarryMode = kNoCarry; }),
         CountWord::kPupils, "ひきざん 11～99－1～9 こたえ10～98 くりさがりなし 10もん"},
        {"every box, in the windows' order",
         with(Two(kAddition, 100, 900, 10, 90, 0, 2000),
              [](Settings& s) { s.Fixing = {true, true, true, true}; }),
         CountWord::kWindow,
         "たしざん 100～900＋10～90 こたえ0～2000 第1項の0固定 第2項の0固定 第1項の00固定 "
         "第2項の00固定 10問"},
        {"the second number fixed", with(add, [](Settings& s) { s.Fixing.SecondEndsIn0 = true; }),
         CountWord::kPupils, "たしざん 1～9＋1～9 こたえ2～10 第2項の0固定 10もん"},
        {"□ first", with(add, [](Settings& s) { s.BlankPlace = kBlankAtFirst; }),
         CountWord::kPupils, "たしざん 1～9＋1～9 こたえ2～10 □が1つめ 10もん"},
        {"□ mixed, after the carry rule",
         with(add,
              [](Settings& s) {
                  // The □ is set before the carry rule, yet the caption says the carry first: its
                  // order does not follow the order of assignment.
                  s.BlankPlace = kBlankMixed;
                  s.CarryMode = kAllCarry;
              }),
         CountWord::kPupils, "たしざん 1～9＋1～9 こたえ2～10 くりあがりあり □をまぜる 10もん"},
        // 3＋□＝10: the unit's □ is said, the answer of one number as the number.
        {"making ten", PartOfUnit(UnitNamed("10をつくるたしざん（3＋□＝10）")), CountWord::kPupils,
         "たしざん 0～10＋0～10 こたえ10 □が2つめ 10もん"},
        {"a－b＋c by its kind", PartOfUnit(UnitNamed(RowOf(ThreeKind::kSubAdd).unit)),
         CountWord::kWindow, "3つのかずのけいさん（－＋） 10問"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartCaption(c.part, c.word), c.caption);
    }
}

// Every part a mixed sheet can hold, over each choice: parts whose words (the address's, the
// command line's) differ read differently.
TEST(PartCaption, PartsThatDrawDifferentlyNeverReadTheSame) {
    // Keyed by caption, holding the words of the part that first read so; both count words share
    // the one map.
    std::map<std::string, std::string> wordsOfCaption;
    const auto see = [&](const Settings& part) {
        for (const CountWord word : {CountWord::kPupils, CountWord::kWindow}) {
            const std::string caption = PartCaption(part, word);
            const std::string words = PartText(part, " ");
            // emplace leaves an existing entry alone, so on a repeated caption `it` gives the
            // earlier part's words, and the check below compares the two parts.
            const auto [it, added] = wordsOfCaption.emplace(caption, words);
            EXPECT_EQ(it->second, words) << "both read 「" << caption << "」";
        }
    };
    int32_t seen = 0;
    for (const int32_t op : {kAddition, kSubtraction}) {
        // Counting through the modes needs their codes to be consecutive, from kNoCarry up to
        // kMixedCarry.
        for (int32_t carry = kNoCarry; carry <= kMixedCarry; ++carry) {
            for (int32_t boxes = 0; boxes < 16; ++boxes) {
                for (const BlankChoice& blank : kBlankChoices) {
                    for (const int32_t count : {4, 10}) {
                        // The ranges are the same for every part here, so only the looped choices
                        // can tell the captions apart.
                        Settings s = Two(op, 10, 90, 10, 90, 0, 180);
                        s.CarryMode = carry;
                        // Each bit of `boxes` is one flag: 5 is binary 0101 and sets the first and
                        // the third, and 0 to 15 covers all sixteen combinations.
                        s.Fixing = {(boxes & 1) != 0, (boxes & 2) != 0, (boxes & 4) != 0,
                                    (boxes & 8) != 0};
                        s.BlankPlace = blank.code;
                        s.ProblemCount = count;
                        see(s);
                        ++seen;
                    }
                }
            }
        }
    }
    for (const ThreeKind kind : kThreeKinds) {
        Settings s;
        s.ThreeTermMode = 1;
        s.ThreeTermKind = CodeOf(kind);
        s.ProblemCount = 10;
        see(s);
        ++seen;
    }
    // Each part seen once in either word: nothing read twice the same.
    EXPECT_EQ(wordsOfCaption.size(), static_cast<std::size_t>(2 * seen));
}

}  // namespace
}  // namespace hakorune

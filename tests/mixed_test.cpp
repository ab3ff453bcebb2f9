// Mixed sheets: parts drawn into class sets, checked against a brute-force enumeration of each
// part's space; the sheet and its key drawn part by part; the parts' words, the address and
// the kept text; the texts that name a part.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "address/settings_reading.h"
#include "address/share_link.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "model/mixed.h"
#include "model/rules.h"
#include "model/three_term_kinds.h"
#include "recording_canvas.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"
#include "space_enumerator.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"

namespace hakorune {
namespace {

using test::EnumerateAdmissible;
using test::ProblemKey;
using test::RecordingCanvas;

Settings Two(int32_t op, int32_t carry, int32_t f0, int32_t f1, int32_t s0, int32_t s1, int32_t a0,
             int32_t a1, int32_t count) {
    Settings s;
    s.Operation = op;
    s.CarryMode = carry;
    s.FirstMin = f0, s.FirstMax = f1;
    s.SecondMin = s0, s.SecondMax = s1;
    s.AnswerMin = a0, s.AnswerMax = a1;
    s.ProblemCount = count;
    return s;
}

Settings Three(int32_t kind, int32_t count) {
    Settings s = Two(kAddition, kMixedCarry, 1, 5, 1, 5, 0, 99, count);
    s.ThreeTermMode = 1;
    s.ThreeTermKind = kind;
    return s;
}

Settings WithBlank(Settings s, int32_t place, int32_t count) {
    s.BlankPlace = place;
    s.ProblemCount = count;
    return s;
}

MixedSettings Mixed(std::vector<Settings> parts, PartOrder order = PartOrder::kParts) {
    MixedSettings m;
    m.parts = std::move(parts);
    m.order = order;
    return m;
}

// A problem as its part's duplicate test keys it.
ProblemKey KeyOf(const Settings& s, const TProblem& p) {
    return {p.First, p.Second, s.ThreeTermMode == 1 ? p.Third : 0};
}

struct PartsCase {
    const char* name;
    MixedSettings mixed;
    int32_t sheets;
};

// Disjoint parts, parts that overlap (the same operation over ranges that share problems),
// three-number parts beside two-number ones, small spaces that run out across the set, four
// parts, both orders and mixed blanks.
std::vector<PartsCase> Cases() {
    const Settings within10 = Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 10);
    const Settings borrow = Two(kSubtraction, kAllCarry, 11, 18, 2, 9, 2, 9, 10);
    return {
        {"add and sub, in order", Mixed({within10, borrow}), 6},
        {"add and sub, mixed", Mixed({within10, borrow}, PartOrder::kMixed), 6},
        // 1-9 + 1-9 within 10 lies inside 1-9 + 1-9 within 18: the second part must leave out
        // what the first put on the sheet.
        {"overlapping additions",
         Mixed({Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 12),
                Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 18, 8)},
               PartOrder::kMixed),
         9},
        // The same settings twice: their sheets share one space of 45.
        {"the same part twice",
         Mixed({Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 5),
                Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 5)}),
         7},
        {"three numbers beside two",
         Mixed({Three(kAddAdd, 5), Three(kSubSub, 5), WithBlank(within10, kBlankMixed, 5),
                WithBlank(borrow, kBlankAtFirst, 5)},
               PartOrder::kMixed),
         4},
        // 6 problems for a count of 4 over 5 sheets: they repeat, each about equally often.
        {"a small space repeats evenly",
         Mixed({Two(kAddition, kMixedCarry, 1, 3, 1, 2, 0, 9, 4),
                Two(kSubtraction, kMixedCarry, 10, 60, 1, 9, 0, 99, 16)}),
         5},
        {"four parts of five",
         Mixed({Two(kAddition, kNoCarry, 1, 9, 1, 9, 2, 9, 5),
                Two(kAddition, kAllCarry, 2, 9, 2, 9, 11, 18, 5),
                Two(kSubtraction, kNoCarry, 2, 9, 1, 8, 1, 8, 5),
                Two(kSubtraction, kAllCarry, 11, 18, 2, 9, 2, 9, 5)},
               PartOrder::kMixed),
         3},
    };
}

constexpr uint64_t kSeeds[] = {1, 42, 2026};

// Every problem on a sheet is admissible to its own part (the brute-force space), each part
// holds its count, the problems are numbered part after part when the order says so, and no
// problem stands twice on a sheet across parts.
TEST(MixedClassSet, EveryProblemFromItsPartEveryCountRightNoRepeatOnASheet) {
    for (const PartsCase& c : Cases()) {
        ASSERT_FALSE(CheckParts(c.mixed)) << c.name << " makes no sheet";
        std::vector<std::set<ProblemKey>> spaces;
        for (const Settings& part : c.mixed.parts) spaces.push_back(EnumerateAdmissible(part));
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Mt64Random random(seed);
            const MixedClassSet set = DrawMixedClassSet(c.mixed, c.sheets, random);
            ASSERT_EQ(set.sheets.size(), static_cast<std::size_t>(c.sheets));
            ASSERT_EQ(set.shortBy, std::vector<int32_t>(c.mixed.parts.size(), 0));
            for (std::size_t k = 0; k < spaces.size(); ++k) {
                EXPECT_EQ(set.admissible[k], spaces[k].size());
            }
            for (const std::vector<MixedSlot>& sheet : set.sheets) {
                ASSERT_EQ(static_cast<int64_t>(sheet.size()), ProblemsOf(c.mixed));
                std::vector<int32_t> perPart(c.mixed.parts.size(), 0);
                for (std::size_t i = 0; i < sheet.size(); ++i) {
                    const MixedSlot& slot = sheet[i];
                    ASSERT_GE(slot.part, 0);
                    ASSERT_LT(slot.part, static_cast<int32_t>(c.mixed.parts.size()));
                    const Settings& part = c.mixed.parts[static_cast<std::size_t>(slot.part)];
                    ++perPart[static_cast<std::size_t>(slot.part)];
                    EXPECT_TRUE(spaces[static_cast<std::size_t>(slot.part)].contains(
                        KeyOf(part, slot.problem)))
                        << "part " << slot.part << ": " << slot.problem.First << ", "
                        << slot.problem.Second;
                    if (part.ThreeTermMode != 1) {
                        const int64_t exact = ExactAnswer(part.Operation, slot.problem.First,
                                                          slot.problem.Second);
                        EXPECT_EQ(slot.problem.Answer, exact);
                    }
                    for (std::size_t j = 0; j < i; ++j) {
                        const MixedSlot& other = sheet[j];
                        EXPECT_FALSE(SameProblem(c.mixed.parts[static_cast<std::size_t>(other.part)],
                                                 other.problem, part, slot.problem))
                            << "slots " << j + 1 << " and " << i + 1 << " hold the same problem";
                    }
                    if (c.mixed.order == PartOrder::kParts && i > 0) {
                        EXPECT_GE(slot.part, sheet[i - 1].part) << "part after part";
                    }
                }
                for (std::size_t k = 0; k < perPart.size(); ++k) {
                    EXPECT_EQ(perPart[k], c.mixed.parts[k].ProblemCount) << "part " << k + 1;
                }
            }
        }
    }
}

// Each part keeps the set-wide rule on its own: no problem of a part comes twice across the
// set while its space holds its count times the sheets; otherwise every problem of its space
// comes, and any two come a number of times apart by at most one (parts with disjoint spaces).
TEST(MixedClassSet, EachPartKeepsTheSetWideRule) {
    const struct {
        const char* name;
        MixedSettings mixed;
        int32_t sheets;
    } cases[] = {
        // 45 and 36 problems for 4 sheets of 10 and 8: none repeats in either part.
        {"room in both",
         Mixed({Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 10),
                Two(kSubtraction, kAllCarry, 11, 18, 2, 9, 2, 9, 10)},
               PartOrder::kMixed),
         3},
        // 8 additions for 3 a sheet over 6 sheets; 36 subtractions for 7 over 5 sheets.
        {"the first repeats, the second does not",
         Mixed({Two(kAddition, kMixedCarry, 1, 4, 1, 2, 0, 99, 3),
                Two(kSubtraction, kAllCarry, 11, 18, 2, 9, 2, 9, 7)}),
         5},
        {"both repeat",
         Mixed({Two(kAddition, kMixedCarry, 1, 3, 1, 3, 0, 99, 5),
                Two(kSubtraction, kMixedCarry, 5, 7, 1, 4, 0, 99, 5)},
               PartOrder::kMixed),
         11},
    };
    for (const auto& c : cases) {
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Mt64Random random(seed);
            const MixedClassSet set = DrawMixedClassSet(c.mixed, c.sheets, random);
            for (std::size_t k = 0; k < c.mixed.parts.size(); ++k) {
                const Settings& part = c.mixed.parts[k];
                const std::set<ProblemKey> space = EnumerateAdmissible(part);
                std::map<ProblemKey, int> times;
                for (const auto& sheet : set.sheets) {
                    for (const MixedSlot& slot : sheet) {
                        if (slot.part == static_cast<int32_t>(k)) ++times[KeyOf(part, slot.problem)];
                    }
                }
                const auto places = static_cast<std::size_t>(part.ProblemCount * c.sheets);
                if (space.size() >= places) {
                    EXPECT_EQ(times.size(), places) << "part " << k + 1 << " repeats";
                } else {
                    EXPECT_EQ(times.size(), space.size()) << "part " << k + 1 << " leaves some out";
                    const auto [least, most] = std::minmax_element(
                        times.begin(), times.end(),
                        [](const auto& a, const auto& b) { return a.second < b.second; });
                    EXPECT_LE(most->second - least->second, 1) << "part " << k + 1;
                }
            }
        }
    }
}

// A part that cannot fill its count says by how much: from its own small space, or because
// the parts before it took what it has.
TEST(MixedClassSet, AShortPartIsToldWithItsShortfall) {
    Mt64Random random(5);
    // 1..2 + 1..2: four problems for a count of 6.
    const MixedSettings small = Mixed({Two(kAddition, kMixedCarry, 1, 2, 1, 2, 0, 9, 6),
                                       Two(kSubtraction, kMixedCarry, 10, 60, 1, 9, 0, 99, 14)});
    const MixedClassSet a = DrawMixedClassSet(small, 3, random);
    EXPECT_EQ(a.shortBy, (std::vector<int32_t>{2, 0}));
    for (const auto& sheet : a.sheets) EXPECT_EQ(sheet.size(), 18U);
    // The same four problems twice: the second part finds them all on the sheet already.
    const Settings four = Two(kAddition, kMixedCarry, 1, 2, 1, 2, 0, 9, 3);
    Settings rest = Two(kSubtraction, kMixedCarry, 10, 60, 1, 9, 0, 99, 14);
    const MixedSettings shared = Mixed({four, four, rest});
    const MixedClassSet b = DrawMixedClassSet(shared, 4, random);
    EXPECT_EQ(b.shortBy, (std::vector<int32_t>{0, 2, 0}));
    for (const auto& sheet : b.sheets) EXPECT_EQ(sheet.size(), 18U);
    const std::vector<SetTelling> told = ShortParts(shared, b);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].Text(Language::kEnglish),
              "part 2: 2 problems short: some sheets hold 1 of its 3 (4 distinct problems "
              "admitted, the rest already on the sheet from the parts before it)");
    EXPECT_EQ(told[0].Text(Language::kJapanese),
              "［2つめのパート］2問たりません。1枚に3問のところ、1問だけのシートがあります（設定に合う"
              "問題は4問で、のこりは前のパートと同じ問題です）。");
    EXPECT_EQ(ShortParts(small, a).at(0).Text(Language::kEnglish),
              "part 1: 2 problems short: some sheets hold 4 of its 6 (4 distinct problems "
              "admitted)");
}

// Before anything is drawn, each part's shortfall on a sheet: what it lacks whatever the draw
// (its own space too small, or the parts before it bound to take what it has) and the most it
// may lack. Every sheet of every draw falls between the two.
TEST(MixedShortfall, ToldBeforeTheDrawAndEveryDrawFallsBetween) {
    const Settings nine = Two(kAddition, kMixedCarry, 1, 3, 1, 3, 0, 99, 5);  // 9 problems
    Settings nineOf10 = nine;
    nineOf10.ProblemCount = 10;
    const Settings four = Two(kAddition, kMixedCarry, 1, 2, 1, 2, 0, 99, 2);  // 4 problems
    const Settings wide = Two(kAddition, kMixedCarry, 1, 9, 1, 9, 0, 99, 10);  // 81, nine's too
    Settings wide14 = wide;
    wide14.ProblemCount = 14;
    Settings wide15 = wide;
    wide15.ProblemCount = 15;
    const Settings borrow = Two(kSubtraction, kAllCarry, 11, 18, 2, 9, 2, 9, 10);
    const struct {
        const char* name;
        MixedSettings mixed;
        std::vector<PartShortfall> expected;
    } cases[] = {
        {"the same part twice", Mixed({nine, nine}), {{0, 0}, {1, 1}}},
        {"another operation takes nothing", Mixed({borrow, nineOf10}), {{0, 0}, {1, 1}}},
        {"a wide part may take them all", Mixed({wide, nineOf10}), {{0, 0}, {1, 10}}},
        {"a small part first leaves plenty", Mixed({nine, wide15}), {{0, 0}, {0, 0}}},
        {"three small parts share four problems", Mixed({four, four, four, wide14}),
         {{0, 0}, {0, 0}, {2, 2}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(CheckMixed(c.mixed).fit, MixedFit::kFits);
        const std::vector<PartShortfall> told = MixedShortfalls(c.mixed);
        ASSERT_EQ(told.size(), c.expected.size());
        for (std::size_t k = 0; k < told.size(); ++k) {
            EXPECT_EQ(told[k].certain, c.expected[k].certain) << "part " << k + 1;
            EXPECT_EQ(told[k].possible, c.expected[k].possible) << "part " << k + 1;
        }
        // Every sheet drawn, part by part, lacks no less and no more.
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            Mt64Random random(seed);
            const MixedClassSet set = DrawMixedClassSet(c.mixed, 4, random);
            for (const auto& sheet : set.sheets) {
                std::vector<int32_t> held(c.mixed.parts.size(), 0);
                for (const MixedSlot& slot : sheet) ++held[static_cast<std::size_t>(slot.part)];
                for (std::size_t k = 0; k < held.size(); ++k) {
                    const int32_t lack = c.mixed.parts[k].ProblemCount - held[k];
                    EXPECT_GE(lack, told[k].certain) << "seed " << seed << " part " << k + 1;
                    EXPECT_LE(lack, told[k].possible) << "seed " << seed << " part " << k + 1;
                }
            }
        }
    }
    // The dialog's line under the total says it in red before anything is made.
    const MixedSummary same = MixedSheetSummary(Mixed({nine, nine}));
    EXPECT_TRUE(same.warn);
    ASSERT_EQ(same.parts.size(), 2U);
    EXPECT_EQ(same.parts[1].Text(Language::kEnglish),
              "part 2: 1 problem short: some sheets hold 4 of its 5 (9 distinct problems "
              "admitted, the rest already on the sheet from the parts before it)");
    const MixedSummary may = MixedSheetSummary(Mixed({wide, nineOf10}));
    EXPECT_TRUE(may.warn);
    EXPECT_EQ(may.parts[1].outcome, Outcome::kPartMayBeShort);
    EXPECT_EQ(may.parts[1].Text(Language::kEnglish),
              "part 2: up to 10 problems short on a sheet: the parts before it may take its "
              "problems (9 distinct problems admitted)");
    EXPECT_FALSE(MixedSheetSummary(Mixed({nine, wide15})).warn);
}

// The draw order is part by part, then the shuffle: the same seed gives the same sheets, and
// shuffled sheets hold exactly what the sheets in order hold, sheet by sheet.
TEST(MixedClassSet, TheSeedGivesTheSameSheetsAndTheShuffleComesLast) {
    for (const PartsCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Mt64Random a(77);
        Mt64Random b(77);
        Mt64Random other(78);
        const MixedClassSet first = DrawMixedClassSet(c.mixed, c.sheets, a);
        EXPECT_EQ(first.sheets, DrawMixedClassSet(c.mixed, c.sheets, b).sheets);
        EXPECT_NE(first.sheets, DrawMixedClassSet(c.mixed, c.sheets, other).sheets);

        MixedSettings inOrder = c.mixed;
        inOrder.order = PartOrder::kParts;
        MixedSettings shuffled = c.mixed;
        shuffled.order = PartOrder::kMixed;
        Mt64Random r1(9);
        Mt64Random r2(9);
        const MixedClassSet ordered = DrawMixedClassSet(inOrder, c.sheets, r1);
        const MixedClassSet mixed = DrawMixedClassSet(shuffled, c.sheets, r2);
        bool moved = false;
        for (std::size_t s = 0; s < ordered.sheets.size(); ++s) {
            std::vector<MixedSlot> x = ordered.sheets[s];
            std::vector<MixedSlot> y = mixed.sheets[s];
            moved = moved || x != y;
            const auto less = [](const MixedSlot& p, const MixedSlot& q) {
                return std::tie(p.part, p.problem.First, p.problem.Second, p.problem.Third) <
                       std::tie(q.part, q.problem.First, q.problem.Second, q.problem.Third);
            };
            std::sort(x.begin(), x.end(), less);
            std::sort(y.begin(), y.end(), less);
            EXPECT_EQ(x, y) << "sheet " << s + 1;
        }
        EXPECT_TRUE(moved) << "the shuffle moved nothing";
    }
}

// A sheet drawn from its slots: each problem as its own part shows it, numbered across the
// parts, under the heading of the operations there; the key gives every answer by its part.
TEST(MixedSheet, DrawnPartByPartUnderOneHeadingWithItsKey) {
    Settings add = Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 2);
    Settings sub = WithBlank(Two(kSubtraction, kMixedCarry, 10, 19, 1, 9, 0, 18, 1), kBlankAtFirst, 1);
    Settings three = Three(kSubAdd, 1);
    three.Operation = kSubtraction;
    const MixedSettings mixed = Mixed({add, sub, three});
    const std::vector<MixedSlot> slots{
        {{3, 4, 7, 0}, 0, kBlankAtAnswer},
        {{15, 7, 8, 0}, 1, kBlankAtFirst},
        {{9, 5, 0, 2}, 2, kBlankAtAnswer},
        {{2, 6, 8, 0}, 0, kBlankAtSecond},
    };
    const Worksheet sheet = MixedSheetOf(mixed, slots, 12);
    EXPECT_EQ(sheet.ProblemCount, 4);
    EXPECT_EQ(ProblemText(sheet, 1), "① 3＋4");
    EXPECT_EQ(ProblemText(sheet, 2), "② 15－7");
    EXPECT_EQ(ProblemText(sheet, 3), "③ 9－5＋2");
    EXPECT_EQ(AnswerText(sheet, 3), "＝6");
    EXPECT_EQ(AnswerText(sheet, 2), "＝8");
    EXPECT_EQ(BlankOf(sheet, 2), kBlankAtFirst);
    EXPECT_EQ(BlankOf(sheet, 3), kBlankAtAnswer);
    EXPECT_EQ(BlankOf(sheet, 4), kBlankAtSecond);

    const auto drawn = [&](bool key) {
        RecordingCanvas canvas;
        if (key) {
            MakeAnswerKey(sheet, canvas, 2770, 3800, 1);
        } else {
            MakePrint(sheet, canvas, 2770, 3800, 1);
        }
        std::string all = "|";
        for (const auto& t : canvas.texts) all += t.text + "|";
        return std::make_pair(all, canvas.rectangles.size());
    };
    const auto [page, boxes] = drawn(false);
    EXPECT_NE(page.find("|たしざん・ひきざん|問題No.12|"), std::string::npos) << page;
    EXPECT_NE(page.find("|① 3＋4|"), std::string::npos) << page;
    EXPECT_NE(page.find("|② |－7＝8|"), std::string::npos) << page;  // the first number a box
    EXPECT_NE(page.find("|③ 9－5＋2|"), std::string::npos) << page;
    EXPECT_NE(page.find("|④ 2＋|＝8|"), std::string::npos) << page;
    EXPECT_EQ(boxes, 2U);
    const auto [key, keyBoxes] = drawn(true);
    EXPECT_NE(key.find("|① 3＋4|＝7|"), std::string::npos) << key;
    EXPECT_NE(key.find("|② |15|－7＝8|"), std::string::npos) << key;
    EXPECT_NE(key.find("|③ 9－5＋2|＝6|"), std::string::npos) << key;
    EXPECT_NE(key.find("|④ 2＋|6|＝8|"), std::string::npos) << key;
    EXPECT_EQ(keyBoxes, 0U);

    // One operation: its usual heading, and the number where a sheet of one setting has it.
    const MixedSettings adds = Mixed({add, add});
    const Worksheet plain = MixedSheetOf(adds, {slots[0], slots[3]}, 3);
    RecordingCanvas mixedCanvas;
    MakePrint(plain, mixedCanvas, 2770, 3800, 1);
    Worksheet one(add);
    one.ProblemNumber = 3;
    RecordingCanvas oneCanvas;
    MakePrint(one, oneCanvas, 2770, 3800, 1);
    ASSERT_GE(mixedCanvas.texts.size(), 2U);
    EXPECT_EQ(mixedCanvas.texts[0], oneCanvas.texts[0]);  // たしざん
    EXPECT_EQ(mixedCanvas.texts[1], oneCanvas.texts[1]);  // 問題No.3
}

// Class-set pages of a mixed set: every sheet and key as MixedSheetOf makes them, numbered on.
TEST(MixedSheet, ClassSetPagesNumberTheSheetsAndMatchTheirKeys) {
    const MixedSettings mixed = Cases()[1].mixed;
    Mt64Random random(3);
    const MixedClassSet set = DrawMixedClassSet(mixed, 3, random);
    const ClassSetPages pages(mixed, set, 40, AnswerPlacement::kAfterEach);
    ASSERT_EQ(pages.PageCount(), 6);
    for (int32_t i = 0; i < 3; ++i) {
        const Worksheet sheet = pages.SheetAt(i);
        EXPECT_EQ(sheet.ProblemNumber, 40 + i);
        EXPECT_EQ(sheet.PartCount, 2);
        ASSERT_EQ(sheet.ProblemCount, 20);
        for (int32_t slot = 1; slot <= 20; ++slot) {
            const MixedSlot& s = set.sheets[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot - 1)];
            EXPECT_EQ(sheet.Problems[slot], s.problem);
            EXPECT_EQ(SlotSettings(sheet, slot).Operation,
                      mixed.parts[static_cast<std::size_t>(s.part)].Operation);
            const int32_t sign = SlotSettings(sheet, slot).Operation == kAddition ? 1 : -1;
            EXPECT_EQ(AnswerAt(sheet, slot), s.problem.First + sign * s.problem.Second);
        }
    }
    EXPECT_EQ(pages.PageName(3), "問題No.41のこたえ");
}

// ---- The parts' words ----

TEST(PartWords, ReadAsTheAddressReadsThemAndWrittenBackTheSame) {
    const struct {
        const char* text;
        Settings expected;
    } cases[] = {
        {"add first=1..9 second=1..9 answer=2..10 problems=10",
         Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 10)},
        {"  sub\tfirst=11..18  second=9..2 answer=2..9 carry=all problems=７ ",
         Two(kSubtraction, kAllCarry, 11, 18, 2, 9, 2, 9, 7)},  // a range in either order
        {"sub　three=sub-sub first=10..20 problems=3", [] {
             Settings s = Two(kSubtraction, kMixedCarry, 10, 20, 0, 0, 0, 0, 3);
             s.ThreeTermMode = 1;
             s.ThreeTermKind = kSubSub;
             return s;
         }()},
        {"first=10..90 second=10..90 answer=20..100 fix=first10 fix=second10 blank=mixed "
         "problems=1",
         [] {
             Settings s = Two(kAddition, kMixedCarry, 10, 90, 10, 90, 20, 100, 1);
             s.Fixing.FirstEndsIn0 = true;
             s.Fixing.SecondEndsIn0 = true;
             s.BlankPlace = kBlankMixed;
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string_view> words = PartWordsOf(c.text);
        const Reading<Settings> read = ReadPartWords(words, 1);
        ASSERT_TRUE(read.value) << read.refusal->Text(Language::kEnglish);
        EXPECT_EQ(*read.value, c.expected);
        // Written and read again: the same settings.
        const std::string written = PartText(*read.value, " ");
        const std::vector<std::string_view> again = PartWordsOf(written);
        const Reading<Settings> reread = ReadPartWords(again, 1);
        ASSERT_TRUE(reread.value) << written;
        EXPECT_EQ(PartText(*reread.value, " "), written);
        EXPECT_EQ(reread.value->ThreeTermMode, c.expected.ThreeTermMode);
        EXPECT_EQ(reread.value->BlankPlace, c.expected.BlankPlace);
        EXPECT_EQ(reread.value->ProblemCount, c.expected.ProblemCount);
    }
}

TEST(PartWords, RefusalsNameThePartAndTheWord) {
    const struct {
        const char* text;
        int32_t part;
        const char* english;
    } cases[] = {
        {"add carry=some", 2, "part 2 ('carry=some'): 'some' is not one of none, all, mixed"},
        {"add first=1-9", 1, "part 1 ('first=1-9'): '1-9' is not a range MIN..MAX of integers"},
        {"add seed=7", 3,
         "part 3 ('seed=7'): 'seed=7' is no word of a part (add, sub, first=, second=, answer=, "
         "carry=, fix=, three=, problems=, blank=)"},
        {"add grid=10", 1, "part 1 ('grid=10'): 'grid=10': a grid cannot be a part"},
        {"add problems=0", 4, "part 4 ('problems=0'): '0' is not between 1 and 20"},
        {"add problems=21", 1, "part 1 ('problems=21'): '21' is not between 1 and 20"},
        {"add sub", 1, "part 1 ('sub'): add and sub exclude each other"},
        {"first=1..2 first=3..4", 2, "part 2 ('first=3..4'): first is given more than once"},
        {"first", 1, "part 1 ('first'): missing value after 'first'"},
        {"add=1", 1, "part 1 ('add=1'): 'add' takes no value"},
        {"fix=first10 fix=first100", 1,
         "part 1 ('fix=first100'): first10 and first100 exclude each other"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> words = PartWordsOf(c.text);
        const Reading<Settings> read = ReadPartWords(words, c.part);
        ASSERT_FALSE(read.value) << c.text;
        EXPECT_EQ(read.refusal->field, Field::kPart);
        EXPECT_EQ(read.refusal->Text(Language::kEnglish), c.english);
        EXPECT_TRUE(read.refusal->Text(Language::kJapanese)
                        .starts_with("［" + std::to_string(c.part) + "つめのパート「"))
            << read.refusal->Text(Language::kJapanese);
    }
    // A part of no words is none: refused, never read as a part of 0＋0.
    for (const char* empty : {"", "  ", "\u3000"}) {
        const Reading<Settings> none = ReadPartWords(PartWordsOf(empty), 2);
        ASSERT_FALSE(none.value) << "'" << empty << "'";
        EXPECT_EQ(none.refusal->Text(Language::kEnglish),
                  "part 2: no words: a part gives its settings (add, sub, first=, second=, "
                  "answer=, carry=, fix=, three=, problems=, blank=)");
        EXPECT_TRUE(none.refusal->Text(Language::kJapanese).starts_with("［2つめのパート］"));
    }
    const Reading<Settings> ja = ReadPartWords(PartWordsOf("carry=some"), 2);
    EXPECT_EQ(ja.refusal->Text(Language::kJapanese),
              "［2つめのパート「carry=some」］" +
                  OutcomeText(Outcome::kNotOneOf, {.text = "some", .choices = "none, all, mixed"},
                              Language::kJapanese));
}

TEST(PartWords, PartsThatMakeNoSheetAreRefused) {
    const Settings five = Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 5);
    const Settings ten = Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 10);
    Settings grid = ten;
    grid.GridSize = 10;
    const struct {
        MixedSettings mixed;
        const char* english;  // nullptr: accepted
    } cases[] = {
        {Mixed({ten}), nullptr},
        {Mixed({ten, ten}), nullptr},
        {Mixed({five, five, five, five}), nullptr},
        {Mixed({five, five, five, five, five}), "at most 4 parts, not 5"},
        {Mixed({ten, five}), "the parts' problems (10 + 5) add up to 15, not 10 or 20"},
        {Mixed({ten, ten, five}), "the parts' problems (10 + 10 + 5) add up to 25, not 10 or 20"},
        {Mixed({five, grid}), "part 2: 'grid=10': a grid cannot be a part"},
    };
    for (const auto& c : cases) {
        const std::optional<Refusal> refused = CheckParts(c.mixed);
        if (!c.english) {
            EXPECT_FALSE(refused) << refused->Text(Language::kEnglish);
            continue;
        }
        ASSERT_TRUE(refused) << c.english;
        EXPECT_EQ(refused->Text(Language::kEnglish), c.english);
    }
    EXPECT_EQ(CheckParts(Mixed({ten, five}))->Text(Language::kJapanese),
              "パートの問題数（10 + 5）を合わせると15問です。10問か20問になるようにしてください");
}

// ---- The address and the kept text ----

TEST(MixedLink, HoldsEveryPartAndReadsBackTheSameSet) {
    MixedSet set;
    set.settings = Cases()[4].mixed;  // three numbers, mixed blanks, a blank at the first
    set.settings.ProblemNumber = 5;
    set.settings.ScoreBox = true;
    set.sheets = 30;
    set.answers = AnswerPlacement::kAtEnd;
    set.seed = 7;
    const std::string link = MixedLinkOf(set);
    EXPECT_TRUE(link.starts_with("order=mixed&number=5&sheets=30&answers=end&seed=7&score&part="))
        << link;
    EXPECT_TRUE(IsMixedLink(link));
    EXPECT_FALSE(IsMixedLink("add&first=1..9"));
    const MixedLinkReading read = ReadMixedLink(link);
    ASSERT_TRUE(read.set) << read.refusal;
    EXPECT_EQ(MixedLinkOf(*read.set), link);
    ASSERT_EQ(read.set->settings.parts.size(), 4U);
    for (std::size_t k = 0; k < 4; ++k) {
        const Settings& a = read.set->settings.parts[k];
        const Settings& b = set.settings.parts[k];
        EXPECT_EQ(PartText(a, " "), PartText(b, " "));
    }
    // The same seed draws the same sheets from the address as from the settings it came from.
    Mt64Random r1(*read.set->seed);
    Mt64Random r2(*set.seed);
    EXPECT_EQ(DrawMixedClassSet(read.set->settings, 3, r1).sheets,
              DrawMixedClassSet(set.settings, 3, r2).sheets);

    const MixedSettings kept = set.settings;
    const std::string text = MixedSettingsText(kept);
    EXPECT_EQ(text.find("seed"), std::string::npos);
    const std::optional<MixedSettings> back = MixedSettingsOfText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(MixedSettingsText(*back), text);
    EXPECT_EQ(back->ProblemNumber, 5);
    EXPECT_TRUE(back->ScoreBox);
    EXPECT_EQ(back->order, PartOrder::kMixed);
}

// Large print is the whole sheet's, beside the score box: the address and the kept text say it
// as "large", alone; an address without it, as every address shared before, reads as it did.
TEST(MixedLink, LargePrintIsTheSheetsAndAnAddressWithoutItReadsAsBefore) {
    const std::string parts =
        "&part=add;first=1..9;second=1..9;answer=2..10;carry=mixed;problems=10"
        "&part=sub;first=11..18;second=2..9;answer=2..9;carry=all;problems=10";
    const std::string before = "order=mixed&number=5&sheets=3&answers=end&seed=11&score" + parts;
    const MixedLinkReading old = ReadMixedLink(before);
    ASSERT_TRUE(old.set) << old.refusal;
    EXPECT_FALSE(old.set->settings.Large);
    EXPECT_EQ(SheetPageCount(old.set->settings), 1);
    EXPECT_EQ(MixedLinkOf(*old.set), before);

    const std::string large = "order=mixed&number=5&sheets=3&answers=end&seed=11&score&large" + parts;
    const MixedLinkReading read = ReadMixedLink(large);
    ASSERT_TRUE(read.set) << read.refusal;
    EXPECT_TRUE(read.set->settings.Large);
    for (const Settings& part : read.set->settings.parts) EXPECT_FALSE(part.Large);
    EXPECT_EQ(MixedLinkOf(*read.set), large);
    EXPECT_EQ(SheetPageCount(read.set->settings), 2);
    // Its place among the sheet's choices is free, as any of theirs.
    const MixedLinkReading first = ReadMixedLink("large&" + before);
    ASSERT_TRUE(first.set) << first.refusal;
    EXPECT_EQ(MixedLinkOf(*first.set), large);
    // The same seed, the same sheets: only the layout changes.
    Mt64Random r1(11);
    Mt64Random r2(11);
    EXPECT_EQ(DrawMixedClassSet(read.set->settings, 3, r1).sheets,
              DrawMixedClassSet(old.set->settings, 3, r2).sheets);
    // Each sheet as a worksheet is drawn large, whatever its parts say.
    Mt64Random r3(11);
    const MixedClassSet drawn = DrawMixedClassSet(read.set->settings, 1, r3);
    EXPECT_TRUE(MixedSheetOf(read.set->settings, drawn.sheets.front(), 5).Large);

    const std::string text = MixedSettingsText(read.set->settings);
    EXPECT_NE(text.find("&large"), std::string::npos) << text;
    const std::optional<MixedSettings> back = MixedSettingsOfText(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Large);
    EXPECT_EQ(MixedSettingsText(*back), text);
    const DocumentInfo info = MixedDocumentInfo(read.set->settings, 3, AnswerPlacement::kAtEnd, 11);
    EXPECT_NE(info.subject.find("--score-box --large --number 5"), std::string::npos)
        << info.subject;

    // "large" takes no value, and no part holds it.
    for (const std::string& wrong : {"large=1&" + before, "large&large&" + before,
                                    "order=parts&part=add;large;problems=10" + parts.substr(parts.find("&part=sub"))}) {
        const MixedLinkReading refused = ReadMixedLink(wrong);
        EXPECT_FALSE(refused.set) << wrong;
        EXPECT_FALSE(refused.refusal.empty()) << wrong;
    }
}

TEST(MixedLink, RefusesWhatMakesNoSheet) {
    const std::string add10 = "part=add;first=1..9;second=1..9;answer=2..10;problems=10";
    const struct {
        std::string fragment;
        const char* says;  // part of the refusal
    } cases[] = {
        {"order=parts&" + add10 + "&part=sub;carry=some;problems=10", "［2つめのパート「carry=some」］"},
        {add10 + "&" + add10 + "&" + add10 + "&" + add10 + "&" + add10, "パートは4つまでです"},
        {add10 + "&part=add;problems=5", "（10 + 5）"},
        {"order=sideways&" + add10, "リンクの「order=sideways」は読めません"},
        {"first=1..9&" + add10, "リンクの「first=1..9」は読めません"},
        {"number=1&number=2&" + add10, "リンクの「number=2」は読めません"},
        {"number=2147483647&sheets=2&" + add10, "2147483647"},
        {"part=&" + add10, "［1つめのパート］"},
        {add10 + "&part=;;", "［2つめのパート］"},

    };
    for (const auto& c : cases) {
        const MixedLinkReading read = ReadMixedLink(c.fragment);
        EXPECT_FALSE(read.set) << c.fragment;
        EXPECT_NE(read.refusal.find(c.says), std::string::npos) << read.refusal;
    }
    EXPECT_FALSE(MixedSettingsOfText(add10 + "&seed=3")) << "a kept text holds no set";
    EXPECT_FALSE(MixedSettingsOfText("order=mixed"));
    EXPECT_FALSE(MixedSettingsOfText(""));
    EXPECT_FALSE(MixedSettingsOfText(add10 + "&part=add;problems=5")) << "15 in all";
}

// The dialog's kept mix is kept as it stands: counts that do not add up yet read back, and
// what cannot be read at all is none.
TEST(MixedLink, AMixInProgressIsKeptWhetherOrNotItAddsUp) {
    MixedSettings draft = Cases()[0].mixed;
    draft.parts[1].ProblemCount = 7;
    draft.order = PartOrder::kMixed;
    const std::string text = MixedSettingsText(draft);
    const std::optional<MixedSettings> back = MixedDraftOfText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, draft);
    EXPECT_FALSE(MixedSettingsOfText(text)) << "no sheet is made of it";
    EXPECT_TRUE(MixedDraftOfText(MixedSettingsText(Cases()[0].mixed)));
    for (const std::string bad :
         {"order=mixed&part=add;problems=99", "order=parts&part=add;carry=some", "part=",
          "order=parts&seed=3&part=add;problems=10"}) {
        EXPECT_FALSE(MixedDraftOfText(bad)) << bad;
    }
}

// ---- What the faces tell ----

TEST(MixedTexts, TheSummaryAndTheRefusalSpeakPerPart) {
    const MixedSettings mixed = Mixed({Two(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10, 10),
                                       Two(kAddition, kMixedCarry, 1, 2, 1, 2, 0, 9, 5),
                                       Two(kAddition, kMixedCarry, 1, 2, 1, 2, 50, 60, 5)});
    const MixedSummary summary = MixedSetSummary(mixed, 4);
    ASSERT_EQ(summary.parts.size(), 3U);
    EXPECT_TRUE(summary.warn);
    EXPECT_EQ(summary.parts[0].Text(Language::kEnglish),
              "part 1: the settings admit 45 distinct problems; no problem repeats within 4 sheets");
    EXPECT_EQ(summary.parts[1].Text(Language::kEnglish),
              "part 2: the settings admit only 4 distinct problems, too few to fill a sheet of 5 "
              "(every sheet will hold just those)");
    EXPECT_EQ(summary.parts[2].outcome, Outcome::kSummaryNothingAdmitted);
    EXPECT_FALSE(MixedSetSummary(Mixed({mixed.parts[0]}), 4).warn);

    const std::optional<SetTelling> refused = RefusedMixed(mixed, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Text(Language::kEnglish),
              "part 3: the settings admit no problem at all; nothing is written");
    EXPECT_FALSE(RefusedMixed(Mixed({mixed.parts[0], mixed.parts[1]}), true));

    MixedSettings both = Cases()[1].mixed;
    both.ProblemNumber = 5;
    const DocumentInfo info = MixedDocumentInfo(both, 30, AnswerPlacement::kAfterEach, 77);
    EXPECT_EQ(info.title, "たしざん・ひきざん 問題No.5–34");
    EXPECT_EQ(info.subject,
              "hakorune make --part 'add first=1..9 second=1..9 answer=2..10 carry=mixed "
              "problems=10' --part 'sub first=11..18 second=2..9 answer=2..9 carry=all "
              "problems=10' --order mixed --number 5 --sheets 30 --answers after --seed 77");
}

// The one rule of the same problem, which a mixed sheet's parts and にがて's sheet both keep.
TEST(SameProblem, TheSameNumbersUnderTheSameOperation) {
    Settings add;
    Settings sub;
    sub.Operation = kSubtraction;
    Settings addAdd;
    addAdd.ThreeTermMode = 1;
    addAdd.ThreeTermKind = kAddAdd;
    Settings subSub = addAdd;
    subSub.Operation = kSubtraction;
    subSub.ThreeTermKind = kSubSub;
    Settings grid = add;
    grid.GridSize = kGrid10;
    Settings gridMarkedThree = grid;  // a grid reads no kind
    gridMarkedThree.ThreeTermMode = 1;
    const TProblem p{.First = 3, .Second = 4, .Answer = 7, .Third = 1};
    TProblem otherThird = p;
    otherThird.Third = 2;
    TProblem otherAnswer = p;
    otherAnswer.Answer = 9;
    TProblem otherSecond = p;
    otherSecond.Second = 5;
    const struct {
        const char* name;
        const Settings& a;
        TProblem q;
        const Settings& b;
        bool same;
    } cases[] = {
        {"the same problem", add, p, add, true},
        {"the third is not read for two numbers", add, otherThird, add, true},
        {"the answer follows from the numbers", add, otherAnswer, add, true},
        {"another number", add, otherSecond, add, false},
        {"another operation", add, p, sub, false},
        {"two numbers and three", add, p, addAdd, false},
        {"another kind", addAdd, p, subSub, false},
        {"three numbers, the same third", addAdd, p, addAdd, true},
        {"three numbers, another third", addAdd, otherThird, addAdd, false},
        {"a grid's cells are two numbers", gridMarkedThree, otherThird, gridMarkedThree, true},
        {"a grid's cell and a problem of its operation", grid, p, add, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameProblem(c.a, p, c.b, c.q), c.same) << c.name;
        EXPECT_EQ(SameProblem(c.b, c.q, c.a, p), c.same) << c.name << ", the other way";
    }
}

// A part's shortfall is its worst sheet's, whichever sheet that is: here the first part takes
// two of 1＋1, 2＋1, 3＋1 on each sheet, so the second (the four problems of 1..2 ＋ 1..2, four
// a sheet) is short by 2 where the first took 1＋1 and 2＋1 and by 1 elsewhere. Each sheet is
// counted by hand against shortBy and the telling.
TEST(MixedClassSet, AShortfallIsTheWorstSheets) {
    const MixedSettings overlapping = Mixed({Two(kAddition, kMixedCarry, 1, 3, 1, 1, 0, 9, 2),
                                             Two(kAddition, kMixedCarry, 1, 2, 1, 2, 0, 9, 4)});
    bool lastNotWorst = false;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Mt64Random random(seed);
        const MixedClassSet set = DrawMixedClassSet(overlapping, 3, random);
        std::vector<int32_t> short2;
        for (const auto& sheet : set.sheets) {
            const auto held = std::count_if(sheet.begin(), sheet.end(),
                                            [](const MixedSlot& slot) { return slot.part == 1; });
            short2.push_back(4 - static_cast<int32_t>(held));
        }
        const int32_t worst = *std::max_element(short2.begin(), short2.end());
        ASSERT_EQ(worst, 2) << "seed " << seed;
        EXPECT_EQ(set.shortBy, (std::vector<int32_t>{0, worst})) << "seed " << seed;
        const std::vector<SetTelling> told = ShortParts(overlapping, set);
        ASSERT_EQ(told.size(), 1U) << "seed " << seed;
        EXPECT_EQ(told[0].facts.number, worst) << "seed " << seed;
        EXPECT_EQ(told[0].facts.part, 2) << "seed " << seed;
        lastNotWorst = lastNotWorst || short2.back() < worst;
    }
    EXPECT_TRUE(lastNotWorst) << "some draw has its worst sheet before the last";
}

}  // namespace
}  // namespace hakorune

// The set the page shows and the one rule that ends it (EditEndsSet): an edit ends the set when
// the form no longer says it. Every case is run through the whole session as the page drives
// it, and put to the rule alone.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "address/share_link.h"
#include "model/blank.h"
#include "model/grid.h"
#include "model/units.h"
#include "session/page_session.h"
#include "session/set_state.h"

namespace hakorune {
namespace {

using Edit = std::function<void(PageSession&)>;

// Units are found by their caption, so the cases do not depend on the order of kUnits. The index
// returned is what ChooseUnit takes.
int32_t UnitNamed(std::string_view caption) {
    for (std::size_t i = 0; i < std::size(kUnits); ++i) {
        if (kUnits[i].caption == caption) return static_cast<int32_t>(i);
    }
    // ADD_FAILURE marks the test failed but lets it run on, as a function that returns a value
    // cannot use the fatal assertions. The -1 returned is the chooser's first line and not a unit.
    ADD_FAILURE() << "no unit " << caption;
    return -1;
}

// The index is cast straight to PageField, so the six range fields must be the first six of that
// enum, in the order first, second, answer, each with its minimum before its maximum.
void SetRanges(PageSession& s, const std::array<std::string, 6>& ranges) {
    for (std::size_t i = 0; i < ranges.size(); ++i) s.SetText(static_cast<PageField>(i), ranges[i]);
}

// たしざん 1..9 + 1..9 = 2..10, mixed carry, 20 problems, number 5, one sheet, keys at the end.
PageSession Addition() {
    PageSession s;
    s.ChooseOperation(kAddition);
    // The argument is the place of the choice, not the count itself: 1 stands for 20 problems and
    // 0 for 10.
    s.ChooseCount(1);
    SetRanges(s, {"1", "9", "1", "9", "2", "10"});
    s.SetText(PageField::kNumber, "5");
    return s;
}

// The same ranges as a 百ます grid fills them: 0..9 + 0..9 = 0..18.
PageSession GridAddition() {
    // Built on Addition(), so the problem number 5 and the single sheet carry over and only the
    // ranges and the grid differ.
    PageSession s = Addition();
    SetRanges(s, {"0", "9", "0", "9", "0", "18"});
    s.ChooseGrid(kGrid10);
    return s;
}

// Addition() as a part, and くりさがりのあるひきざん as another, 10 problems each.
PageSession TwoPartSheet() {
    PageSession s = Addition();
    // AddPart gives something back when it refuses, so false means the part went in. The unit
    // chosen next refills the form, which makes the second part another kind of problem than the
    // first.
    EXPECT_FALSE(s.AddPart());
    s.ChooseUnit(UnitNamed("くりさがりのあるひきざん"));
    EXPECT_FALSE(s.AddPart());
    return s;
}

// The texts kept as the last settings, looked up by name.
std::function<std::optional<std::string>(std::string_view)> LookupOf(const PageTexts& kept) {
    // The texts are copied into a map that the returned function owns, so it can still be called
    // after `kept` is gone.
    return [texts = std::map<std::string, std::string>(kept.begin(), kept.end())](
               std::string_view name) -> std::optional<std::string> {
        // The map is keyed by std::string with the default ordering, which cannot look up a
        // string_view, hence the conversion. A name not kept gives nullopt, which a caller can
        // tell from a text kept empty.
        const auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    };
}

// A session holds a set of one setting or a mixed set in separate places, and the checks below ask
// only whether either is there.
bool Shows(const PageSession& s) { return s.Set() || s.Mixed(); }

struct EditCase {
    const char* name;
    Edit edit;
    // True where the edit must leave no set on the page, false where the set must come through
    // untouched.
    bool ends;
};

// Each edit made on `base`, which shows a set: the set ends exactly when the case says, and
// with it the drawn pages, the seed, the address's seed and the page's drawing; and the rule
// alone, given the form the edit left and the set before it, says the same.
void ExpectEdits(const PageSession& base, const std::vector<EditCase>& cases) {
    // A base without a set would make the comparisons below meaningless. The assertion leaves this
    // helper only; the calling test goes on after it.
    ASSERT_TRUE(Shows(base));
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so edits do not pile up and the order of the cases does not
        // matter.
        PageSession s = base;
        c.edit(s);
        // The form is taken after the edit but the set from `base`, because the session may
        // already have dropped its own by now. This asks the rule directly, while the checks below
        // ask what the session did with the answer.
        EXPECT_EQ(EditEndsSet(s.Form(), base.Shown()), c.ends);
        EXPECT_EQ(!Shows(s), c.ends);
        EXPECT_EQ(!s.Seed(), c.ends);
        // The address must lose its seed exactly when the set ends; a seed left behind would name
        // sheets the page no longer shows.
        EXPECT_EQ(s.Address().find("seed=") == std::string::npos, c.ends) << s.Address();
        // An edit that keeps the set must leave the version alone too, so a click that changes
        // nothing causes no new drawing.
        EXPECT_EQ(s.DrawVersion() != base.DrawVersion(), c.ends);
        // An ended set leaves no pages, and a kept one has as many as before the edit.
        EXPECT_EQ(s.DrawnPages(), c.ends ? 0 : base.DrawnPages());
    }
}

TEST(EditEndsSet, ASetOfOneSettingEndsWhenTheFieldsSayAnotherOrNone) {
    PageSession base = Addition();
    // The second argument is the seed. Without a set made here, there would be nothing for the
    // edits to end.
    ASSERT_TRUE(base.Decide(PageAction::kMake, 7).set);
    // Taken after the set is made, so these texts describe this very set, and restoring them in
    // the case below must count as no change.
    const PageTexts kept = base.LastToKeep();
    // What counts is the value a field reads as, not its characters: 05 and the full-width ５ are
    // still number 5, while an empty text, 0 or abc reads as no valid value and ends the set. A
    // choice that does not exist, such as answers 3, is ignored and so keeps it.
    ExpectEdits(
        base,
        {
            // The class-set fields.
            {"枚数 2", [](PageSession& s) { s.SetText(PageField::kSheets, "2"); }, true},
            {"枚数 １ (the same number)",
             [](PageSession& s) { s.SetText(PageField::kSheets, "１"); }, false},
            {"枚数 ' 1 '", [](PageSession& s) { s.SetText(PageField::kSheets, " 1 "); }, false},
            {"枚数 empty", [](PageSession& s) { s.SetText(PageField::kSheets, ""); }, true},
            {"枚数 0 (out of range)", [](PageSession& s) { s.SetText(PageField::kSheets, "0"); },
             true},
            {"答え シートごと", [](PageSession& s) { s.ChooseAnswers(1); }, true},
            {"答え 最後にまとめて again", [](PageSession& s) { s.ChooseAnswers(2); }, false},
            {"答え out of range", [](PageSession& s) { s.ChooseAnswers(3); }, false},
            {"問題番号 05", [](PageSession& s) { s.SetText(PageField::kNumber, "05"); }, false},
            {"問題番号 6", [](PageSession& s) { s.SetText(PageField::kNumber, "6"); }, true},
            {"問題番号 ５", [](PageSession& s) { s.SetText(PageField::kNumber, "５"); }, false},
            {"問題番号 0 (below 1)", [](PageSession& s) { s.SetText(PageField::kNumber, "0"); },
             true},
            // The ranges.
            {"第1項の最大 8", [](PageSession& s) { s.SetText(PageField::kFirstMax, "8"); }, true},
            {"第1項の最大 ９", [](PageSession& s) { s.SetText(PageField::kFirstMax, "９"); },
             false},
            {"第1項の最大 abc", [](PageSession& s) { s.SetText(PageField::kFirstMax, "abc"); },
             true},
            {"答えの最小 1", [](PageSession& s) { s.SetText(PageField::kAnswerMin, "1"); }, true},
            {"a text of no field", [](PageSession& s) { s.SetText(PageField::kNone, "3"); },
             false},
            // The choices.
            {"ひきざん", [](PageSession& s) { s.ChooseOperation(kSubtraction); }, true},
            {"たしざん again", [](PageSession& s) { s.ChooseOperation(kAddition); }, false},
            {"くりあがりなし", [](PageSession& s) { s.ChooseCarry(kNoCarry); }, true},
            {"the carry rule shown again", [](PageSession& s) { s.ChooseCarry(kMixedCarry); },
             false},
            {"10問", [](PageSession& s) { s.ChooseCount(0); }, true},
            {"20問 again", [](PageSession& s) { s.ChooseCount(1); }, false},
            {"a 0 box", [](PageSession& s) { s.SetFixing(0, true); }, true},
            {"a box unchecked that was not", [](PageSession& s) { s.SetFixing(0, false); },
             false},
            {"a kind of three numbers", [](PageSession& s) { s.ChooseKind(0); }, true},
            {"□が1つめ", [](PageSession& s) { s.ChooseBlank(kBlankAtFirst); }, true},
            {"答えをかく again", [](PageSession& s) { s.ChooseBlank(kBlankAtAnswer); }, false},
            {"百ます", [](PageSession& s) { s.ChooseGrid(kGrid10); }, true},
            {"てんの欄", [](PageSession& s) { s.SetScoreBox(true); }, true},
            {"no てんの欄 again", [](PageSession& s) { s.SetScoreBox(false); }, false},
            {"字の大きさ：大きい", [](PageSession& s) { s.SetLarge(true); }, true},
            {"字の大きさ：ふつう again", [](PageSession& s) { s.SetLarge(false); }, false},
            {"a unit", [](PageSession& s) { s.ChooseUnit(UnitNamed("くりさがりのあるひきざん")); },
             true},
            {"the chooser's first line", [](PageSession& s) { s.ChooseUnit(-1); }, false},
            {"the last settings, which are this set's",
             [&](PageSession& s) { EXPECT_TRUE(s.RestoreLast(LookupOf(kept))); }, false},
            // The list of parts: a part turns the buttons to a mixed sheet.
            {"a part added", [](PageSession& s) { EXPECT_FALSE(s.AddPart()); }, true},
            {"ならべかた with no parts", [](PageSession& s) { s.ChooseOrder(1); }, false},
            {"a part taken out of an empty list", [](PageSession& s) { s.RemovePart(0); },
             false},
        });
}

TEST(EditEndsSet, AGridSetEndsByWhatTheGridReadsAndTheControlsItLeavesOutChangeNothing) {
    PageSession base = GridAddition();
    // The set is a single setting whose sheet is a grid, so the result is looked for in `set` and
    // not in `mixed`.
    ASSERT_TRUE(base.Decide(PageAction::kMake, 7).set);
    // The carry rule, the problem count and the digit fixing each end an ordinary set in the test
    // above and must keep this one, because a grid reads none of them. The ranges and the
    // operation end it as before.
    ExpectEdits(
        base,
        {
            {"第1項の最大 ９", [](PageSession& s) { s.SetText(PageField::kFirstMax, "９"); },
             false},
            {"第1項の最小 1", [](PageSession& s) { s.SetText(PageField::kFirstMin, "1"); }, true},
            {"枚数 2", [](PageSession& s) { s.SetText(PageField::kSheets, "2"); }, true},
            {"ひきざん", [](PageSession& s) { s.ChooseOperation(kSubtraction); }, true},
            // Disabled while the grid is chosen.
            {"くりあがりなし", [](PageSession& s) { s.ChooseCarry(kNoCarry); }, false},
            {"10問", [](PageSession& s) { s.ChooseCount(0); }, false},
            {"a 0 box", [](PageSession& s) { s.SetFixing(0, true); }, false},
            // A grid takes the score box beside its time box.
            {"てんの欄", [](PageSession& s) { s.SetScoreBox(true); }, true},
            // The sheet's form.
            {"百ます again", [](PageSession& s) { s.ChooseGrid(kGrid10); }, false},
            {"25ます", [](PageSession& s) { s.ChooseGrid(kGrid5); }, true},
            {"a grid of no size", [](PageSession& s) { s.ChooseGrid(7); }, false},
            {"答えをかく", [](PageSession& s) { s.ChooseBlank(kBlankAtAnswer); }, true},
            {"a kind of three numbers", [](PageSession& s) { s.ChooseKind(0); }, true},
            {"字の大きさ：大きい", [](PageSession& s) { s.SetLarge(true); }, true},
        });
}

TEST(EditEndsSet, AMixedSetEndsByItsListAndClassSetFieldsNotByTheFormAbove) {
    PageSession base = TwoPartSheet();
    // With parts in the list the same action makes a mixed set, so the result must be in `mixed`.
    ASSERT_TRUE(base.Decide(PageAction::kMake, 11).mixed);
    // The list has two parts, numbered 0 and 1, so an edit of part 2 touches nothing and keeps the
    // set. A count is read as a number here as well: full-width １０ is the 10 already there, 5 is a
    // change, and x is no count at all.
    ExpectEdits(
        base,
        {
            // The form above only makes the next part.
            {"第1項の最大 7", [](PageSession& s) { s.SetText(PageField::kFirstMax, "7"); },
             false},
            {"ひきざん", [](PageSession& s) { s.ChooseOperation(kSubtraction); }, false},
            {"くりあがりなし", [](PageSession& s) { s.ChooseCarry(kNoCarry); }, false},
            {"10問", [](PageSession& s) { s.ChooseCount(0); }, false},
            {"□が1つめ", [](PageSession& s) { s.ChooseBlank(kBlankAtFirst); }, false},
            {"百ます", [](PageSession& s) { s.ChooseGrid(kGrid10); }, false},
            {"a unit", [](PageSession& s) { s.ChooseUnit(0); }, false},
            // 字の大きさ is the whole sheet's, as its score box is.
            {"字の大きさ：大きい", [](PageSession& s) { s.SetLarge(true); }, true},
            // The parts.
            {"a count of １０", [](PageSession& s) { s.SetPartCount(0, "１０"); }, false},
            {"a count of 5", [](PageSession& s) { s.SetPartCount(0, "5"); }, true},
            {"a count of x", [](PageSession& s) { s.SetPartCount(1, "x"); }, true},
            {"a count of a part not there", [](PageSession& s) { s.SetPartCount(2, "5"); },
             false},
            {"a part added", [](PageSession& s) { EXPECT_FALSE(s.AddPart()); }, true},
            {"a part taken out", [](PageSession& s) { s.RemovePart(1); }, true},
            {"a part not there taken out", [](PageSession& s) { s.RemovePart(2); }, false},
            {"ならべかた まぜる", [](PageSession& s) { s.ChooseOrder(1); }, true},
            {"ならべかた じゅんに again", [](PageSession& s) { s.ChooseOrder(0); }, false},
            // The class-set fields and the score box, which the whole sheet has.
            {"枚数 2", [](PageSession& s) { s.SetText(PageField::kSheets, "2"); }, true},
            {"枚数 １", [](PageSession& s) { s.SetText(PageField::kSheets, "１"); }, false},
            {"答え シートごと", [](PageSession& s) { s.ChooseAnswers(1); }, true},
            {"問題番号 6", [](PageSession& s) { s.SetText(PageField::kNumber, "6"); }, true},
            {"問題番号 05", [](PageSession& s) { s.SetText(PageField::kNumber, "05"); }, false},
            {"てんの欄", [](PageSession& s) { s.SetScoreBox(true); }, true},
        });
}

// Every way a set comes to be shown leaves the form saying that set: an edit that leaves the
// fields as they are keeps it. (Were the set and the form's reading to differ, the first click
// anywhere would end a set just opened.)
TEST(EditEndsSet, EverySetShownIsWhatTheFormThenSays) {
    struct Way {
        const char* name;
        // A function and not a ready session, so the session is built inside the loop, where a
        // failure during the building already carries the name of the way.
        std::function<PageSession()> shown;
    };
    // Returns a function that makes the session and decides on it with seed 7. It captures by
    // value because `make` and `action` are gone by the time it is called. The decision's result
    // is not looked at here; the loop checks that a set is shown.
    const auto decided = [](std::function<PageSession()> make, PageAction action) {
        return [=] {
            PageSession s = make();
            s.Decide(action, 7);
            return s;
        };
    };
    // Starts from a new session, so whatever the form says afterwards comes from the address and
    // the defaults. The refusal's text is read only when the check fails, that is, when there is a
    // refusal to read.
    const auto opened = [](std::string fragment) {
        return [=] {
            PageSession s;
            const PageDecision d = s.OpenAddress(fragment);
            EXPECT_FALSE(d.refusal) << d.refusal->text;
            return s;
        };
    };
    std::vector<Way> ways;
    // One setting and a grid each go through five actions and the mixed sheet through four. With
    // the seven ways added singly after them that makes 21.
    for (PageAction action : {PageAction::kPreview, PageAction::kMake, PageAction::kPrint,
                              PageAction::kDownload, PageAction::kPractice}) {
        ways.push_back({"one setting", decided(Addition, action)});
        ways.push_back({"a grid", decided(GridAddition, action)});
    }
    for (PageAction action : {PageAction::kPreview, PageAction::kMake, PageAction::kPrint,
                              PageAction::kDownload}) {
        ways.push_back({"mixed", decided(TwoPartSheet, action)});
    }
    // The decision is refused for 1001 sheets with answers after each, yet the loop below still
    // demands a set with its seed. Being refused the drawing must not leave the page without the
    // set the form describes.
    ways.push_back({"too many pages to draw", [] {
                        PageSession s = Addition();
                        s.SetText(PageField::kSheets, "1001");
                        s.ChooseAnswers(1);
                        EXPECT_TRUE(s.Decide(PageAction::kMake, 7).refusal);
                        return s;
                    }});
    // The address gives no carry rule, count, number or sheets, so the form has to be filled with
    // the same defaults the set was read with.
    ways.push_back({"an address", opened("add&first=1..9&second=1..9&answer=2..10&seed=7")});
    ways.push_back(
        {"an address with stray parts", opened("&sub&&first=10..19&second=0..9&answer=1..19&"
                                               "carry=all&number=3&sheets=2&seed=7&")});
    // It names a carry rule and a count that a grid does not read. They must not make the form
    // differ from the set.
    ways.push_back({"a grid's address", opened("add&first=0..9&second=0..9&answer=0..18&grid=10&"
                                               "carry=none&problems=10&score&seed=7")});
    // The ranges are in the address although the kind of three numbers decides the problems, so
    // this too checks that values not read cause no difference.
    ways.push_back({"a three-number address", opened("three=add-add&first=1..5&second=1..5&"
                                                     "answer=3..15&problems=10&seed=7")});
    ways.push_back({"a mixed address",
                    opened("order=mixed&number=5&sheets=3&answers=end&seed=11&score"
                           "&part=add;first=1..9;second=1..9;answer=2..10;carry=mixed;problems=15"
                           "&part=sub;first=11..18;second=2..9;answer=2..9;carry=all;problems=5")});
    // Order, number, sheets, answers and the carry rule are left to their defaults, and the second
    // part is of three numbers, whose own text holds an equals sign.
    ways.push_back({"a mixed address with its defaults left out",
                    opened("seed=11&part=add;first=1..9;second=1..9;answer=2..10;problems=10"
                           "&part=three=sub-add;first=10..19;second=1..9;answer=1..19;problems=10")});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const PageSession base = way.shown();
        // The later checks need a set, so a way that shows none stops the whole test here and
        // leaves the remaining ways untried.
        ASSERT_TRUE(Shows(base));
        // The seed the page marks its sheets with is the one its address says.
        const std::string address = base.Address();
        // Mixed and single addresses have their own readers, so the kind is asked first. Each
        // reader's `set` is used without a check, which relies on the session's own address being
        // readable.
        const std::optional<uint64_t> said = IsMixedLink(address)
                                                 ? ReadMixedLink(address).set->seed
                                                 : ReadLink(address).set->seed;
        // Checked on its own first, since two empty seeds would also compare equal in the next
        // line.
        ASSERT_TRUE(base.Seed());
        EXPECT_EQ(base.Seed(), said) << address;
        // The mildest edit there is: the field gets back its own text, so the rule runs again over
        // an unchanged form. If the form's reading differed from the set in any point the rule
        // compares, the set would end here.
        ExpectEdits(base, {{"枚数 as it is",
                            [](PageSession& s) {
                                // `texts` is indexed by PageField, so this hands the sheets field
                                // exactly what the page shows in it, whatever number the way put
                                // there.
                                s.SetText(PageField::kSheets,
                                          s.View().texts[static_cast<std::size_t>(
                                              PageField::kSheets)]);
                            },
                            false}});
    }
}

}  // namespace
}  // namespace hakorune

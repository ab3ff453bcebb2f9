// The web page's session: one set shown, printed, written and shared; the fields read by the
// typed rule with one message each; the address read exactly or refused.
#include "session/page_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "address/settings_reading.h"
#include "address/share_link.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/grid.h"
#include "model/mixed.h"
#include "model/units.h"
#include "practice/practice.h"
#include "recording_canvas.h"
#include "sheet/make_print.h"
#include "sheet/number_marks.h"
#include "sheet/pdf_page.h"
#include "texts/outcome_texts.h"

namespace hakorune {
namespace {

std::string Ja(Outcome outcome, const OutcomeFacts& facts = {}) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

// A session set to 1..9 + 1..9 = 2..10, mixed carry, 20 problems, number 5.
PageSession Addition() {
    PageSession s;
    s.ChooseOperation(kAddition);
    s.ChooseCount(1);
    const std::array<std::string, 6> ranges{"1", "9", "1", "9", "2", "10"};
    for (std::size_t i = 0; i < ranges.size(); ++i) s.SetText(static_cast<PageField>(i), ranges[i]);
    s.SetText(PageField::kNumber, "5");
    return s;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(PageSession, TheAddressSaysTheSetShownAndLosesItsSeedWhenTheFieldsChange) {
    PageSession s = Addition();
    EXPECT_EQ(s.Address(),
              "add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=5&sheets=1&"
              "answers=end");
    const PageDecision preview = s.Decide(PageAction::kPreview, 7);
    ASSERT_TRUE(preview.set);
    EXPECT_EQ(preview.drawPages, 1);
    EXPECT_TRUE(Contains(s.Address(), "&sheets=1&answers=end&seed=7"));

    // 枚数 changed: the sheet shown is no longer the set, and no address keeps its seed.
    const int32_t version = s.DrawVersion();
    s.SetText(PageField::kSheets, "2");
    EXPECT_FALSE(s.Set());
    EXPECT_EQ(s.DrawnPages(), 0);
    EXPECT_NE(s.DrawVersion(), version);
    EXPECT_TRUE(Contains(s.Address(), "&sheets=2&answers=end"));
    EXPECT_FALSE(Contains(s.Address(), "seed"));

    // The same for 答え, a range, 問題番号 and the sheet's form.
    const auto edits = std::vector<std::function<void(PageSession&)>>{
        [](PageSession& p) { p.ChooseAnswers(1); },
        [](PageSession& p) { p.SetText(PageField::kFirstMax, "8"); },
        [](PageSession& p) { p.SetText(PageField::kFirstNumber, "6"); },
        [](PageSession& p) { p.ChooseBlank(1); },
        [](PageSession& p) { p.SetScoreBox(true); },
        [](PageSession& p) { p.ChooseCarry(kNoCarry); },
    };
    for (const auto& edit : edits) {
        PageSession t = Addition();
        t.Decide(PageAction::kMake, 7);
        ASSERT_TRUE(Contains(t.Address(), "seed=7"));
        edit(t);
        EXPECT_FALSE(t.Set()) << t.Address();
        EXPECT_FALSE(Contains(t.Address(), "seed")) << t.Address();
    }
    // An edit that says the same set keeps it: "05" is 5, full-width or not.
    PageSession t = Addition();
    t.Decide(PageAction::kMake, 7);
    t.SetText(PageField::kNumber, "０５");
    EXPECT_TRUE(Contains(t.Address(), "number=5&sheets=1&answers=end&seed=7"));
}

TEST(PageSession, PrintAndPdfTakeTheSetShownAndANewSetIsWhatTheAddressThenHolds) {
    PageSession s = Addition();
    s.SetText(PageField::kSheets, "3");
    s.Decide(PageAction::kPreview, 7);
    const PageDecision pdf = s.Decide(PageAction::kDownload, 99);
    ASSERT_TRUE(pdf.set);
    EXPECT_EQ(pdf.set->seed, 7u);
    EXPECT_EQ(pdf.set->sheets, 3);
    EXPECT_EQ(pdf.drawPages, 0);
    EXPECT_EQ(s.DrawnPages(), 1) << "the preview stays";
    const PageDecision print = s.Decide(PageAction::kPrint, 98);
    ASSERT_TRUE(print.set);
    EXPECT_EQ(print.set->seed, 7u);
    EXPECT_EQ(print.drawPages, 6) << "three sheets and their keys";

    // まとめて作る and プレビュー make a new set; PDFをダウンロード after an edit too, which the
    // address then holds.
    EXPECT_EQ(s.Decide(PageAction::kMake, 11).set->seed, 11u);
    s.SetText(PageField::kSheets, "4");
    const PageDecision fresh = s.Decide(PageAction::kDownload, 12);
    ASSERT_TRUE(fresh.set);
    EXPECT_EQ(fresh.set->seed, 12u);
    EXPECT_EQ(s.DrawnPages(), 0);
    EXPECT_TRUE(Contains(s.Address(), "&sheets=4&answers=end&seed=12"));
    // The link copied is the address.
    const PageDecision link = s.Decide(PageAction::kCopyLink, 13);
    ASSERT_TRUE(link.set);
    EXPECT_EQ(LinkOf(*link.set), s.Address());
}

TEST(PageSession, SettingsAdmittingNoProblemMakeNothingAndShortSetsAreSaid) {
    PageSession s = Addition();
    s.SetText(PageField::kAnswerMin, "50");
    s.SetText(PageField::kAnswerMax, "60");
    for (PageAction action :
         {PageAction::kPreview, PageAction::kMake, PageAction::kPrint, PageAction::kDownload}) {
        const PageDecision d = s.Decide(action, 7);
        ASSERT_TRUE(d.refusal);
        EXPECT_FALSE(d.set);
        EXPECT_TRUE(Contains(d.refusal->text, std::string(kNothingAdmitted)));
    }
    EXPECT_FALSE(s.Set());
    EXPECT_TRUE(s.LastToKeep().empty());

    // 2..3 admits 1+1, 1+2, 2+1: sheets of three problems, with the command line's words.
    s.SetText(PageField::kAnswerMin, "2");
    s.SetText(PageField::kAnswerMax, "3");
    const PageDecision d = s.Decide(PageAction::kPreview, 7);
    ASSERT_TRUE(d.set);
    EXPECT_EQ(d.note, Ja(Outcome::kTooFewProblems, {.admissible = 3, .perSheet = 20}));
}

TEST(PageSession, EveryFieldReadsByTheTypedRuleWithOneMessage) {
    struct Case {
        PageField field;
        std::string text;
        std::string message;  // empty: it reads
    };
    const std::vector<Case> cases{
        {PageField::kFirstMin, "１", ""},
        {PageField::kFirstMax, " 9 ", ""},
        {PageField::kSecondMin, "＋1", ""},
        {PageField::kAnswerMax, "\t10", ""},
        {PageField::kFirstMin, "", Ja(Outcome::kEmptyField, {.text = "第1項の最小"})},
        {PageField::kAnswerMax, "　", Ja(Outcome::kEmptyField, {.text = "答えの最大"})},
        {PageField::kSecondMax, "abc", Ja(Outcome::kNotAnInteger, {.text = "abc"})},
        {PageField::kSecondMax, "1 0", Ja(Outcome::kNotAnInteger, {.text = "1 0"})},
        {PageField::kNumber, "x", Ja(Outcome::kNotAnInteger, {.text = "x"})},
        {PageField::kNumber, "", Ja(Outcome::kEmptyField, {.text = "問題番号"})},
        {PageField::kSheets, "２", ""},
        {PageField::kSheets, "", Ja(Outcome::kEmptyField, {.text = "枚数"})},
        {PageField::kSheets, "0", Ja(Outcome::kSheetCountOutOfRange)},
        {PageField::kSheets, std::string(60, '7'),
         Ja(Outcome::kNotAnInteger, {.text = std::string(40, '7') + "…"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PageFieldCaption(c.field)) + " " + c.text);
        PageSession s = Addition();
        s.SetText(c.field, c.text);
        const PageDecision d = s.Decide(PageAction::kPreview, 7);
        if (c.message.empty()) {
            EXPECT_FALSE(d.refusal);
            continue;
        }
        ASSERT_TRUE(d.refusal);
        EXPECT_EQ(d.refusal->text, c.message);
        EXPECT_EQ(d.refusal->field, c.field);
        // The count line says the same of a range.
        if (static_cast<int32_t>(c.field) < 6) EXPECT_EQ(s.View().countLine, c.message);
        EXPECT_EQ(s.Address(), "") << "no address for fields that say no set";
    }
    // The sheet number is はじめの問題No. for the class set, and it starts at 1.
    EXPECT_EQ(PageSession().View().texts[static_cast<std::size_t>(PageField::kFirstNumber)], "1");
    PageSession s = Addition();
    s.SetText(PageField::kFirstNumber, "y");
    EXPECT_EQ(s.Decide(PageAction::kMake, 7).refusal->field, PageField::kFirstNumber);
    EXPECT_EQ(s.Decide(PageAction::kPreview, 7).refusal->field, PageField::kNumber);
    // A last sheet past the largest number blames the first number and the count.
    s.SetText(PageField::kFirstNumber, "2147483647");
    s.SetText(PageField::kSheets, "3");
    EXPECT_EQ(s.Decide(PageAction::kMake, 7).refusal->text,
              Ja(Outcome::kLastSheetTooLarge, {.number = 2147483649}));
    // The link is refused by the field that holds junk, as every action.
    s.SetText(PageField::kSheets, "junk");
    const PageDecision link = s.Decide(PageAction::kCopyLink, 7);
    ASSERT_TRUE(link.refusal);
    EXPECT_EQ(link.refusal->field, PageField::kSheets);
}

TEST(PageSession, TheControlsShowWhatIsMadeAndSayWhyTheButtonsWait) {
    PageSession s;
    PageView v = s.View();
    EXPECT_EQ(v.choices.CarryMode, kMixedCarry) << "the carry rule made is shown";
    EXPECT_FALSE(v.buttonsEnabled);
    EXPECT_EQ(v.buttonsWhy, Ja(Outcome::kChooseOperation));
    s.ChooseOperation(kSubtraction);
    EXPECT_EQ(s.View().buttonsWhy, Ja(Outcome::kChooseCount));
    EXPECT_EQ(s.Decide(PageAction::kPreview, 7).refusal->text, Ja(Outcome::kChooseCount));
    s.ChooseCount(0);
    EXPECT_TRUE(s.View().buttonsEnabled);

    // A three-number kind: the heading is the kind's, whatever operation was chosen before,
    // and the controls it ignores are disabled.
    PageSession t = Addition();
    t.ChooseKind(kSubSub);
    v = t.View();
    EXPECT_FALSE(v.carryEnabled);
    EXPECT_FALSE(v.fixingEnabled);
    EXPECT_FALSE(v.blankEnabled);
    const PageDecision d = t.Decide(PageAction::kPreview, 7);
    ASSERT_TRUE(d.set);
    EXPECT_EQ(d.set->settings.Operation, kSubtraction);
    EXPECT_EQ(d.set->settings.CarryMode, kMixedCarry);
    t.ChooseKind(kAddAdd);
    EXPECT_EQ(t.Decide(PageAction::kPreview, 7).set->settings.Operation, kAddition);
}

TEST(PageSession, TheUnitChooserNamesAUnitUntilAnEditAndItsFirstLineChangesNothing) {
    PageSession s = Addition();
    const std::string before = s.Address();
    s.ChooseUnit(-1);
    EXPECT_EQ(s.Address(), before);
    EXPECT_EQ(s.View().unit, -1);
    s.ChooseUnit(1);
    EXPECT_EQ(s.View().unit, 1);
    EXPECT_NE(s.Address(), before);
    s.SetText(PageField::kFirstMax, "5");
    EXPECT_EQ(s.View().unit, -1);
}

TEST(PageSession, TheLastSettingsKeepTheSheetsAndTheAnswers) {
    PageSession s = Addition();
    s.SetText(PageField::kSheets, "30");
    s.ChooseAnswers(1);
    s.ChooseBlank(2);
    s.Decide(PageAction::kMake, 7);
    const PageTexts kept = s.LastToKeep();
    const std::map<std::string, std::string> texts(kept.begin(), kept.end());
    PageSession t;
    ASSERT_TRUE(t.RestoreLast([&](std::string_view name) -> std::optional<std::string> {
        const auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }));
    EXPECT_EQ(t.View().texts[static_cast<std::size_t>(PageField::kSheets)], "30");
    EXPECT_EQ(t.View().answers, 1);
    const std::string address = s.Address();
    EXPECT_EQ(t.Address(), address.substr(0, address.find("&seed=")) + "&blank=second");
}

TEST(PageSession, AnAddressIsShownExactlyOrRefusedNamingItsParts) {
    // Round trips: the address opened says itself again, and its set is the one shown.
    const std::vector<std::string> shown{
        "sub&first=10..20&second=1..9&answer=0..20&carry=none&problems=10&number=3&sheets=2&"
        "answers=after&seed=7",
        "add&first=0..90&second=0..90&answer=0..100&carry=mixed&fix=first10&fix=second10&"
        "problems=20&number=1&sheets=1&answers=end&blank=mixed&score",
        "sub&first=0..0&second=0..0&answer=0..0&three=sub-sub&problems=20&number=1&sheets=1&"
        "answers=none&seed=3",
        "add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=1&sheets=1&"
        "answers=after&seed=3&blank=first&score&large",
        "add&first=0..9&second=0..9&answer=0..18&grid=5&number=1&sheets=1&answers=none&large",
    };
    for (const std::string& address : shown) {
        PageSession s;
        const PageDecision d = s.OpenAddress(address);
        EXPECT_FALSE(d.refusal) << address << ": " << d.refusal->text;
        EXPECT_EQ(s.Address(), address);
        EXPECT_EQ(d.set.has_value(), Contains(address, "seed="));
    }
    PageSession s;
    const PageDecision d = s.OpenAddress(shown[0]);
    EXPECT_EQ(d.drawPages, 4);
    EXPECT_EQ(s.View().texts[static_cast<std::size_t>(PageField::kSheets)], "2");
    EXPECT_EQ(s.View().answers, 1);

    // Stray and doubled "&" are read.
    PageSession stray;
    EXPECT_FALSE(
        stray.OpenAddress("&sub&&first=1..9&second=1..9&answer=0..9&problems=10&").refusal);
    EXPECT_TRUE(Contains(stray.Address(), "sub&first=1..9"));

    struct Refused {
        std::string address;
        std::string message;
    };
    const std::vector<Refused> refused{
        {"sub&first=10..20&second=1..9&answer=0..20&carry=none&fix=first10",
         Ja(Outcome::kLinkPartsConflict, {.text = "carry=none", .other = "fix=first10"})},
        {"add&three=sub-sub",
         Ja(Outcome::kLinkPartsConflict, {.text = "add", .other = "three=sub-sub"})},
        {"sub&three=sub-add&carry=all",
         Ja(Outcome::kLinkPartsConflict, {.text = "carry=all", .other = "three=sub-add"})},
        {"add&number=2147483647&sheets=2",
         Ja(Outcome::kNumberTooLarge, {.sheets = 2, .number = 2147483648, .text = "2147483647"})},
        {"add&carry=" + std::string(50, 'x'),
         Ja(Outcome::kUnreadableLinkPart, {.text = "carry=" + std::string(34, 'x') + "…"})},
    };
    for (const Refused& r : refused) {
        PageSession p = Addition();
        const std::string before = p.Address();
        const PageDecision refusal = p.OpenAddress(r.address);
        ASSERT_TRUE(refusal.refusal) << r.address;
        EXPECT_EQ(refusal.refusal->text, r.message);
        EXPECT_EQ(p.Address(), before) << "nothing changes";
    }
}

// 字の大きさ：大きい: kept by the last settings and an address, kept through a unit (the
// teacher's choice, like the score box), and a large sheet of 20 counts two pages.
TEST(PageSession, LargePrintIsKeptAndALargeSheetOfTwentyIsTwoPages) {
    PageSession s = Addition();
    s.SetLarge(true);
    EXPECT_TRUE(s.View().large);
    const PageDecision made = s.Decide(PageAction::kPreview, 7);
    EXPECT_EQ(made.drawPages, 2) << "① to ⑩, then ⑪ to ⑳";
    EXPECT_TRUE(Contains(s.Address(), "&large"));
    s.ChooseUnit(0);
    EXPECT_TRUE(s.View().large) << "a unit leaves the print's size";

    const PageTexts kept = s.LastToKeep();
    const std::map<std::string, std::string> texts(kept.begin(), kept.end());
    EXPECT_EQ(texts.at("Large"), "1");
    PageSession t;
    ASSERT_TRUE(t.RestoreLast([&](std::string_view name) -> std::optional<std::string> {
        const auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }));
    EXPECT_TRUE(t.View().large);
    t.SetLarge(false);
    EXPECT_FALSE(Contains(t.Address(), "large"));

    // Pages to draw: 20 problems large are two a sheet, 10 one; the limit counts them.
    PageSession many = Addition();
    many.SetLarge(true);
    many.SetText(PageField::kSheets, "501");
    many.ChooseAnswers(1);
    const PageDecision refused = many.Decide(PageAction::kMake, 7);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, Ja(Outcome::kTooManyPagesToDraw, {.pages = 2004}));
    many.ChooseCount(0);
    EXPECT_EQ(many.Decide(PageAction::kMake, 7).drawPages, 1002);
    PageSession refusedLink;
    EXPECT_TRUE(refusedLink.OpenAddress("add&large=1").refusal) << "large takes no value";
}

TEST(PageSession, TooManyPagesToDrawKeepTheSetForAPdf) {
    PageSession s = Addition();
    s.SetText(PageField::kSheets, "1001");
    s.ChooseAnswers(1);
    const PageDecision d = s.Decide(PageAction::kMake, 7);
    ASSERT_TRUE(d.refusal);
    EXPECT_EQ(d.refusal->text, Ja(Outcome::kTooManyPagesToDraw, {.pages = 2002}));
    EXPECT_EQ(d.drawPages, 0);
    EXPECT_EQ(s.Decide(PageAction::kDownload, 8).set->seed, 7u);
}

// ---- 百ます grids ----

// Addition() with ranges a 10×10 grid of sums fills: 0..9 + 0..9 = 0..18.
PageSession GridAddition() {
    PageSession s = Addition();
    const std::array<std::string, 6> ranges{"0", "9", "0", "9", "0", "18"};
    for (std::size_t i = 0; i < ranges.size(); ++i) s.SetText(static_cast<PageField>(i), ranges[i]);
    s.ChooseGrid(kGrid10);
    return s;
}

TEST(PageSession, AGridIsASheetFormThatDisablesWhatItDoesNotReadAndSaysWhy) {
    PageSession s = Addition();
    s.SetFixing(0, true);
    s.SetScoreBox(true);
    s.ChooseBlank(kBlankAtSecond);
    const std::array<std::string, 6> ranges{"0", "9", "0", "9", "0", "18"};
    for (std::size_t i = 0; i < ranges.size(); ++i) s.SetText(static_cast<PageField>(i), ranges[i]);
    s.ChooseGrid(kGrid10);
    PageView v = s.View();
    EXPECT_EQ(v.gridSize, kGrid10);
    EXPECT_EQ(v.blankPlace, kBlankAtAnswer) << "one form at a time";
    EXPECT_FALSE(v.carryEnabled);
    EXPECT_FALSE(v.fixingEnabled);
    EXPECT_FALSE(v.countEnabled);
    EXPECT_FALSE(v.scoreBoxEnabled);
    EXPECT_TRUE(v.blankEnabled) << "the forms stay open, to go back";
    EXPECT_TRUE(v.rangesEnabled);
    EXPECT_EQ(v.gridNote, Ja(Outcome::kGridLeavesOut, {.number = kGrid10}));
    EXPECT_TRUE(Contains(v.gridNote, "繰り上がり・下がり")) << v.gridNote;
    // The count line is the window's: the pairs of heads, and what the grid leaves unread.
    EXPECT_EQ(v.countLine, Ja(Outcome::kGridCount, {.admissible = 100, .number = kGrid10}) + "（" +
                               Ja(Outcome::kGridRulesUnread, {.number = kAddition}) + "）");
    EXPECT_FALSE(v.countWarn);
    // The marks of the controls it does not read stay, for the sheets after.
    EXPECT_TRUE(v.choices.Fixing.FirstEndsIn0);
    EXPECT_EQ(v.choices.Count, 1);
    EXPECT_TRUE(v.scoreBox);

    // The address says the grid and nothing it does not read.
    const std::string address =
        "add&first=0..9&second=0..9&answer=0..18&grid=10&number=5&sheets=1&answers=end";
    EXPECT_EQ(s.Address(), address);
    // The disabled controls change nothing.
    s.ChooseCarry(kAllCarry);
    s.SetFixing(1, true);
    s.ChooseCount(0);
    s.SetScoreBox(false);
    EXPECT_EQ(s.View().choices, v.choices);
    EXPECT_TRUE(s.View().scoreBox);
    EXPECT_EQ(s.Address(), address);

    // The set made is the one its address reads back to, for every action.
    for (PageAction action : {PageAction::kPreview, PageAction::kMake, PageAction::kPrint,
                              PageAction::kDownload, PageAction::kCopyLink}) {
        const PageDecision d = s.Decide(action, 7);
        ASSERT_TRUE(d.set);
        EXPECT_FALSE(d.refusal);
        EXPECT_EQ(d.set->settings.GridSize, kGrid10);
        const LinkReading read = ReadLink(LinkOf(*d.set));
        ASSERT_TRUE(read.set) << LinkOf(*d.set);
        EXPECT_EQ(*read.set, *d.set) << LinkOf(*d.set);
    }
    EXPECT_EQ(s.Address(), address + "&seed=7");

    // 25ます is another set; a blank's place ends the grid and the controls read again.
    s.ChooseGrid(kGrid5);
    EXPECT_FALSE(s.Set());
    EXPECT_TRUE(Contains(s.Address(), "&grid=5&"));
    EXPECT_EQ(s.View().gridNote, Ja(Outcome::kGridLeavesOut, {.number = kGrid5}));
    s.ChooseBlank(kBlankAtFirst);
    v = s.View();
    EXPECT_EQ(v.gridSize, 0);
    EXPECT_TRUE(v.carryEnabled && v.fixingEnabled && v.countEnabled && v.scoreBoxEnabled);
    EXPECT_EQ(v.gridNote, "");
    EXPECT_EQ(
        s.Address(),
        "add&first=0..9&second=0..9&answer=0..18&carry=mixed&fix=first10&problems=20&number=5&"
        "sheets=1&answers=end&blank=first&score");
}

TEST(PageSession, AGridNeedsNoCountAndGivesWayToThreeNumbers) {
    PageSession s;
    s.ChooseOperation(kSubtraction);
    EXPECT_EQ(s.View().buttonsWhy, Ja(Outcome::kChooseCount));
    s.ChooseGrid(kGrid5);
    EXPECT_TRUE(s.View().buttonsEnabled) << "a grid reads no count";
    s.ChooseGrid(7);
    EXPECT_EQ(s.View().gridSize, kGrid5) << "no grid of 7 rows";
    s.ChooseBlank(kBlankAtAnswer);
    EXPECT_EQ(s.View().buttonsWhy, Ja(Outcome::kChooseCount));

    // A kind ends the grid; while it is chosen no grid is.
    PageSession t = GridAddition();
    t.ChooseKind(kAddAdd);
    EXPECT_EQ(t.View().gridSize, 0);
    EXPECT_FALSE(Contains(t.Address(), "grid"));
    t.ChooseGrid(kGrid10);
    EXPECT_EQ(t.View().gridSize, 0);
    t.ChooseOperation(kAddition);
    t.ChooseGrid(kGrid10);
    EXPECT_EQ(t.View().gridSize, kGrid10);
}

TEST(PageSession, RangesThatCannotFillTheGridAreRefusedAboutTheRangeToMend) {
    struct Case {
        int32_t operation;
        int32_t grid;
        std::array<std::string, 6> ranges;
        Outcome outcome;
        PageField field;
        ProblemTally pairs = 0;  // of heads, when the ranges fill the grid
    };
    const std::vector<Case> cases{
        {kAddition,
         kGrid10,
         {"0", "8", "0", "9", "0", "18"},
         Outcome::kGridFewFirst,
         PageField::kFirstMin},
        {kAddition,
         kGrid10,
         {"0", "9", "9", "1", "0", "18"},
         Outcome::kGridFewSecond,
         PageField::kSecondMin},
        {kAddition,
         kGrid10,
         {"0", "9", "0", "9", "0", "17"},
         Outcome::kGridCellOutside,
         PageField::kAnswerMin},
        {kSubtraction,
         kGrid10,
         {"10", "19", "0", "9", "2", "19"},
         Outcome::kGridCellOutside,
         PageField::kAnswerMin},
        {kSubtraction,
         kGrid5,
         {"5", "8", "0", "4", "0", "8"},
         Outcome::kGridFewFirst,
         PageField::kFirstMin},
        // Filled: 10..19 − 0..9 lies in 1..19; 0..4 + 0..5 in 0..9.
        {kSubtraction,
         kGrid10,
         {"10", "19", "0", "9", "1", "19"},
         Outcome::kGridCount,
         PageField::kNone,
         100},
        {kAddition,
         kGrid5,
         {"4", "0", "0", "5", "0", "9"},
         Outcome::kGridCount,
         PageField::kNone,
         30},
    };
    for (const Case& c : cases) {
        PageSession s;
        s.ChooseOperation(c.operation);
        for (std::size_t i = 0; i < c.ranges.size(); ++i) {
            s.SetText(static_cast<PageField>(i), c.ranges[i]);
        }
        s.ChooseGrid(c.grid);
        const PageView v = s.View();
        SCOPED_TRACE(v.countLine);
        const bool fills = c.outcome == Outcome::kGridCount;
        const std::string unread =
            fills ? "（" + Ja(Outcome::kGridRulesUnread, {.number = c.operation}) + "）" : "";
        EXPECT_EQ(v.countLine, Ja(c.outcome, {.admissible = c.pairs, .number = c.grid}) + unread);
        EXPECT_EQ(v.countWarn, !fills);
        for (PageAction action :
             {PageAction::kPreview, PageAction::kMake, PageAction::kPrint, PageAction::kDownload}) {
            const PageDecision d = s.Decide(action, 7);
            EXPECT_EQ(d.set.has_value(), fills);
            if (fills) {
                EXPECT_FALSE(d.refusal);
                EXPECT_EQ(d.note, "") << "a grid is no short set";
                continue;
            }
            ASSERT_TRUE(d.refusal);
            EXPECT_EQ(*d.refusal, (PageMessage{c.field, Ja(c.outcome, {.number = c.grid})}));
        }
        EXPECT_EQ(s.LastToKeep().empty(), !fills);
    }
}

TEST(PageSession, AGridAddressIsShownExactlyOrRefusedNamingItsParts) {
    const std::vector<std::string> shown{
        "add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=2&answers=after&seed=7",
        "sub&first=10..19&second=0..9&answer=1..19&grid=5&number=3&sheets=1&answers=none",
    };
    for (const std::string& address : shown) {
        PageSession s = Addition();
        s.ChooseBlank(kBlankMixed);
        const PageDecision d = s.OpenAddress(address);
        EXPECT_FALSE(d.refusal) << address << ": " << d.refusal->text;
        EXPECT_EQ(s.Address(), address);
        EXPECT_EQ(s.View().blankPlace, kBlankAtAnswer);
        EXPECT_EQ(d.set.has_value(), Contains(address, "seed="));
    }
    PageSession s;
    EXPECT_EQ(s.OpenAddress(shown[0]).drawPages, 4);
    EXPECT_EQ(s.View().gridSize, kGrid10);
    EXPECT_FALSE(s.View().carryEnabled);

    // The command line's defaults fill in what the address leaves out; what a grid does not
    // read is read, shown on its disabled controls, and not written again.
    PageSession t;
    EXPECT_FALSE(t.OpenAddress("add&first=0..9&second=0..9&answer=0..18&grid=10&seed=7").refusal);
    EXPECT_EQ(
        t.Address(),
        "add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=1&answers=none&seed=7");
    PageSession u;
    EXPECT_FALSE(
        u.OpenAddress("add&first=0..9&second=0..9&answer=0..18&carry=all&problems=10&score&grid=10")
            .refusal);
    EXPECT_EQ(u.View().choices.CarryMode, kAllCarry);
    EXPECT_EQ(u.View().choices.Count, 0);
    EXPECT_TRUE(u.View().scoreBox);
    EXPECT_EQ(u.Address(),
              "add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=1&answers=none");

    // An address of no grid takes the grid away.
    EXPECT_FALSE(t.OpenAddress("add&first=1..9&second=1..9&answer=2..10").refusal);
    EXPECT_EQ(t.View().gridSize, 0);

    // Ranges that cannot fill the grid: shown, with the grid's words.
    PageSession few;
    const PageDecision refused =
        few.OpenAddress("add&first=0..9&second=0..9&answer=0..10&grid=10&seed=3");
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, Ja(Outcome::kGridCellOutside, {.number = kGrid10}));
    EXPECT_EQ(few.View().gridSize, kGrid10);
    EXPECT_FALSE(few.Set());

    struct Refused {
        std::string address;
        std::string message;
    };
    const std::vector<Refused> refusals{
        {"add&three=add-add&grid=10",
         Ja(Outcome::kLinkPartsConflict, {.text = "three=add-add", .other = "grid=10"})},
        {"add&first=0..9&second=0..9&answer=0..18&blank=first&grid=5",
         Ja(Outcome::kLinkPartsConflict, {.text = "blank=first", .other = "grid=5"})},
        {"add&grid=4", Ja(Outcome::kUnreadableLinkPart, {.text = "grid=4"})},
        {"add&grid=10&grid=5", Ja(Outcome::kUnreadableLinkPart, {.text = "grid=5"})},
    };
    for (const Refused& r : refusals) {
        PageSession p = GridAddition();
        const std::string before = p.Address();
        const PageDecision d = p.OpenAddress(r.address);
        ASSERT_TRUE(d.refusal) << r.address;
        EXPECT_EQ(d.refusal->text, r.message);
        EXPECT_EQ(p.Address(), before) << "nothing changes";
    }
}

TEST(PageSession, AUnitOrTheLastSettingsBringTheirGridOrNone) {
    // A unit of our own, as the grid units are written: たしざん, 0..9 by 0..9, 百ます.
    const Unit hundred{"百ますたしざん", Settings{.Operation = kAddition,
                                                  .FirstMin = 0,
                                                  .FirstMax = 9,
                                                  .SecondMin = 0,
                                                  .SecondMax = 9,
                                                  .AnswerMin = 0,
                                                  .AnswerMax = 18,
                                                  .GridSize = kGrid10}};
    PageSession s;
    s.ChooseBlank(kBlankAtSecond);
    s.ChoosePreset(PresetOf(hundred));
    PageView v = s.View();
    EXPECT_EQ(v.gridSize, kGrid10);
    EXPECT_EQ(v.blankPlace, kBlankAtAnswer);
    EXPECT_TRUE(v.buttonsEnabled);
    EXPECT_EQ(s.Address(),
              "add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=1&answers=end");
    ASSERT_TRUE(s.Decide(PageAction::kMake, 5).set);

    // The last settings keep the grid.
    const PageTexts kept = s.LastToKeep();
    const std::map<std::string, std::string> texts(kept.begin(), kept.end());
    PageSession last;
    ASSERT_TRUE(last.RestoreLast([&](std::string_view name) -> std::optional<std::string> {
        const auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }));
    EXPECT_EQ(last.View().gridSize, kGrid10);
    EXPECT_EQ(last.Address(), s.Address().substr(0, s.Address().find("&seed=")));

    // Every unit sets its own grid, or none: on a session showing a grid, and the grid it sets
    // is filled by its ranges.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kUnits)); ++i) {
        PageSession p = GridAddition();
        p.ChooseUnit(i);
        SCOPED_TRACE(std::string(kUnits[i].caption));
        EXPECT_EQ(p.View().gridSize, kUnits[i].settings.GridSize);
        EXPECT_EQ(Contains(p.Address(), "grid="), kUnits[i].settings.GridSize != 0);
        if (kUnits[i].settings.GridSize != 0)
            EXPECT_FALSE(p.Decide(PageAction::kPreview, 1).refusal);
    }
}

// ---- The list of parts: mixed sheets ----

int32_t UnitNamed(std::string_view caption) {
    for (std::size_t i = 0; i < std::size(kUnits); ++i) {
        if (kUnits[i].caption == caption) return static_cast<int32_t>(i);
    }
    ADD_FAILURE() << "no unit " << caption;
    return -1;
}

// The texts kept as the last settings, looked up by name.
std::function<std::optional<std::string>(std::string_view)> Lookup(const PageTexts& kept) {
    return [texts = std::map<std::string, std::string>(kept.begin(), kept.end())](
               std::string_view name) -> std::optional<std::string> {
        const auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    };
}

// Addition() with a part of its own settings and one of くりさがりのあるひきざん, 10 each.
PageSession TwoParts() {
    PageSession s = Addition();
    EXPECT_FALSE(s.AddPart());
    s.ChooseUnit(UnitNamed("くりさがりのあるひきざん"));
    EXPECT_FALSE(s.AddPart());
    return s;
}

TEST(PageSessionParts, PartsAreAddedFromTheFormShownInWordsAndTakenOut) {
    PageSession s = TwoParts();
    PageView v = s.View();
    ASSERT_EQ(v.parts.size(), 2u);
    EXPECT_EQ(v.parts[0].words, "たしざん 1～9＋1～9 こたえ2～10 10もん");
    EXPECT_EQ(v.parts[1].words, "ひきざん 11～18－2～9 こたえ2～9 くりさがりあり 10もん");
    EXPECT_EQ(v.parts[0].count, "10");
    // The chooser still names the unit the part was made of.
    EXPECT_EQ(v.unit, UnitNamed("くりさがりのあるひきざん"));
    // A count edited shows in the part's words; the form's own fields stay as they were.
    s.SetPartCount(1, "５");
    EXPECT_EQ(s.View().parts[1].words, "ひきざん 11～18－2～9 こたえ2～9 くりさがりあり 5もん");
    EXPECT_EQ(s.View().parts[1].count, "５");
    // A three-number part by its unit, one-number ranges as the number.
    s.ChooseUnit(UnitNamed("10をつくるたしざん（3＋□＝10）"));
    ASSERT_FALSE(s.AddPart());
    EXPECT_EQ(s.View().parts[2].words, "たしざん 0～10＋0～10 こたえ10 10もん");
    s.ChooseUnit(UnitNamed(RowOf(ThreeKind::kSubSub).unit));
    ASSERT_FALSE(s.AddPart());
    EXPECT_EQ(s.View().parts[3].words, std::string(RowOf(ThreeKind::kSubSub).unit) + " 10もん");
    // Four at most: the fifth is refused in the core's words, and the button waits.
    EXPECT_FALSE(s.View().addPartEnabled);
    const std::optional<PageMessage> fifth = s.AddPart();
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->text, Ja(Outcome::kTooManyParts, {.number = 5}));
    EXPECT_EQ(s.View().parts.size(), 4u);

    // Taken out by place; out of range changes nothing; the list emptied is the page of one
    // setting again, whose address has no part.
    s.RemovePart(1);
    s.RemovePart(7);
    s.RemovePart(-1);
    v = s.View();
    ASSERT_EQ(v.parts.size(), 3u);
    EXPECT_EQ(v.parts[0].words, "たしざん 1～9＋1～9 こたえ2～10 10もん");
    EXPECT_TRUE(v.addPartEnabled);
    for (int i = 0; i < 3; ++i) s.RemovePart(0);
    EXPECT_TRUE(s.View().parts.empty());
    EXPECT_FALSE(IsMixedLink(s.Address()));
    EXPECT_TRUE(s.Decide(PageAction::kPreview, 3).set);
}

// れんしゅう of a mixed sheet practises the set there is (or one made as プレビュー makes it),
// and its sheet in view.
TEST(PageSessionParts, PracticeOfAMixedSheetTakesTheMixedSet) {
    PageSession s = TwoParts();
    const PageDecision practised = s.Decide(PageAction::kPractice, 5);
    EXPECT_FALSE(practised.refusal);
    EXPECT_FALSE(practised.set);
    ASSERT_TRUE(practised.mixed);
    EXPECT_EQ(practised.mixed->seed, 5u);
    EXPECT_EQ(s.PracticeSheet(0), 0);
    // The set shown is the one practised again.
    EXPECT_EQ(s.Decide(PageAction::kPractice, 6).mixed->seed, 5u);
    s.RemovePart(0);
    s.RemovePart(0);
    const PageDecision single = s.Decide(PageAction::kPractice, 5);
    EXPECT_FALSE(single.refusal);
    EXPECT_TRUE(single.set);
}

TEST(PageSessionParts, APartIsRefusedWhileTheFormDoesNotRead) {
    PageSession s;
    std::optional<PageMessage> refused = s.AddPart();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, Ja(Outcome::kChooseOperation));
    s = Addition();
    s.SetText(PageField::kFirstMax, "");
    refused = s.AddPart();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->field, PageField::kFirstMax);
    EXPECT_TRUE(s.View().parts.empty());
}

TEST(PageSessionParts, TheButtonsMakeTheMixedSheetThatTheCommandLineMakes) {
    PageSession s = TwoParts();
    s.ChooseOrder(1);
    s.SetText(PageField::kSheets, "3");
    s.SetScoreBox(true);
    const PageDecision made = s.Decide(PageAction::kMake, 11);
    ASSERT_TRUE(made.mixed) << (made.refusal ? made.refusal->text : "");
    EXPECT_FALSE(made.set);
    EXPECT_FALSE(made.refusal);
    EXPECT_EQ(made.drawPages, 6);  // three sheets and their keys at the end
    ASSERT_TRUE(s.Mixed());
    EXPECT_FALSE(s.Set());
    const MixedSet& set = *s.Mixed();
    EXPECT_EQ(set.seed, 11u);
    EXPECT_EQ(set.settings.order, PartOrder::kMixed);
    EXPECT_TRUE(set.settings.ScoreBox);
    EXPECT_EQ(set.settings.ProblemNumber, 5);
    // Each part as `--part` reads the words written of it: the settings the command line draws.
    for (std::size_t k = 0; k < set.settings.parts.size(); ++k) {
        std::vector<std::string> words = PartWords(set.settings.parts[k]);
        const std::vector<std::string_view> views(words.begin(), words.end());
        const Reading<Settings> read = ReadPartWords(views, static_cast<int32_t>(k + 1));
        ASSERT_TRUE(read.value);
        EXPECT_EQ(*read.value, set.settings.parts[k]) << k;
    }
    EXPECT_EQ(s.Address(), MixedLinkOf(set));
    EXPECT_EQ(s.Address(),
              "order=mixed&number=5&sheets=3&answers=end&seed=11&score"
              "&part=add;first=1..9;second=1..9;answer=2..10;carry=mixed;problems=10"
              "&part=sub;first=11..18;second=2..9;answer=2..9;carry=all;problems=10");

    // The form's settings are no part of the set: an edit of them leaves it; a part's count,
    // the order or 枚数 ends it.
    s.SetText(PageField::kFirstMax, "7");
    EXPECT_TRUE(s.Mixed());
    const auto ends = std::vector<std::function<void(PageSession&)>>{
        [](PageSession& p) { p.SetPartCount(0, "5"); },
        [](PageSession& p) { p.ChooseOrder(0); },
        [](PageSession& p) { p.SetText(PageField::kSheets, "2"); },
        [](PageSession& p) { p.RemovePart(0); },
    };
    for (std::size_t i = 0; i < ends.size(); ++i) {
        PageSession t = s;
        const int32_t version = t.DrawVersion();
        ends[i](t);
        EXPECT_FALSE(t.Mixed()) << i;
        EXPECT_NE(t.DrawVersion(), version) << i;
        EXPECT_FALSE(Contains(t.Address(), "seed")) << i;
    }
    // PDFをダウンロード takes the set shown, its seed kept.
    const PageDecision download = s.Decide(PageAction::kDownload, 99);
    ASSERT_TRUE(download.mixed);
    EXPECT_EQ(download.mixed->seed, 11u);
}

TEST(PageSessionParts, TheAddressHoldsEveryPartAndOpensTheSameSet) {
    PageSession s = TwoParts();
    s.SetPartCount(0, "15");
    s.SetPartCount(1, "5");
    s.SetText(PageField::kSheets, "2");
    ASSERT_TRUE(s.Decide(PageAction::kPreview, 4242).mixed);
    const std::string address = s.Address();

    PageSession t;
    const PageDecision opened = t.OpenAddress(address);
    EXPECT_FALSE(opened.refusal);
    ASSERT_TRUE(opened.mixed);
    EXPECT_EQ(opened.drawPages, 4);
    EXPECT_EQ(t.Address(), address);
    ASSERT_TRUE(t.Mixed());
    EXPECT_EQ(*t.Mixed(), *s.Mixed());
    EXPECT_EQ(t.View().parts, s.View().parts);
    EXPECT_EQ(t.View().texts[static_cast<std::size_t>(PageField::kSheets)], "2");

    // Without a seed: the parts shown, nothing drawn.
    PageSession u;
    const std::string noSeed =
        "order=parts&number=1&sheets=1&answers=none"
        "&part=add;first=1..5;second=1..5;answer=0..10;problems=20";
    EXPECT_FALSE(u.OpenAddress(noSeed).refusal);
    EXPECT_FALSE(u.Mixed());
    ASSERT_EQ(u.View().parts.size(), 1u);
    EXPECT_EQ(u.View().parts[0].count, "20");
    EXPECT_EQ(u.Address(), noSeed.substr(0, noSeed.find("&part")) +
                               "&part=add;first=1..5;second=1..5;answer=0..10;carry=mixed;"
                               "problems=20");
    // An address of one setting empties the list.
    EXPECT_FALSE(u.OpenAddress(Addition().Address()).refusal);
    EXPECT_TRUE(u.View().parts.empty());

    // A mixed address that does not read changes nothing, with the core's words.
    PageSession w = TwoParts();
    const std::string wrong = "order=parts&part=add;problems=10&part=sub;problems=5";
    const PageDecision refused = w.OpenAddress(wrong);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, ReadMixedLink(wrong).refusal);
    EXPECT_EQ(w.View().parts, TwoParts().View().parts);
}

TEST(PageSessionParts, RefusalsNameThePartInTheCoresWords) {
    const auto partCount = [](std::string_view text) {
        return OutcomeFacts{.text = std::string(text), .part = 2};
    };
    struct Case {
        std::string first;
        std::string second;
        std::string text;
    };
    const OutcomeFacts adds{.number = 15, .text = "10 + 5"};
    const std::vector<Case> cases{
        {"10", "5", Ja(Outcome::kPartsDoNotAddUp, adds)},
        {"10", "", Ja(Outcome::kEmptyField, {.text = "問題数", .part = 2})},
        {"10", "ten", Ja(Outcome::kNotAnInteger, partCount("ten"))},
        {"20", "0", Ja(Outcome::kPartProblemsNotBetween, partCount("0"))},
        {"21", "-1", Ja(Outcome::kPartProblemsNotBetween, {.text = "21", .part = 1})},
    };
    for (const Case& c : cases) {
        PageSession s = TwoParts();
        s.SetPartCount(0, c.first);
        s.SetPartCount(1, c.second);
        for (const PageAction action : {PageAction::kPreview, PageAction::kDownload}) {
            const PageDecision d = s.Decide(action, 1);
            ASSERT_TRUE(d.refusal) << c.first << "+" << c.second;
            EXPECT_EQ(d.refusal->text, c.text);
            EXPECT_FALSE(d.mixed);
        }
        EXPECT_FALSE(s.Mixed());
        EXPECT_EQ(s.Address(), "");
    }
    // Counts of 20 in all make a sheet, in whole-width digits too.
    PageSession s = TwoParts();
    s.SetPartCount(0, "１５");
    s.SetPartCount(1, " 5 ");
    EXPECT_TRUE(s.Decide(PageAction::kPreview, 1).mixed);
}

TEST(PageSessionParts, CountLinesSummaryAndNotesSpeakPartByPart) {
    // Part 2 admits 4 problems (1..2 + 1..2) against its count of 10.
    PageSession s = Addition();
    ASSERT_FALSE(s.AddPart());
    s.SetText(PageField::kFirstMax, "2");
    s.SetText(PageField::kSecondMax, "2");
    s.SetText(PageField::kAnswerMin, "0");
    ASSERT_FALSE(s.AddPart());
    s.SetText(PageField::kSheets, "3");
    const PageView v = s.View();
    ASSERT_EQ(v.parts.size(), 2u);
    EXPECT_EQ(v.parts[0].countLine, Ja(Outcome::kCount, {.admissible = 45, .part = 1}));
    EXPECT_FALSE(v.parts[0].countWarn);
    EXPECT_EQ(v.parts[1].countLine,
              Ja(Outcome::kCountTooFew, {.admissible = 4, .perSheet = 10, .part = 2}));
    EXPECT_TRUE(v.parts[1].countWarn);
    ASSERT_EQ(v.partSummary.size(), 2u);
    EXPECT_EQ(v.partSummary[1], Ja(Outcome::kSummaryTooFew,
                                   {.admissible = 4, .perSheet = 10, .sheets = 3, .part = 2}));
    EXPECT_TRUE(v.partSummaryWarn);

    // Made, the note says part 2 is short and by how many: its four, less what part 1 took.
    const PageDecision made = s.Decide(PageAction::kMake, 5);
    ASSERT_TRUE(made.mixed);
    Mt64Random random(5);
    const MixedClassSet drawn = DrawMixedClassSet(made.mixed->settings, 3, random);
    ASSERT_GE(drawn.shortBy.at(1), 6);
    EXPECT_EQ(drawn.shortBy.at(0), 0);
    EXPECT_EQ(made.note,
              Ja(Outcome::kPartShort,
                 {.admissible = 4, .perSheet = 10, .number = drawn.shortBy[1], .part = 2}));

    // A part admitting nothing: nothing drawn, the part named.
    PageSession u = Addition();
    ASSERT_FALSE(u.AddPart());
    u.SetText(PageField::kAnswerMin, "50");
    u.SetText(PageField::kAnswerMax, "60");
    ASSERT_FALSE(u.AddPart());
    const PageDecision nothing = u.Decide(PageAction::kPreview, 5);
    ASSERT_TRUE(nothing.refusal);
    EXPECT_TRUE(Contains(nothing.refusal->text, "［2つめの部分］")) << nothing.refusal->text;
    EXPECT_FALSE(u.Mixed());
}

TEST(PageSessionParts, TheLastSettingsKeepTheParts) {
    PageSession s = TwoParts();
    s.ChooseOrder(1);
    s.SetPartCount(0, "5");
    s.SetPartCount(1, "5");
    ASSERT_TRUE(s.Decide(PageAction::kPreview, 8).mixed);
    PageSession t;
    ASSERT_TRUE(t.RestoreLast(Lookup(s.LastToKeep())));
    EXPECT_EQ(t.View().parts, s.View().parts);
    EXPECT_EQ(t.View().order, 1);
    const std::string address = s.Address();
    EXPECT_EQ(t.Address(),
              address.substr(0, address.find("&seed=")) + address.substr(address.find("&part=")));

    // Settings made without parts, restored, empty the list.
    PageSession one = Addition();
    ASSERT_TRUE(one.Decide(PageAction::kPreview, 8).set);
    ASSERT_TRUE(t.RestoreLast(Lookup(one.LastToKeep())));
    EXPECT_TRUE(t.View().parts.empty());
}

// ---- Large print on the page ----

// The set shown as the page draws it (web/class_set_doc): drawn from its seed, its pages.
struct ShownSet {
    ClassSet plain;
    MixedClassSet mixed;
    std::optional<ClassSetPages> pages;
};
ShownSet SetShown(const PageSession& s) {
    ShownSet shown;
    if (const std::optional<MixedSet>& m = s.Mixed()) {
        Mt64Random random(*m->seed);
        shown.mixed = DrawMixedClassSet(m->settings, m->sheets, random);
        shown.pages.emplace(m->settings, shown.mixed, m->settings.ProblemNumber, m->answers);
    } else if (const std::optional<SetOptions>& set = s.Set()) {
        Mt64Random random(*set->seed);
        const Settings& settings = set->settings;
        shown.plain = DrawClassSet(settings, settings.ProblemCount, set->sheets, random);
        shown.pages.emplace(settings, shown.plain, settings.ProblemNumber, set->answers);
    }
    return shown;
}

// The problem lines of page k as drawn, "⑬ 3＋4", the key's with "＝7" after them, in the
// order they are drawn.
std::vector<std::string> ProblemLines(const ClassSetPages& pages, int32_t k) {
    test::RecordingCanvas canvas(kPdfResolution);
    DrawPdfPage(pages, k, canvas);
    std::vector<std::string> lines;
    for (const auto& text : canvas.texts) {
        if (text.text.rfind("＝", 0) == 0 && !lines.empty()) {
            lines.back() += text.text;
        } else {
            for (int32_t n = 1; n <= NumberMarkTable::kCount; ++n) {
                if (text.text.rfind(NumberMarks[n], 0) == 0) {
                    lines.push_back(text.text);
                    break;
                }
            }
        }
    }
    return lines;
}

// What each page must hold, worked out here: sheet after sheet, each sheet's key after it, ten
// problems a page, ① to ⑩ then ⑪ to ⑳, each problem's line as the sheet writes it.
std::vector<std::vector<std::string>> ExpectedPages(const ClassSetPages& pages, int32_t sheets) {
    std::vector<std::vector<std::string>> expected;
    for (int32_t i = 0; i < sheets; ++i) {
        const Worksheet sheet = pages.SheetAt(i);
        for (bool key : {false, true}) {
            for (int32_t from = 1; from <= sheet.ProblemCount; from += kLargeProblemsPerPage) {
                std::vector<std::string> page;
                const int32_t to = std::min(from + kLargeProblemsPerPage - 1, sheet.ProblemCount);
                // Drawn row by row: ① ⑥ ② ⑦ … on the first page.
                for (int32_t row = 0; row < kLargeProblemsPerPage / 2; ++row) {
                    for (int32_t slot : {from + row, from + row + kLargeProblemsPerPage / 2}) {
                        if (slot <= to) {
                            page.push_back(ProblemText(sheet, slot) +
                                           (key ? AnswerText(sheet, slot) : std::string()));
                        }
                    }
                }
                expected.push_back(page);
            }
        }
    }
    return expected;
}

// A large sheet of 20 is two pages and so is its key, on a mixed sheet too: every problem of
// every sheet stands on its page, ⑪ to ⑳ on the second, in the page's count of pages, for
// プレビュー (the first sheet) and まとめて作る (the set), as `hakorune make` writes them
// (the same pages, sheet/class_set_pages.h).
TEST(PageSessionLarge, EveryProblemOfALargeSheetOfTwentyStandsOnItsPageMixedOrNot) {
    const auto plain = [] {
        PageSession s = Addition();
        s.SetLarge(true);
        return s;
    };
    const auto mixed = [] {
        PageSession s = Addition();
        s.SetLarge(true);
        EXPECT_FALSE(s.AddPart());
        s.ChooseUnit(UnitNamed("くりさがりのあるひきざん"));
        EXPECT_FALSE(s.AddPart());
        s.ChooseOrder(1);
        return s;
    };
    const struct {
        const char* name;
        std::function<PageSession()> make;
    } cases[] = {{"one setting", plain}, {"mixed", mixed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageSession s = c.make();
        s.SetText(PageField::kSheets, "3");
        s.ChooseAnswers(1);  // each sheet's key after it
        const PageDecision preview = s.Decide(PageAction::kPreview, 31);
        EXPECT_FALSE(preview.refusal);
        EXPECT_EQ(preview.drawPages, 2) << "the first sheet: ① to ⑩, then ⑪ to ⑳";
        const PageDecision made = s.Decide(PageAction::kMake, 31);
        ASSERT_FALSE(made.refusal);
        EXPECT_EQ(made.drawPages, 12) << "three sheets of two pages, each with a key of two";
        EXPECT_EQ(s.DrawnPages(), made.drawPages);
        const ShownSet shown = SetShown(s);
        ASSERT_TRUE(shown.pages);
        EXPECT_EQ(shown.pages->PageCount(), made.drawPages);
        const std::vector<std::vector<std::string>> expected = ExpectedPages(*shown.pages, 3);
        ASSERT_EQ(expected.size(), 12u);
        for (int32_t k = 0; k < shown.pages->PageCount(); ++k) {
            EXPECT_EQ(ProblemLines(*shown.pages, k), expected[static_cast<std::size_t>(k)])
                << "page " << k + 1 << ", " << shown.pages->PageName(k);
        }
        // The address keeps the print's size, and opens the same pages.
        EXPECT_TRUE(Contains(s.Address(), "&large"));
        PageSession opened;
        const PageDecision again = opened.OpenAddress(s.Address());
        EXPECT_FALSE(again.refusal);
        EXPECT_EQ(again.drawPages, made.drawPages);
        EXPECT_TRUE(opened.View().large);
        const ShownSet reopened = SetShown(opened);
        ASSERT_TRUE(reopened.pages);
        ASSERT_EQ(reopened.pages->PageCount(), shown.pages->PageCount());
        for (int32_t k = 0; k < shown.pages->PageCount(); ++k) {
            EXPECT_EQ(ProblemLines(*reopened.pages, k), ProblemLines(*shown.pages, k)) << k;
        }
    }
}

// れんしゅう with a page of a large set in view practises that page's sheet, whichever of its
// two pages or its key's is in view: the problems on the page are the pupil's, in their places,
// as `hakorune make` draws that sheet (PracticeItemsOfSet).
TEST(PageSessionLarge, PracticeOfALargeSheetOfTwentyTakesTheSheetOfThePageInView) {
    for (int32_t answers : {0, 1, 2}) {
        SCOPED_TRACE(answers);
        PageSession s = Addition();
        s.SetLarge(true);
        s.SetText(PageField::kSheets, "3");
        s.ChooseAnswers(answers);
        const PageDecision made = s.Decide(PageAction::kMake, 44);
        ASSERT_FALSE(made.refusal);
        EXPECT_EQ(made.drawPages, answers == 0 ? 6 : 12);
        const ShownSet shown = SetShown(s);
        ASSERT_TRUE(shown.pages);
        ASSERT_EQ(shown.pages->PageCount(), made.drawPages);
        for (int32_t k = 0; k < made.drawPages; ++k) {
            const PageDecision practice = s.Decide(PageAction::kPractice, 99);
            ASSERT_TRUE(practice.set);
            EXPECT_EQ(practice.set->seed, 44u) << "the set shown";
            const int32_t sheet = s.PracticeSheet(k);
            const std::vector<PracticeItem> items = PracticeItemsOfSet(*practice.set, sheet);
            ASSERT_EQ(items.size(), 20u);
            std::vector<TProblem> problems;
            for (const PracticeItem& item : items) problems.push_back(item.problem);
            const Worksheet practised =
                SheetOf(practice.set->settings, problems.data(), 20,
                        practice.set->settings.ProblemNumber + sheet);
            // Every line of page k is the practised sheet's line of the same number.
            const std::vector<std::string> lines = ProblemLines(*shown.pages, k);
            EXPECT_EQ(lines.size(), 10u) << "page " << k + 1;
            for (const std::string& line : lines) {
                int32_t slot = 0;
                for (int32_t n = 1; n <= 20; ++n) {
                    if (line.rfind(NumberMarks[n], 0) == 0) slot = n;
                }
                ASSERT_GT(slot, 0) << line;
                EXPECT_EQ(line.substr(0, ProblemText(practised, slot).size()),
                          ProblemText(practised, slot))
                    << "page " << k + 1 << " (" << shown.pages->PageName(k) << ") practises sheet "
                    << sheet + 1;
            }
        }
    }
}

TEST(QuotedText, CutsLongTextsAtFortyCharacters) {
    EXPECT_EQ(QuotedText("abc"), "abc");
    EXPECT_EQ(QuotedText(std::string(40, 'a')), std::string(40, 'a'));
    std::string kana;
    for (int i = 0; i < 45; ++i) kana += "あ";
    std::string cut;
    for (int i = 0; i < 40; ++i) cut += "あ";
    EXPECT_EQ(QuotedText(kana), cut + "…");
}

// 字の大きさ changed after プレビュー ends the set shown as another field does: a large sheet
// lays out otherwise, so the seed goes from the address and nothing stays drawn; choosing
// the size it already has keeps the set.
TEST(PageSession, ChoosingTheSizeAfterPreviewEndsTheSet) {
    for (const bool large : {true, false}) {
        PageSession s = Addition();
        s.SetLarge(!large);
        ASSERT_TRUE(s.Decide(PageAction::kPreview, 7).set);
        ASSERT_TRUE(Contains(s.Address(), "seed=7"));
        s.SetLarge(!large);
        EXPECT_TRUE(s.Set()) << "the same size keeps the set";
        EXPECT_TRUE(Contains(s.Address(), "seed=7"));
        const int32_t version = s.DrawVersion();
        s.SetLarge(large);
        EXPECT_FALSE(s.Set()) << s.Address();
        EXPECT_EQ(s.DrawnPages(), 0);
        EXPECT_NE(s.DrawVersion(), version);
        EXPECT_FALSE(Contains(s.Address(), "seed")) << s.Address();
        EXPECT_EQ(Contains(s.Address(), "&large"), large) << s.Address();
        EXPECT_EQ(s.View().large, large);
    }
}

}  // namespace
}  // namespace hakorune

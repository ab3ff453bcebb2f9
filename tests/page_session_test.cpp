// The web page's session: one set shown, printed, written and shared; the fields read by the
// typed rule with one message each; the address read exactly or refused.
#include "session/page_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "address/settings_reading.h"
#include "address/share_link.h"
#include "base/convert.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/grid.h"
#include "model/mixed.h"
#include "model/problem_space.h"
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
        [](PageSession& p) { p.SetText(PageField::kNumber, "6"); },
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

TEST(PageSession, EveryFieldReadsByTheTypedRuleWithOneMessageNamingIt) {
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
        {PageField::kFirstMin, "", "「第1項の最小」が空です"},
        {PageField::kAnswerMax, "　", "「答えの最大」が空です"},
        {PageField::kSecondMax, "abc", "第2項の最大：「abc」は数ではありません"},
        {PageField::kSecondMax, "1 0", "第2項の最大：「1 0」は数ではありません"},
        {PageField::kNumber, "x", "問題番号：「x」は数ではありません"},
        {PageField::kNumber, "", "「問題番号」が空です"},
        // The page numbers its sheets from 1.
        {PageField::kNumber, "1", ""},
        {PageField::kNumber, "0", "「問題番号」は1からの数にしてください"},
        {PageField::kNumber, "－５", "「問題番号」は1からの数にしてください"},
        {PageField::kSheets, "２", ""},
        {PageField::kSheets, "", "「枚数」が空です"},
        {PageField::kSheets, "0", "枚数は1から9999までの数にしてください。"},
        {PageField::kSheets, "10000", "枚数は1から9999までの数にしてください。"},
        {PageField::kSheets, std::string(60, '7'),
         "枚数：「" + std::string(40, '7') + "…」は数ではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PageFieldCaption(c.field)) + " " + c.text);
        PageSession s = Addition();
        s.SetText(c.field, c.text);
        const std::size_t field = static_cast<std::size_t>(c.field);
        // Said beside the field as it is typed, and by no other line.
        EXPECT_EQ(s.View().messages[field], c.message);
        for (const PageAction action : {PageAction::kPreview, PageAction::kMake}) {
            const PageDecision d = s.Decide(action, 7);
            if (c.message.empty()) {
                EXPECT_FALSE(d.refusal);
                continue;
            }
            ASSERT_TRUE(d.refusal);
            EXPECT_EQ(d.refusal->text, c.message);
            EXPECT_EQ(d.refusal->field, c.field);
        }
        if (c.message.empty()) continue;
        if (field < 6) EXPECT_EQ(s.View().countLine, "") << "the count line does not say it again";
        EXPECT_EQ(s.Address(), "") << "no address for fields that say no set";
    }
    // 問題番号 is one field, which every action reads; it starts at 1.
    EXPECT_EQ(PageSession().View().texts[static_cast<std::size_t>(PageField::kNumber)], "1");
    // A last sheet past the largest number names 問題番号 and its text, with the count.
    PageSession s = Addition();
    s.SetText(PageField::kNumber, "2147483647");
    s.SetText(PageField::kSheets, "3");
    for (const PageAction action : {PageAction::kMake, PageAction::kPreview}) {
        const PageDecision d = s.Decide(action, 7);
        ASSERT_TRUE(d.refusal);
        EXPECT_EQ(d.refusal->text,
                  "問題番号：「2147483647」から3枚では、最後のシートの問題No.が2147483649になり、"
                  "2147483647をこえます");
        EXPECT_EQ(d.refusal->field, PageField::kNumber);
    }
    s.SetText(PageField::kSheets, "1");
    EXPECT_TRUE(s.Decide(PageAction::kMake, 7).set) << "the largest number numbers one sheet";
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
    EXPECT_TRUE(v.scoreBoxEnabled) << "a grid's score box stands beside its time box";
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

    // The address says the grid, its score box, and nothing it does not read.
    const std::string scored =
        "add&first=0..9&second=0..9&answer=0..18&grid=10&number=5&sheets=1&answers=end&score";
    EXPECT_EQ(s.Address(), scored);
    EXPECT_TRUE(ReadLink(scored).set->settings.ScoreBox);
    // The score box is the grid's too: without it the address says none.
    s.SetScoreBox(false);
    const std::string address =
        "add&first=0..9&second=0..9&answer=0..18&grid=10&number=5&sheets=1&answers=end";
    EXPECT_EQ(s.Address(), address);
    // The disabled controls change nothing.
    s.ChooseCarry(kAllCarry);
    s.SetFixing(1, true);
    s.ChooseCount(0);
    EXPECT_EQ(s.View().choices, v.choices);
    EXPECT_FALSE(s.View().scoreBox);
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
        "sheets=1&answers=end&blank=first");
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
            // Said by the count line already: the refusal only focuses the range to mend.
            EXPECT_EQ(*d.refusal,
                      (PageMessage{c.field, Ja(c.outcome, {.number = c.grid}), 0, true}));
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
    // read is read, shown on its disabled controls, and not written again; its score box is.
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
    // The score box is the grid's as well: it stands beside the time box.
    EXPECT_EQ(u.Address(),
              "add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=1&answers=none&score");

    // An address of no grid takes the grid away.
    EXPECT_FALSE(t.OpenAddress("add&first=1..9&second=1..9&answer=2..10").refusal);
    EXPECT_EQ(t.View().gridSize, 0);

    // Ranges that cannot fill the grid: shown, with the grid's words.
    PageSession few;
    const PageDecision refused =
        few.OpenAddress("add&first=0..9&second=0..9&answer=0..10&grid=10&seed=3");
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, Ja(Outcome::kGridCellOutside, {.number = kGrid10}));
    // Said once: the count line says it, the refusal only focuses the answers' range.
    EXPECT_EQ(few.View().countLine, refused.refusal->text);
    EXPECT_TRUE(refused.refusal->saidByCountLine);
    EXPECT_EQ(refused.refusal->field, PageField::kAnswerMin);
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
    EXPECT_EQ(s.View().parts[2].words, "たしざん 0～10＋0～10 こたえ10 □が2つめ 10もん");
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

TEST(PageSessionParts, RefusalsNameThePartInTheCoresWordsBesideItsCount) {
    const auto partCount = [](std::string_view text, int32_t part = 2) {
        return OutcomeFacts{.text = std::string(text), .part = part};
    };
    struct Case {
        std::string first;
        std::string second;
        std::string text;
        int32_t part;  // whose count is focused and says it; 0 none
    };
    const OutcomeFacts adds{.number = 15, .text = "10 + 5"};
    const std::vector<Case> cases{
        {"10", "5", Ja(Outcome::kPartsDoNotAddUp, adds), 0},
        {"10", "", Ja(Outcome::kEmptyField, {.text = "問題数", .part = 2}), 2},
        {"10", "ten", Ja(Outcome::kNoNumber, partCount("ten")), 2},
        {"20", "0", Ja(Outcome::kPartProblemsNotBetween, partCount("0")), 2},
        // A count below 0 is no count of problems: refused as one, not as a short sheet.
        {"10", "-3", Ja(Outcome::kPartProblemsNotBetween, partCount("-3")), 2},
        {"10", "－３", Ja(Outcome::kPartProblemsNotBetween, partCount("-3")), 2},
        {"21", "-1", Ja(Outcome::kPartProblemsNotBetween, partCount("21", 1)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + "+" + c.second);
        PageSession s = TwoParts();
        s.SetPartCount(0, c.first);
        s.SetPartCount(1, c.second);
        for (const PageAction action : {PageAction::kPreview, PageAction::kDownload}) {
            const PageDecision d = s.Decide(action, 1);
            ASSERT_TRUE(d.refusal);
            EXPECT_EQ(d.refusal->text, c.text);
            EXPECT_EQ(d.refusal->part, c.part);
            EXPECT_EQ(d.refusal->field, PageField::kNone);
            EXPECT_FALSE(d.mixed);
        }
        const PageView v = s.View();
        if (c.part > 0) {
            // The part's count line says it as it is typed, and the summary says nothing.
            EXPECT_EQ(v.parts[static_cast<std::size_t>(c.part - 1)].countLine, c.text);
            EXPECT_TRUE(v.parts[static_cast<std::size_t>(c.part - 1)].countWarn);
            EXPECT_TRUE(v.partSummary.empty());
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
    EXPECT_TRUE(Contains(nothing.refusal->text, "［2つめのパート］")) << nothing.refusal->text;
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

// ---- Long work, its end and its キャンセル ----

TEST(PageSessionWork, ACancelledDrawingEndsTheSetSoNothingGivesSheetsNobodySaw) {
    // The set of one setting and a mixed set alike.
    for (const bool mixed : {false, true}) {
        SCOPED_TRACE(mixed ? "mixed" : "one setting");
        PageSession s = Addition();
        if (mixed) {
            ASSERT_FALSE(s.AddPart());
            ASSERT_FALSE(s.AddPart());
        }
        s.SetText(PageField::kSheets, "3");
        const PageDecision made = s.Decide(PageAction::kMake, 7);
        ASSERT_FALSE(made.refusal);
        ASSERT_TRUE(Contains(s.Address(), "seed=7"));
        const int32_t version = s.DrawVersion();

        EXPECT_EQ(s.CancelDrawing(), Ja(Outcome::kDrawingCancelled));
        EXPECT_FALSE(s.Set());
        EXPECT_FALSE(s.Mixed());
        EXPECT_FALSE(s.Seed());
        EXPECT_EQ(s.DrawnPages(), 0);
        EXPECT_NE(s.DrawVersion(), version) << "the page clears what it drew";
        EXPECT_FALSE(Contains(s.Address(), "seed")) << s.Address();
        // The form stays as it was: its address is the fields'.
        EXPECT_TRUE(Contains(s.Address(), "sheets=3")) << s.Address();

        // リンクをコピー: the fields, with no seed.
        const PageDecision link = s.Decide(PageAction::kCopyLink, 8);
        EXPECT_FALSE(mixed ? link.mixed->seed : link.set->seed);
        // 印刷 makes a new set and draws all of it to print.
        const PageDecision print = s.Decide(PageAction::kPrint, 9);
        ASSERT_FALSE(print.refusal);
        EXPECT_EQ(s.Seed(), 9u);
        EXPECT_EQ(print.drawPages, made.drawPages);
        EXPECT_EQ(s.DrawnPages(), made.drawPages);
        // So does PDFをダウンロード after another キャンセル: not the cancelled seed.
        s.CancelDrawing();
        ASSERT_FALSE(s.Decide(PageAction::kDownload, 10).refusal);
        EXPECT_EQ(s.Seed(), 10u);
    }
}

TEST(PageSessionWork, WhatIsMadeIsSaidOnceDrawnOrWritten) {
    PageSession s = Addition();
    s.SetText(PageField::kSheets, "3");
    s.ChooseAnswers(1);  // シートごと: 6 pages
    EXPECT_EQ(s.Decide(PageAction::kPreview, 7).done, "");
    EXPECT_EQ(s.Decide(PageAction::kMake, 7).done, "3枚（6ページ）を作りました");
    EXPECT_EQ(s.Decide(PageAction::kDownload, 7).done,
              "3枚（6ページ）をPDFファイル「問題No.5-7.pdf」にしました");
    EXPECT_EQ(s.Decide(PageAction::kPrint, 7).done, "");
    // A set shorter than its sheets need: the note follows.
    s.SetText(PageField::kFirstMax, "2");
    s.SetText(PageField::kSecondMax, "2");
    const PageDecision few = s.Decide(PageAction::kMake, 7);
    ASSERT_FALSE(few.note.empty());
    EXPECT_EQ(few.done, "3枚（6ページ）を作りました\n" + few.note);
    // A mixed set: its file named by its numbers.
    PageSession m = Addition();
    ASSERT_FALSE(m.AddPart());
    ASSERT_FALSE(m.AddPart());
    m.SetText(PageField::kSheets, "2");
    m.ChooseAnswers(0);
    EXPECT_EQ(m.Decide(PageAction::kMake, 3).done, "2枚（2ページ）を作りました");
    EXPECT_EQ(m.Decide(PageAction::kDownload, 3).done,
              "2枚（2ページ）をPDFファイル「問題No.5-6.pdf」にしました");
}

// ---- The live lines ----

TEST(PageSessionLive, PartsThatMakeNoSheetAreSaidBeforeAnyButton) {
    PageSession s = Addition();
    const auto total = [](const std::string& counts, int64_t sum) {
        return Ja(Outcome::kPartsDoNotAddUp, {.number = sum, .text = counts});
    };
    // One part of 10, then two: each a sheet.
    for (int k = 0; k < 2; ++k) {
        ASSERT_FALSE(s.AddPart());
        EXPECT_FALSE(s.View().partSummaryWarn);
        for (const std::string& line : s.View().partSummary) EXPECT_FALSE(Contains(line, "合わせると"));
    }
    // Three parts of 10: 30, said as the buttons say it, first, in red.
    ASSERT_FALSE(s.AddPart());
    const PageView v = s.View();
    const PageDecision refused = s.Decide(PageAction::kMake, 5);
    ASSERT_TRUE(refused.refusal);
    ASSERT_FALSE(v.partSummary.empty());
    EXPECT_EQ(v.partSummary.front(), refused.refusal->text);
    EXPECT_EQ(v.partSummary.front(), total("10 + 10 + 10", 30));
    EXPECT_TRUE(v.partSummaryWarn);
    // Mended (10 + 5 + 5), the line goes.
    s.SetPartCount(1, "5");
    s.SetPartCount(2, "５");
    EXPECT_FALSE(s.View().partSummaryWarn);
    EXPECT_FALSE(Contains(s.View().partSummary.front(), "合わせると"));
    // A count that does not read is the part's own matter: no total is told.
    s.SetPartCount(2, "x");
    for (const std::string& line : s.View().partSummary) EXPECT_FALSE(Contains(line, "合わせると"));
}

TEST(PageSessionLive, TheCountLineSaysAFixThatLeavesItsRange) {
    PageSession s = Addition();
    EXPECT_FALSE(Contains(s.View().countLine, "固定")) << s.View().countLine;
    s.SetFixing(0, true);
    // Said after the count, in the words the window and `count` use.
    const std::string line = s.View().countLine;
    const std::string fix = "（" + Ja(Outcome::kFixLeavesRange, {.number = 0}) + "）";
    ASSERT_GE(line.size(), fix.size());
    EXPECT_EQ(line.substr(line.size() - fix.size()), fix) << line;
    EXPECT_TRUE(line.starts_with(Ja(Outcome::kCountTooFew, {.admissible = 8, .perSheet = 20})))
        << line;
    // 10〜90: 0固定 keeps its numbers in the range, and nothing is said.
    s.SetText(PageField::kFirstMin, "10");
    s.SetText(PageField::kFirstMax, "90");
    EXPECT_FALSE(Contains(s.View().countLine, "固定")) << s.View().countLine;
}

// ---- The form kept on the device ----

// What the page shows of a session, for comparing two.
std::string Shown(const PageSession& s) {
    const PageView v = s.View();
    std::string out = s.Address() + "|" + v.countLine + "|" + v.sign + "|" + v.gridNote + "|" +
                      v.buttonsWhy;
    for (const std::string& text : v.texts) out += "|" + text;
    for (const PagePart& part : v.parts) out += "|" + part.words + "/" + part.count + "/" + part.countLine;
    for (const std::string& line : v.partSummary) out += "|" + line;
    const WindowChoices& c = v.choices;
    for (const int32_t n : {c.Operation, c.CarryMode, c.Count, c.ThreeTermKind, v.unit, v.answers,
                            v.blankPlace, v.gridSize, v.order,
                            int32_t{c.Fixing.FirstEndsIn0}, int32_t{c.Fixing.SecondEndsIn0},
                            int32_t{c.Fixing.FirstEndsIn00}, int32_t{c.Fixing.SecondEndsIn00},
                            int32_t{v.scoreBox}, int32_t{v.large}, int32_t{v.rangesEnabled},
                            int32_t{v.carryEnabled}, int32_t{v.fixingEnabled},
                            int32_t{v.countEnabled}, int32_t{v.buttonsEnabled},
                            int32_t{v.addPartEnabled}, int32_t{v.partSummaryWarn}}) {
        out += "|" + IntToStr(n);
    }
    return out;
}

PageSession Restored(const PageSession& from) {
    const auto draft = from.Draft();
    PageSession to;
    const bool taken = to.RestoreDraft([&](std::string_view name) -> std::optional<std::string> {
        for (const auto& [n, text] : draft) {
            if (n == name) return text;
        }
        return std::nullopt;
    });
    EXPECT_TRUE(taken);
    return to;
}

TEST(PageSessionDraft, EveryFormComesBackAsItWasTypedAndChosen) {
    const struct {
        const char* name;
        std::function<void(PageSession&)> edit;
    } forms[] = {
        {"untouched", [](PageSession&) {}},
        {"a range half typed, which leaves no address",
         [](PageSession& s) {
             s = Addition();
             s.SetText(PageField::kFirstMax, "1０x");
             s.SetText(PageField::kSecondMin, "");
         }},
        {"three parts of 10, a count typed in full width, mixed order",
         [](PageSession& s) {
             s = Addition();
             for (int k = 0; k < 3; ++k) ASSERT_FALSE(s.AddPart());
             s.SetPartCount(1, "１０");
             s.ChooseOrder(1);
             s.SetText(PageField::kSheets, "3");
         }},
        {"a part whose count does not read",
         [](PageSession& s) {
             s = Addition();
             ASSERT_FALSE(s.AddPart());
             s.SetPartCount(0, "x");
         }},
        {"a unit named", [](PageSession& s) { s.ChooseUnit(3); }},
        {"a grid, with the boxes it does not read still checked",
         [](PageSession& s) {
             s = Addition();
             s.SetFixing(1, true);
             s.ChooseCarry(kNoCarry);
             s.ChooseGrid(5);
         }},
        {"three numbers, large print, a score box, keys on each sheet",
         [](PageSession& s) {
             s.ChooseKind(1);
             s.SetLarge(true);
             s.SetScoreBox(true);
             s.ChooseAnswers(1);
             s.SetText(PageField::kNumber, "７");
         }},
        {"a blank's place and ten problems",
         [](PageSession& s) {
             s = Addition();
             s.ChooseBlank(kBlankMixed);
             s.ChooseCount(0);
         }},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        PageSession s;
        f.edit(s);
        const PageSession t = Restored(s);
        EXPECT_EQ(Shown(t), Shown(s));
        EXPECT_EQ(t.Draft(), s.Draft());
        // What the buttons would make is the same too.
        const FormReading a = s.Form().Read();
        const FormReading b = t.Form().Read();
        EXPECT_EQ(a.set, b.set);
        EXPECT_EQ(a.refusal, b.refusal);
        EXPECT_EQ(s.Form().ReadMixed().refusal, t.Form().ReadMixed().refusal);
    }
    // A set shown is no part of the form: the restored form has none.
    PageSession made = Addition();
    made.Decide(PageAction::kMake, 7);
    EXPECT_FALSE(Restored(made).Set());
    EXPECT_FALSE(Contains(Restored(made).Address(), "seed"));
}

TEST(PageSessionDraft, AKeptFormThatDoesNotReadChangesNothing) {
    PageSession kept = Addition();
    ASSERT_FALSE(kept.AddPart());
    kept.SetText(PageField::kFirstMax, "abc");
    const auto draft = kept.Draft();
    const struct {
        const char* name;
        const char* key;
        std::optional<std::string> text;  // nothing: the key missing
    } spoiled[] = {
        {"another version", "draft", "2"},
        {"no version", "draft", std::nullopt},
        {"an operation the page has not", "operation", "2"},
        {"a unit past the last", "unit", "999"},
        {"a count that is no number", "count", "x"},
        {"flags too short", "flags", "0101"},
        {"a flag not 0 or 1", "flags", "000000000002"},
        {"a grid of 7", "sheet.grid", "7"},
        {"a text missing", "text.firstMax", std::nullopt},
        {"parts that do not read", "parts", "part=mul"},
        {"a part's count missing", "partCount0", std::nullopt},
    };
    for (const auto& c : spoiled) {
        SCOPED_TRACE(c.name);
        PageSession s = Addition();
        s.SetText(PageField::kSheets, "4");
        const std::string before = Shown(s);
        const bool taken = s.RestoreDraft([&](std::string_view name) -> std::optional<std::string> {
            if (name == c.key) return c.text;
            for (const auto& [n, text] : draft) {
                if (n == name) return text;
            }
            return std::nullopt;
        });
        EXPECT_FALSE(taken);
        EXPECT_EQ(Shown(s), before);
    }
}

}  // namespace
}  // namespace hakorune

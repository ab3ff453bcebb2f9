// The web page's session: one set shown, printed, written and shared; the fields read by the
// typed rule with one message each; the address read exactly or refused.
#include "sheet/page_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/units.h"
#include "sheet/outcome_texts.h"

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

TEST(QuotedText, CutsLongTextsAtFortyCharacters) {
    EXPECT_EQ(QuotedText("abc"), "abc");
    EXPECT_EQ(QuotedText(std::string(40, 'a')), std::string(40, 'a'));
    std::string kana;
    for (int i = 0; i < 45; ++i) kana += "あ";
    std::string cut;
    for (int i = 0; i < 40; ++i) cut += "あ";
    EXPECT_EQ(QuotedText(kana), cut + "…");
}

}  // namespace
}  // namespace hakorune

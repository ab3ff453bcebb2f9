// The texts of how making sheets went, read from one table in both languages.
#include "texts/outcome_texts.h"

#include "texts/class_set_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/convert.h"
#include "texts/window_boxes.h"

namespace hakorune {
namespace {

// Pins the wording that OutcomeText and its neighbours return, in Japanese and in English, by
// comparing it with literals written here. Most tests walk a local table of cases: a row gives an
// outcome or a set of inputs, the text function is called on it, and the result is checked for
// whole equality or for the words it must contain. Facts left out of an OutcomeFacts initializer
// keep their defaults, and some tests rely on that to see what a text does without them. The tests
// share no state and can run in any order; this helper tells the two languages apart by looking
// for a byte outside ASCII.
bool IsAscii(const std::string& text) {
    // The bytes are read as unsigned because plain char may be signed: the first byte of a kana,
    // 0xE3, would then be negative and the comparison with 0x80 would miss it. An empty text
    // counts as ASCII.
    for (const unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Every outcome with facts no text could hold by chance, and the facts its text must name in
// each language (the problem count grouped in Japanese, plain in English).
TEST(OutcomeTexts, EveryOutcomeNamesItsFactsInBothLanguages) {
    // The number is 53 past 2147483647 and the seed is past 4294967295, so a text that squeezed
    // either through 32 bits would show other digits. The count of 12345 is long enough for its
    // grouping to show. With print set, kNothingMade has to speak of printing; the bare facts
    // further down leave it out and expect "nothing is written".
    const OutcomeFacts facts{.admissible = 12345,
                             .perSheet = 27,
                             .sheets = 38,
                             .pages = 76,
                             .number = 2147483700,
                             .seed = 9876543210,
                             .print = true,
                             .queue = "Queue-Q",
                             .where = "/tmp/where.pdf",
                             .reason = "Reason-R",
                             .text = "Text-T",
                             .other = "Other-O",
                             .choices = "word-a, word-b"};
    // A row holds fragments, not whole texts, so the wording around them may change freely. The
    // facts need not make sense together: "sheet 2147483700 of 38" merely shows that both values
    // arrive, in the right places. Of the numbers, the count of problems is the one expected with
    // a comma in Japanese; 2147483700 stands ungrouped in both languages.
    const struct {
        Outcome outcome;
        std::vector<std::string> japanese;
        std::vector<std::string> english;
    } cases[] = {
        {Outcome::kSummaryNothingAdmitted, {"1つもない"}, {"no problem"}},
        {Outcome::kSummaryTooFew, {"12,345問", "27問"}, {"12345", "27"}},
        {Outcome::kSummaryNoRepeats, {"12,345問", "38枚"}, {"12345", "38"}},
        {Outcome::kSummaryRepeats, {"12,345問", "38枚"}, {"12345", "38"}},
        {Outcome::kSummaryBadSheets, {"9999"}, {"9999"}},
        {Outcome::kSheetCountOutOfRange, {"9999"}, {"9999"}},
        {Outcome::kLastSheetTooLarge, {"2147483700", "2147483647"}, {"2147483700", "2147483647"}},
        {Outcome::kTooManyPagesToDraw, {"2000ページまで", "76ページ"}, {"2000", "76"}},
        {Outcome::kPdfUnsupportedBrowser, {"PDFを作れません", "16.4"}, {"cannot make PDFs", "16.4"}},
        {Outcome::kPdfWritten,
         {"38枚（76ページ）", "/tmp/where.pdf"},
         {"38", "76", "/tmp/where.pdf"}},
        {Outcome::kOpenPdfQuestion, {"PDF"}, {"PDF"}},
        {Outcome::kNoPdfViewer, {"/tmp/where.pdf"}, {"/tmp/where.pdf"}},
        {Outcome::kSentToPrinter, {"38枚（76ページ）"}, {"38", "76"}},
        {Outcome::kNothingMade, {"印刷もしませんでした"}, {"nothing is printed"}},
        {Outcome::kTooFewProblems, {"12,345問", "27問"}, {"12345", "27"}},
        {Outcome::kSeed, {"9876543210", "--seed 9876543210"}, {"--seed 9876543210"}},
        {Outcome::kQueuePaused, {"Queue-Q", "Reason-R"}, {"'Queue-Q'", "Reason-R"}},
        {Outcome::kPrintUnreachable, {"/tmp/where.pdf", "Reason-R"}, {"/tmp/where.pdf", "Reason-R"}},
        {Outcome::kPrintLibraryMissing,
         {"ライブラリ libcups", "Reason-R"},
         {"libcups", "library", "Reason-R"}},
        {Outcome::kNoDefaultPrinter, {"プリンター"}, {"printer"}},
        {Outcome::kNoSuchPrinter, {"「Queue-Q」"}, {"'Queue-Q'"}},
        {Outcome::kPrinterRefuses, {"「Queue-Q」", "Reason-R"}, {"'Queue-Q'", "Reason-R"}},
        {Outcome::kPrintJobLost, {"「Queue-Q」", "Reason-R"}, {"'Queue-Q'", "Reason-R"}},
        {Outcome::kCannotBeginPdf, {"/tmp/where.pdf", "Reason-R"}, {"/tmp/where.pdf", "Reason-R"}},
        {Outcome::kCannotFinishPdf, {"/tmp/where.pdf", "Reason-R"}, {"/tmp/where.pdf", "Reason-R"}},
        {Outcome::kCannotBeginPrint,
         {"/tmp/where.pdf", "Reason-R"},
         {"/tmp/where.pdf", "Reason-R"}},
        {Outcome::kCannotFinishPrint,
         {"/tmp/where.pdf", "Reason-R"},
         {"/tmp/where.pdf", "Reason-R"}},
        {Outcome::kStandardOutputLost, {"Reason-R"}, {"standard output", "Reason-R"}},
        {Outcome::kNotAnInteger, {"'Text-T'"}, {"'Text-T'"}},
        {Outcome::kNotARange, {"「Text-T」", "MIN..MAX"}, {"'Text-T'", "MIN..MAX"}},
        {Outcome::kNotOneOf, {"「Text-T」", "word-a, word-b"}, {"'Text-T'", "word-a, word-b"}},
        {Outcome::kSheetsNotBetween, {"「Text-T」", "9999"}, {"'Text-T'", "9999"}},
        {Outcome::kNotASeed, {"「Text-T」", "18446744073709551615"},
         {"'Text-T'", "18446744073709551615"}},
        {Outcome::kExcludeEachOther, {"Text-T", "Other-O"}, {"Text-T", "Other-O"}},
        {Outcome::kNumberTooLarge, {"「Text-T」", "38枚", "2147483700", "2147483647"},
         {"'Text-T'", "--sheets 38", "2147483647"}},
        {Outcome::kUnreadableLinkPart, {"リンクの「Text-T」"}, {"'Text-T'"}},
        {Outcome::kLinkPartsConflict, {"リンクの「Text-T」", "「Other-O」"}, {"'Text-T'", "'Other-O'"}},
        {Outcome::kEmptyField, {"「Text-T」が空"}, {"'Text-T' is empty"}},
        {Outcome::kCount, {"作れる問題：12,345通り"}, {"problems admitted: 12345"}},
        {Outcome::kCountTooFew, {"作れる問題：12,345通り", "27問には足りません"}, {"12345", "too few for 27"}},
        {Outcome::kRangeFieldEmpty, {"の欄が空です"}, {"is empty"}},
        {Outcome::kFullWidthNumber, {"「Text-T」は全角です"}, {"'Text-T'", "full-width"}},
        {Outcome::kNoNumber, {"「Text-T」は数ではありません"}, {"'Text-T' is no number"}},
        {Outcome::kGridFewFirst, {"「第１項」", "2147483700こ"}, {"first range", "2147483700"}},
        {Outcome::kGridFewSecond, {"「第２項」", "2147483700こ"}, {"second range", "2147483700"}},
        {Outcome::kGridCellOutside, {"「答え」の範囲の外"}, {"outside the answer range"}},
        {Outcome::kGridCount, {"12,345通り"}, {"12345 pairs of heads"}},
        {Outcome::kGridLeavesOut,
         {"計算では", "繰り上がり・下がり", "0固定・00固定", "問題数"},
         {"carry rule", "digit fixing", "count of problems"}},
        {Outcome::kGridRulesUnread, {"繰り上がり", "0固定"}, {"carry", "digit fixing"}},
        {Outcome::kThreeRangesUnread, {"3つの数の計算", "範囲"}, {"three-number", "ranges"}},
        {Outcome::kChooseCount, {"問題数"}, {"number of problems"}},
        {Outcome::kChooseOperation, {"3つの数の計算"}, {"three-number"}},
        {Outcome::kLinkCopied, {"コピーしました"}, {"copied"}},
        {Outcome::kLinkNotCopied, {"コピーできませんでした"}, {"could not be copied"}},
        {Outcome::kNoDisplay, {"画面", "「/tmp/where.pdf」", "「hakorune make」"},
         {"no display", "'/tmp/where.pdf'", "'hakorune make'"}},
        {Outcome::kProgressSheet, {"シート 2147483700／38"}, {"sheet 2147483700 of 38"}},
        {Outcome::kProgressAnswerKey, {"答え 2147483700／38"}, {"answer key 2147483700 of 38"}},
        {Outcome::kStandardOutputClosed, {"標準出力が閉じています"}, {"standard output is closed"}},
        {Outcome::kIntegerTooLarge,
         {"「Text-T」は大きすぎます", "-2147483648から2147483647"},
         {"'Text-T' is too large", "-2147483648 to 2147483647"}},
        {Outcome::kIntegerTooSmall,
         {"「Text-T」は小さすぎます", "-2147483648から2147483647"},
         {"'Text-T' is too small", "-2147483648 to 2147483647"}},
        {Outcome::kGivenTwice, {"「Text-T」"}, {"Text-T"}},
        {Outcome::kNoSuchOption, {"「Text-T」"}, {"'Text-T'"}},
        {Outcome::kMissingValue, {"「Text-T」"}, {"'Text-T'"}},
        {Outcome::kUnexpectedValue, {"「Text-T」"}, {"'Text-T'"}},
        {Outcome::kPdfToTerminal, {"端末"}, {"terminal"}},
        {Outcome::kVersionTakesNothing, {"「Text-T」"}, {"'Text-T'"}},
        {Outcome::kHandinClassCode, {"「Text-T」", "2147483700字"}, {"'Text-T'", "1 to 2147483700"}},
        {Outcome::kHandinPupil, {"出席番号「2147483700」"}, {"number 2147483700"}},
        {Outcome::kHandinDate, {"「Text-T」", "Other-O"}, {"Text-T", "Other-O"}},
        {Outcome::kHandinNoSeed, {"seed="}, {"seed="}},
        {Outcome::kHandinWordCharacter, {"「Text-T」", "「Other-O」"}, {"'Text-T'", "'Other-O'"}},
        {Outcome::kHandinNotTheSheet, {"シートの問題"}, {"sheet's problems"}},
        {Outcome::kHandinNoTry, {"2147483700問目"}, {"problem 2147483700"}},
        {Outcome::kHandinNotBase45, {"「Text-T」"}, {"'Text-T'"}},
        {Outcome::kHandinCutShort, {"切れて"}, {"cut short"}},
        {Outcome::kHandinOtherVersion, {"版（2147483700）"}, {"version 2147483700"}},
        {Outcome::kHandinDamaged, {"こわれて"}, {"damaged"}},
        {Outcome::kHandinUnreadSettings, {"Text-T"}, {"Text-T"}},
        {Outcome::kHandinNoSheet, {"2147483700枚目"}, {"sheet 2147483700"}},
        {Outcome::kHandinTooMany, {"2147483700問", "27問"}, {"2147483700 problems", "sheet 27"}},
    };
    // Holds the texts of both languages from the rows already done, so two outcomes that read
    // alike under the same facts are caught even when they stand far apart in the table.
    std::vector<std::string> seen;
    for (const auto& c : cases) {
        const std::string ja = OutcomeText(c.outcome, facts, Language::kJapanese);
        const std::string en = OutcomeText(c.outcome, facts, Language::kEnglish);
        // A failure below prints both texts with it; without this the loop would not show which
        // outcome failed.
        SCOPED_TRACE(ja + " / " + en);
        // One character outside ASCII is enough for the Japanese text, which may still contain
        // option names and paths. The English text must be ASCII throughout, so a curly quote or a
        // long dash in it fails the next check.
        EXPECT_FALSE(IsAscii(ja));
        EXPECT_TRUE(IsAscii(en));
        for (const std::string& words : c.japanese) EXPECT_NE(ja.find(words), std::string::npos);
        for (const std::string& words : c.english) EXPECT_NE(en.find(words), std::string::npos);
        // The Japanese text is stored before the English one is looked up, so an outcome that
        // gives the same text in both languages fails here too.
        for (const std::string& text : {ja, en}) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << "told twice: " << text;
            seen.push_back(text);
        }
    }
}

// The command line's "no integer" reads as the window's in English, and quotes as the rest of
// the command line in Japanese.
// The window's two boxes of its own words: the generator giving up, and a field holding no
// integer. Any other error speaks for itself.
TEST(OutcomeTexts, TheWindowsBoxesSpeakItsOwnWords) {
    // The whole box is compared: caption, text and icon. The "\r" characters are the box's line
    // breaks and belong to the expected text.
    const Message m = SettingsErrorMessage();
    EXPECT_EQ(m.caption, "設定エラー");
    EXPECT_EQ(m.text, "問題数に見合った適当な組み合わせがあり得ません。\r\r設定を変えて下さい。");
    EXPECT_EQ(m.icon, MessageIcon::kNone);
    // The input is the digit 1 followed by the letter O. The same sentence is expected from the
    // error's path and, in the next check, from the table's kNotAnInteger, so the two cannot drift
    // apart.
    EXPECT_EQ(ErrorText(ConvertError("1O")), "'1O' は有効な整数ではありません。");
    EXPECT_EQ(OutcomeText(Outcome::kNotAnInteger, {.text = "1O"}, Language::kJapanese),
              "'1O' は有効な整数ではありません。");
    // An error of another type keeps its own message, in whatever language that was written.
    EXPECT_EQ(ErrorText(std::runtime_error("disk full")), "disk full");
}

// One problem is a problem, not "problems"; Japanese counts have no plural.
TEST(OutcomeTexts, OneProblemShortIsSingular) {
    // Only the shortage varies. The part has 9 problems for a count of 5, so it would fill the
    // sheet alone; it falls short because earlier parts took some of the same problems, which is
    // the reason the English text gives.
    const auto shortBy = [](int64_t n, Language language) {
        return OutcomeText(Outcome::kPartShort,
                           {.admissible = 9, .perSheet = 5, .number = n, .part = 2}, language);
    };
    // The 4 is worked out from the facts: 5 wanted less 1 short. The whole sentence is compared
    // because the singular and this difference stand in different places in it.
    EXPECT_EQ(shortBy(1, Language::kEnglish),
              "part 2: 1 problem short: some sheets hold 4 of its 5 (9 distinct problems "
              "admitted, the rest already on the sheet from the parts before it)");
    // The start is enough here, since the number and its plural both stand there.
    EXPECT_TRUE(shortBy(2, Language::kEnglish).starts_with("part 2: 2 problems short"));
    EXPECT_TRUE(shortBy(1, Language::kJapanese).starts_with("［2つめのパート］1問たりません。"));
}

// The system's reason for a failure is its own words in the user's language, but where the
// system leaves a reason in English under a Japanese locale (a broken pipe) the texts word it.
TEST(OutcomeTexts, SystemReasonsAreJapaneseInJapanese) {
    // The reason passed in is plain English although the language asked for is Japanese, which is
    // the case where the text must be replaced.
    const std::string pipe = SystemReasonText(EPIPE, "Broken pipe", Language::kJapanese);
    EXPECT_FALSE(IsAscii(pipe)) << pipe;
    // The check before this one would accept Japanese words wrapped around the English reason;
    // this one makes sure that the English is gone.
    EXPECT_EQ(pipe.find("Broken"), std::string::npos);
    EXPECT_EQ(SystemReasonText(EPIPE, "Broken pipe", Language::kEnglish), "Broken pipe");
    // The system's own Japanese stands as it is.
    EXPECT_EQ(SystemReasonText(ENOSPC, "デバイスに空き領域がありません", Language::kJapanese),
              "デバイスに空き領域がありません");
    // The error number alone does not cause the replacement: the same EPIPE with a reason already
    // in Japanese comes back untouched.
    EXPECT_EQ(SystemReasonText(EPIPE, "パイプが切れました", Language::kJapanese), "パイプが切れました");
    // The message built from it speaks Japanese whole.
    const std::string told = OutcomeText(Outcome::kStandardOutputLost, {.reason = pipe},
                                         Language::kJapanese);
    // The reason has to appear inside the finished message unchanged, so the replacement made
    // above reaches the user.
    EXPECT_FALSE(told.find(pipe) == std::string::npos) << told;
}

// Two outcomes exist for one mistake because their Japanese differs: this one quotes with 「」,
// while kNotAnInteger keeps the window's '…'. Their English must stay identical, so rewording one
// means rewording the other.
TEST(OutcomeTexts, TheCommandLinesNoIntegerQuotesAsItsOtherTexts) {
    const OutcomeFacts facts{.text = "zz"};
    EXPECT_EQ(OutcomeText(Outcome::kNotATypedInteger, facts, Language::kJapanese),
              "「zz」は整数ではありません");
    EXPECT_EQ(OutcomeText(Outcome::kNotATypedInteger, facts, Language::kEnglish),
              OutcomeText(Outcome::kNotAnInteger, facts, Language::kEnglish));
}

// Japanese texts quote what the user typed, and the command lines they point to, one way:
// 「…」, never '…' (but for the window's own StrToInt message).
TEST(OutcomeTexts, JapaneseQuotesWithKagikakkoOnly) {
    // None of these facts contains an apostrophe, so one found in a Japanese text comes from the
    // text itself.
    const OutcomeFacts facts{.queue = "Queue-Q", .where = "/w", .reason = "R", .text = "--first",
                             .other = "--second", .choices = "a, b"};
    // The loop counts through the enumeration's values from 0 up to and including kCommandRefused.
    // It therefore needs the values to run without gaps, and an outcome placed after
    // kCommandRefused would not be visited.
    for (int k = 0; k <= static_cast<int>(Outcome::kCommandRefused); ++k) {
        const auto outcome = static_cast<Outcome>(k);
        // StrToInt's message stays the window's; a refused command wraps another's text.
        if (outcome == Outcome::kNotAnInteger || outcome == Outcome::kCommandRefused) continue;
        const std::string ja = OutcomeText(outcome, facts, Language::kJapanese);
        EXPECT_EQ(ja.find('\''), std::string::npos) << ja;
        for (const std::string_view typed : {"--first", "--second"}) {
            // The first place where the typed word occurs is the one examined. A text that does
            // not mention the word has nothing to quote and is passed over.
            const std::size_t at = ja.find(typed);
            if (at == std::string::npos) continue;
            // Each bracket is three bytes in UTF-8, hence the steps of 3. The test of the position
            // comes first because it is unsigned: for a word at the very start, at - 3 would wrap
            // to a huge value and compare would throw.
            EXPECT_TRUE(at >= 3 && ja.compare(at - 3, 3, "「") == 0 &&
                        ja.compare(at + typed.size(), 3, "」") == 0)
                << typed << " unquoted in " << ja;
        }
    }
}

// Facts that are not there leave no trace: no empty brackets, no dangling colon.
TEST(OutcomeTexts, MissingReasonAndPlaceLeaveNoEmptyBrackets) {
    // The printer's name is the single fact given, so the reason and the place are empty and the
    // flag for printing keeps its default.
    const OutcomeFacts bare{.queue = "Q"};
    // Whole texts are compared here, since a leftover bracket or colon could stand anywhere in
    // them and a search for fragments would not notice it.
    const struct {
        Outcome outcome;
        Language language;
        std::string text;
    } cases[] = {
        {Outcome::kPrinterRefuses, Language::kJapanese,
         "プリンター「Q」は印刷を受け付けていません。"},
        {Outcome::kPrinterRefuses, Language::kEnglish, "the printer 'Q' does not accept jobs"},
        {Outcome::kQueuePaused, Language::kJapanese,
         "プリンターが一時停止中です（Q）。\r印刷は再開されるまで待っています。"},
        {Outcome::kQueuePaused, Language::kEnglish,
         "the queue 'Q' is paused; the job waits there until it is resumed"},
        {Outcome::kCannotBeginPrint, Language::kJapanese, "印刷を始められませんでした。"},
        {Outcome::kCannotBeginPrint, Language::kEnglish, "cannot begin the print job"},
        {Outcome::kStandardOutputLost, Language::kJapanese, "標準出力に書き込めませんでした。"},
        {Outcome::kStandardOutputLost, Language::kEnglish, "cannot write to standard output"},
        {Outcome::kNothingMade, Language::kEnglish,
         "the settings admit no problem at all; nothing is written"},
        {Outcome::kNoDisplay, Language::kJapanese,
         "hakorune: ウインドウを開く画面（ディスプレイ）がありません（DISPLAY が設定されていません）。"
         "ウインドウなしでシートを作るには「hakorune make」を使ってください（「hakorune --help」"
         "を参照してください）"},
        {Outcome::kNoDisplay, Language::kEnglish,
         "hakorune: there is no display to open the window on (DISPLAY is not set); 'hakorune "
         "make' makes sheets without a window; see 'hakorune --help'"},
    };
    for (const auto& c : cases) EXPECT_EQ(OutcomeText(c.outcome, bare, c.language), c.text);
}

// The mixed sheets' dialog's line above the parts: the total of parts that make a sheet, or
// the core's refusal of those that do not.
TEST(OutcomeTexts, MixedTotalSaysTheSheetOrWhyThereIsNone) {
    // Builds parts that differ in their counts alone; their other settings keep the defaults, as
    // the total depends on the counts.
    const auto parts = [](std::vector<int32_t> counts) {
        MixedSettings mixed;
        for (const int32_t count : counts) mixed.parts.push_back(Settings{.ProblemCount = count});
        return mixed;
    };
    // The refused rows show which complaint wins. Five parts of 5 make 25, but the number of parts
    // is named, not the sum. 10 + 0 makes 10, which would be a sheet, yet the second part's 0 is
    // refused by itself. An empty English text means that it is not compared.
    const struct {
        std::vector<int32_t> counts;
        bool refused;
        std::string ja;
        std::string en;
    } cases[] = {
        {{10, 10}, false, "1枚20問（10 + 10）", "20 problems a sheet (10 + 10)"},
        {{5, 2, 3}, false, "1枚10問（5 + 2 + 3）", "10 problems a sheet (5 + 2 + 3)"},
        {{20}, false, "1枚20問（20）", "20 problems a sheet (20)"},
        {{10, 5}, true, "パートの問題数（10 + 5）を合わせると15問です。10問か20問になるようにしてください", ""},
        {{5, 5, 5, 5, 5}, true, "パートは4つまでです（5つあります）", ""},
        {{10, 0}, true, "［2つめのパート］問題数「0」は1から20までの数にしてください", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ja);
        const MixedTotal total = MixedTotalOf(parts(c.counts));
        EXPECT_EQ(total.refused, c.refused);
        EXPECT_EQ(total.telling.Text(Language::kJapanese), c.ja);
        if (!c.en.empty()) {
            EXPECT_EQ(total.telling.Text(Language::kEnglish), c.en);
        }
    }
}

// Under the total, each part on one sheet: one that admits fewer problems than its count says
// by how many it falls short; the others say what MixedSetSummary says of one sheet.
TEST(OutcomeTexts, MixedSheetSummaryNamesAShortPartAndByHowMany) {
    MixedSettings mixed;
    // First and second numbers from 1 to 9 give 9 × 9 = 81 problems, and their sums, 2 to 18, all
    // lie within the answer range, which therefore removes none.
    Settings plenty{.FirstMin = 1, .FirstMax = 9, .SecondMin = 1, .SecondMax = 9, .AnswerMin = 0,
                    .AnswerMax = 100, .ProblemCount = 10};
    Settings few = plenty;
    few.FirstMax = 2;
    few.SecondMax = 2;  // four problems
    Settings none = plenty;
    // Sums of numbers up to 9 reach 18 at most, so an answer of exactly 100 admits nothing.
    none.AnswerMin = none.AnswerMax = 100;
    none.ProblemCount = 3;
    mixed.parts = {plenty, few, none};
    // The counts add up to 23, which is neither 10 nor 20, yet the summary still has to speak of
    // each part separately.
    const MixedSummary summary = MixedSheetSummary(mixed);
    // This one is an ASSERT because the checks below index the parts and would read past the end
    // of a shorter list.
    ASSERT_EQ(summary.parts.size(), 3u);
    EXPECT_TRUE(summary.warn);
    EXPECT_EQ(summary.parts[0].Text(Language::kJapanese),
              "［1つめのパート］設定に合う問題は81問。1枚のなかで同じ問題はくり返し出ません。");
    // Its four problems are the first part's too, which may take every one of them.
    EXPECT_EQ(summary.parts[1].Text(Language::kJapanese),
              "［2つめのパート］1枚で最大10問たりなくなります。前のパートと同じ問題は入れないためです"
              "（設定に合う問題は4問）。");
    // Apart from the first part's problems, six short on every sheet.
    few.Operation = kSubtraction;
    // SecondMin is still 1 from the copy, so this makes 2 × 2 = 4 subtractions with answers 3 to
    // 5. The additions before them cannot use any up, so the shortage is exactly 10 - 4 = 6, not
    // "at most".
    few.FirstMin = 5;
    few.FirstMax = 6;
    few.SecondMax = 2;  // 5－1, 5－2, 6－1, 6－2
    mixed.parts = {plenty, few};
    EXPECT_EQ(MixedSheetSummary(mixed).parts[1].Text(Language::kJapanese),
              "［2つめのパート］6問たりません。1枚に10問のところ、4問だけのシートがあります"
              "（設定に合う問題は4問です）。");
    // This reads the summary taken before the parts were replaced, so the third part is still the
    // one that admits nothing.
    EXPECT_EQ(summary.parts[2].outcome, Outcome::kSummaryNothingAdmitted);
    // The same settings twice do not warn: after the first part takes 10 of the 81 problems, 71
    // remain for the second part's 10.
    mixed.parts = {plenty, plenty};
    EXPECT_FALSE(MixedSheetSummary(mixed).warn);
}

// The C library's order: LC_ALL, else LC_MESSAGES, else LANG, empty counting as unset.
TEST(OutcomeTexts, LanguageFollowsTheLocaleVariablesInTheirOrder) {
    // The first variable that counts as set decides alone: "C" in LC_ALL gives English although
    // LANG is Japanese. A bare "ja" is enough, and the encoding after the dot makes no difference,
    // as ja_JP.eucJP shows.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language language;
    } cases[] = {
        {nullptr, nullptr, nullptr, Language::kEnglish},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::kJapanese},
        {nullptr, nullptr, "ja", Language::kJapanese},
        {nullptr, nullptr, "en_US.UTF-8", Language::kEnglish},
        {nullptr, nullptr, "C.UTF-8", Language::kEnglish},
        {"C", nullptr, "ja_JP.UTF-8", Language::kEnglish},
        {"", "", "ja_JP.UTF-8", Language::kJapanese},
        {nullptr, "ja_JP.UTF-8", "C", Language::kJapanese},
        {nullptr, "POSIX", "ja_JP.UTF-8", Language::kEnglish},
        {"ja_JP.eucJP", "C", "C", Language::kJapanese},
        {"", "C", "ja_JP.UTF-8", Language::kEnglish},
    };
    for (const auto& c : cases) {
        // The values are passed as arguments, so the test leaves the process's environment alone.
        // The failure message swaps a null for "(unset)", because streaming a null C string is
        // undefined.
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "(unset)") << ", " << (c.lcMessages ? c.lcMessages : "(unset)")
            << ", " << (c.lang ? c.lang : "(unset)");
    }
}

TEST(OutcomeTexts, OneLineDropsTheBoxLineBreaks) {
    // The break is removed with nothing put in its place; the Japanese full stop before it already
    // separates the sentences.
    EXPECT_EQ(OnOneLine("見直してください。\r何も書き出さず"), "見直してください。何も書き出さず");
    // Breaks at the start, doubled, in the middle and at the end all go, and the letters around
    // them close up.
    EXPECT_EQ(OnOneLine("\r\ra\rb\r"), "ab");
    EXPECT_EQ(OnOneLine(""), "");
}

}  // namespace
}  // namespace hakorune

// れんしゅう: marking answer by answer, the result's texts, the records as the page stores them
// (damaged ones skipped), their CSV read back by a separate reader, and the にがて sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "address/share_link.h"
#include "base/convert.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/grid.h"
#include "model/worksheet.h"
#include "practice/practice.h"
#include "practice/practice_csv.h"
#include "practice/practice_record.h"
#include "practice/weak_sheet.h"
#include "recording_canvas.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"

namespace hakorune {
namespace {

Settings SmallAdditions(int32_t count = 10) {
    return Settings{.Operation = kAddition, .CarryMode = kMixedCarry, .FirstMin = 0,
                    .FirstMax = 9, .SecondMin = 0, .SecondMax = 9, .AnswerMin = 0,
                    .AnswerMax = 18, .ProblemCount = count};
}

std::string AddressOf(const Settings& settings, uint64_t seed) {
    return LinkOf(SetOptions{.settings = settings, .sheets = 1, .seed = seed});
}

TProblem Sum(int32_t a, int32_t b) { return TProblem{.First = a, .Second = b, .Answer = a + b}; }

// ---- Marking ----

TEST(PracticeRun, MarksRightOnceAgainAndWrongAndKeepsEveryAnswerWithItsTime) {
    const Settings s = SmallAdditions();
    std::vector<PracticeItem> items{PracticeItemOf(s, Sum(2, 3), kBlankAtAnswer),
                                    PracticeItemOf(s, Sum(4, 4), kBlankAtFirst),
                                    PracticeItemOf(s, Sum(1, 6), kBlankAtSecond)};
    PracticeRun run(items);
    // 2＋3＝□ right at once; □＋4＝8 wrong, then right; 1＋□＝7 wrong twice.
    EXPECT_EQ(run.Answer(5, 1200), Mark::kRight);
    EXPECT_EQ(run.Current(), 1u);
    EXPECT_EQ(run.Answer(8, 3000), Mark::kTryAgain);
    EXPECT_EQ(run.Current(), 1u);
    EXPECT_EQ(run.Answer(4, 1500), Mark::kRight);
    EXPECT_EQ(run.Answer(7, 2000), Mark::kTryAgain);
    EXPECT_FALSE(run.Done());
    EXPECT_EQ(run.Answer(5, 2500), Mark::kWrong);
    EXPECT_TRUE(run.Done());
    EXPECT_THROW(run.Answer(6, 1), std::logic_error);

    const PracticeResult& r = run.Result();
    ASSERT_EQ(r.Total(), 3);
    EXPECT_EQ(r.Right(), 2);
    EXPECT_EQ(r.Ms(), 1200 + 3000 + 1500 + 2000 + 2500);
    EXPECT_EQ(r.answered[0].answers, (std::vector<int32_t>{5}));
    EXPECT_TRUE(r.answered[0].right);
    EXPECT_EQ(r.answered[1].answers, (std::vector<int32_t>{8, 4}));
    EXPECT_TRUE(r.answered[1].right);
    EXPECT_EQ(r.answered[1].ms, 4500);
    EXPECT_EQ(r.answered[2].answers, (std::vector<int32_t>{7, 5}));
    // A clock that jumped: the times still make a record that reads back.
    PracticeRun jumped({items[0], items[1]});
    jumped.Answer(1, -40);
    jumped.Answer(5, INT64_MAX);
    jumped.Answer(8, INT64_MAX);
    jumped.Answer(4, INT64_MAX);
    ASSERT_TRUE(jumped.Done());
    EXPECT_EQ(jumped.Result().answered[0].ms, kMaxAnswerMs);
    EXPECT_EQ(jumped.Result().answered[1].ms, 2 * kMaxAnswerMs);
    const PracticeRecord record = RecordOf(jumped.Result(), "d", "add", "");
    EXPECT_EQ(RecordFromJson(RecordToJson(record)), record);
    EXPECT_FALSE(r.answered[2].right);

    EXPECT_EQ(RetryItems(r, true), (std::vector<PracticeItem>{items[2]}));
    EXPECT_EQ(RetryItems(r, false), items);
}

// The number to give is the one the sheet hides: the answer, the first or the second number,
// whatever the blank, and the answer of a three-number problem.
TEST(PracticeItems, TheNumberToGiveIsTheOneTheBlankHides) {
    struct Case {
        int32_t blank;
        int32_t expected;
        const char* text;
    };
    const Case cases[] = {{kBlankAtAnswer, 11, "4＋7＝□"},
                          {kBlankAtFirst, 4, "□＋7＝11"},
                          {kBlankAtSecond, 7, "4＋□＝11"}};
    for (const Case& c : cases) {
        Settings s = SmallAdditions(1);
        s.BlankPlace = c.blank;
        Worksheet sheet(s);
        sheet.Problems[1] = Sum(4, 7);
        const std::vector<PracticeItem> items = PracticeItemsOf(sheet);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].expected, c.expected) << c.text;
        EXPECT_EQ(PracticeText(s, items[0]), c.text);
    }
    // Subtraction under a mixed blank: each slot's own place, drawn from the seed.
    Settings mixed{.Operation = kSubtraction, .FirstMin = 10, .FirstMax = 19, .SecondMin = 0,
                   .SecondMax = 9, .AnswerMin = 1, .AnswerMax = 19, .ProblemCount = 20,
                   .BlankPlace = kBlankMixed};
    Mt64Random random(11);
    const ClassSet set = DrawClassSet(mixed, 20, 1, random);
    Worksheet sheet = SheetOf(mixed, set.sheets[0].data(), 20, 1);
    for (int32_t k = 1; k <= 20; ++k) sheet.SlotBlanks[k] = set.blanks[0][k - 1];
    const std::vector<PracticeItem> items = PracticeItemsOf(sheet);
    ASSERT_EQ(items.size(), 20u);
    std::vector<int32_t> places;
    for (int32_t k = 1; k <= 20; ++k) {
        const TProblem& p = sheet.Problems[k];
        const PracticeItem& item = items[k - 1];
        places.push_back(item.blank);
        EXPECT_EQ(item.blank, set.blanks[0][k - 1]);
        const int32_t hidden =
            item.blank == kBlankAtFirst ? p.First : item.blank == kBlankAtSecond ? p.Second : p.Answer;
        EXPECT_EQ(item.expected, hidden);
        EXPECT_EQ(p.First - p.Second, p.Answer);
    }
    for (int32_t place : {kBlankAtAnswer, kBlankAtFirst, kBlankAtSecond})
        EXPECT_GE(std::count(places.begin(), places.end(), place), 6);
    // Three numbers keep the answer to give, whatever the blank asked for.
    Settings three{.Operation = kSubtraction, .ThreeTermMode = 1, .ThreeTermKind = kSubAdd,
                   .ProblemCount = 1, .BlankPlace = kBlankAtFirst};
    Worksheet threeSheet(three);
    threeSheet.Problems[1] = TProblem{.First = 13, .Second = 3, .Third = 6};
    const std::vector<PracticeItem> threeItems = PracticeItemsOf(threeSheet);
    EXPECT_EQ(threeItems[0].blank, kBlankAtAnswer);
    EXPECT_EQ(threeItems[0].expected, 16);
    EXPECT_EQ(PracticeText(three, threeItems[0]), "13－3＋6＝□");
}

// A practice link's problems are the sheet `hakorune make` draws for its options and seed:
// each number to give is the red one of that sheet's answer key.
TEST(PracticeItems, ASetsSheetIsPractisedAsItsKeyAnswersIt) {
    const LinkReading link = ReadLink(
        "sub&first=10..19&second=1..9&answer=1..18&carry=mixed&problems=20&number=5&sheets=3"
        "&blank=mixed&seed=77");
    ASSERT_TRUE(link.set.has_value()) << link.refusal;
    Mt64Random random(77);
    const ClassSet set = DrawClassSet(link.set->settings, 20, 3, random);
    const ClassSetPages pages(link.set->settings, set, 5, AnswerPlacement::kAfterEach);
    for (int32_t sheet = 0; sheet < 3; ++sheet) {
        const std::vector<PracticeItem> items = PracticeItemsOfSet(*link.set, sheet);
        ASSERT_EQ(items.size(), 20u);
        test::RecordingCanvas key;
        pages.DrawPage(2 * sheet + 1, key, 2480, 3508);
        std::vector<std::string> red;
        for (const auto& text : key.texts) {
            if (text.color == kAnswerColor) red.push_back(text.text);
        }
        ASSERT_EQ(red.size(), 20u);
        for (std::size_t k = 0; k < 20; ++k) {
            EXPECT_EQ(items[k].problem, set.sheets[sheet][k]);
            // The key draws its lines row by row: ①, ⑪, ②, ⑫, ...
            const std::size_t drawn = k < 10 ? 2 * k : 2 * (k - 10) + 1;
            EXPECT_EQ(red[drawn], IntToStr(items[k].expected)) << sheet << " " << k;
        }
    }
    EXPECT_TRUE(PracticeItemsOfSet(*link.set, 3).empty());
    SetOptions unseeded = *link.set;
    unseeded.seed.reset();
    EXPECT_TRUE(PracticeItemsOfSet(unseeded, 0).empty());
}

TEST(PracticeTexts, ScoreTimeAndWrongProblemAsThePupilReadsThem) {
    EXPECT_EQ(PracticeScoreText(20, 18), "20もんちゅう 18もん せいかい");
    struct Time {
        int64_t ms;
        const char* text;
    };
    for (const Time& t : {Time{83000, "1ぷん 23びょう"}, Time{83999, "1ぷん 23びょう"},
                          Time{59999, "59びょう"}, Time{60000, "1ぷん 0びょう"},
                          Time{0, "0びょう"}, Time{-5, "0びょう"},
                          Time{3600000 + 5000, "60ぷん 5びょう"}})
        EXPECT_EQ(PracticeTimeText(t.ms), t.text) << t.ms;
    EXPECT_EQ(PracticeWrongText("1＋□＝7", 6, 5), "1＋□＝7　こたえ 6（きみのこたえ 5）");
    EXPECT_EQ(PracticeShownAnswer(-3), "こたえは -3");
}

// ---- Records ----

PracticeRecord SampleRecord(std::string name) {
    const Settings s = SmallAdditions(3);
    PracticeRun run({PracticeItemOf(s, Sum(2, 3), kBlankAtAnswer),
                     PracticeItemOf(s, Sum(4, 4), kBlankAtFirst),
                     PracticeItemOf(s, Sum(1, 6), kBlankAtSecond)});
    run.Answer(5, 1200);
    run.Answer(8, 3000);
    run.Answer(4, 1500);
    run.Answer(-7, 2000);
    run.Answer(5, 2500);
    return RecordOf(run.Result(), "2026-12-16T09:30:05Z", AddressOf(s, 7), std::move(name));
}

TEST(PracticeRecords, ReadBackAsWrittenWhateverTheNameHolds) {
    for (const char* name : {"", "はると", "a,\"b\"\\c\n\td\x01", "🦊 きつね"}) {
        const PracticeRecord record = SampleRecord(name);
        EXPECT_EQ(record.total, 3);
        EXPECT_EQ(record.right, 2);
        EXPECT_EQ(record.ms, 10200);
        const std::string json = RecordToJson(record);
        const std::optional<PracticeRecord> back = RecordFromJson(json);
        ASSERT_TRUE(back.has_value()) << json;
        EXPECT_EQ(*back, record);
    }
    // Another writer's spacing and escapes read the same.
    const std::optional<PracticeRecord> spaced = RecordFromJson(
        " {\"problems\" : [ ] , \"version\":1,\"format\":\"hakorune-practice\",\"date\":\"d\","
        "\"address\":\"add\",\"name\":\"\\u306f\\ud83e\\udd8a\\n\",\"total\":0,\"right\":0,"
        "\"ms\":0}\r\n");
    ASSERT_TRUE(spaced.has_value());
    EXPECT_EQ(spaced->name, "は🦊\n");
}

// Each text would read but for one fault: an older or newer version, another format, a
// broken text, or counts and marks that do not agree.
TEST(PracticeRecords, DamagedOrOtherVersionsAreSkippedWithANote) {
    const std::string good = RecordToJson(SampleRecord("ゆい"));
    const auto with = [&](std::string from, std::string to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::vector<std::string> damaged{
        "",
        "null",
        "[]",
        good.substr(0, good.size() / 2),
        good + "}",
        good + " x",
        with("\"version\":1", "\"version\":0"),
        with("\"version\":1,", ""),
        with("\"version\":1", "\"version\":2"),
        with("\"version\":1", "\"version\":\"1\""),
        with("hakorune-practice", "other-practice"),
        with("\"total\":3", "\"total\":4"),
        with("\"right\":2", "\"right\":3"),
        with("\"answers\":[5]", "\"answers\":[]"),
        with("\"answers\":[5]", "\"answers\":[6]"),           // right, but the answer is not
        with("\"answers\":[8,4]", "\"answers\":[4,4]"),       // a second try after a right one
        with("\"answers\":[8,4]", "\"answers\":[8,8,4]"),     // three tries
        with("\"blank\":1", "\"blank\":7"),
        with("\"ms\":1200", "\"ms\":-1"),
        with("\"ms\":1200", "\"ms\":1.5"),
        with("\"first\":2", "\"first\":2147483648"),
        with("\"first\":2", "\"first\":02"),
        with("\"first\":2", "\"first\":99999999999999999999"),
        with("\"name\":\"ゆい\"", "\"name\":\"\\ud800\""),
        with("\"name\":\"ゆい\"", "\"name\":\"\\udc00x\""),
        with("\"name\":\"ゆい\"", "\"name\":\"\\q\""),
        with("\"name\":\"ゆい\"", "\"name\":\"a\nb\""),
        with("\"name\":\"ゆい\"", "\"name\":null"),
        with("\"date\":", "\"day\":"),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    std::vector<std::string> stored{good};
    for (const std::string& text : damaged) {
        EXPECT_FALSE(RecordFromJson(text).has_value()) << text;
        stored.push_back(text);
    }
    stored.push_back(good);
    const RecordsReading reading = ReadRecords(stored);
    EXPECT_EQ(reading.records.size(), 2u);
    EXPECT_EQ(reading.skipped, static_cast<int32_t>(damaged.size()));
    EXPECT_EQ(reading.note, SkippedRecordsNote(reading.skipped));
    EXPECT_NE(reading.note.find(std::to_string(damaged.size())), std::string::npos);
    EXPECT_EQ(ReadRecords({good}).note, "");

    // Their summaries, as the page keeps them beside the texts, read as the records do: the
    // same skipped with the same note, and of those that read their own date, address and
    // counts.
    std::vector<std::string> summaries;
    for (const std::string& text : stored) summaries.push_back(SummaryTextOf(text));
    const SummariesReading summaryReading = ReadSummaries(summaries);
    EXPECT_EQ(summaryReading.skipped, reading.skipped);
    EXPECT_EQ(summaryReading.note, reading.note);
    ASSERT_EQ(summaryReading.summaries.size(), reading.records.size());
    for (std::size_t i = 0; i < reading.records.size(); ++i) {
        const PracticeRecord& r = reading.records[i];
        EXPECT_EQ(summaryReading.summaries[i],
                  (RecordSummary{r.date, r.address, r.total, r.right, r.ms}));
    }
}

// ---- Summaries ----

TEST(RecordSummaries, ReadBackAsWrittenWhateverTheTextsHold) {
    for (const char* name : {"", "a,\"b\"\\c\n\td\x01", "🦊 きつね"}) {
        const PracticeRecord record = SampleRecord("x");
        const RecordSummary summary{.date = name, .address = std::string(name) + "&seed=1",
                                    .total = record.total, .right = record.right, .ms = record.ms};
        const std::string json = SummaryToJson(summary);
        EXPECT_EQ(SummaryFromJson(json), summary) << json;
    }
    const RecordSummary wide{.date = "d", .address = "a", .total = INT32_MAX, .right = 0,
                             .ms = int64_t{1} << 50};
    EXPECT_EQ(SummaryFromJson(SummaryToJson(wide)), wide);
    // The summary is small beside its record: no problems, no name.
    const std::string record = RecordToJson(SampleRecord("ゆい"));
    const std::string summary = SummaryTextOf(record);
    EXPECT_EQ(summary.find("ゆい"), std::string::npos);
    EXPECT_EQ(summary.find("\"problems\""), std::string::npos);
    EXPECT_FALSE(RecordFromJson(summary).has_value()) << "a summary is no record";
    EXPECT_FALSE(SummaryFromJson(record).has_value()) << "a record is no summary";
}

// Each text would read but for one fault.
TEST(RecordSummaries, DamagedOrOtherVersionsAreSkippedWithANote) {
    const std::string good = SummaryTextOf(RecordToJson(SampleRecord("ゆい")));
    ASSERT_TRUE(SummaryFromJson(good).has_value()) << good;
    const auto with = [&](std::string from, std::string to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::vector<std::string> damaged{
        "",
        "{}",
        good.substr(0, good.size() - 1),
        with("\"version\":1", "\"version\":0"),
        with("\"version\":1", "\"version\":2"),
        with("hakorune-practice-summary", "hakorune-practice"),
        with("\"total\":3", "\"total\":-1"),
        with("\"total\":3", "\"total\":2147483648"),
        with("\"right\":2", "\"right\":4"),   // more right than there were
        with("\"right\":2", "\"right\":-1"),
        with("\"right\":2", "\"right\":\"2\""),
        with("\"ms\":10200", "\"ms\":-1"),
        with("\"ms\":10200", "\"ms\":1125899906842625"),
        with("\"date\":", "\"day\":"),
        with("\"address\":\"", "\"address\":0,\"x\":\""),
    };
    std::vector<std::string> stored{good};
    for (const std::string& text : damaged) {
        EXPECT_FALSE(SummaryFromJson(text).has_value()) << text;
        stored.push_back(text);
    }
    const SummariesReading reading = ReadSummaries(stored);
    EXPECT_EQ(reading.summaries.size(), 1u);
    EXPECT_EQ(reading.skipped, static_cast<int32_t>(damaged.size()));
    EXPECT_EQ(reading.note, SkippedRecordsNote(reading.skipped));
    EXPECT_EQ(ReadSummaries({good}).note, "");
}

// A record whose numbers do not agree with its problem would give a sheet that asks one thing
// and takes another (「5＋2＝□」 taking only 99): its answer and the number its blank hides
// are checked against the problem under the settings its address names.
TEST(PracticeRecords, AProblemWhoseNumbersDoNotAgreeIsSkipped) {
    const Settings add = SmallAdditions(3);
    Settings sub = add;
    sub.Operation = kSubtraction;
    Settings three = add;
    three.ThreeTermMode = 1;
    three.ThreeTermKind = kSubSub;
    Settings grid = add;
    grid.GridSize = kGrid5;
    const TProblem nineLessFour{.First = 9, .Second = 4, .Answer = 5};
    const TProblem threeTerm{.First = 9, .Second = 2, .Answer = 0, .Third = 3};
    // The record of one problem answered right at once.
    const auto recordOf = [](const Settings& s, const PracticeItem& item) {
        const AnsweredItem a{.item = item, .answers = {item.expected}, .right = true, .ms = 900};
        return RecordOf(PracticeResult{.answered = {a}}, "2026-12-16T09:30:05Z", AddressOf(s, 3), "");
    };
    const auto with = [](PracticeItem item, auto change) {
        change(item);
        return item;
    };
    struct Case {
        const char* what;
        Settings settings;
        PracticeItem good;
        PracticeItem damaged;
    };
    const PracticeItem sum = PracticeItemOf(add, Sum(5, 2), kBlankAtAnswer);
    const PracticeItem sumFirst = PracticeItemOf(add, Sum(5, 2), kBlankAtFirst);
    const PracticeItem diff = PracticeItemOf(sub, nineLessFour, kBlankAtSecond);
    const PracticeItem subSub = PracticeItemOf(three, threeTerm, kBlankAtAnswer);
    PracticeItem cell = PracticeItemOf(grid, Sum(3, 4), kBlankAtAnswer);
    cell.row = 2;
    cell.column = 3;
    for (const Case& c : std::vector<Case>{
             {"5＋2＝□ taking 99", add, sum,
              with(sum, [](PracticeItem& i) { i.problem.Answer = i.expected = 99; })},
             {"5＋2＝□ taking 8", add, sum, with(sum, [](PracticeItem& i) { i.expected = 8; })},
             {"□＋2＝7 taking 4", add, sumFirst, with(sumFirst, [](PracticeItem& i) { i.expected = 4; })},
             {"□＋2＝8", add, sumFirst, with(sumFirst, [](PracticeItem& i) { i.problem.Answer = 8; })},
             {"9－□＝5 taking 5", sub, diff, with(diff, [](PracticeItem& i) { i.expected = 5; })},
             {"9－4 as an addition", sub, diff,
              with(diff, [](PracticeItem& i) { i.problem.Answer = 13; })},
             {"9－2－3＝□ taking 14", three, subSub, with(subSub, [](PracticeItem& i) { i.expected = 14; })},
             {"9－2－3 with its blank first", three, subSub,
              with(subSub, [](PracticeItem& i) { i.blank = kBlankAtFirst, i.expected = 9; })},
             {"a grid's cell 3＋4 taking 8", grid, cell,
              with(cell, [](PracticeItem& i) { i.problem.Answer = i.expected = 8; })},
         }) {
        const PracticeRecord good = recordOf(c.settings, c.good);
        EXPECT_EQ(RecordFromJson(RecordToJson(good)), good) << c.what;
        const std::string damaged = RecordToJson(recordOf(c.settings, c.damaged));
        EXPECT_FALSE(RecordFromJson(damaged)) << c.what << ": " << damaged;
        const RecordsReading reading = ReadRecords({RecordToJson(good), damaged});
        EXPECT_EQ(reading.records.size(), 1u) << c.what;
        EXPECT_EQ(reading.note, SkippedRecordsNote(1)) << c.what;
    }
    // Without settings to read its problems by, a record with problems does not read.
    PracticeRecord lost = recordOf(add, sum);
    lost.address = "x" + lost.address;
    EXPECT_FALSE(RecordFromJson(RecordToJson(lost)));
}

// ---- The CSV ----

// A reader written apart from the writer, by RFC 4180: fields in quotes may hold anything,
// quotes doubled.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.push_back(std::vector<std::string>(1));
            ++i;
        } else {
            rows.back().back() += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_EQ(rows.back(), std::vector<std::string>(1));  // the text ends with a line end
    rows.pop_back();
    return rows;
}

TEST(PracticeCsv, OneRowPerProblemWithTheColumnsAndAnyNameReadBack) {
    const std::vector<std::string> names{"はると", "a,b", "say \"hi\"", "two\r\nlines", " edge ",
                                         "lone\nnewline"};
    std::vector<PracticeRecord> records;
    for (const std::string& name : names) records.push_back(SampleRecord(name));
    const std::string csv = PracticeCsv(records, 540);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    const auto rows = ParseCsv(csv.substr(3));
    ASSERT_EQ(rows.size(), 1 + names.size() * 3);
    ASSERT_EQ(rows[0].size(), kPracticeCsvColumns.size());
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"日づけ (UTC+09:00)", "じこく (UTC+09:00)", "なまえ",
                                        "アドレス", "ばんごう", "もんだい", "こたえ",
                                        "きみのこたえ", "せいかい", "じかん（ミリびょう）"}));
    for (std::size_t r = 0; r < names.size(); ++r) {
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& row = rows[1 + r * 3 + k];
            ASSERT_EQ(row.size(), kPracticeCsvColumns.size());
            // 09:30:05 UTC is 18:30:05 in Japan.
            EXPECT_EQ(row[0], "2026-12-16");
            EXPECT_EQ(row[1], "18:30:05");
            EXPECT_EQ(row[2], names[r]);
            EXPECT_EQ(row[3], records[r].address);
            EXPECT_EQ(row[4], std::to_string(k + 1));
        }
        EXPECT_EQ(rows[1 + r * 3 + 1],
                  (std::vector<std::string>{"2026-12-16", "18:30:05", names[r], records[r].address,
                                            "2", "□＋4＝8", "4", "8 4", "○", "4500"}));
        EXPECT_EQ(rows[1 + r * 3 + 2][5], "1＋□＝7");
        EXPECT_EQ(rows[1 + r * 3 + 2][7], "'-7 5");
        EXPECT_EQ(rows[1 + r * 3 + 2][8], "×");
    }
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a\"b"), "\"a\"\"b\"");
}

// The dates in the device's local time, the date and the time of day in columns a spreadsheet
// reads as such, the zone in their headings; records kept in any form a page ever wrote (UTC
// with or without a fraction, an offset) read, across a day's and a year's end both ways; a
// date that does not read is kept as stored, with no time.
TEST(PracticeCsv, DatesAreLocalInColumnsOfTheirOwnTheZoneInTheHeading) {
    struct Case {
        const char* stored;
        int32_t offset;
        const char* zone;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"2026-12-18T02:38:20Z", 540, "UTC+09:00", "2026-12-18", "11:38:20"},
        {"2026-12-18T20:38:20.250Z", 540, "UTC+09:00", "2026-12-19", "05:38:20"},
        {"2026-12-31T23:59:59Z", 60, "UTC+01:00", "2027-01-01", "00:59:59"},
        {"2027-01-01T02:00:00Z", -330, "UTC-05:30", "2026-12-31", "20:30:00"},
        {"2026-12-18T11:38:20+09:00", 0, "UTC+00:00", "2026-12-18", "02:38:20"},
        {"2026-12-18T11:38:20+09:00", 540, "UTC+09:00", "2026-12-18", "11:38:20"},
        {"きのう", 540, "UTC+09:00", "きのう", ""},
    };
    for (const Case& c : cases) {
        PracticeRecord record = SampleRecord("x");
        record.date = c.stored;
        const auto rows = ParseCsv(PracticeCsv({record}, c.offset).substr(3));
        ASSERT_EQ(rows.size(), 4u) << c.stored;
        EXPECT_EQ(rows[0][0], std::string("日づけ (") + c.zone + ")") << c.stored;
        EXPECT_EQ(rows[0][1], std::string("じこく (") + c.zone + ")") << c.stored;
        EXPECT_EQ(rows[1][0], c.date) << c.stored;
        EXPECT_EQ(rows[1][1], c.time) << c.stored;
    }
    EXPECT_EQ(ZoneText(-600), "UTC-10:00");
    EXPECT_EQ(ZoneText(345), "UTC+05:45");
}

// A spreadsheet program runs a cell that begins with = + - @ (or a tab or a carriage return)
// as a formula: such a cell is written as text, with a single quote before it and in double
// quotes. A cell of an optional minus and digits alone is a number (a pupil's answer "-3") and
// stays one; blanks at either end are kept by quoting.
TEST(PracticeCsv, CellsThatWouldRunAsFormulasAreWrittenAsText) {
    for (const auto& [cell, written] : std::vector<std::pair<std::string, std::string>>{
             {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
             {"@SUM(A1)", "\"'@SUM(A1)\""},
             {"+cmd|' /C calc'!A0", "\"'+cmd|' /C calc'!A0\""},
             {"-2+3+cmd|' /C calc'!A0", "\"'-2+3+cmd|' /C calc'!A0\""},
             {"\t=1+2", "\"'\t=1+2\""},
             {"\r=1+2", "\"'\r=1+2\""},
             {"=", "\"'=\""},
             {"-", "\"'-\""},
             {"-7 5", "\"'-7 5\""},  // two answers: no number, so text
             {"--3", "\"'--3\""},
             {"-3", "-3"},
             {"-120", "-120"},
             {"7 5", "7 5"},
             {"a=1", "a=1"},
             {"", ""},
             {"edge ", "\"edge \""},
             {" edge", "\" edge\""},
         }) {
        EXPECT_EQ(CsvField(cell), written) << cell;
    }
    // Read back by a CSV reader, each such cell is the text with its quote before it.
    const std::vector<std::string> names{"=1+2", "@A1", "+1", "-1+1", "\tx", "-5"};
    std::vector<PracticeRecord> records;
    for (const std::string& name : names) records.push_back(SampleRecord(name));
    const auto rows = ParseCsv(PracticeCsv(records, 540).substr(3));
    ASSERT_EQ(rows.size(), 1 + names.size() * 3);
    for (std::size_t r = 0; r < names.size(); ++r) {
        EXPECT_EQ(rows[1 + r * 3][2], names[r] == "-5" ? "-5" : "'" + names[r]);
        EXPECT_EQ(rows[1 + r * 3 + 2][7], "'-7 5");
        EXPECT_EQ(rows[1 + r * 3 + 2][6], "6");
    }
}

// ---- にがて ----

AnsweredItem Answered(const Settings& s, TProblem p, std::vector<int32_t> answers, int64_t ms) {
    AnsweredItem a{.item = PracticeItemOf(s, p, kBlankAtAnswer), .answers = std::move(answers),
                   .ms = ms};
    a.right = a.answers.back() == a.item.expected;
    return a;
}

PracticeRecord RecordOfItems(const Settings& s, std::string date, std::vector<AnsweredItem> items) {
    PracticeResult result{.answered = std::move(items)};
    return RecordOf(result, std::move(date), AddressOf(s, 3), "");
}

TEST(WeakSheet, WrongLatestFirstThenSlowThenNewDistinctAdmissibleProblems) {
    const Settings s = SmallAdditions(10);
    Settings other = s;
    other.FirstMax = 5;
    const std::vector<PracticeRecord> records{
        // The latest, stored first: 9＋9 wrong last, 1＋1 wrong before it; 3＋3 slow.
        RecordOfItems(s, "2026-12-16T10:00:00Z",
                      {Answered(s, Sum(1, 1), {3, 4}, 900), Answered(s, Sum(3, 3), {6}, 9000),
                       Answered(s, Sum(9, 9), {17, 19}, 800)}),
        // Earlier: 2＋5 wrong, 1＋1 again wrong (already on the sheet), 4＋4 slow but less.
        RecordOfItems(s, "2026-12-15T10:00:00Z",
                      {Answered(s, Sum(2, 5), {8, 6}, 700), Answered(s, Sum(1, 1), {3, 3}, 600),
                       Answered(s, Sum(4, 4), {8}, 7000), Answered(s, Sum(0, 1), {1}, 500),
                       Answered(s, Sum(0, 2), {2}, 400)}),
        // Another sheet form: none of it counts.
        RecordOfItems(other, "2026-12-17T10:00:00Z", {Answered(other, Sum(5, 5), {1, 2}, 99000)}),
        // A record of the same date as the first, stored later: counts as the later one.
        RecordOfItems(s, "2026-12-16T10:00:00Z", {Answered(s, Sum(7, 1), {5, 9}, 500)}),
    };
    const std::vector<PracticeItem> items = WeakItems(records, s, 42);
    ASSERT_EQ(items.size(), 10u);
    const std::vector<TProblem> weak{Sum(7, 1), Sum(9, 9), Sum(1, 1), Sum(2, 5), Sum(3, 3),
                                     Sum(4, 4)};
    for (std::size_t i = 0; i < weak.size(); ++i) EXPECT_EQ(items[i].problem, weak[i]) << i;
    // The rest: new, distinct, admissible; the quick ones answered right are not among them.
    for (std::size_t i = weak.size(); i < items.size(); ++i) {
        for (const TProblem& seen : {Sum(0, 1), Sum(0, 2)}) EXPECT_NE(items[i].problem, seen);
    }
    std::vector<TProblem> admissible;
    ASSERT_TRUE(ListAdmissible(s, admissible));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NE(std::find(admissible.begin(), admissible.end(), items[i].problem),
                  admissible.end());
        EXPECT_EQ(items[i].expected, items[i].problem.First + items[i].problem.Second);
        for (std::size_t k = 0; k < i; ++k) EXPECT_NE(items[k].problem, items[i].problem);
    }
    // Same records and seed, same sheet; another seed fills it otherwise.
    EXPECT_EQ(WeakItems(records, s, 42), items);
    bool differs = false;
    for (uint64_t seed = 43; seed < 53 && !differs; ++seed) differs = WeakItems(records, s, seed) != items;
    EXPECT_TRUE(differs);
    // Without records it is a sheet of new problems; with only the other form's, the same.
    EXPECT_EQ(WeakItems({}, s, 42).size(), 10u);
    EXPECT_EQ(WeakItems({records[2]}, s, 42), WeakItems({}, s, 42));
}

// Slow is above the median of the right answers' times: a time at the median is not slow, of
// an odd count (the middle time) or an even one (the mean of the two middle times).
TEST(WeakSheet, ATimeAtTheMedianIsNotSlow) {
    const Settings s = SmallAdditions(10);
    const auto right = [&](TProblem p, int64_t ms) { return Answered(s, p, {p.Answer}, ms); };
    for (const auto& answered : std::vector<std::vector<AnsweredItem>>{
             {right(Sum(0, 1), 1000), right(Sum(4, 4), 5000), right(Sum(3, 3), 9000)},
             {right(Sum(0, 1), 1000), right(Sum(4, 4), 5000), right(Sum(2, 2), 5000),
              right(Sum(3, 3), 9000)},
         }) {
        const std::vector<PracticeItem> items =
            WeakItems({RecordOfItems(s, "2026-12-16T10:00:00Z", answered)}, s, 42);
        ASSERT_EQ(items.size(), 10u);
        EXPECT_EQ(items[0].problem, Sum(3, 3));
        // The rest are new problems, drawn as a sheet without records draws them.
        std::vector<TProblem> fresh;
        for (const PracticeItem& item : WeakItems({}, s, 42)) {
            if (item.problem != Sum(3, 3)) fresh.push_back(item.problem);
        }
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_EQ(items[i].problem, fresh.at(i - 1)) << i;
    }
}

TEST(WeakSheet, AShortSpaceGivesWhatItHasAndAMixedSheetDrawsNewPlaces) {
    // 1＋1 and 1＋2 only: the wrong one first, then the one left.
    Settings tiny{.Operation = kAddition, .FirstMin = 1, .FirstMax = 1, .SecondMin = 1,
                  .SecondMax = 2, .AnswerMin = 0, .AnswerMax = 9, .ProblemCount = 10};
    const std::vector<PracticeRecord> records{
        RecordOfItems(tiny, "2026-12-16T10:00:00Z", {Answered(tiny, Sum(1, 2), {4, 5}, 100)})};
    const std::vector<PracticeItem> items = WeakItems(records, tiny, 5);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].problem, Sum(1, 2));
    EXPECT_EQ(items[1].problem, Sum(1, 1));

    Settings mixed = SmallAdditions(20);
    mixed.BlankPlace = kBlankMixed;
    const std::vector<PracticeItem> fresh = WeakItems({}, mixed, 9);
    ASSERT_EQ(fresh.size(), 20u);
    for (int32_t place : {kBlankAtAnswer, kBlankAtFirst, kBlankAtSecond}) {
        EXPECT_GE(std::count_if(fresh.begin(), fresh.end(),
                                [&](const PracticeItem& i) { return i.blank == place; }),
                  6);
    }
    for (const PracticeItem& item : fresh)
        EXPECT_EQ(item, PracticeItemOf(mixed, item.problem, item.blank));
}

}  // namespace
}  // namespace hakorune

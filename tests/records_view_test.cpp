// きろく: the form a record's sheet is of, the records' dates read and shown in local time, the
// list latest first, the forms present with their words, and the chart of one form.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "address/share_link.h"
#include "model/blank.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "practice/practice.h"
#include "practice/practice_record.h"
#include "practice/records_view.h"
#include "practice/weak_sheet.h"

namespace hakorune {
namespace {

// Mixed carry and the answer range 2 to 18 let in every sum of the two operands, from 1＋1 to 9＋9,
// so a test that changes one field changes the form by that field alone. `count` is the sheet's
// number of problems, which does not enter the form.
Settings Additions(int32_t count = 10) {
    return Settings{.Operation = kAddition, .CarryMode = kMixedCarry, .FirstMin = 1,
                    .FirstMax = 9, .SecondMin = 1, .SecondMax = 9, .AnswerMin = 2,
                    .AnswerMax = 18, .ProblemCount = count};
}

// The sheet count and seed are fixed at 1 and 5, so two records' addresses differ exactly as their
// settings do. The view reads a record's form back out of this text; the settings themselves are
// not handed to it.
std::string AddressOf(const Settings& settings) {
    return LinkOf(SetOptions{.settings = settings, .sheets = 1, .seed = 5});
}

// A record of `total` problems of `settings` (1＋1, 1＋2, …), the first `right` answered right,
// each taking `msEach`.
PracticeRecord Practice(const Settings& settings, std::string date, int32_t total, int32_t right,
                        int64_t msEach = 3000, std::string address = "") {
    // The result is built by hand, one answered item at a time, so a test sets the score and the
    // time without running a practice.
    PracticeResult result;
    for (int32_t k = 0; k < total; ++k) {
        // The second number runs 1 to 8 and starts again: k = 7 gives 1＋8＝9 and k = 8 gives 1＋1＝2
        // once more. `total` may therefore be larger than the number of different problems.
        const TProblem p{.First = 1, .Second = 1 + k % 8, .Answer = 2 + k % 8};
        AnsweredItem a{.item = PracticeItemOf(settings, p, kBlankAtAnswer), .answers = {}, .ms = msEach};
        a.right = k < right;
        // A right item holds one answer, the expected one. A wrong item holds two, expected + 1
        // and expected + 2, so neither entry can match by chance and `right` agrees with the
        // answers kept.
        a.answers = a.right ? std::vector<int32_t>{a.item.expected}
                            : std::vector<int32_t>{a.item.expected + 1, a.item.expected + 2};
        result.answered.push_back(a);
    }
    // An address passed in goes into the record as it stands, which lets a test pair good answers
    // with an address that cannot be read. Otherwise the address is written from `settings`.
    return RecordOf(result, std::move(date), address.empty() ? AddressOf(settings) : address, "");
}

// The order is kept, so a summary's index is the position of its record in the test's list. The
// expected index lists further down rest on that.
std::vector<RecordSummary> Summaries(const std::vector<PracticeRecord>& records) {
    std::vector<RecordSummary> out;
    for (const PracticeRecord& r : records) out.push_back(SummaryOf(r));
    return out;
}

// ---- The form of a sheet ----

// Settings that differ only in what does not decide the problems are of one form, and give the
// same problems; settings that differ in what does are not.
TEST(ProblemForm, OneFormIsWhatDecidesTheProblems) {
    // `change` takes its Settings by value, so each row edits its own copy and the base stays as
    // it was for the next row. The lambdas capture nothing, which is what lets them be held as
    // plain function pointers.
    struct Case {
        const char* what;
        Settings (*change)(Settings);
        bool same;
    };
    const Settings base = Additions(20);
    const Settings three{.Operation = kAddition, .ThreeTermMode = 1, .ThreeTermKind = kSubAdd,
                         .FirstMin = 0, .FirstMax = 9, .ProblemCount = 20};
    // Each row changes one thing from the base. The rows marked true touch the layout, the
    // numbering or the order in which bounds are written; the rows marked false touch what picks
    // the problems.
    const Case twoNumbers[] = {
        {"the count", [](Settings s) { s.ProblemCount = 10; return s; }, true},
        {"the sheet number", [](Settings s) { s.ProblemNumber = 7; return s; }, true},
        {"the blank's place", [](Settings s) { s.BlankPlace = kBlankMixed; return s; }, true},
        {"the score box", [](Settings s) { s.ScoreBox = true; return s; }, true},
        {"bounds in the other order", [](Settings s) {
             // The bounds become 9 to 1 and 18 to 2. They still have to give the form of 1 to 9
             // and 2 to 18, so ProblemForm must put a pair in order and not copy it as written.
             std::swap(s.FirstMin, s.FirstMax);
             std::swap(s.AnswerMin, s.AnswerMax);
             return s;
         }, true},
        {"the operation", [](Settings s) { s.Operation = kSubtraction; return s; }, false},
        {"the carry rule", [](Settings s) { s.CarryMode = kNoCarry; return s; }, false},
        {"a range", [](Settings s) { s.SecondMax = 8; return s; }, false},
        {"the answer's range", [](Settings s) { s.AnswerMax = 10; return s; }, false},
        {"digit fixing", [](Settings s) { s.Fixing.FirstEndsIn0 = true; return s; }, false},
        {"three numbers", [](Settings s) { s.ThreeTermMode = 1; return s; }, false},
    };
    for (const Case& c : twoNumbers) {
        const Settings changed = c.change(base);
        // Comparing the equality itself with `same` checks both directions in one line: a form
        // that splits too finely fails on the true rows, one that joins too much fails on the
        // false rows.
        EXPECT_EQ(ProblemForm(changed) == ProblemForm(base), c.same) << c.what;
        std::vector<TProblem> a;
        std::vector<TProblem> b;
        ASSERT_TRUE(ListAdmissible(base, a));
        ASSERT_TRUE(ListAdmissible(changed, b));
        // Equal forms must list equal problems, in the same order. For differing forms nothing is
        // asked of the lists, since the claim there is about the form alone.
        if (c.same) {
            EXPECT_EQ(a, b) << c.what;
        }
    }
    // Three numbers read their kind only: the ranges, the carry rule, the fixing and the
    // heading's operation the address still carries do not part them.
    const Case threeNumbers[] = {
        {"ranges", [](Settings s) { s.FirstMax = 99; s.AnswerMin = 4; return s; }, true},
        {"the heading", [](Settings s) { s.Operation = kSubtraction; return s; }, true},
        {"the carry rule", [](Settings s) { s.CarryMode = kNoCarry; return s; }, true},
        {"fixing", [](Settings s) { s.Fixing.SecondEndsIn0 = true; return s; }, true},
        {"the kind", [](Settings s) { s.ThreeTermKind = kAddAdd; return s; }, false},
    };
    for (const Case& c : threeNumbers) {
        // Here the base is `three`, with kSubAdd, so the one row that parts the forms is the
        // change to kAddAdd.
        const Settings changed = c.change(three);
        EXPECT_EQ(ProblemForm(changed) == ProblemForm(three), c.same) << c.what;
        std::vector<TProblem> a;
        std::vector<TProblem> b;
        ASSERT_TRUE(ListAdmissible(three, a));
        ASSERT_TRUE(ListAdmissible(changed, b));
        if (c.same) {
            EXPECT_EQ(a, b) << c.what;
        }
    }
    // A grid reads no carry rule and no fixing, but its size.
    Settings grid = Additions(20);
    grid.GridSize = kGrid10;
    Settings gridCarry = grid;
    // Neither change may show in the form, although both do part forms when there is no grid, as
    // the rows of `twoNumbers` check.
    gridCarry.CarryMode = kAllCarry;
    gridCarry.Fixing.FirstEndsIn0 = true;
    EXPECT_EQ(ProblemForm(gridCarry), ProblemForm(grid));
    Settings small = grid;
    small.GridSize = kGrid5;
    EXPECT_NE(ProblemForm(small), ProblemForm(grid));
    // `grid` and `base` differ in GridSize alone, so the same ranges with and without a grid must
    // count as two forms.
    EXPECT_NE(ProblemForm(grid), ProblemForm(base));
}

// The にがて sheet counts a three-number record whatever stale ranges its address carried.
TEST(ProblemForm, AThreeNumberRecordIsOfItsKindWhateverRangesItsAddressCarries) {
    const Settings three{.Operation = kSubtraction, .ThreeTermMode = 1, .ThreeTermKind = kSubAdd,
                         .FirstMin = 0, .FirstMax = 9, .SecondMin = 0, .SecondMax = 9,
                         .AnswerMin = 0, .AnswerMax = 18, .ProblemCount = 10};
    // The stale copy differs from `three` in its largest first number, 50 for 9, and in its
    // operation. Practice writes both into the record's address, so the match below has to survive
    // the trip through the address and back.
    Settings stale = three;
    stale.FirstMax = 50;
    stale.Operation = kAddition;
    const PracticeRecord record = Practice(stale, "2026-12-16T09:00:00Z", 3, 1);
    EXPECT_TRUE(RecordOfSettings(record, three));
    // The kind goes from kSubAdd to kSubSub with the other fields equal. Without this half, a
    // match that said yes to any three-number record would pass.
    Settings otherKind = three;
    otherKind.ThreeTermKind = kSubSub;
    EXPECT_FALSE(RecordOfSettings(record, otherKind));
}

// The words of different forms differ: over every operation, carry rule, digit fixing the
// address can say, ranges, grids and kinds of three numbers.
TEST(FormCaption, DifferentFormsHaveDifferentWords) {
    std::vector<Settings> all;
    // Each number can end freely, in 0 or in 00, and the nine entries are the 3 × 3 pairings of
    // those.
    const DigitFixing fixings[] = {{},
                                   {.FirstEndsIn0 = true},
                                   {.SecondEndsIn0 = true},
                                   {.FirstEndsIn00 = true},
                                   {.SecondEndsIn00 = true},
                                   {.FirstEndsIn0 = true, .SecondEndsIn0 = true},
                                   {.FirstEndsIn0 = true, .SecondEndsIn00 = true},
                                   {.SecondEndsIn0 = true, .FirstEndsIn00 = true},
                                   {.FirstEndsIn00 = true, .SecondEndsIn00 = true}};
    // {9, 1} is {1, 9} written backwards and must fall together with it. {5, 5} is a range of a
    // single number, and {-3, 3} puts a minus sign into the words.
    const int32_t bounds[][2] = {{0, 9}, {1, 9}, {5, 5}, {10, 19}, {-3, 3}, {9, 1}};
    // For one operation the loops give 3 grids × 3 carry rules × 9 fixings × 6 first ranges × 6
    // answer ranges = 2916 settings, and the three kinds make it 2919. Both operations together
    // come to 5838.
    for (int32_t op : {kAddition, kSubtraction}) {
        for (int32_t grid : {0, kGrid5, kGrid10}) {
            for (int32_t carry : {kNoCarry, kAllCarry, kMixedCarry}) {
                for (const DigitFixing& fixing : fixings) {
                    for (const auto& first : bounds) {
                        for (const auto& answer : bounds) {
                            Settings s{.Operation = op, .CarryMode = carry,
                                       .FirstMin = first[0], .FirstMax = first[1], .SecondMin = 1,
                                       .SecondMax = 9, .AnswerMin = answer[0],
                                       .AnswerMax = answer[1], .Fixing = fixing, .GridSize = grid};
                            all.push_back(s);
                        }
                    }
                }
            }
        }
        // A kind is added once under each operation. The two have one form, since three numbers do
        // not read the heading's operation, so their captions are expected to coincide.
        for (int32_t kind : {kAddAdd, kSubSub, kSubAdd}) {
            all.push_back(Settings{.Operation = op, .ThreeTermMode = 1, .ThreeTermKind = kind});
        }
    }
    std::map<std::string, Settings> byWords;
    for (const Settings& s : all) {
        const Settings form = ProblemForm(s);
        // emplace leaves the map alone when the caption is already there and hands back the
        // earlier entry. Settings that share a caption are then allowed only if their forms are
        // equal, which is how many settings of one form pass while two forms with the same words
        // fail.
        const auto [at, added] = byWords.emplace(FormCaption(form), form);
        if (!added) {
            EXPECT_EQ(at->second, form) << at->first;
        }
    }
    EXPECT_EQ(FormCaption(ProblemForm(Additions())), "たしざん 1～9＋1～9＝2～18");
    // The first range is written 19 to 10, and the caption must say 10～19. The carry rule and the
    // fixing add words here, while the mixed carry of the caption above adds none.
    Settings sub{.Operation = kSubtraction, .CarryMode = kAllCarry, .FirstMin = 19, .FirstMax = 10,
                 .SecondMin = 1, .SecondMax = 9, .AnswerMin = 1, .AnswerMax = 18,
                 .Fixing = {.SecondEndsIn0 = true}};
    EXPECT_EQ(FormCaption(ProblemForm(sub)),
              "ひきざん 10～19－1～9＝1～18 くりさがり あり 2つめは 0で おわる");
    EXPECT_EQ(FormCaption(ProblemForm(Settings{.ThreeTermMode = 1, .ThreeTermKind = kAddAdd})),
              "3つのかずのけいさん（＋＋）");
}

// ---- Dates ----

// Days from 1970-01-01 to y-m-d, counted one day at a time.
int64_t CountedDays(int32_t y, int32_t m, int32_t d) {
    const auto leap = [](int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; };
    const int32_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int64_t days = 0;
    // The loop covers the years between y and 1970 and counts them negative when y is earlier. For
    // 1969-12-31 that is -365, then 334 days for January to November, then 31 - 1, which gives -1.
    for (int32_t year = std::min(y, 1970); year < std::max(y, 1970); ++year)
        days += (leap(year) ? 366 : 365) * (y < 1970 ? -1 : 1);
    // The months before m are added, so the leap day counts from March on. The day of the month is
    // added less one because 1970-01-01 is day 0.
    for (int32_t month = 1; month < m; ++month) days += lengths[month - 1] + (month == 2 && leap(y) ? 1 : 0);
    return days + d - 1;
}

// Pads to the two digits a date needs: 9 becomes 09 and 12 stays 12. It is meant for numbers from
// 0 to 99.
std::string Two(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The years 1960 to 2140 take in instants before 1970, which are negative, as well as 2000, a leap
// year by the rule of 400, and 2100, which is none by the rule of 100.
TEST(RecordDates, EveryDayOfTwoCenturiesReadsAsCountedAndOtherTextsDoNot) {
    const int32_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int32_t y = 1960; y <= 2140; ++y) {
        for (int32_t m = 1; m <= 12; ++m) {
            const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
            const int32_t days = lengths[m - 1] + (m == 2 && leap ? 1 : 0);
            // One day past the month's end is tried too, so 2100-02-29 and 2026-04-31 must be
            // refused and not carried over into the next month.
            for (int32_t d = 1; d <= days + 1; ++d) {
                const std::string date = std::to_string(y) + "-" + Two(m) + "-" + Two(d) + "T23:59:58Z";
                const std::optional<int64_t> instant = RecordInstant(date);
                if (d > days) {
                    EXPECT_FALSE(instant.has_value()) << date;
                    continue;
                }
                ASSERT_TRUE(instant.has_value()) << date;
                // 23:59:58 is 86398 seconds into its day, so 1969-12-31 must read as -86400 +
                // 86398 = -2. The assertion stops at the first wrong day and does not repeat the
                // failure for the tens of thousands after it.
                ASSERT_EQ(*instant, CountedDays(y, m, d) * 86400 + 86398) << date;
            }
        }
    }
    struct Case {
        const char* date;
        std::optional<int64_t> instant;
    };
    // The accepted rows all name this one instant. 18:30:05+09:00 goes back nine hours and
    // 04:00:05-05:30 goes forward five and a half, both to 09:30:05 UTC; a fraction of a second is
    // dropped.
    const int64_t base = CountedDays(2026, 12, 16) * 86400 + 9 * 3600 + 30 * 60 + 5;
    const Case cases[] = {
        {"2026-12-16T09:30:05Z", base},
        {"2026-12-16T09:30:05.123Z", base},  // as a browser's toISOString writes it
        {"2026-12-16T18:30:05+09:00", base},
        {"2026-12-16T04:00:05-05:30", base},
        {"2026-12-16T09:30:05", std::nullopt},
        {"2026-12-16 09:30:05Z", std::nullopt},
        {"2026-12-16t09:30:05z", std::nullopt},
        {"2026-13-16T09:30:05Z", std::nullopt},
        {"2026-12-16T24:00:00Z", std::nullopt},
        {"2026-12-16T09:60:05Z", std::nullopt},
        {"2026-12-16T09:30:05.Z", std::nullopt},
        {"2026-12-16T09:30:05+9:00", std::nullopt},
        {"2026-12-16T09:30:05+24:00", std::nullopt},
        {"2026-12-16T09:30:05Zx", std::nullopt},
        {"2026-1-16T09:30:05Z", std::nullopt},
        {"d", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordInstant(c.date), c.instant) << c.date;
}

TEST(RecordDates, ShownInLocalTimeOnTheLocalDay) {
    struct Case {
        const char* date;
        // Minutes ahead of UTC, so 540 is nine hours ahead and -300 is five hours behind.
        int32_t offset;
        const char* shown;
        int64_t dayFromFirst;  // the local day, counted from 2026-12-16
    };
    // The hour is shown without a leading zero, the minutes with one, and the seconds are cut off,
    // not rounded: 23:59:59 shows as 23:59. The 1969 row is 3600 seconds before 1970 and must fall
    // on day -1, where a division that rounds toward zero would give day 0.
    const Case cases[] = {
        {"2026-12-16T09:30:05Z", 0, "12がつ16にち 9:30", 0},
        {"2026-12-16T15:05:00Z", 540, "12がつ17にち 0:05", 1},   // Japan: already the next day
        {"2026-12-16T14:59:59Z", 540, "12がつ16にち 23:59", 0},
        {"2026-12-16T03:00:00Z", -300, "12がつ15にち 22:00", -1},  // New York: still the day before
        {"2026-12-31T23:00:00Z", 60, "1がつ1にち 0:00", 16},
        {"1969-12-31T23:00:00Z", 0, "12がつ31にち 23:00", -CountedDays(2026, 12, 16) - 1},
    };
    const int64_t first = CountedDays(2026, 12, 16);
    for (const Case& c : cases) {
        const int64_t instant = *RecordInstant(c.date);
        EXPECT_EQ(RecordDateText(instant, c.offset), c.shown) << c.date;
        EXPECT_EQ(LocalDay(instant, c.offset) - first, c.dayFromFirst) << c.date;
    }
}

// ---- The list and the forms ----

TEST(RecordList, LatestFirstEachRowItsDateSheetScoreAndTime) {
    const Settings add = Additions(10);
    Settings sub = Additions(20);
    sub.Operation = kSubtraction;
    sub.FirstMin = 10;
    sub.FirstMax = 19;
    sub.AnswerMin = 1;
    Settings addTwenty = add;  // the same form on a sheet of 20 with a blank
    addTwenty.ProblemCount = 20;
    addTwenty.BlankPlace = kBlankAtFirst;
    // The number after a row is its index, which the expected lists below use. Between them the
    // rows hold an instant shared by two records, two dates that cannot be read and an address
    // that gives no form.
    const std::vector<RecordSummary> records = Summaries({
        Practice(add, "2026-12-15T09:00:00Z", 10, 7, 5000),                  // 0
        Practice(sub, "2026-12-17T09:00:00.500Z", 20, 20, 2000),             // 1
        Practice(add, "not a date", 10, 1),                                  // 2
        Practice(addTwenty, "2026-12-16T10:00:00+09:00", 20, 18, 4150),      // 3: 01:00Z
        Practice(add, "2026-12-17T09:00:00Z", 10, 10, 100),                  // 4: same instant as 1
        Practice(add, "2026-12-14T09:00:00Z", 10, 9, 1000, "add&carry=some"),  // 5: no form
        Practice(add, "also not a date", 10, 2),                             // 6
    });
    // Records 1 and 4 fall in the same second once the .500 is dropped, so the later index comes
    // first. The undated ones go to the end, also with the later index first.
    EXPECT_EQ(LatestFirst(records), (std::vector<std::size_t>{4, 1, 3, 0, 5, 6, 2}));

    const std::vector<RecordForm> forms = RecordForms(records);
    // Record 5's address cannot be read, so it belongs to no form and makes none. The undated
    // records 2 and 6 do count, since a form comes from the address and not from the date.
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].caption, "たしざん 1～9＋1～9＝2～18");
    EXPECT_EQ(forms[0].records, (std::vector<std::size_t>{0, 2, 3, 4, 6}));
    EXPECT_EQ(forms[1].form, std::vector<Settings>{ProblemForm(sub)});
    EXPECT_EQ(forms[1].records, (std::vector<std::size_t>{1}));

    // The rows follow LatestFirst, so rows[k] shows the record at place k of {4, 1, 3, 0, 5, 6,
    // 2}.
    const std::vector<RecordRow> rows = RecordRows(records, forms, 540);
    ASSERT_EQ(rows.size(), records.size());
    EXPECT_EQ(rows[0], (RecordRow{"12がつ17にち 18:00", forms[0].caption,
                                  "10もんちゅう 10もん せいかい", "1びょう"}));
    EXPECT_EQ(rows[1], (RecordRow{"12がつ17にち 18:00", forms[1].caption,
                                  "20もんちゅう 20もん せいかい", "40びょう"}));
    // Record 3 took 20 × 4150 ms = 83 seconds, shown as 1 minute 23. Its 10:00+09:00 is 01:00 UTC
    // and comes back to 10:00 at the offset of 540.
    EXPECT_EQ(rows[2], (RecordRow{"12がつ16にち 10:00", forms[0].caption,
                                  "20もんちゅう 18もん せいかい", "1ぷん 23びょう"}));
    // rows[4] is record 5, whose address has no form: it keeps its row, with a stand-by text for
    // the sheet. The next two rows show an unreadable date as it was written.
    EXPECT_EQ(rows[4].sheet, kRecordsUnknownSheet);
    EXPECT_EQ(rows[5].date, "also not a date");
    EXPECT_EQ(rows[6].date, "not a date");
    EXPECT_TRUE(RecordForms({}).empty());
    EXPECT_TRUE(RecordRows({}, {}, 0).empty());
}

// ---- The chart ----

TEST(RecordChart, PointsOverTheDaysInLocalTimeOnAxesThatHoldThem) {
    const Settings add = Additions(20);
    const std::vector<RecordSummary> records = Summaries({
        Practice(add, "2026-12-17T03:00:00Z", 20, 15, 6000),  // 12:00 in Japan, the second day
        Practice(add, "2026-12-15T21:00:00Z", 10, 10, 3000),  // 6:00 on the first day
        Practice(add, "undated", 20, 1),
        Practice(add, "2026-12-19T14:59:00Z", 20, 19, 4000),  // 23:59 on the fourth
    });
    const std::vector<RecordForm> forms = RecordForms(records);
    ASSERT_EQ(forms.size(), 1u);
    const RecordChart chart = ChartOf(records, forms[0], 540);
    // The undated record has no place on the time axis and is left out, so four records give three
    // points. The points run by time although the records were given out of order.
    ASSERT_EQ(chart.points.size(), 3u);
    // Days are counted from local midnight of the earliest record's day. 21:00 UTC is 6:00 on the
    // 16th in Japan, a quarter of the first day; noon on the 17th is 1.5.
    EXPECT_DOUBLE_EQ(chart.points[0].day, 0.25);
    EXPECT_DOUBLE_EQ(chart.points[1].day, 1.5);
    EXPECT_NEAR(chart.points[2].day, 4 - 1.0 / 1440, 1e-9);
    // The share right: 10 of 10 stands above 19 of 20, 15 of 20 below both.
    EXPECT_EQ(chart.points[0].score, 1);
    EXPECT_EQ(chart.points[1].score, 0.75);
    EXPECT_EQ(chart.points[2].score, 0.95);
    EXPECT_EQ(chart.points[1].seconds, 120);
    EXPECT_EQ(chart.points[1].label, "12がつ17にち 12:00　20もんちゅう 15もん せいかい　2ぷん 0びょう");
    // Each tick stands at the middle of its day, so the label of the 16th is at 0.5, and the axis
    // ends at the midnight that closes the fourth day.
    EXPECT_EQ(chart.days, (ChartAxis{0, 4, "ひ", {{0.5, "12/16"}, {1.5, "12/17"}, {2.5, "12/18"},
                                                 {3.5, "12/19"}}}));
    EXPECT_EQ(chart.score.max, 1);
    EXPECT_EQ(chart.score.ticks, (std::vector<ChartTick>{{0, "0"}, {0.5, "はんぶん"}, {1, "ぜんぶ"}}));
    // Past a minute, whole minutes: no 「1ぷん 30びょう」 too long for the axis.
    EXPECT_EQ(chart.time.ticks, (std::vector<ChartTick>{{0, "0びょう"}, {60, "1ぷん"}, {120, "2ぷん"}}));

    // A form with nothing dated: no points, axes still drawn.
    const RecordForm undated{{ProblemForm(add)}, FormCaption(ProblemForm(add)), {2}};
    const RecordChart empty = ChartOf(records, undated, 540);
    EXPECT_TRUE(empty.points.empty());
    EXPECT_TRUE(empty.days.ticks.empty());
    EXPECT_GE(empty.score.ticks.size(), 2u);
}

// Over a long time, or a long or short practice, the axes hold every point with a few evenly
// spaced ticks; days across a new year name the year.
TEST(RecordChart, AxesHoldEveryPointWithFewEvenTicks) {
    const Settings add = Additions(20);
    const struct {
        int32_t days;
        int32_t total;
        int64_t ms;
    } cases[] = {{1, 1, 0},          {1, 3, 999},          {2, 10, 59000},  {9, 20, 61000},
                 {40, 7, 3600000},   {400, 100, 86400000}, {3000, 20, 1234567},
                 {1, 20, kMaxAnswerMs * 20}};
    for (const auto& c : cases) {
        std::vector<RecordSummary> records;
        const int64_t start = *RecordInstant("2026-12-20T00:00:00Z");
        // One record on the first day and one on the last, so a span of 40 days is drawn from two
        // records. With a span of 1 both fall on the same noon.
        for (int32_t d : {0, c.days - 1}) {
            const int64_t day = start / 86400 + d;
            const auto ymd = std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
            const std::string date = std::to_string(static_cast<int>(ymd.year())) + "-" +
                                     Two(static_cast<int32_t>(static_cast<unsigned>(ymd.month()))) + "-" +
                                     Two(static_cast<int32_t>(static_cast<unsigned>(ymd.day()))) + "T12:00:00Z";
            PracticeRecord r = Practice(add, date, c.total, c.total / 2);
            for (AnsweredItem& a : r.problems) a.ms = c.ms / c.total;
            // Both divisions round down, so the total is rebuilt from the rounded times to stay
            // equal to the sum of the answers: 1234567 ms over 20 problems is 61728 each and
            // 1234560 in all.
            r.ms = c.ms / c.total * c.total;
            records.push_back(SummaryOf(r));
        }
        const RecordChart chart = ChartOf(records, RecordForms(records).at(0), 0);
        const std::string what = std::to_string(c.days) + " days, " + std::to_string(c.ms) + " ms";
        EXPECT_EQ(chart.days.max, c.days) << what;
        ASSERT_FALSE(chart.days.ticks.empty()) << what;
        EXPECT_LE(chart.days.ticks.size(), static_cast<std::size_t>(kMaxDayTicks)) << what;
        // The start is December 20, so 12 days end on December 31 and the 13th is January 1. Past
        // that the label must carry a year, which the next check sees as a second slash.
        const bool newYear = c.days > 12;
        EXPECT_EQ(std::count(chart.days.ticks.back().label.begin(), chart.days.ticks.back().label.end(), '/'),
                  newYear ? 2 : 1) << chart.days.ticks.back().label;
        for (const ChartAxis* axis : {&chart.days, &chart.score, &chart.time}) {
            for (std::size_t k = 0; k < axis->ticks.size(); ++k) {
                EXPECT_GE(axis->ticks[k].at, axis->min) << what;
                EXPECT_LE(axis->ticks[k].at, axis->max) << what;
                // The first gap is the measure, so the comparison starts with the third tick. An
                // axis with one or two ticks passes.
                if (k >= 2) {
                    EXPECT_DOUBLE_EQ(axis->ticks[k].at - axis->ticks[k - 1].at,
                                     axis->ticks[1].at - axis->ticks[0].at) << what;
                }
            }
        }
        // The days axis is left out because its ticks stand inside the days and not at its ends.
        // The other two must start at 0 and end exactly on a tick.
        for (const ChartAxis* axis : {&chart.score, &chart.time}) {
            EXPECT_LE(axis->ticks.size(), static_cast<std::size_t>(kMaxValueTicks)) << what;
            EXPECT_EQ(axis->ticks.front().at, 0) << what;
            EXPECT_EQ(axis->ticks.back().at, axis->max) << what;
        }
        // Tight: the top tick is the first at or above the largest value.
        const double step = chart.time.ticks[1].at;
        const int64_t longest = std::max(records[0].ms, records[1].ms);
        // A time below 10 seconds is measured as 10 seconds, so even a practice of 0 ms has an
        // axis with some height. For 120 seconds with ticks at 0, 60 and 120, the check is 120 >
        // 120 - 60.
        EXPECT_GT(static_cast<double>(std::max<int64_t>(longest, 10000)) / 1000, chart.time.max - step) << what;
        EXPECT_EQ(chart.score.max, 1) << what;
        // Each time tick short: seconds under a minute, whole minutes or hours past it.
        for (const ChartTick& tick : chart.time.ticks) {
            const bool minutes = tick.label.find("ぷん") != std::string::npos;
            const bool seconds = tick.label.find("びょう") != std::string::npos;
            EXPECT_FALSE(minutes && seconds) << what << ": " << tick.label;
        }
        for (const ChartPoint& p : chart.points) {
            EXPECT_GE(p.day, 0);
            // Strictly less, because the axis ends at the midnight after the last day and no
            // record of that day reaches it. The score and the time may stand on the top line.
            EXPECT_LT(p.day, chart.days.max);
            EXPECT_LE(p.score, chart.score.max);
            EXPECT_LE(p.seconds, chart.time.max);
        }
    }
}

}  // namespace
}  // namespace hakorune

/*
 * Turns stored record summaries into list rows, groups by form and chart data, as finished text
 * and numbers. RecordInstant reads a date into UTC seconds, and the offset in minutes is added
 * later, where a local day or time is worked out. LatestFirst sets the order that RecordForms and
 * RecordRows follow. RecordForms has to run before the other steps: RecordRows takes its sheet
 * captions from the forms, and ChartOf draws one of them. Forms hold indices into the records
 * vector, so the same vector, unchanged, must be passed throughout.
 */
#include "practice/records_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "address/practice_link.h"
#include "address/share_link.h"
#include "base/convert.h"
#include "model/grid.h"
#include "model/three_term_kinds.h"
#include "practice/practice.h"

namespace hakorune {
namespace {

constexpr int64_t kDaySeconds = 86400;

// `count` decimal digits at `at`, or nothing.
std::optional<int32_t> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Checking the length first keeps text[i] in range below, so a short text gives nothing.
    if (at + count > text.size()) return std::nullopt;
    int32_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// C++ division truncates toward zero, so one is taken off when there is a remainder and the signs
// differ: -1 / 86400 is 0 but becomes -1, the day before 1970-01-01, while -86400 divides evenly
// and stays -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

std::chrono::year_month_day DateOfDay(int64_t day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

std::string RangeCaption(int32_t min, int32_t max) {
    if (min == max) return IntToStr(min);
    return IntToStr(min) + "～" + IntToStr(max);
}

// The steps 1, 2, 5, 10, 20, 50, …: the k-th.
int64_t OneTwoFive(int32_t k) {
    static constexpr int64_t kMantissas[] = {1, 2, 5};
    // k must not be negative. For k = 7, 7 % 3 = 1 picks 2 and 7 / 3 = 2 multiplies by 10 twice,
    // giving 200.
    int64_t step = kMantissas[k % 3];
    for (int32_t i = 0; i < k / 3; ++i) step *= 10;
    return step;
}

// The axis from 0 to `most` (above 0) rounded up to a whole number of steps: the first of
// `step(0)`, `step(1)`, … that needs at most kMaxValueTicks ticks, 0 included.
template <typename Step, typename Label>
ChartAxis ValueAxis(double most, std::string title, Step step, Label label) {
    int64_t s = 1;
    for (int32_t k = 0;; ++k) {
        s = step(k);
        // The limit counts steps, one fewer than ticks. For 45 with TimeStep, steps of 1, 2 and 5
        // need 45, 23 and 9, but 10 needs 5, so the axis ends at 50 with 6 ticks. The loop has no
        // bound of its own: `step` must keep growing with k.
        if (std::ceil(most / static_cast<double>(s)) <= kMaxValueTicks - 1) break;
    }
    const auto steps = static_cast<int64_t>(std::ceil(most / static_cast<double>(s)));
    ChartAxis axis{.min = 0, .max = static_cast<double>(std::max<int64_t>(steps, 1) * s),
                   .title = std::move(title), .ticks = {}};
    for (int64_t k = 0; k <= std::max<int64_t>(steps, 1); ++k)
        axis.ticks.push_back({static_cast<double>(k * s), label(k * s)});
    return axis;
}

// 「30びょう」, 「1ぷん」, 「1ぷん 30びょう」, 「2じかん」.
std::string SecondsLabel(int64_t seconds) {
    // Hours are named for whole hours alone, so 5400 falls through and reads 90ぷん.
    if (seconds >= 3600 && seconds % 3600 == 0) return std::to_string(seconds / 3600) + "じかん";
    if (seconds < 60) return std::to_string(seconds) + "びょう";
    if (seconds % 60 == 0) return std::to_string(seconds / 60) + "ぷん";
    return std::to_string(seconds / 60) + "ぷん " + std::to_string(seconds % 60) + "びょう";
}

// Seconds between ticks on the time axis: whole seconds, minutes and hours a clock shows; from
// the kFirstMinuteStep-th on, whole minutes.
constexpr int32_t kFirstMinuteStep = 6;
int64_t TimeStep(int32_t k) {
    static constexpr int64_t kSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
    constexpr auto kCount = static_cast<int32_t>(std::size(kSteps));
    if (k < kCount) return kSteps[k];
    // Past the table the steps go on in hours, k = 12 giving 3600 and k = 13 giving 7200, so
    // ValueAxis finds a step for long times too.
    return 3600 * OneTwoFive(k - kCount);
}

}  // namespace

std::optional<int64_t> RecordInstant(std::string_view date) {
    // YYYY-MM-DDTHH:MM:SS
    const auto year = Digits(date, 0, 4);
    const auto month = Digits(date, 5, 2);
    const auto day = Digits(date, 8, 2);
    const auto hour = Digits(date, 11, 2);
    const auto minute = Digits(date, 14, 2);
    const auto second = Digits(date, 17, 2);
    // Six successful reads mean at least 19 characters, so the separators can be indexed. The
    // tests on date[...] must stay after those on the reads.
    if (!year || !month || !day || !hour || !minute || !second || date[4] != '-' ||
        date[7] != '-' || date[10] != 'T' || date[13] != ':' || date[16] != ':')
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                          std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() rejects a day its month lacks, such as 30 February. A second of 60 is refused too.
    if (!ymd.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    std::size_t at = 19;
    if (at < date.size() && date[at] == '.') {
        // The fraction is checked and then dropped, so records within the same second get equal
        // instants, and their stored order decides between them.
        const std::size_t start = ++at;
        while (at < date.size() && date[at] >= '0' && date[at] <= '9') ++at;
        if (at == start) return std::nullopt;
    }
    int64_t offset = 0;
    // `at` is at most the length here, so substr cannot throw. A text that ends without a zone
    // fits neither branch and gives nothing.
    if (date.substr(at) == "Z") {
        offset = 0;
    } else if (date.size() - at == 6 && (date[at] == '+' || date[at] == '-') && date[at + 3] == ':') {
        const auto oh = Digits(date, at + 1, 2);
        const auto om = Digits(date, at + 4, 2);
        if (!oh || !om || *oh > 23 || *om > 59) return std::nullopt;
        offset = (*oh * 60 + *om) * 60 * (date[at] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const int64_t days = std::chrono::sys_days{ymd}.time_since_epoch().count();
    // A positive offset means local time is ahead of UTC, hence the subtraction: 09:30:05+09:00
    // has an offset of 32400 and becomes 00:30:05Z.
    return days * kDaySeconds + *hour * 3600 + *minute * 60 + *second - offset;
}

int64_t LocalDay(int64_t instant, int32_t offsetMinutes) {
    // At +540, 15:00Z on 1970-01-01 is 54000 + 32400 = 86400, which is already day 1.
    return FloorDiv(instant + int64_t{offsetMinutes} * 60, kDaySeconds);
}

std::string RecordDateText(int64_t instant, int32_t offsetMinutes) {
    const int64_t local = instant + int64_t{offsetMinutes} * 60;
    const int64_t day = FloorDiv(local, kDaySeconds);
    // Since the day was rounded down, this lies in 0 to 86399 even before 1970, so neither hour
    // nor minute comes out negative.
    const int64_t inDay = local - day * kDaySeconds;
    const std::chrono::year_month_day ymd = DateOfDay(day);
    const int64_t minute = inDay / 60 % 60;
    return std::to_string(static_cast<unsigned>(ymd.month())) + "がつ" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "にち " +
           std::to_string(inDay / 3600) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

std::vector<std::size_t> LatestFirst(const std::vector<RecordSummary>& records) {
    std::vector<std::optional<int64_t>> instants;
    instants.reserve(records.size());
    // Parsed once up front, so that the comparison below need not read dates again.
    for (const RecordSummary& record : records) instants.push_back(RecordInstant(record.date));
    std::vector<std::size_t> order;
    order.reserve(records.size());
    // Starting from the last index lets the stable sort leave the later stored record first among
    // equals.
    for (std::size_t i = records.size(); i-- > 0;) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // A readable date goes before an unreadable one. Two unreadable ones compare as equal,
        // which keeps the ordering consistent, as std::stable_sort requires.
        if (!instants[a] || !instants[b]) return instants[a].has_value() && !instants[b];
        return *instants[a] > *instants[b];
    });
    return order;
}

std::string FormCaption(const Settings& form) {
    // A three-term sheet is named by its kind alone, since ProblemForm does not carry over its
    // ranges. A grid ignores ThreeTermMode and goes on below.
    if (form.ThreeTermMode == 1 && !IsGrid(form)) {
        const std::optional<ThreeKind> kind = ThreeKindOf(form.ThreeTermKind);
        return kind ? std::string(RowOf(*kind).unit) : std::string("3つのかずのけいさん");
    }
    const bool add = form.Operation != kSubtraction;
    std::string caption;
    if (form.GridSize == kGrid10) caption = "100ます ";
    if (form.GridSize == kGrid5) caption = "25ます ";
    caption += add ? "たしざん " : "ひきざん ";
    caption += RangeCaption(form.FirstMin, form.FirstMax) + (add ? "＋" : "－") +
               RangeCaption(form.SecondMin, form.SecondMax) + "＝" +
               RangeCaption(form.AnswerMin, form.AnswerMax);
    // ProblemForm drops carrying and digit fixing for a grid, so there is nothing more to tell
    // apart.
    if (IsGrid(form)) return caption;
    const std::string carry = add ? " くりあがり" : " くりさがり";
    if (form.CarryMode == kNoCarry) caption += carry + " なし";
    if (form.CarryMode == kAllCarry) caption += carry + " あり";
    // When both flags of a number are set, 00 is named, being the narrower condition.
    const DigitFixing& f = form.Fixing;
    if (f.FirstEndsIn0 || f.FirstEndsIn00)
        caption += std::string(" 1つめは ") + (f.FirstEndsIn00 ? "00" : "0") + "で おわる";
    if (f.SecondEndsIn0 || f.SecondEndsIn00)
        caption += std::string(" 2つめは ") + (f.SecondEndsIn00 ? "00" : "0") + "で おわる";
    return caption;
}

std::string FormCaption(const std::vector<Settings>& form) {
    if (form.size() == 1) return FormCaption(form.front());
    std::string caption = std::string(kRecordsMixedSheet) + "（";
    for (std::size_t k = 0; k < form.size(); ++k) {
        if (k > 0) caption += "／";
        caption += FormCaption(form[k]);
    }
    return caption + "）";
}

std::vector<RecordForm> RecordForms(const std::vector<RecordSummary>& records) {
    std::vector<RecordForm> forms;
    // A form is appended when first met, so walking latest first puts the forms in the order of
    // their latest records.
    for (const std::size_t i : LatestFirst(records)) {
        const std::optional<std::vector<Settings>> read = SheetFormOf(records[i].address);
        // A record skipped here is in no form, and RecordRows then shows kRecordsUnknownSheet for
        // it.
        if (!read || read->empty()) continue;
        const std::vector<Settings>& form = *read;
        auto found = std::find_if(forms.begin(), forms.end(),
                                  [&](const RecordForm& f) { return f.form == form; });
        if (found == forms.end()) {
            forms.push_back({form, FormCaption(form), {}});
            // push_back may move the vector's storage, so `found` has to be set anew before it is
            // used.
            found = forms.end() - 1;
        }
        found->records.push_back(i);
    }
    // The indices were gathered latest first; this brings back the stored order.
    for (RecordForm& form : forms) std::sort(form.records.begin(), form.records.end());
    return forms;
}

std::vector<RecordRow> RecordRows(const std::vector<RecordSummary>& records,
                                  const std::vector<RecordForm>& forms, int32_t offsetMinutes) {
    // Pointers into `forms`, by record index; null marks a record of no form. at() throws if a
    // form holds an index beyond `records`.
    std::vector<const std::string*> captions(records.size(), nullptr);
    for (const RecordForm& form : forms) {
        for (const std::size_t i : form.records) captions.at(i) = &form.caption;
    }
    const std::string unknown(kRecordsUnknownSheet);
    std::vector<RecordRow> rows;
    rows.reserve(records.size());
    for (const std::size_t i : LatestFirst(records)) {
        const RecordSummary& r = records[i];
        const std::optional<int64_t> instant = RecordInstant(r.date);
        std::string sheet = captions[i] ? *captions[i] : unknown;
        if (captions[i] && IsWeakAddress(r.address)) sheet = std::string(kRecordsWeakSheet) + "　" + sheet;
        rows.push_back({instant ? RecordDateText(*instant, offsetMinutes) : r.date,
                        std::move(sheet), PracticeScoreText(r.total, r.right),
                        PracticeTimeText(r.ms)});
    }
    return rows;
}

RecordChart ChartOf(const std::vector<RecordSummary>& records, const RecordForm& form,
                    int32_t offsetMinutes) {
    // The form's records that can be placed, by their instants (of one instant, as stored).
    std::vector<std::pair<int64_t, std::size_t>> placed;
    for (const std::size_t i : form.records) {
        if (const std::optional<int64_t> instant = RecordInstant(records.at(i).date))
            placed.emplace_back(*instant, i);
    }
    std::sort(placed.begin(), placed.end());

    // When no date could be read, the days axis keeps its default 0 to 1 without ticks and there
    // are no points, but the score and time axes are still filled in.
    RecordChart chart;
    chart.days.title = "ひ";
    int64_t longest = 0;
    if (!placed.empty()) {
        const int64_t firstDay = LocalDay(placed.front().first, offsetMinutes);
        const int64_t lastDay = LocalDay(placed.back().first, offsetMinutes);
        // Both end days count, so records of a single day give a span of 1.
        const int64_t span = lastDay - firstDay + 1;
        chart.days.max = static_cast<double>(span);
        static constexpr int64_t kDaySteps[] = {1, 2, 3, 7, 14, 30, 61, 91, 183, 365};
        int64_t step = 0;
        for (const int64_t s : kDaySteps) {
            // The ticks needed are span / s rounded up. For a span of 20, steps of 1 and 2 need 20
            // and 10, but 3 needs 7, so every third day is marked.
            if ((span + s - 1) / s <= kMaxDayTicks) {
                step = s;
                break;
            }
        }
        // Beyond 8 * 365 = 2920 days, the step is the smallest multiple of 365 that keeps within
        // the limit: a span of 3000 gives 2 * 365 = 730.
        if (step == 0) step = 365 * ((span + 365 * kMaxDayTicks - 1) / (365 * kMaxDayTicks));
        const bool years = DateOfDay(firstDay).year() != DateOfDay(lastDay).year();
        for (int64_t d = 0; d < span; d += step) {
            const std::chrono::year_month_day ymd = DateOfDay(firstDay + d);
            std::string label = std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
                                std::to_string(static_cast<unsigned>(ymd.day()));
            if (years) label = std::to_string(static_cast<int>(ymd.year())) + "/" + label;
            chart.days.ticks.push_back({static_cast<double>(d) + 0.5, std::move(label)});
        }
        for (const auto& [instant, i] : placed) {
            const RecordSummary& r = records[i];
            const int64_t local = instant + int64_t{offsetMinutes} * 60;
            // Measured from the start of the first local day, so 9:30 on the third day stands at 2
            // + 34200 / 86400, about 2.4. A record with no problems scores 0, which avoids
            // dividing by zero.
            chart.points.push_back(
                {.day = static_cast<double>(local - firstDay * kDaySeconds) / kDaySeconds,
                 .score = r.total > 0 ? static_cast<double>(r.right) / r.total : 0.0,
                 .seconds = static_cast<double>(r.ms) / 1000.0,
                 .label = RecordDateText(instant, offsetMinutes) + "　" +
                          PracticeScoreText(r.total, r.right) + "　" + PracticeTimeText(r.ms)});
            longest = std::max(longest, r.ms);
        }
    }
    // The share right, so that 10 of 10 stands above 19 of 20: none, half, all.
    chart.score = ChartAxis{.min = 0,
                            .max = 1,
                            .title = std::string(kChartScoreTitle),
                            .ticks = {{0, std::string(kChartScoreNone)},
                                      {0.5, std::string(kChartScoreHalf)},
                                      {1, std::string(kChartScoreAll)}}};
    // Past a minute, whole minutes only: 「1ぷん 15びょう」 is too long for the axis.
    const double seconds = std::max(static_cast<double>(longest) / 1000.0, 10.0);
    // Exactly 60 still uses the seconds steps: 10 apart, ending at 1ぷん. A longest time of 75
    // starts from the step of 60 and gets an axis to 120.
    chart.time = seconds > 60 ? ValueAxis(seconds, "かかった じかん",
                                          [](int32_t k) { return TimeStep(k + kFirstMinuteStep); },
                                          SecondsLabel)
                              : ValueAxis(seconds, "かかった じかん", TimeStep, SecondsLabel);
    return chart;
}

}  // namespace hakorune

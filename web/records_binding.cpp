// The practice records as the page's きろく screen sees them (practice/records_view.h): the
// summaries the page keeps beside the records go in and are read once; the list's rows, the
// forms present, one form's chart and every word come out as plain objects. A record's summary
// is made here when it is stored, and the CSV from the records' full texts. The script decides
// nothing.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "address/share_link.h"
#include "practice/practice.h"
#include "practice/practice_csv.h"
#include "practice/practice_record.h"
#include "practice/records_view.h"

using emscripten::val;

namespace hakorune::web {

namespace {

// The strings of a script's array; a value that is no string counts as the empty text, which
// reads as no record and no summary.
std::vector<std::string> Strings(const val& texts) {
    const auto count = texts["length"].as<uint32_t>();
    std::vector<std::string> out;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const val text = texts[i];
        out.push_back(text.isString() ? text.as<std::string>() : std::string());
    }
    return out;
}

val AxisObject(const ChartAxis& axis) {
    val o = val::object();
    o.set("min", axis.min);
    o.set("max", axis.max);
    o.set("title", axis.title);
    val ticks = val::array();
    for (const ChartTick& tick : axis.ticks) {
        val t = val::object();
        t.set("at", tick.at);
        t.set("label", tick.label);
        ticks.call<void>("push", t);
    }
    o.set("ticks", ticks);
    return o;
}

}  // namespace

class Records {
public:
    // `summaries`: the summaries kept beside the stored records (SummaryTextOf), oldest first;
    // `offsetMinutes`: local time minus UTC.
    Records(const val& summaries, int32_t offsetMinutes) : offset_(offsetMinutes) {
        const std::vector<std::string> texts = Strings(summaries);
        stored_ = static_cast<int32_t>(texts.size());
        reading_ = ReadSummaries(texts);
        forms_ = RecordForms(reading_.summaries);
    }

    int32_t Stored() const { return stored_; }
    int32_t Count() const { return static_cast<int32_t>(reading_.summaries.size()); }
    // What the pupil reads when some did not read (SkippedRecordsNote), or "".
    std::string Note() const { return reading_.note; }
    // The list's rows `from` to `to` (each within 0 .. count()), the latest first, as
    // [{date, sheet, score, time}]: the page asks for a slice at a time, and only the rows it
    // shows are handed over.
    val Rows(int32_t from, int32_t to) {
        if (!rows_) rows_ = RecordRows(reading_.summaries, forms_, offset_);
        const auto count = static_cast<int32_t>(rows_->size());
        val out = val::array();
        for (int32_t k = std::clamp(from, 0, count); k < std::clamp(to, 0, count); ++k) {
            const RecordRow& row = (*rows_)[static_cast<std::size_t>(k)];
            val o = val::object();
            o.set("date", row.date);
            o.set("sheet", row.sheet);
            o.set("score", row.score);
            o.set("time", row.time);
            out.call<void>("push", o);
        }
        return out;
    }
    // [{caption, count}], the form of the latest record first.
    val Forms() const {
        val out = val::array();
        for (const RecordForm& form : forms_) {
            val o = val::object();
            o.set("caption", form.caption);
            o.set("count", static_cast<int32_t>(form.records.size()));
            out.call<void>("push", o);
        }
        return out;
    }
    // The chart of form `index`: {days, score, time: {min, max, title, ticks: [{at, label}]},
    // points: [{day, score, seconds, label}]}; null for no such form.
    val Chart(int32_t index) const {
        if (index < 0 || index >= static_cast<int32_t>(forms_.size())) return val::null();
        const RecordChart chart =
            ChartOf(reading_.summaries, forms_[static_cast<std::size_t>(index)], offset_);
        val o = val::object();
        o.set("days", AxisObject(chart.days));
        o.set("score", AxisObject(chart.score));
        o.set("time", AxisObject(chart.time));
        val points = val::array();
        for (const ChartPoint& point : chart.points) {
            val p = val::object();
            p.set("day", point.day);
            p.set("score", point.score);
            p.set("seconds", point.seconds);
            p.set("label", point.label);
            points.call<void>("push", p);
        }
        o.set("points", points);
        return o;
    }
private:
    int32_t offset_ = 0;
    int32_t stored_ = 0;
    SummariesReading reading_;
    std::vector<RecordForm> forms_;
    std::optional<std::vector<RecordRow>> rows_;  // made when first asked for
};

// The summary kept beside a stored record's text (SummaryTextOf): "" for one that does not read.
std::string SummaryText(const val& text) {
    return text.isString() ? SummaryTextOf(text.as<std::string>()) : std::string();
}

// The stored records' texts, oldest first, as the CSV file's bytes (PracticeCsv of those that
// read, its dates in the local time `offsetMinutes` from UTC), a Uint8Array: UTF-8 with its
// byte order mark, which a text handed to the script would lose (its UTF-8 decoder drops it).
val RecordsCsv(const val& texts, int32_t offsetMinutes) {
    const std::string csv = PracticeCsv(ReadRecords(Strings(texts)).records, offsetMinutes);
    const val view(emscripten::typed_memory_view(
        csv.size(), reinterpret_cast<const unsigned char*>(csv.data())));
    return val::global("Uint8Array").new_(view);
}

// The words of the きろく screen.
val RecordsTexts() {
    val o = val::object();
    o.set("button", std::string(kRecordsButton));
    o.set("title", std::string(kRecordsTitle));
    o.set("name", std::string(kRecordsName));
    o.set("none", std::string(kRecordsNone));
    o.set("formChooser", std::string(kRecordsFormChooser));
    o.set("dateHeading", std::string(kRecordsDateHeading));
    o.set("sheetHeading", std::string(kRecordsSheetHeading));
    o.set("scoreHeading", std::string(kRecordsScoreHeading));
    o.set("timeHeading", std::string(kRecordsTimeHeading));
    o.set("csv", std::string(kRecordsCsv));
    o.set("csvFile", std::string(kRecordsCsvFile));
    o.set("clear", std::string(kRecordsClear));
    o.set("clearAsk", std::string(kRecordsClearAsk));
    o.set("clearYes", std::string(kRecordsClearYes));
    o.set("clearNo", std::string(kRecordsClearNo));
    o.set("back", std::string(kRecordsBack));
    return o;
}

// The record, as the page stores it, of a practice of the first sheet of the set at `address`
// (the sheet `hakorune make` draws for it) in which the pupil gave `answers` in turn, each
// after `ms[k]` milliseconds, marked as the practice marks them; null when the address does not
// read, has no seed, or the answers do not finish the sheet exactly.
val PracticeRecordText(const std::string& address, const val& answers, const val& ms,
                       const std::string& date, const std::string& name) {
    const LinkReading link = ReadLink(address);
    if (!link.set) return val::null();
    std::vector<PracticeItem> items = PracticeItemsOfSet(*link.set, 0);
    if (items.empty()) return val::null();
    PracticeRun run(std::move(items));
    const auto count = answers["length"].as<uint32_t>();
    if (ms["length"].as<uint32_t>() != count) return val::null();
    for (uint32_t k = 0; k < count; ++k) {
        if (run.Done()) return val::null();
        run.Answer(answers[k].as<int32_t>(), static_cast<int64_t>(ms[k].as<double>()));
    }
    if (!run.Done()) return val::null();
    return val(RecordToJson(RecordOf(run.Result(), date, address, name)));
}

}  // namespace hakorune::web

EMSCRIPTEN_BINDINGS(hakorune_records) {
    using namespace emscripten;
    using hakorune::web::Records;
    function("recordsTexts", &hakorune::web::RecordsTexts);
    function("practiceRecordText", &hakorune::web::PracticeRecordText);
    function("recordSummary", &hakorune::web::SummaryText);
    function("recordsCsv", &hakorune::web::RecordsCsv);
    class_<Records>("Records")
        .constructor<const val&, int32_t>()
        .function("stored", &Records::Stored)
        .function("count", &Records::Count)
        .function("note", &Records::Note)
        .function("rows", &Records::Rows)
        .function("forms", &Records::Forms)
        .function("chart", &Records::Chart);
}

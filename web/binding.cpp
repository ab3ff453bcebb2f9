// The core as the web page and its tests see it: settings, the units, class sets and their
// pages as lists of drawing calls, the settings text and the address. The page's own decisions
// are its session's (web/session_binding.cpp). Every rule, count, text and position comes from
// the core; the page only shows and wires.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "address/settings_reading.h"
#include "address/share_link.h"
#include "base/canvas.h"
#include "base/convert.h"
#include "base/random.h"
#include "base/recorded_page.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/count_status.h"
#include "model/field_reading.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "model/settings.h"
#include "model/settings_rules.h"
#include "model/settings_text.h"
#include "model/units.h"
#include "model/worksheet.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"
#include "sheet/pdf_page.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"
#include "web/class_set_doc.h"

using emscripten::val;

namespace hakorune::web {

namespace {

// A seed as the page keeps it: decimal, as the core writes it (ReadLinkText); nothing for any
// other text.
std::optional<uint64_t> PageSeed(const std::string& text) {
    const std::optional<uint64_t> seed = ReadSeed(text);
    if (!seed || std::to_string(*seed) != text) return std::nullopt;
    return seed;
}

// {field, text}: where the refused text was, the message in Japanese.
val RefusalObject(const val& field, const Refusal& refusal) {
    val out = val::object();
    out.set("field", field);
    out.set("text", refusal.Text(Language::kJapanese));
    return out;
}

}  // namespace

// What `hakorune count` prints: the problems the settings admit, or a grid's pairs of heads
// (none when the ranges cannot fill it).
std::string CountText(const Settings& settings) {
    if (IsGrid(settings)) {
        const SetTelling grid = GridTelling(settings);
        return ToDecimal(grid.outcome == Outcome::kGridCount ? grid.facts.admissible : 0);
    }
    return ToDecimal(CountAdmissible(settings));
}

// `sheets` sheets drawn as `hakorune make` draws them: the settings' count of problems, sheet
// numbers from the settings' number on, answer keys placed as `placement` says (0 none,
// 1 after each sheet, 2 all at the end). `seed` is decimal, or empty for the clock. Null for
// a seed that is no 64-bit decimal, a placement out of range or a count of sheets outside
// 1 .. kMaxClassSetSheets.
val MakeClassSet(const Settings& settings, int32_t sheets, const std::string& seed,
                 int32_t placement) {
    if (sheets < 1 || sheets > kMaxClassSetSheets || placement < 0 || placement > 2) {
        return val::null();
    }
    if (seed.empty()) {
        Mt64Random random = Mt64Random::FromClock();
        return val(ClassSetDoc(settings, sheets, random, placement));
    }
    const std::optional<uint64_t> s = PageSeed(seed);
    if (!s) return val::null();
    Mt64Random random(*s);
    return val(ClassSetDoc(settings, sheets, random, placement));
}

val Units() {
    val out = val::array();
    for (const Unit& unit : kUnits) {
        const Preset preset = PresetOf(unit);
        val u = val::object();
        u.set("caption", std::string(unit.caption));
        u.set("settings", preset.settings);
        u.set("setsRanges", preset.setsRanges);
        u.set("setsCount", preset.setsCount);
        u.set("setsNumber", preset.setsNumber);
        u.set("setsScoreBoxAndLarge", preset.setsScoreBoxAndLarge);
        out.call<void>("push", u);
    }
    return out;
}

// The blank's places in the order the page lists them: [{code, word, caption}], and the note
// that three-number problems keep the answer to write.
val BlankChoices() {
    val out = val::array();
    for (const BlankChoice& choice : kBlankChoices) {
        val c = val::object();
        c.set("code", choice.code);
        c.set("word", std::string(choice.word));
        c.set("caption", std::string(choice.caption));
        out.call<void>("push", c);
    }
    return out;
}

// The grids beside the blank's places, in the order the page lists them: [{size, caption}].
val GridChoices() {
    val out = val::array();
    for (const GridChoice& choice : kGridChoices) {
        val c = val::object();
        c.set("size", choice.size);
        c.set("caption", std::string(choice.caption));
        out.call<void>("push", c);
    }
    return out;
}

// Where cell `index` (from 0) of a grid of `size` stands: {row, column}, from 1, as the page's
// table with its heads in row 0 and column 0 numbers its rows and cells.
val GridCellPlaceObject(int32_t index, int32_t size) {
    const GridCellPlace place = GridCellPlaceOf(static_cast<std::size_t>(std::max(index, 0)), size);
    val o = val::object();
    o.set("row", place.row);
    o.set("column", place.column);
    return o;
}

// An integer as the window's number fields read it, or null.
val ReadWindowNumber(const std::string& text) {
    const std::optional<int32_t> n = ReadNumber(text, NumberRule::kWindow);
    return n ? val(*n) : val::null();
}

// What the window says of a number field's text that is no integer ("'abc' は有効な整数では
// ありません。"), or null for an integer.
val RefusalOf(const std::string& text) {
    if (ReadNumber(text, NumberRule::kWindow)) return val::null();
    return val(OutcomeText(Outcome::kNotAnInteger, {.text = text}, Language::kJapanese));
}

// The class set's count of sheets and first sheet number as the class-set dialog reads them:
// {sheets, first}, or {refusal: {field: "sheets" | "first", text}} with the dialog's message.
val ReadClassSet(const std::string& sheetsText, const std::string& firstText) {
    const Reading<ClassSetNumbers> read = ReadClassSetNumbers(sheetsText, firstText);
    val out = val::object();
    if (read.refusal) {
        const val field(read.refusal->field == Field::kSheets ? "sheets" : "first");
        out.set("refusal", RefusalObject(field, *read.refusal));
    } else {
        out.set("sheets", read.value->sheets);
        out.set("first", read.value->first);
    }
    return out;
}

// What the page says when a set's `pages` are too many to draw for printing, or null.
val DrawRefusal(int32_t pages) {
    if (pages <= kMaxDrawnPages) return val::null();
    return val(OutcomeText(Outcome::kTooManyPagesToDraw, {.pages = pages}, Language::kJapanese));
}

// What the page says when the browser cannot make a PDF (it cannot unpack the PDF writer).
std::string PdfUnsupportedRefusal() {
    return OutcomeText(Outcome::kPdfUnsupportedBrowser, {}, Language::kJapanese);
}

// The file name the class-set dialog offers for `sheets` sheets numbered from `first`:
// "問題No.5-34.pdf", "問題No.5.pdf" for one sheet.
std::string SuggestedFileName(int32_t first, int32_t sheets) {
    return ClassSetFileName(first, LastSheetNumber(first, sheets));
}

// [[name, text], ...] in the order the last settings are stored.
val SettingsTexts(const Settings& settings) {
    val out = val::array();
    for (const auto& [name, text] : SettingsToTexts(settings)) {
        val pair = val::array();
        pair.call<void>("push", std::string(name));
        pair.call<void>("push", text);
        out.call<void>("push", pair);
    }
    return out;
}

// The settings from an object of name → text, or null when any is missing or wrong.
val SettingsFromObject(const val& texts) {
    const auto settings = SettingsFromTexts([&](std::string_view name) -> std::optional<std::string> {
        const val v = texts[std::string(name)];
        if (!v.isString()) return std::nullopt;
        return v.as<std::string>();
    });
    return settings ? val(*settings) : val::null();
}

// The address fragment read: {settings, sheets, answers (0 none, 1 after each sheet, 2 at the
// end), seed (decimal, or "" for none)}, or {refusal} with the page's message.
val ReadLinkText(const std::string& fragment) {
    const LinkReading reading = ReadLink(fragment);
    val out = val::object();
    if (!reading.set) {
        out.set("refusal", reading.refusal);
        return out;
    }
    out.set("settings", reading.set->settings);
    out.set("sheets", reading.set->sheets);
    out.set("answers", static_cast<int32_t>(reading.set->answers));
    out.set("seed", reading.set->seed ? std::to_string(*reading.set->seed) : std::string());
    return out;
}

// The fragment for these settings and set; `seed` decimal or "" for none. Null for a count of
// sheets, a placement or a seed that cannot be written.
val LinkText(const Settings& settings, int32_t sheets, int32_t answers, const std::string& seed) {
    SetOptions set{settings, sheets, static_cast<AnswerPlacement>(answers), std::nullopt};
    if (sheets < 1 || sheets > kMaxClassSetSheets || answers < 0 || answers > 2) return val::null();
    if (!seed.empty()) {
        set.seed = PageSeed(seed);
        if (!set.seed) return val::null();
    }
    return val(LinkOf(set));
}

}  // namespace hakorune::web

EMSCRIPTEN_BINDINGS(hakorune) {
    using namespace emscripten;
    using namespace hakorune;
    using namespace hakorune::web;

    value_object<DigitFixing>("DigitFixing")
        .field("firstEnds0", &DigitFixing::FirstEndsIn0)
        .field("secondEnds0", &DigitFixing::SecondEndsIn0)
        .field("firstEnds00", &DigitFixing::FirstEndsIn00)
        .field("secondEnds00", &DigitFixing::SecondEndsIn00);
    value_object<Settings>("Settings")
        .field("operation", &Settings::Operation)
        .field("carryMode", &Settings::CarryMode)
        .field("threeTermMode", &Settings::ThreeTermMode)
        .field("threeTermKind", &Settings::ThreeTermKind)
        .field("firstMin", &Settings::FirstMin)
        .field("firstMax", &Settings::FirstMax)
        .field("secondMin", &Settings::SecondMin)
        .field("secondMax", &Settings::SecondMax)
        .field("answerMin", &Settings::AnswerMin)
        .field("answerMax", &Settings::AnswerMax)
        .field("fixing", &Settings::Fixing)
        .field("problemCount", &Settings::ProblemCount)
        .field("problemNumber", &Settings::ProblemNumber)
        .field("blankPlace", &Settings::BlankPlace)
        .field("scoreBox", &Settings::ScoreBox)
        .field("gridSize", &Settings::GridSize)
        .field("large", &Settings::Large);

    function("defaultSettings", +[] { return Settings{}; });
    function("countAdmissible", &CountText);
    function("units", &Units);
    function("blankChoices", &BlankChoices);
    function("blankNote", +[] { return std::string(kBlankNote); });
    // 字の大きさ and its two choices, ふつう then 大きい.
    function("printSize", +[] {
        val o = val::object();
        o.set("caption", std::string(kPrintSizeCaption));
        val choices = val::array();
        choices.call<void>("push", std::string(kPrintSizeUsual));
        choices.call<void>("push", std::string(kPrintSizeLarge));
        o.set("choices", choices);
        return o;
    });
    function("gridChoices", &GridChoices);
    function("gridCellPlace", &GridCellPlaceObject);
    function("lastSettingsPreset", +[](const Settings& last) { return PresetOf(last).settings; });
    function("readNumber", &ReadWindowNumber);
    function("refusalOf", &RefusalOf);
    function("settingsToTexts", &SettingsTexts);
    function("settingsFromTexts", &SettingsFromObject);
    function("readLink", &ReadLinkText);
    function("readClassSet", &ReadClassSet);
    function("drawRefusal", &DrawRefusal);
    function("maxDrawnPages", +[] { return kMaxDrawnPages; });
    function("pdfUnsupportedRefusal", &PdfUnsupportedRefusal);
    function("suggestedFileName", &SuggestedFileName);
    function("linkOf", &LinkText);
    function("maxClassSetSheets", +[] { return kMaxClassSetSheets; });

    function("makeClassSet", &MakeClassSet);
    class_<ClassSetDoc>("ClassSet")
        .function("sheetCount", &ClassSetDoc::SheetCount)
        .function("pageCount", &ClassSetDoc::PageCount)
        .function("admissible", &ClassSetDoc::Admissible)
        .function("shortSheets", &ClassSetDoc::ShortSheets)
        .function("problems", &ClassSetDoc::Problems)
        .function("page", &ClassSetDoc::Page);
}

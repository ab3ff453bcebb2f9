// The core as the web page sees it: settings, the window's choice rules, the count line, the
// units, class sets and their pages as lists of drawing calls, and the settings text. Every
// rule, count, text and position comes from the core; the page only shows and wires.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/blank.h"
#include "model/count_status.h"
#include "model/field_reading.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/settings.h"
#include "model/settings_rules.h"
#include "model/settings_text.h"
#include "model/units.h"
#include "model/worksheet.h"
#include "base/canvas.h"
#include "base/convert.h"
#include "base/random.h"
#include "base/recorded_page.h"
#include "sheet/class_set_info.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"
#include "sheet/outcome_texts.h"
#include "sheet/settings_reading.h"
#include "web/fixed_pitch.h"
#include "sheet/share_link.h"

using emscripten::val;

namespace hakorune::web {

namespace {

// Pages are laid out as the desktop lays out a PDF page: A4 portrait without margins at
// 1200 dpi, whose 595 × 842 points make 9917 × 14033 device units.
constexpr int32_t kPageDpi = 1200;
constexpr int32_t kPageWidth = (595 * kPageDpi + 36) / 72;
constexpr int32_t kPageHeight = (842 * kPageDpi + 36) / 72;

// The faces the layout names and the embedded faces the page draws them in.
std::string FamilyOf(const std::string& face) {
    return face == "ＭＳ ゴシック" ? "Hakorune Gothic" : "Hakorune Mincho";
}

// Plays a recorded page into a list of plain objects, one a call, for the page to draw:
// {op: "font" | "size" | "text" | "color" | "brush" | "rect", ...}. Text calls carry their
// baseline and width, sizes their pixel size at the page's resolution.
class CallList final : public Canvas {
public:
    CallList() : calls_(val::array()) {}
    val calls() const { return calls_; }

    void SetFontName(const std::string& face) override {
        val call = Call("font");
        call.set("face", face);
        call.set("family", FamilyOf(face));
        Push(call);
    }
    void SetFontSize(int32_t points) override {
        pixels_ = PixelSize(points, kPageDpi);
        val call = Call("size");
        call.set("points", points);
        call.set("pixels", pixels_);
        Push(call);
    }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        val call = Call("text");
        call.set("x", x);
        call.set("y", y);
        call.set("baseline", y + AscentAt(pixels_));
        call.set("width", TextWidthAt(pixels_, text));
        call.set("text", text);
        Push(call);
    }
    void SetTextColor(Color color) override { Push(Colour("color", color)); }
    int32_t TextWidth(const std::string& text) override { return TextWidthAt(pixels_, text); }
    void SetBrushColor(Color color) override { Push(Colour("brush", color)); }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        val call = Call("rect");
        call.set("x1", x1);
        call.set("y1", y1);
        call.set("x2", x2);
        call.set("y2", y2);
        Push(call);
    }

private:
    static val Call(const char* op) {
        val call = val::object();
        call.set("op", std::string(op));
        return call;
    }
    static val Colour(const char* op, Color c) {
        val call = Call(op);
        call.set("r", c.r);
        call.set("g", c.g);
        call.set("b", c.b);
        return call;
    }
    void Push(const val& call) { calls_.call<void>("push", call); }

    val calls_;
    int32_t pixels_ = PixelSize(0, kPageDpi);
};

val ProblemObject(const TProblem& p) {
    val o = val::object();
    o.set("first", p.First);
    o.set("second", p.Second);
    o.set("third", p.Third);
    o.set("answer", p.Answer);
    return o;
}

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

std::string CountText(const Settings& settings) { return ToDecimal(CountAdmissible(settings)); }

// The settings window's choice controls and the worksheet its handlers write, driven by the
// core's coupling rules. The page's controls show state() after every click.
class Form {
public:
    void ChooseOperation(int32_t k) { OperationChosen(choices_, sheet_, k); }
    void ChooseCarry(int32_t k) { CarryChosen(choices_, sheet_, k); }
    void ChooseCount(int32_t k) { CountChosen(choices_, k); }
    void ChooseKind(int32_t k) { ThreeTermKindChosen(choices_, sheet_, k); }
    // Box 0..3 (first ends in 0, second ends in 0, first ends in 00, second ends in 00) set as
    // the teacher's click left it.
    void SetFixing(int32_t box, bool checked) {
        if (box < 0 || box > 3) return;
        BoxOf(choices_.Fixing, box) = checked;
        DigitFixingClicked(choices_, sheet_, box);
    }

    // Sets the choices as a teacher clicking them would (a unit, the last settings): the boxes
    // are cleared first; the count is chosen when `setsCount`, or "20問" when none is yet.
    void ApplyChoices(const Settings& settings, bool setsCount) {
        choices_.Fixing = DigitFixing{};
        for (const ChoiceClick& click : ClicksFor(settings)) {
            if (click.control == ChoiceClick::kCount && !setsCount) continue;
            Click(choices_, sheet_, click);
        }
        if (!setsCount && choices_.Count < 0) CountChosen(choices_, 1);
    }

    val State() const {
        val s = val::object();
        s.set("operation", choices_.Operation);
        s.set("carryMode", choices_.CarryMode);
        s.set("count", choices_.Count);
        s.set("threeTermKind", choices_.ThreeTermKind);
        val fixing = val::array();
        for (bool b : {choices_.Fixing.FirstEndsIn0, choices_.Fixing.SecondEndsIn0,
                       choices_.Fixing.FirstEndsIn00, choices_.Fixing.SecondEndsIn00}) {
            fixing.call<void>("push", b);
        }
        s.set("fixing", fixing);
        s.set("rangesEnabled", choices_.RangesEnabled);
        s.set("previewEnabled", choices_.PreviewEnabled);
        s.set("operatorSign", std::string(OperatorSign(sheet_.Operation)));
        return s;
    }

    // The operation, carry rule, mode and kind, and boxes in effect: a group without a choice
    // keeps the worksheet's.
    Settings ChoicesInEffect() const { return hakorune::ChoicesInEffect(choices_, sheet_); }

    // The problems a sheet gets from the count chosen: 10 or 20; 0 while none is chosen.
    int32_t ProblemCount() const { return ProblemsOfCountItem(choices_.Count); }

    // The count line for the six range texts (第1項 min, max, 第2項 min, max, 答え min, max).
    val CountLine(const val& fields) const {
        const WindowFieldTexts texts = Texts(fields);
        const CountStatus status =
            DescribeCount(WindowCountQuery(choices_, sheet_, WindowTextsOf(texts, false).ranges));
        val out = val::object();
        out.set("text", status.text);
        out.set("warn", status.warn);
        return out;
    }

    // The settings as "プレビュー" reads the seven texts (the six ranges, then 問題番号):
    // {settings}, or {refusal: {field: the index of the text refused, text}}.
    val ReadSettings(const val& fields) const {
        const WindowFieldTexts texts = Texts(fields);
        const Reading<Settings> read =
            ReadWindowSettings(choices_, sheet_, WindowTextsOf(texts, true));
        val out = val::object();
        if (read.refusal) {
            const val field(static_cast<int32_t>(read.refusal->field));
            out.set("refusal", RefusalObject(field, *read.refusal));
        } else {
            out.set("settings", *read.value);
        }
        return out;
    }

private:
    // The texts of a list of up to seven fields; a missing one is empty.
    static WindowFieldTexts Texts(const val& fields) {
        WindowFieldTexts texts;
        const std::size_t n = std::min<std::size_t>(fields["length"].as<std::size_t>(), texts.size());
        for (std::size_t i = 0; i < n; ++i) texts[i] = fields[i].as<std::string>();
        return texts;
    }

    WindowChoices choices_;
    Worksheet sheet_;
};

// A class set drawn from settings with a seed, and its pages. Copies share one set.
class ClassSetDoc {
public:
    ClassSetDoc(const Settings& settings, int32_t sheets, RandomSource& random,
                int32_t placement)
        : data_(std::make_shared<Data>(settings, sheets, random, placement)) {}

    int32_t SheetCount() const { return static_cast<int32_t>(data_->set.sheets.size()); }
    int32_t PageCount() const { return data_->pages.PageCount(); }
    std::string Admissible() const { return ToDecimal(data_->set.admissible); }
    bool ShortSheets() const { return data_->set.shortSheets; }

    // Sheet i's problems in sheet order: {first, second, third, answer}, answer as AnswerOf.
    val Problems(int32_t i) const {
        if (i < 0 || i >= SheetCount()) return val::null();
        const Worksheet sheet = data_->pages.SheetAt(i);
        val out = val::array();
        for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
            TProblem p = sheet.Problems[slot];
            p.Answer = AnswerOf(sheet, p);
            out.call<void>("push", ProblemObject(p));
        }
        return out;
    }

    // Page k laid out as the desktop lays out a PDF page, measured with the fixed-pitch faces:
    // {width, height, dpi, calls}, the page's size in device units at dpi.
    val Page(int32_t k) const {
        if (k < 0 || k >= PageCount()) return val::null();
        RecordedPage recorded(FixedPitchMeasure(kPageDpi));
        data_->pages.DrawPage(k, recorded, kPageWidth, kPageHeight);
        CallList list;
        recorded.PlayOn(list);
        val out = val::object();
        out.set("width", kPageWidth);
        out.set("height", kPageHeight);
        out.set("dpi", kPageDpi);
        out.set("calls", list.calls());
        return out;
    }

private:
    struct Data {
        Data(const Settings& settings, int32_t sheets, RandomSource& random, int32_t placement)
            : set(DrawClassSet(settings, settings.ProblemCount, sheets, random)),
              pages(settings, set, settings.ProblemNumber, static_cast<AnswerPlacement>(placement)) {}
        ClassSet set;
        ClassSetPages pages;
    };
    std::shared_ptr<const Data> data_;
};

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
        u.set("setsScoreBox", preset.setsScoreBox);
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
    SharedSet set{settings, sheets, static_cast<AnswerPlacement>(answers), std::nullopt};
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
        .field("scoreBox", &Settings::ScoreBox);

    function("defaultSettings", +[] { return Settings{}; });
    function("countAdmissible", &CountText);
    function("units", &Units);
    function("blankChoices", &BlankChoices);
    function("blankNote", +[] { return std::string(kBlankNote); });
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

    class_<Form>("Form")
        .constructor<>()
        .function("chooseOperation", &Form::ChooseOperation)
        .function("chooseCarry", &Form::ChooseCarry)
        .function("chooseCount", &Form::ChooseCount)
        .function("chooseKind", &Form::ChooseKind)
        .function("setFixing", &Form::SetFixing)
        .function("applyChoices", &Form::ApplyChoices)
        .function("state", &Form::State)
        .function("choicesInEffect", &Form::ChoicesInEffect)
        .function("problemCount", &Form::ProblemCount)
        .function("countLine", &Form::CountLine)
        .function("readSettings", &Form::ReadSettings);

    function("makeClassSet", &MakeClassSet);
    class_<ClassSetDoc>("ClassSet")
        .function("sheetCount", &ClassSetDoc::SheetCount)
        .function("pageCount", &ClassSetDoc::PageCount)
        .function("admissible", &ClassSetDoc::Admissible)
        .function("shortSheets", &ClassSetDoc::ShortSheets)
        .function("problems", &ClassSetDoc::Problems)
        .function("page", &ClassSetDoc::Page);
}

// The page's session (sheet/page_session.h) as the page's script sees it: the teacher's
// clicks and texts in, by the controls' ids; what to show, draw, print and write out, as plain
// objects. The script decides nothing of its own.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/random.h"
#include "model/field_reading.h"
#include "sheet/class_set_info.h"
#include "sheet/outcome_texts.h"
#include "sheet/page_session.h"
#include "sheet/share_link.h"
#include "web/class_set_doc.h"

using emscripten::val;

namespace hakorune::web {

namespace {

// The page's text fields by their ids, in PageField's order.
constexpr std::array<std::string_view, kPageFields> kFieldIds{
    "first-min",  "first-max", "second-min",  "second-max",   "answer-min",
    "answer-max", "number",    "sheet-count", "first-number",
};

std::optional<PageField> FieldOfId(const std::string& id) {
    for (std::size_t i = 0; i < kFieldIds.size(); ++i) {
        if (kFieldIds[i] == id) return static_cast<PageField>(i);
    }
    return std::nullopt;
}

val IdOf(PageField field) {
    if (field == PageField::kNone) return val::null();
    return val(std::string(kFieldIds[static_cast<std::size_t>(field)]));
}

std::optional<PageAction> ActionOf(const std::string& name) {
    if (name == "preview") return PageAction::kPreview;
    if (name == "make") return PageAction::kMake;
    if (name == "print") return PageAction::kPrint;
    if (name == "download") return PageAction::kDownload;
    if (name == "copy-link") return PageAction::kCopyLink;
    return std::nullopt;
}

val Array(const auto& items) {
    val out = val::array();
    for (const auto& item : items) out.call<void>("push", item);
    return out;
}

}  // namespace

class Session {
public:
    void ChooseOperation(int32_t k) { session_.ChooseOperation(k); }
    void ChooseCarry(int32_t k) { session_.ChooseCarry(k); }
    void ChooseCount(int32_t k) { session_.ChooseCount(k); }
    void ChooseKind(int32_t k) { session_.ChooseKind(k); }
    void SetFixing(int32_t box, bool checked) { session_.SetFixing(box, checked); }
    void ChooseBlank(int32_t code) { session_.ChooseBlank(code); }
    void ChooseGrid(int32_t size) { session_.ChooseGrid(size); }
    void SetScoreBox(bool checked) { session_.SetScoreBox(checked); }
    void SetLarge(bool large) { session_.SetLarge(large); }
    void ChooseAnswers(int32_t item) { session_.ChooseAnswers(item); }
    void ChooseUnit(int32_t index) { session_.ChooseUnit(index); }
    void SetText(const std::string& id, const std::string& text) {
        if (const std::optional<PageField> field = FieldOfId(id)) session_.SetText(*field, text);
    }
    // The last settings from an object of name → text; false when they do not read.
    bool RestoreLast(const val& texts) {
        return session_.RestoreLast([&](std::string_view name) -> std::optional<std::string> {
            const val v = texts[std::string(name)];
            if (!v.isString()) return std::nullopt;
            return v.as<std::string>();
        });
    }

    // The address fragment opened (already decoded); a decision.
    val OpenAddress(const std::string& fragment) {
        return Decision(session_.OpenAddress(fragment));
    }
    // What the action named by a button's id ("preview", "make", "print", "download",
    // "copy-link") makes; `seed` a fresh decimal seed for a new set.
    val Decide(const std::string& action, const std::string& seed) {
        const std::optional<PageAction> a = ActionOf(action);
        const std::optional<uint64_t> s = ReadSeed(seed);
        if (!a || !s) return val::null();
        return Decision(session_.Decide(*a, *s));
    }
    void Drawn(int32_t pages) { session_.Drawn(pages); }

    // What the controls show: {operation, carry, count, kind, fixing[4], answers, blankPlace,
    // scoreBox, gridSize, gridNote, rangesEnabled, carryEnabled, fixingEnabled, blankEnabled,
    // countEnabled, scoreBoxEnabled, buttonsEnabled, buttonsWhy, sign, countLine, countWarn,
    // unit, large, texts: {id: text}}.
    val View() const {
        const PageView v = session_.View();
        val o = val::object();
        o.set("operation", v.choices.Operation);
        o.set("carry", v.choices.CarryMode);
        o.set("count", v.choices.Count);
        o.set("kind", v.choices.ThreeTermKind);
        const DigitFixing& f = v.choices.Fixing;
        o.set("fixing", Array(std::array{f.FirstEndsIn0, f.SecondEndsIn0, f.FirstEndsIn00,
                                         f.SecondEndsIn00}));
        o.set("answers", v.answers);
        o.set("blankPlace", v.blankPlace);
        o.set("scoreBox", v.scoreBox);
        o.set("large", v.large);
        o.set("gridSize", v.gridSize);
        o.set("gridNote", v.gridNote);
        o.set("rangesEnabled", v.rangesEnabled);
        o.set("carryEnabled", v.carryEnabled);
        o.set("fixingEnabled", v.fixingEnabled);
        o.set("blankEnabled", v.blankEnabled);
        o.set("countEnabled", v.countEnabled);
        o.set("scoreBoxEnabled", v.scoreBoxEnabled);
        o.set("buttonsEnabled", v.buttonsEnabled);
        o.set("buttonsWhy", v.buttonsWhy);
        o.set("sign", v.sign);
        o.set("countLine", v.countLine);
        o.set("countWarn", v.countWarn);
        o.set("unit", v.unit);
        val texts = val::object();
        for (std::size_t i = 0; i < kFieldIds.size(); ++i)
            texts.set(std::string(kFieldIds[i]), v.texts[i]);
        o.set("texts", texts);
        return o;
    }
    std::string Address() const { return session_.Address(); }
    int32_t DrawVersion() const { return session_.DrawVersion(); }
    int32_t DrawnPages() const { return session_.DrawnPages(); }
    bool HasSet() const { return session_.Set().has_value(); }
    // The set there is, as the page draws and writes it; null when there is none.
    val ClassSet() const {
        const std::optional<PageSet>& set = session_.Set();
        if (!set || !set->seed) return val::null();
        Mt64Random random(*set->seed);
        return val(
            ClassSetDoc(set->settings, set->sheets, random, static_cast<int32_t>(set->answers)));
    }
    // What the set's PDF says of itself: {title, creator, subject, keywords, fileName}, the
    // keywords the address; null when there is no set.
    val PdfInfo() const {
        const std::optional<PageSet>& set = session_.Set();
        if (!set) return val::null();
        const int32_t first = set->settings.ProblemNumber;
        const DocumentInfo info =
            ClassSetDocumentInfo(set->settings, first, set->sheets, set->answers, set->seed);
        val o = val::object();
        o.set("title", info.title);
        o.set("creator", info.creator);
        o.set("subject", info.subject);
        o.set("keywords", session_.Address());
        o.set("fileName", ClassSetFileName(first, LastSheetNumber(first, set->sheets)));
        return o;
    }
    // The last settings to keep: an object of name → text, or null before any.
    val LastToKeep() const {
        if (session_.LastToKeep().empty()) return val::null();
        val o = val::object();
        for (const auto& [name, text] : session_.LastToKeep()) o.set(name, text);
        return o;
    }

private:
    // {refusal: {field: a field's id or null, text} | null, drawPages, note, seed}.
    static val Decision(const PageDecision& d) {
        val o = val::object();
        if (d.refusal) {
            val r = val::object();
            r.set("field", IdOf(d.refusal->field));
            r.set("text", d.refusal->text);
            o.set("refusal", r);
        } else {
            o.set("refusal", val::null());
        }
        o.set("made", d.set.has_value());
        o.set("seed", d.set && d.set->seed ? val(std::to_string(*d.set->seed)) : val::null());
        o.set("drawPages", d.drawPages);
        o.set("note", d.note);
        return o;
    }

    PageSession session_;
};

// What the page says once it has tried to copy the link.
std::string CopiedText(bool copied) {
    return OutcomeText(copied ? Outcome::kLinkCopied : Outcome::kLinkNotCopied, {},
                       Language::kJapanese);
}

}  // namespace hakorune::web

EMSCRIPTEN_BINDINGS(hakorune_session) {
    using namespace emscripten;
    using hakorune::web::Session;
    function("copiedText", &hakorune::web::CopiedText);
    class_<Session>("Session")
        .constructor<>()
        .function("chooseOperation", &Session::ChooseOperation)
        .function("chooseCarry", &Session::ChooseCarry)
        .function("chooseCount", &Session::ChooseCount)
        .function("chooseKind", &Session::ChooseKind)
        .function("setFixing", &Session::SetFixing)
        .function("chooseBlank", &Session::ChooseBlank)
        .function("chooseGrid", &Session::ChooseGrid)
        .function("setScoreBox", &Session::SetScoreBox)
        .function("setLarge", &Session::SetLarge)
        .function("chooseAnswers", &Session::ChooseAnswers)
        .function("chooseUnit", &Session::ChooseUnit)
        .function("setText", &Session::SetText)
        .function("restoreLast", &Session::RestoreLast)
        .function("openAddress", &Session::OpenAddress)
        .function("decide", &Session::Decide)
        .function("drawn", &Session::Drawn)
        .function("view", &Session::View)
        .function("address", &Session::Address)
        .function("drawVersion", &Session::DrawVersion)
        .function("drawnPages", &Session::DrawnPages)
        .function("hasSet", &Session::HasSet)
        .function("classSet", &Session::ClassSet)
        .function("pdfInfo", &Session::PdfInfo)
        .function("lastToKeep", &Session::LastToKeep);
}

// The page's session (session/page_session.h) as the page's script sees it: the teacher's
// clicks and texts in, by the controls' ids; what to show, draw, print and write out, as plain
// objects. The script decides nothing of its own.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address/fragment.h"
#include "address/share_link.h"
#include "base/random.h"
#include "model/field_reading.h"
#include "practice/practice_screen.h"
#include "session/page_session.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"
#include "texts/progress_texts.h"
#include "web/class_set_doc.h"

using emscripten::val;

namespace hakorune::web {

namespace {

// The page's text fields by their ids, in PageField's order.
constexpr std::array<std::string_view, kPageFields> kFieldIds{
    "first-min", "first-max", "second-min", "second-max",
    "answer-min", "answer-max", "number", "sheet-count",
};

std::optional<PageField> FieldOfId(const std::string& id) {
    for (std::size_t i = 0; i < kFieldIds.size(); ++i) {
        if (kFieldIds[i] == id) return static_cast<PageField>(i);
    }
    return std::nullopt;
}

// The id of the field a message is about; a part's count of problems is "part-count-N" (N
// from 1).
val IdOf(const PageMessage& message) {
    if (message.field != PageField::kNone) {
        return val(std::string(kFieldIds[static_cast<std::size_t>(message.field)]));
    }
    if (message.part > 0) return val("part-count-" + std::to_string(message.part));
    return val::null();
}

std::optional<PageAction> ActionOf(const std::string& name) {
    if (name == "preview") return PageAction::kPreview;
    if (name == "make") return PageAction::kMake;
    if (name == "print") return PageAction::kPrint;
    if (name == "download") return PageAction::kDownload;
    if (name == "copy-link") return PageAction::kCopyLink;
    if (name == "practice") return PageAction::kPractice;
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
    // 「パートをたす」: null, or the refusal {field, text}.
    val AddPart() {
        const std::optional<PageMessage> refused = session_.AddPart();
        return refused ? Refusal(*refused) : val::null();
    }
    void RemovePart(int32_t index) { session_.RemovePart(index); }
    void SetPartCount(int32_t index, const std::string& text) {
        session_.SetPartCount(index, text);
    }
    void ChooseOrder(int32_t k) { session_.ChooseOrder(k); }
    void SetText(const std::string& id, const std::string& text) {
        if (const std::optional<PageField> field = FieldOfId(id)) session_.SetText(*field, text);
    }
    // The form as kept on the device: an object of name → text.
    val Draft() const {
        val o = val::object();
        for (const auto& [name, text] : session_.Draft()) o.set(name, text);
        return o;
    }
    // The form kept (an object of name → text, as Draft gives it) brought back; false, and
    // nothing changed, when it does not read.
    bool RestoreDraft(const val& texts) {
        if (texts.isNull() || texts.isUndefined()) return false;
        return session_.RestoreDraft([&](std::string_view name) -> std::optional<std::string> {
            const val v = texts[std::string(name)];
            if (!v.isString()) return std::nullopt;
            return v.as<std::string>();
        });
    }
    // キャンセル pressed while the set is drawn: the set ends; the words to say.
    std::string CancelDrawing() { return session_.CancelDrawing(); }
    // The last settings from an object of name → text; false when they do not read.
    bool RestoreLast(const val& texts) {
        return session_.RestoreLast([&](std::string_view name) -> std::optional<std::string> {
            const val v = texts[std::string(name)];
            if (!v.isString()) return std::nullopt;
            return v.as<std::string>();
        });
    }

    // The fragment of the address the browser shows (location.hash without "#", as it gives
    // it): the text to open (decoded), or null when there is nothing to open (empty, or the
    // address the page already says).
    val AddressToOpen(const std::string& raw) const {
        const std::optional<std::string> text = FragmentToOpen(raw, session_.Address());
        return text ? val(*text) : val::null();
    }
    // The address fragment opened (decoded by AddressToOpen); a decision.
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
    // れんしゅう and れんしゅうのリンクをコピー with page `page` of the drawn pages in view: a
    // decision as Decide's, with {address, sheet} of the practice (the set's address and the
    // sheet to practise, from 0), link (the practice link of that sheet) and number (its
    // 問題No.) when a set is there.
    val Practice(int32_t page, const std::string& seed) {
        const std::optional<uint64_t> s = ReadSeed(seed);
        if (!s) return val::null();
        const PageDecision d = session_.Decide(PageAction::kPractice, *s);
        val o = Decision(d);
        if (d.set && !d.refusal) {
            const int32_t sheet = session_.PracticeSheet(page);
            o.set("address", PracticeAddressOf(*d.set));
            o.set("sheet", sheet);
            o.set("link", PracticeLinkOf(*d.set, sheet));
            o.set("number", d.set->settings.ProblemNumber + sheet);
        } else if (d.mixed && !d.refusal) {
            const int32_t sheet = session_.PracticeSheet(page);
            o.set("address", MixedPracticeAddressOf(*d.mixed));
            o.set("sheet", sheet);
            o.set("link", MixedPracticeLinkOf(*d.mixed, sheet));
            o.set("number", d.mixed->settings.ProblemNumber + sheet);
        }
        return o;
    }

    // What the controls show: {operation, carry, count, kind, fixing[4], answers, blankPlace,
    // scoreBox, gridSize, gridNote, rangesEnabled, carryEnabled, fixingEnabled, blankEnabled,
    // countEnabled, scoreBoxEnabled, buttonsEnabled, buttonsWhy, sign, countLine, countWarn,
    // unit, large, texts: {id: text}, messages: {id: what is said beside it, or ""}, parts: [{words, count, countLine, countWarn}],
    // addPartEnabled, order, partSummary: [text], partSummaryWarn}.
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
        val messages = val::object();
        for (std::size_t i = 0; i < kFieldIds.size(); ++i)
            messages.set(std::string(kFieldIds[i]), v.messages[i]);
        o.set("messages", messages);
        val parts = val::array();
        for (const PagePart& part : v.parts) {
            val p = val::object();
            p.set("words", part.words);
            p.set("count", part.count);
            p.set("countLine", part.countLine);
            p.set("countWarn", part.countWarn);
            parts.call<void>("push", p);
        }
        o.set("parts", parts);
        o.set("addPartEnabled", v.addPartEnabled);
        o.set("order", v.order);
        o.set("partSummary", Array(v.partSummary));
        o.set("partSummaryWarn", v.partSummaryWarn);
        return o;
    }
    std::string Address() const { return session_.Address(); }
    int32_t DrawVersion() const { return session_.DrawVersion(); }
    // The seed of the set shown, in decimal; null while there is none.
    val Seed() const {
        const std::optional<uint64_t> seed = session_.Seed();
        return seed ? val(std::to_string(*seed)) : val::null();
    }
    int32_t DrawnPages() const { return session_.DrawnPages(); }
    bool HasSet() const { return session_.Set() || session_.Mixed(); }
    // The set there is, as the page draws and writes it; null when there is none.
    val ClassSet() const {
        if (const std::optional<MixedSet>& mixed = session_.Mixed()) {
            if (!mixed->seed) return val::null();
            Mt64Random random(*mixed->seed);
            return val(ClassSetDoc(mixed->settings, mixed->sheets, random,
                                   static_cast<int32_t>(mixed->answers)));
        }
        const std::optional<SetOptions>& set = session_.Set();
        if (!set || !set->seed) return val::null();
        Mt64Random random(*set->seed);
        return val(
            ClassSetDoc(set->settings, set->sheets, random, static_cast<int32_t>(set->answers)));
    }
    // What the set's PDF says of itself: {title, creator, subject, keywords, fileName}, the
    // keywords the address; null when there is no set.
    val PdfInfo() const {
        const std::optional<SetOptions>& set = session_.Set();
        const std::optional<MixedSet>& mixed = session_.Mixed();
        if (!set && !mixed) return val::null();
        const int32_t first = set ? set->settings.ProblemNumber : mixed->settings.ProblemNumber;
        const int32_t sheets = set ? set->sheets : mixed->sheets;
        const DocumentInfo info =
            set ? ClassSetDocumentInfo(set->settings, first, set->sheets, set->answers, set->seed)
                : MixedDocumentInfo(mixed->settings, mixed->sheets, mixed->answers, mixed->seed);
        val o = val::object();
        o.set("title", info.title);
        o.set("creator", info.creator);
        o.set("subject", info.subject);
        o.set("keywords", session_.Address());
        o.set("fileName", ClassSetFileName(first, LastSheetNumber(first, sheets)));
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
    // {field: the id of the field it is said beside, or null; text; saidByCountLine: true when
    // the count line says it already, and nothing more is said}.
    static val Refusal(const PageMessage& message) {
        val r = val::object();
        r.set("field", IdOf(message));
        r.set("text", message.text);
        if (message.saidByCountLine) r.set("saidByCountLine", true);
        return r;
    }
    // {refusal: {field, text} | null, made, seed, drawPages, note, done}.
    static val Decision(const PageDecision& d) {
        val o = val::object();
        o.set("refusal", d.refusal ? Refusal(*d.refusal) : val::null());
        const std::optional<uint64_t> seed = d.set     ? d.set->seed
                                             : d.mixed ? d.mixed->seed
                                                       : std::nullopt;
        o.set("made", d.set.has_value() || d.mixed.has_value());
        o.set("seed", seed ? val(std::to_string(*seed)) : val::null());
        o.set("drawPages", d.drawPages);
        o.set("note", d.note);
        o.set("done", d.done);
        return o;
    }

    PageSession session_;
};

// What the page says once it has tried to copy the link.
std::string CopiedText(bool copied) {
    return OutcomeText(copied ? Outcome::kLinkCopied : Outcome::kLinkNotCopied, {},
                       Language::kJapanese);
}

// What the page says once it has tried to copy the practice link of the sheet numbered
// `number`.
std::string PracticeCopiedText(bool copied, int32_t number) {
    if (!copied) return CopiedText(false);
    return OutcomeText(Outcome::kPracticeLinkCopied, {.number = number}, Language::kJapanese);
}

// The progress bar's words and figures while the page draws `pages` pages, `steps` of the
// 2 × `pages` steps done: {text, value, maximum}.
val SheetsProgress(int32_t steps, int32_t pages) {
    const ProgressLine line = PagesShownProgress(steps, pages);
    val o = val::object();
    o.set("text", line.text);
    o.set("value", line.value);
    o.set("maximum", line.maximum);
    return o;
}
// The same while a PDF of `total` pages is written, `done` written.
val PdfProgress(int32_t done, int32_t total) {
    const ProgressLine line = PagesDrawnProgress(done, total, false);
    val o = val::object();
    o.set("text", line.text);
    o.set("value", line.value);
    o.set("maximum", line.maximum);
    return o;
}

}  // namespace hakorune::web

EMSCRIPTEN_BINDINGS(hakorune_session) {
    using namespace emscripten;
    using hakorune::web::Session;
    function("copiedText", &hakorune::web::CopiedText);
    function("practiceCopiedText", &hakorune::web::PracticeCopiedText);
    function("sheetsProgress", &hakorune::web::SheetsProgress);
    function("pdfProgress", &hakorune::web::PdfProgress);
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
        .function("addPart", &Session::AddPart)
        .function("removePart", &Session::RemovePart)
        .function("setPartCount", &Session::SetPartCount)
        .function("chooseOrder", &Session::ChooseOrder)
        .function("setText", &Session::SetText)
        .function("restoreLast", &Session::RestoreLast)
        .function("draft", &Session::Draft)
        .function("restoreDraft", &Session::RestoreDraft)
        .function("cancelDrawing", &Session::CancelDrawing)
        .function("addressToOpen", &Session::AddressToOpen)
        .function("openAddress", &Session::OpenAddress)
        .function("decide", &Session::Decide)
        .function("drawn", &Session::Drawn)
        .function("practice", &Session::Practice)
        .function("view", &Session::View)
        .function("address", &Session::Address)
        .function("drawVersion", &Session::DrawVersion)
        .function("seed", &Session::Seed)
        .function("drawnPages", &Session::DrawnPages)
        .function("hasSet", &Session::HasSet)
        .function("classSet", &Session::ClassSet)
        .function("pdfInfo", &Session::PdfInfo)
        .function("lastToKeep", &Session::LastToKeep);
}

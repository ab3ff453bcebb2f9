/*
 * Holds the state of the page's controls and turns it into a set to make, or into the first
 * message that says why it cannot. Edits change the choices, the typed texts or the list of parts,
 * and an edit taken clears the named unit, save where a unit is chosen or a part added. Texts stay
 * as typed and are read again whenever an action asks. Presets, kept settings and addresses of one
 * setting go through ApplySettings, which replays them as clicks on the controls. Read serves the
 * form of one setting and ReadMixed the list of parts, and both take the class-set fields through
 * ReadSetFields.
 */
#include "session/page_form.h"

#include <algorithm>

#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/field_reading.h"
#include "model/grid.h"
#include "model/settings_text.h"
#include "model/three_term_kinds.h"
#include "model/units.h"
#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

// A field's enum value is its slot in texts_, so the order of PageField and of the array must stay
// the same. kNone has the value 8, one past the last slot, and must not be used as an index.
constexpr std::size_t Index(PageField field) { return static_cast<std::size_t>(field); }
constexpr std::size_t kNumberText = Index(PageField::kNumber);
constexpr std::size_t kSheetsText = Index(PageField::kSheets);

PageMessage Message(PageField field, Outcome outcome, const OutcomeFacts& facts = {}) {
    return {field, OutcomeText(outcome, facts, Language::kJapanese)};
}

// A message beside `field` that begins by naming it: "第1項の最小：「abc」は数ではありません".
PageMessage Named(PageField field, Outcome outcome, const OutcomeFacts& facts) {
    return {field, std::string(PageFieldCaption(field)) + "：" +
                       OutcomeText(outcome, facts, Language::kJapanese)};
}

// A text said of part `index` (from 0): the core's text with the part named, beside the part's
// count of problems.
PageMessage OfPart(std::size_t index, Outcome outcome, OutcomeFacts facts = {}) {
    // Parts are counted from 0 in the list and from 1 in what is said: index 0 gives part 1. Part
    // 0 is left to mean that a message is about no part.
    facts.part = static_cast<int32_t>(index + 1);
    PageMessage message = Message(PageField::kNone, outcome, facts);
    message.part = facts.part;
    return message;
}

// The text goes through HalfWidth first, so only the plain blank and the tab are looked for
// afterwards. A text of nothing but blanks counts as empty, which gets a different message from
// one that holds no number.
bool LooksEmpty(std::string_view text) {
    return HalfWidth(text).find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

// Checks no range: "0" reads to 0 here. A caller that needs a usable count asks PartCountMessage
// first, as ReadMixed does.
std::optional<int32_t> PartCountOf(std::string_view text) {
    return LooksEmpty(text) ? std::nullopt : ReadNumber(text, NumberRule::kTyped);
}

// Exactly one of value and refusal is set in the result, so a caller that finds no value can
// return the refusal as it is.
FieldNumber ReadPageField(PageField field, std::string_view text) {
    if (LooksEmpty(text)) {
        return {std::nullopt, Message(field, Outcome::kEmptyField,
                                      {.text = std::string(PageFieldCaption(field))})};
    }
    const std::optional<int32_t> n = ReadNumber(text, NumberRule::kTyped);
    if (!n) return {std::nullopt, Named(field, Outcome::kNoNumber, {.text = QuotedText(text)})};
    return {n, std::nullopt};
}

// Adds ranges to ReadPageField for the number and the sheets only. The six bounds pass with
// whatever number they read to, so 0 or a minimum above its maximum raises no message here.
std::optional<PageMessage> FieldMessage(PageField field, std::string_view text) {
    const FieldNumber n = ReadPageField(field, text);
    if (!n.value) return n.refusal;
    // The page numbers its sheets from 1 (the window keeps its 0).
    if (field == PageField::kNumber && *n.value < 1) {
        return Message(field, Outcome::kBelowOne, {.text = std::string(PageFieldCaption(field))});
    }
    if (field == PageField::kSheets && (*n.value < 1 || *n.value > kMaxClassSetSheets)) {
        return Message(field, Outcome::kSheetCountOutOfRange);
    }
    return std::nullopt;
}

std::optional<PageMessage> PartCountMessage(std::size_t index, std::string_view text) {
    if (LooksEmpty(text)) return OfPart(index, Outcome::kEmptyField, {.text = "問題数"});
    const std::optional<int32_t> n = ReadNumber(text, NumberRule::kTyped);
    if (!n) return OfPart(index, Outcome::kNoNumber, {.text = QuotedText(text)});
    if (*n < 1 || *n > ProblemSlots::kCount) {
        return OfPart(index, Outcome::kPartProblemsNotBetween, {.text = IntToStr(*n)});
    }
    return std::nullopt;
}

int32_t AnswerItem(AnswerPlacement placement) {
    switch (placement) {
        case AnswerPlacement::kNone: return 0;
        case AnswerPlacement::kAfterEach: return 1;
        case AnswerPlacement::kAtEnd: return 2;
    }
    // Reached only by a value outside the enum; it falls to the same item as kAtEnd, which is also
    // what answers_ starts with.
    return 2;
}

std::string_view PageFieldCaption(PageField field) {
    switch (field) {
        case PageField::kFirstMin: return "第1項の最小";
        case PageField::kFirstMax: return "第1項の最大";
        case PageField::kSecondMin: return "第2項の最小";
        case PageField::kSecondMax: return "第2項の最大";
        case PageField::kAnswerMin: return "答えの最小";
        case PageField::kAnswerMax: return "答えの最大";
        case PageField::kNumber: return "問題番号";
        case PageField::kSheets: return "枚数";
        case PageField::kNone: break;
    }
    return {};
}

PageForm::PageForm() {
    // In the order of PageField: the six bounds at 0, then the number and the sheets at 1, the
    // least that FieldMessage accepts for them.
    texts_ = {"0", "0", "0", "0", "0", "0", "1", "1"};
    // The carry rule made is the one shown: mixed, as the command line's default.
    CarryChosen(choices_, sheet_, kMixedCarry);
}

// ---- What the teacher did ----

bool PageForm::ChooseOperation(int32_t k) {
    if (k != kAddition && k != kSubtraction) return false;
    OperationChosen(choices_, sheet_, k);
    unit_ = -1;
    return true;
}

bool PageForm::ChooseCarry(int32_t k) {
    // A ThreeTermKind of 0 or more means that three numbers are chosen, and a negative one that
    // they are not. The check comes before CarryChosen, so a refused click leaves both the choices
    // and the named unit alone.
    if (k < 0 || k > kMixedCarry || choices_.ThreeTermKind >= 0 || GridChosen()) return false;
    CarryChosen(choices_, sheet_, k);
    unit_ = -1;
    return true;
}

bool PageForm::ChooseCount(int32_t k) {
    if ((k != 0 && k != 1) || GridChosen()) return false;
    CountChosen(choices_, k);
    unit_ = -1;
    return true;
}

bool PageForm::ChooseKind(int32_t k) {
    const std::optional<ThreeKind> kind = ThreeKindOf(k);
    if (!kind) return false;
    ThreeTermKindChosen(choices_, sheet_, k);
    // The heading is the kind's: たしざん over ＋＋, ひきざん over －－ and －＋.
    sheet_.Operation = RowOf(*kind).unitOperation;
    sheet_.GridSize = 0;  // three numbers are problems to write, in no grid
    unit_ = -1;
    return true;
}

bool PageForm::SetFixing(int32_t box, bool checked) {
    if (box < 0 || box > 3 || choices_.ThreeTermKind >= 0 || GridChosen()) return false;
    // The new state is written before the rule runs, because DigitFixingClicked is told which box
    // was clicked but not whether it is now checked.
    BoxOf(choices_.Fixing, box) = checked;
    DigitFixingClicked(choices_, sheet_, box);
    unit_ = -1;
    return true;
}

bool PageForm::ChooseBlank(int32_t code) {
    // A code that has no word is not a blank's place. The check must stay ahead of the writes
    // below, or an unknown code would end the grid.
    if (!WordOfBlank(code).size()) return false;
    sheet_.BlankPlace = code;
    sheet_.GridSize = 0;
    unit_ = -1;
    return true;
}

bool PageForm::ChooseGrid(int32_t size) {
    const bool known = std::any_of(kGridChoices.begin(), kGridChoices.end(),
                                   [&](const GridChoice& c) { return c.size == size; });
    if (!known || choices_.ThreeTermKind >= 0) return false;
    sheet_.GridSize = size;
    // The counterpart of ChooseBlank, which sets GridSize to 0. Together they keep a grid and a
    // blank's place from standing at the same time.
    sheet_.BlankPlace = kBlankAtAnswer;  // one form at a time
    unit_ = -1;
    return true;
}

bool PageForm::SetScoreBox(bool checked) {
    sheet_.ScoreBox = checked;
    unit_ = -1;
    return true;
}

bool PageForm::SetLarge(bool large) {
    sheet_.Large = large;
    unit_ = -1;
    return true;
}

bool PageForm::ChooseAnswers(int32_t item) {
    if (item < 0 || item > 2) return false;
    answers_ = item;
    unit_ = -1;
    return true;
}

bool PageForm::SetText(PageField field, std::string text) {
    if (field == PageField::kNone) return false;
    // Taken whatever it says, so a slot can hold "abc" or nothing at all. Whoever uses the text
    // must read it and deal with a refusal.
    texts_[Index(field)] = std::move(text);
    unit_ = -1;
    return true;
}

bool PageForm::ChooseUnit(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(std::size(kUnits))) return false;
    ChoosePreset(PresetOf(kUnits[index]));
    // Must follow ChoosePreset, which sets unit_ to -1 as its last step; the other way round the
    // chooser would name no unit.
    unit_ = index;
    return true;
}

bool PageForm::ChoosePreset(const Preset& preset) {
    ApplySettings(preset.settings, preset.setsRanges, preset.setsCount, preset.setsNumber,
                  preset.setsScoreBoxAndLarge);
    unit_ = -1;
    return true;
}

bool PageForm::RestoreLast(
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
    // Read before anything is changed, so that a false return leaves the form as it was. The
    // sheets, answers and parts below cannot make the restoring fail.
    const std::optional<Settings> settings = SettingsFromTexts(lookup);
    if (!settings) return false;
    const std::optional<int32_t> sheets =
        ReadNumber(lookup("sheets").value_or(""), NumberRule::kTyped);
    const std::optional<int32_t> answers =
        ReadNumber(lookup("answers").value_or(""), NumberRule::kTyped);
    const Preset preset = PresetOf(*settings);
    ApplySettings(preset.settings, preset.setsRanges, preset.setsCount, preset.setsNumber,
                  preset.setsScoreBoxAndLarge);
    // A value missing, unreadable or out of range is passed over and the form keeps the one it
    // has. An answers text of "3", for instance, leaves answers_ untouched.
    if (sheets && *sheets >= 1 && *sheets <= kMaxClassSetSheets)
        texts_[kSheetsText] = IntToStr(*sheets);
    if (answers && *answers >= 0 && *answers <= 2) answers_ = *answers;
    // The parts of a mixed set kept with them; settings kept without any are of one setting.
    parts_.clear();
    partCounts_.clear();
    order_ = PartOrder::kParts;
    if (const std::optional<std::string> text = lookup("mixed")) {
        // A mixed text that does not read leaves the list empty, as cleared above, and the form
        // then stands as one setting.
        if (const std::optional<MixedSettings> mixed = MixedSettingsOfText(*text)) {
            parts_ = mixed->parts;
            // The texts are rebuilt from the counts so that both lists have the same length; the
            // other methods use one index for the two.
            for (const Settings& part : parts_) partCounts_.push_back(IntToStr(part.ProblemCount));
            order_ = mixed->order;
            sheet_.ScoreBox = mixed->ScoreBox;
            sheet_.Large = mixed->Large;
        }
    }
    unit_ = -1;
    return true;
}

// Goes through the choice rules directly rather than through ChooseCarry and the like. Those
// refuse while a grid or three numbers are chosen, and here the earlier state must not block the
// new settings.
void PageForm::ApplySettings(const Settings& s, bool setsRanges, bool setsCount, bool setsNumber,
                             bool setsScoreBoxAndLarge) {
    // The boxes start clear, so one checked before does not linger under settings that do not fix
    // it.
    choices_.Fixing = DigitFixing{};
    for (const ChoiceClick& click : ClicksFor(s)) {
        if (click.control == ChoiceClick::kCount && !setsCount) continue;
        switch (click.control) {
            case ChoiceClick::kOperation: OperationChosen(choices_, sheet_, click.item); break;
            case ChoiceClick::kCarry: CarryChosen(choices_, sheet_, click.item); break;
            case ChoiceClick::kThreeTermKind:
                ThreeTermKindChosen(choices_, sheet_, click.item);
                // The kind decides the operation, as in ChooseKind. It is written after
                // ThreeTermKindChosen, so the kind's own operation is what stands.
                if (const std::optional<ThreeKind> kind = ThreeKindOf(click.item)) {
                    sheet_.Operation = RowOf(*kind).unitOperation;
                }
                break;
            case ChoiceClick::kDigitFixing:
            case ChoiceClick::kCount: Click(choices_, sheet_, click); break;
        }
    }
    // Settings that bring no count keep the one chosen. When none was chosen yet, item 1 is taken,
    // since ButtonsWait would otherwise hold the buttons back for a missing count.
    if (!setsCount && choices_.Count < 0) CountChosen(choices_, 1);
    // The grid or none, whatever was chosen before; a grid is the sheet's one form.
    sheet_.GridSize = IsGrid(s) && choices_.ThreeTermKind < 0 ? s.GridSize : 0;
    // GridChosen looks at the GridSize written just above, so these two lines cannot change
    // places.
    sheet_.BlankPlace = GridChosen() ? kBlankAtAnswer : s.BlankPlace;
    // The score box and the print's size are the teacher's, kept through a unit's choice;
    // the last settings and an address bring them back.
    if (setsScoreBoxAndLarge) {
        sheet_.ScoreBox = s.ScoreBox;
        sheet_.Large = s.Large;
    }
    if (setsRanges) {
        // Listed in the order of the first six PageField values, because the loop uses the
        // position here as the slot in texts_.
        const std::array<int32_t, 6> bounds{s.FirstMin,  s.FirstMax,  s.SecondMin,
                                            s.SecondMax, s.AnswerMin, s.AnswerMax};
        for (std::size_t i = 0; i < bounds.size(); ++i) texts_[i] = IntToStr(bounds[i]);
    }
    if (setsNumber) {
        texts_[kNumberText] = IntToStr(s.ProblemNumber);
    }
}

// ---- The list of parts ----

std::optional<PageMessage> PageForm::AddPart() {
    if (parts_.size() >= static_cast<std::size_t>(kMaxParts)) {
        // The number told is the count the list would have reached: with n parts held, it says n +
        // 1.
        return Message(PageField::kNone, Outcome::kTooManyParts,
                       {.number = static_cast<int64_t>(parts_.size() + 1)});
    }
    // Unlike ButtonsWait this asks for no count, because the part gets kNewPartProblems whatever
    // the form's count is.
    if (choices_.Operation < 0 && choices_.ThreeTermKind < 0) {
        return Message(PageField::kNone, Outcome::kChooseOperation);
    }
    Settings part = InEffect();
    std::array<int32_t, 6> bounds{};
    // Nothing has been added at this point, so a bound that does not read leaves the list as it
    // was.
    if (std::optional<PageMessage> refused = ReadBounds(bounds)) return refused;
    SetBounds(part, bounds);
    part.ProblemCount = kNewPartProblems;
    // The sheet's number, score box and print size are the whole sheet's, not the part's.
    part.ProblemNumber = 1;
    part.ScoreBox = false;
    part.Large = false;
    parts_.push_back(part);
    // Every addition to parts_ needs its text here, or ReadMixed would look up a count that does
    // not exist.
    partCounts_.push_back(IntToStr(kNewPartProblems));
    // The chooser still names the unit the part was made of.
    return std::nullopt;
}

bool PageForm::RemovePart(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= parts_.size()) return false;
    parts_.erase(parts_.begin() + index);
    partCounts_.erase(partCounts_.begin() + index);
    unit_ = -1;
    return true;
}

bool PageForm::SetPartCount(int32_t index, std::string text) {
    if (index < 0 || static_cast<std::size_t>(index) >= parts_.size()) return false;
    const std::size_t i = static_cast<std::size_t>(index);
    // The number is taken only when the text reads, but the text is kept either way. After "12"
    // and then "abc" the part still holds 12 while its text says "abc", and ReadMixed, which goes
    // by the text, refuses.
    if (const std::optional<int32_t> n = ReadNumber(text, NumberRule::kTyped)) {
        parts_[i].ProblemCount = *n;
    }
    partCounts_[i] = std::move(text);
    unit_ = -1;
    return true;
}

bool PageForm::ChooseOrder(int32_t k) {
    if (k != 0 && k != 1) return false;
    order_ = k == 0 ? PartOrder::kParts : PartOrder::kMixed;
    unit_ = -1;
    return true;
}

// ---- An address shown ----

void PageForm::ShowSet(const SetOptions& set) {
    // All four flags are true: an address overrides the ranges, count, number, score box and print
    // size together, where a preset may leave some of them alone.
    ApplySettings(set.settings, true, true, true, true);
    texts_[kSheetsText] = IntToStr(set.sheets);
    answers_ = AnswerItem(set.answers);
    unit_ = -1;
}

void PageForm::ShowMixed(const MixedSet& set) {
    const MixedSettings& mixed = set.settings;
    // Replaces the whole list, so parts that stood before are lost. The choices and the six bounds
    // are not touched.
    parts_ = mixed.parts;
    partCounts_.clear();
    for (const Settings& part : parts_) partCounts_.push_back(IntToStr(part.ProblemCount));
    order_ = mixed.order;
    texts_[kNumberText] = IntToStr(mixed.ProblemNumber);
    texts_[kSheetsText] = IntToStr(set.sheets);
    answers_ = AnswerItem(set.answers);
    sheet_.ScoreBox = mixed.ScoreBox;
    sheet_.Large = mixed.Large;
    unit_ = -1;
}

void PageForm::EmptyList() {
    // Both lists go together. The order chosen stays and applies again to parts added later.
    parts_.clear();
    partCounts_.clear();
}

// ---- What it reads to ----

std::optional<PageMessage> PageForm::ButtonsWait() const {
    if (choices_.Operation < 0 && choices_.ThreeTermKind < 0) {
        return Message(PageField::kNone, Outcome::kChooseOperation);
    }
    // A grid needs no count, so only the operation can hold it back.
    if (choices_.Count < 0 && !GridChosen()) {
        return Message(PageField::kNone, Outcome::kChooseCount);
    }
    return std::nullopt;
}

Settings PageForm::InEffect() const { return ChoicesInEffect(choices_, sheet_); }

std::optional<PageMessage> PageForm::ReadBounds(std::array<int32_t, 6>& bounds) const {
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        // The loop index doubles as the field, which works while the six bounds are the first
        // values of PageField. Reading stops at the first refusal, with the later entries of
        // `bounds` unset, so callers drop the array then.
        const FieldNumber n = ReadPageField(static_cast<PageField>(i), texts_[i]);
        if (!n.value) return n.refusal;
        bounds[i] = *n.value;
    }
    return std::nullopt;
}

FormReading PageForm::Read() const {
    // The order decides which message is given when several things are wrong: missing choices
    // first, then the bounds from first to last, then the number and the sheets.
    if (std::optional<PageMessage> wait = ButtonsWait()) return {std::nullopt, wait};
    SetOptions set;
    set.settings = InEffect();
    std::array<int32_t, 6> bounds{};
    if (std::optional<PageMessage> refused = ReadBounds(bounds)) return {std::nullopt, refused};
    // The bounds must be in the settings before ReadSetFields runs, because its last step passes
    // the whole settings through GridReads.
    SetBounds(set.settings, bounds);
    if (std::optional<PageMessage> refused = ReadSetFields(set)) {
        return {std::nullopt, std::move(refused)};
    }
    return {set, std::nullopt};
}

// The class-set fields (問題番号, 枚数, 答え) into `set`, or the first refusal.
std::optional<PageMessage> PageForm::ReadSetFields(SetOptions& set) const {
    for (const PageField field : {PageField::kNumber, PageField::kSheets}) {
        if (std::optional<PageMessage> refused = FieldMessage(field, texts_[Index(field)])) {
            return refused;
        }
    }
    // Dereferenced without a check because FieldMessage above returns nothing only for a text that
    // reads to a number. Taking a field out of that loop would break this.
    set.settings.ProblemNumber = *ReadNumber(texts_[kNumberText], NumberRule::kTyped);
    set.sheets = *ReadNumber(texts_[kSheetsText], NumberRule::kTyped);
    // Each field can be in range by itself while the two together run past the largest number, so
    // the last sheet's number is checked apart. The message goes to the number field, not to the
    // sheets.
    const int64_t last = LastSheetNumber(set.settings.ProblemNumber, set.sheets);
    if (last > kLargestSheetNumber) {
        return Named(PageField::kNumber, Outcome::kNumberTooLarge,
                     {.sheets = set.sheets, .number = last, .text = texts_[kNumberText]});
    }
    set.answers = AnswerPlacementOfChoice(answers_);
    set.settings = GridReads(set.settings);
    return std::nullopt;
}

MixedFormReading PageForm::ReadMixed() const {
    MixedSet set;
    MixedSettings& mixed = set.settings;
    // Each part's count by the typed rule, from 1 to 20, named with its part.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // Counts are read again from the texts, not taken from parts_, whose ProblemCount may be
        // older than what is typed. Once this returns nothing, PartCountOf below is sure to give a
        // value.
        if (std::optional<PageMessage> refused = PartCountMessage(i, partCounts_[i])) {
            return {std::nullopt, std::move(refused)};
        }
        mixed.parts.push_back(parts_[i]);
        mixed.parts.back().ProblemCount = *PartCountOf(partCounts_[i]);
    }
    mixed.order = order_;
    // Runs after all counts are filled in, since it judges the parts as they would be made.
    if (const std::optional<Refusal> refused = CheckParts(mixed)) {
        // A part that cannot be one (a grid) is said beside its count.
        return {std::nullopt, PageMessage{PageField::kNone, refused->Text(Language::kJapanese),
                                          refused->facts.part}};
    }
    // Only a carrier for ReadSetFields: its number, sheets and answers are copied out below, and
    // the rest of its settings are defaults that must not reach the set.
    SetOptions fields;
    if (std::optional<PageMessage> refused = ReadSetFields(fields)) {
        return {std::nullopt, std::move(refused)};
    }
    mixed.ProblemNumber = fields.settings.ProblemNumber;
    mixed.ScoreBox = sheet_.ScoreBox;
    mixed.Large = sheet_.Large;
    set.sheets = fields.sheets;
    set.answers = fields.answers;
    return {set, std::nullopt};
}

}  // namespace hakorune

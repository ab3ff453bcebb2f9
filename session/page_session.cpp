#include "session/page_session.h"

#include <algorithm>

#include "address/settings_reading.h"
#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/count_status.h"
#include "model/field_reading.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "model/settings_text.h"
#include "model/three_term_kinds.h"
#include "model/units.h"
#include "sheet/make_print.h"
#include "texts/class_set_info.h"
#include "texts/count_line.h"
#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

constexpr std::size_t Index(PageField field) { return static_cast<std::size_t>(field); }
constexpr std::size_t kNumberText = Index(PageField::kNumber);
constexpr std::size_t kSheetsText = Index(PageField::kSheets);

std::string Said(Outcome outcome, const OutcomeFacts& facts) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

PageMessage Message(PageField field, Outcome outcome, const OutcomeFacts& facts = {}) {
    return {field, Said(outcome, facts)};
}

bool LooksEmpty(std::string_view text) {
    return HalfWidth(text).find_first_not_of(" \t") == std::string::npos;
}

// A field's number by the typed rule, or the one message for its text.
struct FieldNumber {
    std::optional<int32_t> value;
    std::optional<PageMessage> refusal;
};
FieldNumber ReadField(PageField field, std::string_view text) {
    if (LooksEmpty(text)) {
        return {std::nullopt, Message(field, Outcome::kEmptyField,
                                      {.text = std::string(PageFieldCaption(field))})};
    }
    const std::optional<int32_t> n = ReadNumber(text, NumberRule::kTyped);
    if (!n)
        return {std::nullopt, Message(field, Outcome::kNotAnInteger, {.text = QuotedText(text)})};
    return {n, std::nullopt};
}

bool SameSet(const SetOptions& a, const SetOptions& b) {
    return a.settings == b.settings && a.sheets == b.sheets && a.answers == b.answers;
}

int32_t PagesOf(const SetOptions& set) {
    return static_cast<int32_t>(
        PageOrder(set.sheets, set.answers, SheetPageCount(set.settings)).size());
}

int32_t AnswerItem(AnswerPlacement placement) {
    switch (placement) {
        case AnswerPlacement::kNone: return 0;
        case AnswerPlacement::kAfterEach: return 1;
        case AnswerPlacement::kAtEnd: return 2;
    }
    return 2;
}

// The address's part that says `settings`' operation, carry rule, first box and kind.
std::string OperationPart(const Settings& s) { return s.Operation == kSubtraction ? "sub" : "add"; }
std::string ThreePart(const Settings& s) {
    const std::optional<ThreeKind> kind = ThreeKindOf(s.ThreeTermKind);
    return "three=" + std::string(kind ? RowOf(*kind).word : "");
}
std::string CarryPart(const Settings& s) {
    return "carry=" + std::string(kCarryWords[static_cast<std::size_t>(s.CarryMode)]);
}
std::string FixPart(const DigitFixing& fixing) {
    const std::string parts = FixOptions(fixing, "&fix=");
    const std::size_t next = parts.find('&', 1);
    return parts.substr(1, next == std::string::npos ? std::string::npos : next - 1);
}

// Why the page cannot show `wanted`, which its controls turned into `shown`: the two parts of
// the address that the page's rules do not let stand together.
std::optional<PageMessage> NotShown(const Settings& wanted, const Settings& shown) {
    std::string part;
    std::string other;
    if (IsGrid(wanted)) {
        // The grid reads no carry rule, box, count or score box, whatever the address says of
        // them; a kind or a blank's place would be the sheet's form, as the grid is.
        other = "grid=" + IntToStr(wanted.GridSize);
        if (wanted.ThreeTermMode == 1) {
            part = ThreePart(wanted);
        } else if (wanted.BlankPlace != kBlankAtAnswer) {
            part = "blank=" + std::string(WordOfBlank(wanted.BlankPlace));
        }
    } else if (wanted.ThreeTermMode == 1) {
        if (wanted.Operation != shown.Operation) {
            part = OperationPart(wanted);
            other = ThreePart(wanted);
        } else if (wanted.CarryMode != shown.CarryMode) {
            part = CarryPart(wanted);
            other = ThreePart(wanted);
        } else if (wanted.Fixing != shown.Fixing) {
            part = FixPart(wanted.Fixing);
            other = ThreePart(wanted);
        }
    } else if (wanted.CarryMode != shown.CarryMode) {
        part = CarryPart(wanted);
        other = FixPart(wanted.Fixing);
    } else if (wanted.Fixing != shown.Fixing) {
        part = FixPart(wanted.Fixing);
        other = part;
    }
    if (part.empty()) return std::nullopt;
    return Message(PageField::kNone, Outcome::kLinkPartsConflict, {.text = part, .other = other});
}

// Which field a grid's refusal is about: the range that cannot fill it.
PageField GridField(Outcome outcome) {
    switch (outcome) {
        case Outcome::kGridFewFirst: return PageField::kFirstMin;
        case Outcome::kGridFewSecond: return PageField::kSecondMin;
        case Outcome::kGridCellOutside: return PageField::kAnswerMin;
        default: return PageField::kNone;
    }
}

bool SameMixed(const MixedSet& a, const MixedSet& b) {
    return a.settings == b.settings && a.sheets == b.sheets && a.answers == b.answers;
}

std::string RangeCaption(int32_t min, int32_t max) {
    return min == max ? IntToStr(min) : IntToStr(min) + "～" + IntToStr(max);
}

// A text said of part `index` (from 0): the core's text with the part named.
PageMessage OfPart(std::size_t index, Outcome outcome, OutcomeFacts facts = {}) {
    facts.part = static_cast<int32_t>(index + 1);
    return Message(PageField::kNone, outcome, facts);
}

}  // namespace

std::string PartCaption(const Settings& s, CountWord word) {
    std::string out;
    const std::optional<ThreeKind> kind =
        s.ThreeTermMode == 1 ? ThreeKindOf(s.ThreeTermKind) : std::nullopt;
    if (kind) {
        out = std::string(RowOf(*kind).unit);
    } else {
        const bool sub = s.Operation == kSubtraction;
        out = sub ? "ひきざん " : "たしざん ";
        out += RangeCaption(s.FirstMin, s.FirstMax) + std::string(sub ? "－" : "＋") +
               RangeCaption(s.SecondMin, s.SecondMax) + " こたえ" +
               RangeCaption(s.AnswerMin, s.AnswerMax);
        if (s.CarryMode == kNoCarry) out += sub ? " くりさがりなし" : " くりあがりなし";
        if (s.CarryMode == kAllCarry) out += sub ? " くりさがりあり" : " くりあがりあり";
    }
    return out + " " + IntToStr(s.ProblemCount) + (word == CountWord::kWindow ? "問" : "もん");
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
        case PageField::kFirstNumber: return "はじめの問題No.";
        case PageField::kNone: break;
    }
    return {};
}

PageSession::PageSession() {
    texts_ = {"0", "0", "0", "0", "0", "0", "1", "1", "1"};
    // The carry rule made is the one shown: mixed, as the command line's default.
    CarryChosen(choices_, sheet_, kMixedCarry);
}

// ---- What the teacher did ----

void PageSession::ChooseOperation(int32_t k) {
    if (k != kAddition && k != kSubtraction) return;
    OperationChosen(choices_, sheet_, k);
    Edited();
}

void PageSession::ChooseCarry(int32_t k) {
    if (k < 0 || k > kMixedCarry || choices_.ThreeTermKind >= 0 || GridChosen()) return;
    CarryChosen(choices_, sheet_, k);
    Edited();
}

void PageSession::ChooseCount(int32_t k) {
    if ((k != 0 && k != 1) || GridChosen()) return;
    CountChosen(choices_, k);
    Edited();
}

void PageSession::ChooseKind(int32_t k) {
    const std::optional<ThreeKind> kind = ThreeKindOf(k);
    if (!kind) return;
    ThreeTermKindChosen(choices_, sheet_, k);
    // The heading is the kind's: たしざん over ＋＋, ひきざん over －－ and －＋.
    sheet_.Operation = RowOf(*kind).unitOperation;
    sheet_.GridSize = 0;  // three numbers are problems to write, in no grid
    Edited();
}

void PageSession::SetFixing(int32_t box, bool checked) {
    if (box < 0 || box > 3 || choices_.ThreeTermKind >= 0 || GridChosen()) return;
    BoxOf(choices_.Fixing, box) = checked;
    DigitFixingClicked(choices_, sheet_, box);
    Edited();
}

void PageSession::ChooseBlank(int32_t code) {
    if (!WordOfBlank(code).size()) return;
    sheet_.BlankPlace = code;
    sheet_.GridSize = 0;
    Edited();
}

void PageSession::ChooseGrid(int32_t size) {
    const bool known = std::any_of(kGridChoices.begin(), kGridChoices.end(),
                                   [&](const GridChoice& c) { return c.size == size; });
    if (!known || choices_.ThreeTermKind >= 0) return;
    sheet_.GridSize = size;
    sheet_.BlankPlace = kBlankAtAnswer;  // one form at a time
    Edited();
}

void PageSession::SetScoreBox(bool checked) {
    if (GridChosen()) return;
    sheet_.ScoreBox = checked;
    Edited();
}

void PageSession::SetLarge(bool large) {
    sheet_.Large = large;
    Edited();
}

void PageSession::ChooseAnswers(int32_t item) {
    if (item < 0 || item > 2) return;
    answers_ = item;
    Edited();
}

void PageSession::SetText(PageField field, std::string text) {
    if (field == PageField::kNone) return;
    if (field == PageField::kNumber || field == PageField::kFirstNumber) {
        texts_[Index(PageField::kNumber)] = text;
        texts_[Index(PageField::kFirstNumber)] = std::move(text);
    } else {
        texts_[Index(field)] = std::move(text);
    }
    Edited();
}

void PageSession::ChooseUnit(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(std::size(kUnits))) return;
    ChoosePreset(PresetOf(kUnits[index]));
    unit_ = index;
}

void PageSession::ChoosePreset(const Preset& preset) {
    ApplySettings(preset.settings, preset.setsRanges, preset.setsCount, preset.setsNumber,
                  preset.setsScoreBox);
    Edited();
}

bool PageSession::RestoreLast(
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
    const std::optional<Settings> settings = SettingsFromTexts(lookup);
    if (!settings) return false;
    const std::optional<int32_t> sheets =
        ReadNumber(lookup("sheets").value_or(""), NumberRule::kTyped);
    const std::optional<int32_t> answers =
        ReadNumber(lookup("answers").value_or(""), NumberRule::kTyped);
    const Preset preset = PresetOf(*settings);
    ApplySettings(preset.settings, preset.setsRanges, preset.setsCount, preset.setsNumber,
                  preset.setsScoreBox);
    if (sheets && *sheets >= 1 && *sheets <= kMaxClassSetSheets)
        texts_[kSheetsText] = IntToStr(*sheets);
    if (answers && *answers >= 0 && *answers <= 2) answers_ = *answers;
    // The parts of a mixed set kept with them; settings kept without any are of one setting.
    parts_.clear();
    partCounts_.clear();
    order_ = PartOrder::kParts;
    if (const std::optional<std::string> text = lookup("mixed")) {
        if (const std::optional<MixedSettings> mixed = MixedSettingsOfText(*text)) {
            parts_ = mixed->parts;
            for (const Settings& part : parts_) partCounts_.push_back(IntToStr(part.ProblemCount));
            order_ = mixed->order;
        }
    }
    Edited();
    return true;
}

void PageSession::ApplySettings(const Settings& s, bool setsRanges, bool setsCount, bool setsNumber,
                                bool setsScoreBox) {
    choices_.Fixing = DigitFixing{};
    for (const ChoiceClick& click : ClicksFor(s)) {
        if (click.control == ChoiceClick::kCount && !setsCount) continue;
        switch (click.control) {
            case ChoiceClick::kOperation: OperationChosen(choices_, sheet_, click.item); break;
            case ChoiceClick::kCarry: CarryChosen(choices_, sheet_, click.item); break;
            case ChoiceClick::kThreeTermKind:
                ThreeTermKindChosen(choices_, sheet_, click.item);
                if (const std::optional<ThreeKind> kind = ThreeKindOf(click.item)) {
                    sheet_.Operation = RowOf(*kind).unitOperation;
                }
                break;
            case ChoiceClick::kDigitFixing:
            case ChoiceClick::kCount: Click(choices_, sheet_, click); break;
        }
    }
    if (!setsCount && choices_.Count < 0) CountChosen(choices_, 1);
    // The grid or none, whatever was chosen before; a grid is the sheet's one form.
    sheet_.GridSize = IsGrid(s) && choices_.ThreeTermKind < 0 ? s.GridSize : 0;
    sheet_.BlankPlace = GridChosen() ? kBlankAtAnswer : s.BlankPlace;
    // The score box and the print's size are the teacher's, kept through a unit's choice;
    // the last settings and an address bring them back.
    if (setsScoreBox) sheet_.ScoreBox = s.ScoreBox;
    if (setsScoreBox) sheet_.Large = s.Large;
    if (setsRanges) {
        const std::array<int32_t, 6> bounds{s.FirstMin,  s.FirstMax,  s.SecondMin,
                                            s.SecondMax, s.AnswerMin, s.AnswerMax};
        for (std::size_t i = 0; i < bounds.size(); ++i) texts_[i] = IntToStr(bounds[i]);
    }
    if (setsNumber) {
        texts_[kNumberText] = texts_[Index(PageField::kFirstNumber)] = IntToStr(s.ProblemNumber);
    }
}

// An edit: the chooser no longer names a unit, and a set the fields no longer say ends.
void PageSession::Edited() {
    unit_ = -1;
    if (!set_ && !mixed_) return;
    if (set_ && parts_.empty()) {
        const Read read = ReadFields(PageAction::kCopyLink);
        if (read.set && SameSet(*read.set, *set_)) return;
    }
    // A set of mixed sheets stands while the parts and the class-set fields say it; the form's
    // settings are no part of it.
    if (mixed_ && !parts_.empty()) {
        const MixedRead read = ReadMixed(PageAction::kCopyLink);
        if (read.set && SameMixed(*read.set, *mixed_)) return;
    }
    set_.reset();
    mixed_.reset();
    drawn_ = 0;
    ++drawVersion_;
}

// ---- The list of parts ----

std::optional<PageMessage> PageSession::AddPart() {
    if (parts_.size() >= static_cast<std::size_t>(kMaxParts)) {
        return Message(PageField::kNone, Outcome::kTooManyParts,
                       {.number = static_cast<int64_t>(parts_.size() + 1)});
    }
    if (choices_.Operation < 0 && choices_.ThreeTermKind < 0) {
        return Message(PageField::kNone, Outcome::kChooseOperation);
    }
    Settings part = InEffect();
    std::array<int32_t, 6> bounds{};
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const FieldNumber n = ReadField(static_cast<PageField>(i), texts_[i]);
        if (!n.value) return n.refusal;
        bounds[i] = *n.value;
    }
    SetBounds(part, bounds);
    part.ProblemCount = kNewPartProblems;
    part.ProblemNumber = 1;
    part.ScoreBox = false;
    parts_.push_back(part);
    partCounts_.push_back(IntToStr(kNewPartProblems));
    const int32_t unit = unit_;
    Edited();
    unit_ = unit;  // the chooser still names the unit the part was made of
    return std::nullopt;
}

void PageSession::RemovePart(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= parts_.size()) return;
    parts_.erase(parts_.begin() + index);
    partCounts_.erase(partCounts_.begin() + index);
    Edited();
}

void PageSession::SetPartCount(int32_t index, std::string text) {
    if (index < 0 || static_cast<std::size_t>(index) >= parts_.size()) return;
    const std::size_t i = static_cast<std::size_t>(index);
    if (const std::optional<int32_t> n = ReadNumber(text, NumberRule::kTyped)) {
        parts_[i].ProblemCount = *n;
    }
    partCounts_[i] = std::move(text);
    Edited();
}

void PageSession::ChooseOrder(int32_t k) {
    if (k != 0 && k != 1) return;
    order_ = k == 0 ? PartOrder::kParts : PartOrder::kMixed;
    Edited();
}

// ---- The address ----

PageDecision PageSession::OpenAddress(std::string_view fragment) {
    if (IsMixedLink(fragment)) {
        const MixedLinkReading link = ReadMixedLink(fragment, Language::kJapanese);
        if (!link.set) return {PageMessage{PageField::kNone, link.refusal}, {}, 0, {}, {}};
        const MixedSettings& mixed = link.set->settings;
        parts_ = mixed.parts;
        partCounts_.clear();
        for (const Settings& part : parts_) partCounts_.push_back(IntToStr(part.ProblemCount));
        order_ = mixed.order;
        texts_[kNumberText] = texts_[Index(PageField::kFirstNumber)] =
            IntToStr(mixed.ProblemNumber);
        texts_[kSheetsText] = IntToStr(link.set->sheets);
        answers_ = AnswerItem(link.set->answers);
        sheet_.ScoreBox = mixed.ScoreBox;
        Edited();
        if (!link.set->seed) return {};
        return MadeMixed(*link.set, PageAction::kMake);
    }
    const LinkReading link = ReadLink(fragment);
    if (!link.set) return {PageMessage{PageField::kNone, link.refusal}, {}, 0, {}, {}};
    // Shown on a session of its own first: an address the controls cannot show changes nothing.
    PageSession shown = *this;
    shown.ApplySettings(link.set->settings, true, true, true, true);
    shown.texts_[kSheetsText] = IntToStr(link.set->sheets);
    shown.answers_ = AnswerItem(link.set->answers);
    shown.Edited();
    const Read read = shown.ReadFields(PageAction::kCopyLink);
    if (!read.set) return {read.refusal, {}, 0, {}, {}};
    if (const std::optional<PageMessage> refused =
            NotShown(link.set->settings, read.set->settings)) {
        return {refused, {}, 0, {}, {}};
    }
    *this = shown;
    // An address of one setting is the page of one setting.
    if (!parts_.empty()) {
        parts_.clear();
        partCounts_.clear();
        Edited();
    }
    if (!link.set->seed) return {};
    SetOptions set = *read.set;
    set.seed = link.set->seed;
    return Made(set, PageAction::kMake);
}

std::string PageSession::Address() const {
    if (!parts_.empty()) {
        if (mixed_) return MixedLinkOf(*mixed_);
        const MixedRead read = ReadMixed(PageAction::kCopyLink);
        return read.set ? MixedLinkOf(*read.set) : std::string();
    }
    if (set_) return LinkOf(*set_);
    const Read read = ReadFields(PageAction::kCopyLink);
    return read.set ? LinkOf(*read.set) : std::string();
}

// ---- Decisions ----

std::optional<PageMessage> PageSession::ButtonsWait() const {
    if (choices_.Operation < 0 && choices_.ThreeTermKind < 0) {
        return Message(PageField::kNone, Outcome::kChooseOperation);
    }
    if (choices_.Count < 0 && !GridChosen()) {
        return Message(PageField::kNone, Outcome::kChooseCount);
    }
    return std::nullopt;
}

Settings PageSession::InEffect() const { return ChoicesInEffect(choices_, sheet_); }

PageSession::Read PageSession::ReadFields(PageAction action) const {
    if (std::optional<PageMessage> wait = ButtonsWait()) return {std::nullopt, wait};
    SetOptions set;
    set.settings = InEffect();
    std::array<int32_t, 6> bounds{};
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const FieldNumber n = ReadField(static_cast<PageField>(i), texts_[i]);
        if (!n.value) return {std::nullopt, n.refusal};
        bounds[i] = *n.value;
    }
    SetBounds(set.settings, bounds);
    if (std::optional<PageMessage> refused = ReadSetFields(action, set)) {
        return {std::nullopt, std::move(refused)};
    }
    return {set, std::nullopt};
}

std::optional<PageMessage> PageSession::ReadSetFields(PageAction action, SetOptions& set) const {
    // 問題番号 for the sheet shown and the link; はじめの問題No. for the set.
    const bool ofSheet = action == PageAction::kPreview || action == PageAction::kCopyLink ||
                         action == PageAction::kPractice;
    const PageField numberField = ofSheet ? PageField::kNumber : PageField::kFirstNumber;
    const FieldNumber number = ReadField(numberField, texts_[kNumberText]);
    if (!number.value) return number.refusal;
    set.settings.ProblemNumber = *number.value;
    const FieldNumber sheets = ReadField(PageField::kSheets, texts_[kSheetsText]);
    if (!sheets.value) return sheets.refusal;
    if (*sheets.value < 1 || *sheets.value > kMaxClassSetSheets) {
        return Message(PageField::kSheets, Outcome::kSheetCountOutOfRange);
    }
    set.sheets = *sheets.value;
    const int64_t last = LastSheetNumber(*number.value, set.sheets);
    if (last > kLargestSheetNumber) {
        return Message(numberField, Outcome::kLastSheetTooLarge, {.number = last});
    }
    set.answers = AnswerPlacementOfChoice(answers_);
    set.settings = GridReads(set.settings);
    return std::nullopt;
}

PageSession::MixedRead PageSession::ReadMixed(PageAction action) const {
    MixedSet set;
    MixedSettings& mixed = set.settings;
    // Each part's count by the typed rule, named with its part.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const std::string& text = partCounts_[i];
        if (LooksEmpty(text)) {
            return {std::nullopt, OfPart(i, Outcome::kEmptyField, {.text = "問題数"})};
        }
        const std::optional<int32_t> n = ReadNumber(text, NumberRule::kTyped);
        if (!n)
            return {std::nullopt, OfPart(i, Outcome::kNotAnInteger, {.text = QuotedText(text)})};
        mixed.parts.push_back(parts_[i]);
        mixed.parts.back().ProblemCount = *n;
    }
    mixed.order = order_;
    if (const std::optional<Refusal> refused = CheckParts(mixed)) {
        return {std::nullopt, PageMessage{PageField::kNone, refused->Text(Language::kJapanese)}};
    }
    SetOptions fields;
    if (std::optional<PageMessage> refused = ReadSetFields(action, fields)) {
        return {std::nullopt, std::move(refused)};
    }
    mixed.ProblemNumber = fields.settings.ProblemNumber;
    mixed.ScoreBox = sheet_.ScoreBox;
    set.sheets = fields.sheets;
    set.answers = fields.answers;
    return {set, std::nullopt};
}

PageDecision PageSession::MadeMixed(const MixedSet& set, PageAction action) {
    const bool writes = action == PageAction::kPrint || action == PageAction::kDownload;
    if (const std::optional<SetTelling> refused =
            RefusedMixed(set.settings, action == PageAction::kPrint)) {
        const Outcome outcome = writes ? refused->outcome : Outcome::kSummaryNothingAdmitted;
        return {PageMessage{PageField::kNone, Said(outcome, refused->facts)}, {}, 0, {}, {}};
    }
    PageDecision decision;
    decision.mixed = set;
    const int32_t pages = static_cast<int32_t>(PageOrder(set.sheets, set.answers).size());
    if (action == PageAction::kMake || action == PageAction::kPrint) {
        if (pages > kMaxDrawnPages) {
            KeepMixed(set);
            ShowMixed(set, 0);
            decision.refusal =
                Message(PageField::kSheets, Outcome::kTooManyPagesToDraw, {.pages = pages});
            return decision;
        }
        decision.drawPages = pages;
    } else if (action == PageAction::kPreview) {
        decision.drawPages = 1;
    }
    // Each part its sheets hold fewer of than its count, by how many: known once drawn.
    if (set.seed) {
        Mt64Random random(*set.seed);
        const MixedClassSet drawn = DrawMixedClassSet(set.settings, set.sheets, random);
        for (const SetTelling& telling : ShortParts(set.settings, drawn)) {
            if (!decision.note.empty()) decision.note += '\n';
            decision.note += telling.Text(Language::kJapanese);
        }
    }
    KeepMixed(set);
    const bool same = mixed_ && *mixed_ == set;
    ShowMixed(set, same ? std::max(decision.drawPages, drawn_) : decision.drawPages);
    return decision;
}

PageDecision PageSession::Made(const SetOptions& set, PageAction action) {
    const bool writes = action == PageAction::kPrint || action == PageAction::kDownload;
    const bool grid = IsGrid(set.settings);
    if (const std::optional<SetTelling> refused =
            RefusedSettings(set.settings, action == PageAction::kPrint)) {
        // プレビュー and まとめて作る only draw: the summary says why nothing is drawn. A grid
        // the ranges cannot fill is told in its own words, about the range to mend.
        const Outcome outcome =
            writes || grid ? refused->outcome : Outcome::kSummaryNothingAdmitted;
        return {Message(GridField(outcome), outcome, refused->facts), {}, 0, {}, {}};
    }
    PageDecision decision;
    const int32_t pages = PagesOf(set);
    if (action == PageAction::kMake || action == PageAction::kPrint) {
        if (pages > kMaxDrawnPages) {
            // The set stands (a PDF takes it); the page draws none of it.
            Keep(set);
            ShowSet(set, 0);
            decision.refusal =
                Message(PageField::kSheets, Outcome::kTooManyPagesToDraw, {.pages = pages});
            decision.set = set;
            return decision;
        }
        decision.drawPages = pages;
    } else if (action == PageAction::kPreview || action == PageAction::kPractice) {
        decision.drawPages = SheetPageCount(set.settings);  // a large sheet of 20 is two
    }
    if (const std::optional<SetTelling> note =
            grid ? std::nullopt
                 : ShortSet(CountAdmissible(set.settings), set.settings.ProblemCount)) {
        decision.note = note->Text(Language::kJapanese);
    }
    Keep(set);
    // 印刷 and PDFをダウンロード of the set shown leave drawn what is.
    const bool same = set_ && *set_ == set;
    ShowSet(set, same ? std::max(decision.drawPages, drawn_) : decision.drawPages);
    decision.set = set;
    return decision;
}

PageDecision PageSession::Decide(PageAction action, uint64_t freshSeed) {
    const bool keeps = action == PageAction::kPrint || action == PageAction::kDownload ||
                       action == PageAction::kPractice;
    if (!parts_.empty()) {
        // The practice screen takes the problems of one setting: a mixed sheet is refused.
        if (action == PageAction::kPractice) {
            return {Message(PageField::kNone, Outcome::kPracticeMixed), {}, 0, {}, {}};
        }
        const MixedRead read = ReadMixed(action);
        if (!read.set) return {read.refusal, {}, 0, {}, {}};
        if (action == PageAction::kCopyLink) {
            return {std::nullopt, {}, 0, {}, mixed_ ? mixed_ : read.set};
        }
        MixedSet set = *read.set;
        set.seed = keeps && mixed_ && SameMixed(*mixed_, set) ? mixed_->seed : freshSeed;
        return MadeMixed(set, action);
    }
    const Read read = ReadFields(action);
    if (!read.set) return {read.refusal, {}, 0, {}, {}};
    if (action == PageAction::kCopyLink) return {std::nullopt, set_ ? set_ : read.set, 0, {}, {}};
    SetOptions set = *read.set;
    // 印刷, PDFをダウンロード and れんしゅう take the set there is; プレビュー and まとめて作る make
    // a new one.
    if (keeps && set_ && SameSet(*set_, set)) {
        set.seed = set_->seed;
    } else {
        set.seed = freshSeed;
    }
    return Made(set, action);
}

void PageSession::ShowSet(const SetOptions& set, int32_t pages) {
    if (!set_ || !(*set_ == set) || drawn_ != pages) ++drawVersion_;
    set_ = set;
    mixed_.reset();
    drawn_ = pages;
}

void PageSession::ShowMixed(const MixedSet& set, int32_t pages) {
    if (!mixed_ || !(*mixed_ == set) || drawn_ != pages) ++drawVersion_;
    mixed_ = set;
    set_.reset();
    drawn_ = pages;
}

void PageSession::Drawn(int32_t pages) {
    if (pages == drawn_) return;
    drawn_ = pages;
    ++drawVersion_;
}

int32_t PageSession::PracticeSheet(int32_t page) const {
    if (!set_ || page < 0 || page >= drawn_) return 0;
    const std::vector<PagePlace> order = PageOrder(set_->sheets, set_->answers);
    return page < static_cast<int32_t>(order.size()) ? order[static_cast<std::size_t>(page)].sheet
                                                     : 0;
}

void PageSession::Keep(const SetOptions& set) {
    last_.clear();
    for (const auto& [name, text] : SettingsToTexts(set.settings)) last_.emplace_back(name, text);
    last_.emplace_back("sheets", IntToStr(set.sheets));
    last_.emplace_back("answers", IntToStr(AnswerItem(set.answers)));
}

void PageSession::KeepMixed(const MixedSet& set) {
    SetOptions first;
    first.settings = set.settings.parts.front();
    first.settings.ProblemNumber = set.settings.ProblemNumber;
    first.settings.ScoreBox = set.settings.ScoreBox;
    // The form's count is 10 or 20, whatever the first part's.
    first.settings.ProblemCount = static_cast<int32_t>(ProblemsOf(set.settings));
    first.sheets = set.sheets;
    first.answers = set.answers;
    Keep(first);
    last_.emplace_back("mixed", MixedSettingsText(set.settings));
}

// ---- What the page shows ----

void PageSession::PartsView(PageView& v) const {
    v.addPartEnabled = parts_.size() < static_cast<std::size_t>(kMaxParts);
    v.order = order_ == PartOrder::kMixed ? 1 : 0;
    MixedSettings counted;
    bool allRead = true;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        PagePart shown;
        shown.count = partCounts_[i];
        Settings part = parts_[i];
        const std::optional<int32_t> n = LooksEmpty(partCounts_[i])
                                             ? std::nullopt
                                             : ReadNumber(partCounts_[i], NumberRule::kTyped);
        if (n) part.ProblemCount = *n;
        shown.words = PartCaption(part);
        const ProblemTally admissible = CountAdmissible(part);
        const bool few = n && admissible < static_cast<ProblemTally>(std::max(*n, 0));
        shown.countLine = Said(few ? Outcome::kCountTooFew : Outcome::kCount,
                               {.admissible = admissible,
                                .perSheet = part.ProblemCount,
                                .part = static_cast<int32_t>(i + 1)});
        shown.countWarn = few || admissible == 0;
        allRead = allRead && n.has_value();
        counted.parts.push_back(part);
        v.parts.push_back(std::move(shown));
    }
    const std::optional<int32_t> sheets = ReadNumber(texts_[kSheetsText], NumberRule::kTyped);
    if (counted.parts.empty() || !allRead || !sheets || *sheets < 1 ||
        *sheets > kMaxClassSetSheets) {
        return;
    }
    const MixedSummary summary = MixedSetSummary(counted, *sheets);
    for (const SetTelling& telling : summary.parts) {
        v.partSummary.push_back(telling.Text(Language::kJapanese));
    }
    v.partSummaryWarn = summary.warn;
}

PageView PageSession::View() const {
    PageView v;
    v.choices = choices_;
    const bool three = choices_.ThreeTermKind >= 0;
    const bool grid = GridChosen();
    v.rangesEnabled = choices_.RangesEnabled;
    v.carryEnabled = !three && !grid;
    v.fixingEnabled = !three && !grid;
    v.blankEnabled = !three;
    v.countEnabled = !grid;
    v.scoreBoxEnabled = !grid;
    v.gridSize = sheet_.GridSize;
    if (grid) v.gridNote = Said(Outcome::kGridLeavesOut, {.number = sheet_.GridSize});
    // With parts in the list, the buttons make the mixed sheet: the form need not be chosen.
    const std::optional<PageMessage> wait = parts_.empty() ? ButtonsWait() : std::nullopt;
    v.buttonsEnabled = !wait;
    if (wait) v.buttonsWhy = wait->text;
    PartsView(v);
    v.sign = std::string(OperatorSign(InEffect().Operation));
    v.texts = texts_;
    v.answers = answers_;
    v.blankPlace = sheet_.BlankPlace;
    v.scoreBox = sheet_.ScoreBox;
    v.large = sheet_.Large;
    v.unit = unit_;
    // The count line: what the ranges admit, or the one message a range's text gets.
    if (choices_.Operation >= 0 || three) {
        std::array<std::string, 6> decimals;
        for (std::size_t i = 0; i < decimals.size(); ++i) {
            const FieldNumber n = ReadField(static_cast<PageField>(i), texts_[i]);
            if (!n.value) {
                v.countLine = n.refusal->text;
                v.countWarn = true;
                return v;
            }
            decimals[i] = IntToStr(*n.value);
        }
        CountQuery query;
        query.chosen = true;
        query.settings = InEffect();
        query.fields = {decimals[0], decimals[1], decimals[2],
                        decimals[3], decimals[4], decimals[5]};
        query.wanted = ProblemsOfCountItem(choices_.Count);
        const CountStatus status = DescribeCount(query);
        v.countLine = status.text;
        v.countWarn = status.warn;
    }
    return v;
}

}  // namespace hakorune

#include "session/page_session.h"

#include <algorithm>

#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "model/settings_text.h"
#include "model/three_term_kinds.h"
#include "sheet/make_print.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

std::string Said(Outcome outcome, const OutcomeFacts& facts) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

PageMessage Message(PageField field, Outcome outcome, const OutcomeFacts& facts = {}) {
    return {field, Said(outcome, facts)};
}

// The set's count of pages, as its pages are listed (PagesOf, sheet/class_set_pages.h).
int32_t PageCountOf(const SetOptions& set) {
    return static_cast<int32_t>(PagesOf(set.settings, set.sheets, set.answers).size());
}
int32_t PageCountOf(const MixedSet& set) {
    return static_cast<int32_t>(PagesOf(set.settings, set.sheets, set.answers).size());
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

// What is said once the page has drawn or written the set `action` made: its sheets and pages,
// then the note before it.
std::string DoneText(PageAction action, int32_t sheets, int32_t pages, int32_t first,
                     const std::string& note) {
    std::string done;
    if (action == PageAction::kMake) {
        done = Said(Outcome::kSetDrawn, {.sheets = sheets, .pages = pages});
    } else if (action == PageAction::kDownload) {
        done = Said(Outcome::kPdfDownloaded,
                    {.sheets = sheets, .pages = pages,
                     .where = ClassSetFileName(first, LastSheetNumber(first, sheets))});
    } else {
        return {};
    }
    return note.empty() ? done : done + "\n" + note;
}

}  // namespace

// ---- What the teacher did ----

void PageSession::Edit(bool taken) {
    if (taken && EditEndsSet(form_, shown_)) shown_.End();
}

bool PageSession::RestoreLast(
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
    const bool taken = form_.RestoreLast(lookup);
    Edit(taken);
    return taken;
}

std::optional<PageMessage> PageSession::AddPart() {
    std::optional<PageMessage> refused = form_.AddPart();
    Edit(!refused);
    return refused;
}

// ---- The address ----

PageDecision PageSession::OpenAddress(std::string_view fragment) {
    if (IsMixedLink(fragment)) {
        const MixedLinkReading link = ReadMixedLink(fragment, Language::kJapanese);
        if (!link.set) return {PageMessage{PageField::kNone, link.refusal}, {}, 0, {}, {}};
        form_.ShowMixed(*link.set);
        Edit(true);
        if (!link.set->seed) return {};
        return MadeMixed(*link.set, PageAction::kMake);
    }
    const LinkReading link = ReadLink(fragment);
    if (!link.set) return {PageMessage{PageField::kNone, link.refusal}, {}, 0, {}, {}};
    // Shown on a form of its own first: an address the controls cannot show changes nothing.
    PageForm shown = form_;
    shown.ShowSet(*link.set);
    const FormReading read = shown.Read();
    if (!read.set) return {read.refusal, {}, 0, {}, {}};
    if (const std::optional<PageMessage> refused =
            NotShown(link.set->settings, read.set->settings)) {
        return {refused, {}, 0, {}, {}};
    }
    // An address of one setting is the page of one setting.
    shown.EmptyList();
    form_ = std::move(shown);
    Edit(true);
    if (!link.set->seed) return {};
    SetOptions set = *read.set;
    set.seed = link.set->seed;
    return Made(set, PageAction::kMake);
}

// ---- Decisions ----

PageDecision PageSession::MadeMixed(const MixedSet& set, PageAction action) {
    const bool writes = action == PageAction::kPrint || action == PageAction::kDownload;
    if (const std::optional<SetTelling> refused =
            RefusedMixed(set.settings, action == PageAction::kPrint)) {
        const Outcome outcome = writes ? refused->outcome : Outcome::kSummaryNothingAdmitted;
        return {PageMessage{PageField::kNone, Said(outcome, refused->facts)}, {}, 0, {}, {}};
    }
    PageDecision decision;
    decision.mixed = set;
    const int32_t pages = PageCountOf(set);
    if (action == PageAction::kMake || action == PageAction::kPrint) {
        if (pages > kMaxDrawnPages) {
            KeepMixed(set);
            shown_.Show(set, 0);
            decision.refusal =
                Message(PageField::kSheets, Outcome::kTooManyPagesToDraw, {.pages = pages});
            return decision;
        }
        decision.drawPages = pages;
    } else if (action == PageAction::kPreview || action == PageAction::kPractice) {
        decision.drawPages = PageCountOf(MixedSet{set.settings, 1, AnswerPlacement::kNone, {}});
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
    decision.done = DoneText(action, set.sheets, pages, set.settings.ProblemNumber, decision.note);
    KeepMixed(set);
    const bool same = shown_.Mixed() && *shown_.Mixed() == set;
    shown_.Show(set, same ? std::max(decision.drawPages, shown_.DrawnPages()) : decision.drawPages);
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
        PageMessage message = Message(GridField(outcome), outcome, refused->facts);
        // The count line says why a grid cannot be filled, as the ranges are typed.
        message.saidByCountLine = message.field != PageField::kNone;
        return {message, {}, 0, {}, {}};
    }
    PageDecision decision;
    const int32_t pages = PageCountOf(set);
    if (action == PageAction::kMake || action == PageAction::kPrint) {
        if (pages > kMaxDrawnPages) {
            // The set stands (a PDF takes it); the page draws none of it.
            Keep(set);
            shown_.Show(set, 0);
            decision.refusal =
                Message(PageField::kSheets, Outcome::kTooManyPagesToDraw, {.pages = pages});
            decision.set = set;
            return decision;
        }
        decision.drawPages = pages;
    } else if (action == PageAction::kPreview || action == PageAction::kPractice) {
        // The first sheet's pages: two for a large sheet of 20.
        decision.drawPages = PageCountOf(SetOptions{set.settings, 1, AnswerPlacement::kNone, {}});
    }
    if (const std::optional<SetTelling> note =
            grid ? std::nullopt
                 : ShortSet(CountAdmissible(set.settings), set.settings.ProblemCount)) {
        decision.note = note->Text(Language::kJapanese);
    }
    decision.done = DoneText(action, set.sheets, pages, set.settings.ProblemNumber, decision.note);
    Keep(set);
    // 印刷 and PDFをダウンロード of the set shown leave drawn what is.
    const bool same = shown_.Set() && *shown_.Set() == set;
    shown_.Show(set, same ? std::max(decision.drawPages, shown_.DrawnPages()) : decision.drawPages);
    decision.set = set;
    return decision;
}

PageDecision PageSession::Decide(PageAction action, uint64_t freshSeed) {
    const bool keeps = action == PageAction::kPrint || action == PageAction::kDownload ||
                       action == PageAction::kPractice;
    if (form_.MakesMixed()) {
        const MixedFormReading read = form_.ReadMixed();
        if (!read.set) return {read.refusal, {}, 0, {}, {}};
        if (action == PageAction::kCopyLink) {
            return {std::nullopt, {}, 0, {}, shown_.Mixed() ? shown_.Mixed() : read.set};
        }
        MixedSet set = *read.set;
        set.seed = keeps && shown_.ShowsSame(set) ? shown_.Mixed()->seed : freshSeed;
        return MadeMixed(set, action);
    }
    const FormReading read = form_.Read();
    if (!read.set) return {read.refusal, {}, 0, {}, {}};
    if (action == PageAction::kCopyLink) {
        return {std::nullopt, shown_.Set() ? shown_.Set() : read.set, 0, {}, {}};
    }
    SetOptions set = *read.set;
    // 印刷, PDFをダウンロード and れんしゅう take the set there is; プレビュー and まとめて作る make
    // a new one.
    set.seed = keeps && shown_.ShowsSame(set) ? shown_.Set()->seed : freshSeed;
    return Made(set, action);
}

std::string PageSession::CancelDrawing() {
    shown_.End();
    return Said(Outcome::kDrawingCancelled, {});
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
    first.settings.Large = set.settings.Large;
    // The form's count is 10 or 20, whatever the first part's.
    first.settings.ProblemCount = static_cast<int32_t>(ProblemsOf(set.settings));
    first.sheets = set.sheets;
    first.answers = set.answers;
    Keep(first);
    last_.emplace_back("mixed", MixedSettingsText(set.settings));
}

}  // namespace hakorune

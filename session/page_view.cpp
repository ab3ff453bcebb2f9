/*
 * Turns the form and the set shown into what the page displays: a PageView of its controls, and
 * the address fragment. ViewOf copies the form's choices and texts, has PartListView fill in the
 * list of parts, and works out the count line last, because a range text that does not read ends
 * the function there. AddressOf puts a set already made before a fresh reading of the fields. Both
 * only read what they are given.
 */
#include "session/page_view.h"

#include <algorithm>

#include "base/convert.h"
#include "model/count_status.h"
#include "model/field_reading.h"
#include "model/problem_space.h"
#include "texts/class_set_info.h"
#include "texts/count_line.h"
#include "texts/outcome_texts.h"
#include "texts/refusal.h"

namespace hakorune {

namespace {

constexpr std::size_t kSheetsText = static_cast<std::size_t>(PageField::kSheets);

std::string Said(Outcome outcome, const OutcomeFacts& facts) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

// Shows each part with its count line while gathering the parts, counts applied, in `counted`. The
// summary is made from `counted`, and only once every count reads.
void PartListView(const PageForm& form, PageView& v) {
    const std::vector<Settings>& parts = form.PartList();
    const std::vector<std::string>& counts = form.PartCountTexts();
    v.addPartEnabled = parts.size() < static_cast<std::size_t>(kMaxParts);
    v.order = form.Order() == PartOrder::kMixed ? 1 : 0;
    MixedSettings counted;
    bool allRead = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        PagePart shown;
        shown.count = counts[i];
        Settings part = parts[i];
        const std::optional<int32_t> n = PartCountOf(counts[i]);
        // When the text is no count, the part keeps the ProblemCount it was stored with, and its
        // caption is made from that.
        if (n) part.ProblemCount = *n;
        shown.words = PartCaption(part);
        if (const std::optional<PageMessage> message = PartCountMessage(i, counts[i])) {
            // A count that is no count of problems says so, as the buttons would.
            shown.countLine = message->text;
            shown.countWarn = true;
            allRead = false;
        } else {
            const ProblemTally admissible = CountAdmissible(part);
            // With 8 admissible problems and a count of 10, `few` is true: the line is the too-few
            // wording and is shown as a warning. With 10 or more admissible it is the plain count.
            const bool few = admissible < static_cast<ProblemTally>(part.ProblemCount);
            shown.countLine = Said(few ? Outcome::kCountTooFew : Outcome::kCount,
                                   {.admissible = admissible,
                                    .perSheet = part.ProblemCount,
                                    .part = static_cast<int32_t>(i + 1)});
            shown.countWarn = few || admissible == 0;
        }
        // Parts whose count does not read are gathered too, so `counted.parts` is empty only when
        // the list is; `allRead` is what keeps such counts out of the checks below.
        counted.parts.push_back(part);
        v.parts.push_back(std::move(shown));
    }
    // Counts that read but make no sheet (three parts of 10) are said as the buttons would
    // refuse them, before anything is pressed.
    if (!counted.parts.empty() && allRead) {
        if (const std::optional<Refusal> refused = CheckParts(counted)) {
            // A refusal does not end the function: it stands first, and the summary lines are
            // added after it when the number of sheets reads.
            v.partSummary.push_back(refused->Text(Language::kJapanese));
            v.partSummaryWarn = true;
        }
    }
    const std::optional<int32_t> sheets =
        ReadNumber(form.Texts()[kSheetsText], NumberRule::kTyped);
    // The test that `sheets` holds a value must stay ahead of the two that dereference it. A
    // number below 1 or above kMaxClassSetSheets gives no summary.
    if (counted.parts.empty() || !allRead || !sheets || *sheets < 1 ||
        *sheets > kMaxClassSetSheets) {
        return;
    }
    const MixedSummary summary = MixedSetSummary(counted, *sheets);
    for (const SetTelling& telling : summary.parts) {
        v.partSummary.push_back(telling.Text(Language::kJapanese));
    }
    // Joined with the earlier value, so that a summary without a warning does not clear the one
    // set by a refusal.
    v.partSummaryWarn = v.partSummaryWarn || summary.warn;
}

}  // namespace

PageView ViewOf(const PageForm& form) {
    PageView v;
    const WindowChoices& choices = form.Choices();
    const Settings& sheet = form.Sheet();
    v.choices = choices;
    // A negative ThreeTermKind means no three-term kind is chosen. Three terms and a grid both
    // disable the carry and fixing controls, but only three terms disable the blank, and only a
    // grid disables the count.
    const bool three = choices.ThreeTermKind >= 0;
    const bool grid = form.GridChosen();
    v.rangesEnabled = choices.RangesEnabled;
    v.carryEnabled = !three && !grid;
    v.fixingEnabled = !three && !grid;
    v.blankEnabled = !three;
    v.countEnabled = !grid;
    v.scoreBoxEnabled = true;  // a grid's box stands beside its time box
    v.gridSize = sheet.GridSize;
    if (grid) v.gridNote = Said(Outcome::kGridLeavesOut, {.number = sheet.GridSize});
    // With parts in the list, the buttons make the mixed sheet: the form need not be chosen.
    const std::optional<PageMessage> wait =
        form.MakesMixed() ? std::nullopt : form.ButtonsWait();
    v.buttonsEnabled = !wait;
    if (wait) v.buttonsWhy = wait->text;
    PartListView(form, v);
    v.sign = std::string(OperatorSign(form.InEffect().Operation));
    v.texts = form.Texts();
    for (std::size_t i = 0; i < kPageFields; ++i) {
        if (const std::optional<PageMessage> message =
                FieldMessage(static_cast<PageField>(i), form.Texts()[i])) {
            v.messages[i] = message->text;
        }
    }
    v.answers = form.Answers();
    v.blankPlace = sheet.BlankPlace;
    v.scoreBox = sheet.ScoreBox;
    v.large = sheet.Large;
    v.unit = form.Unit();
    // The count line: what the ranges admit; nothing while a range's text does not read, whose
    // message is said beside it.
    if (choices.Operation >= 0 || three) {
        // Relies on the first six PageField values being the range fields, in the order the query
        // takes them. Each text is read and written back as a plain decimal, so "０５" is passed on
        // as "5".
        std::array<std::string, 6> decimals;
        for (std::size_t i = 0; i < decimals.size(); ++i) {
            const FieldNumber n = ReadPageField(static_cast<PageField>(i), form.Texts()[i]);
            // Everything else in the view is already set here, so this return drops only the count
            // line; a field filled in further down would be lost with it.
            if (!n.value) return v;
            decimals[i] = IntToStr(*n.value);
        }
        CountQuery query;
        query.chosen = true;
        query.settings = form.InEffect();
        query.fields = {decimals[0], decimals[1], decimals[2],
                        decimals[3], decimals[4], decimals[5]};
        query.wanted = ProblemsOfCountItem(choices.Count);
        const CountStatus status = DescribeCount(query);
        v.countLine = status.text;
        v.countWarn = status.warn;
    }
    return v;
}

// The form's state decides the kind first: while the list holds parts, only a mixed set or the
// mixed reading can give the address. A form that reads to no set gives an empty string.
std::string AddressOf(const PageForm& form, const SetState& shown) {
    if (form.MakesMixed()) {
        if (shown.Mixed()) return MixedLinkOf(*shown.Mixed());
        const MixedFormReading read = form.ReadMixed();
        return read.set ? MixedLinkOf(*read.set) : std::string();
    }
    if (shown.Set()) return LinkOf(*shown.Set());
    const FormReading read = form.Read();
    return read.set ? LinkOf(*read.set) : std::string();
}

}  // namespace hakorune

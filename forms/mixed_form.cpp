/*
 * Runs the dialog that puts a mixed sheet together, keeping the parts in mixed_ and their typed
 * counts in the edit fields until Mixed() merges the two. Adding and removing first fold the typed
 * counts into mixed_, change the list, then have ShowParts rewrite the rows. Preview, print and
 * class set all pass through Checked(), which raises the first refusal it meets or stores the
 * parts and returns them numbered. Typing in a count field only refreshes the display and leaves
 * mixed_ alone.
 */
#include "forms/mixed_form.h"

#include <QPalette>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "address/settings_reading.h"
#include "address/share_link.h"
#include "base/convert.h"
#include "base/message.h"
#include "forms/class_set_form.h"
#include "forms/form_builder.h"
#include "forms/layout.h"
#include "forms/phrased_label.h"
#include "forms/preview_form.h"
#include "model/problem_space.h"
#include "model/units.h"
#include "qt/last_settings.h"
#include "qt/qt_strings.h"
#include "session/page_session.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"
#include "texts/part_caption.h"

namespace hakorune {

namespace {

constexpr std::string_view kCaption = "まぜたシート";
constexpr FontDecl kMincho16{.face = "ＭＳ 明朝", .pixels = 16};

// A part's row: its words on up to two lines, its count line under them; rows are 66 design
// units apart, from the top.
constexpr int32_t RowTop(int32_t k) { return 12 + 66 * k; }

// clang-format off
constexpr ControlDecl<TMixedForm> kControls[] = {
    {.name = "Label1", .member = Member<&TMixedForm::Label1>, .kind = Kind::kLabel,
     .left = 16, .top = RowTop(0), .width = 472, .height = 40},
    {.name = "Label5", .member = Member<&TMixedForm::Label5>, .kind = Kind::kLabel,
     .left = 32, .top = RowTop(0) + 42, .width = 456, .height = 20},
    {.name = "Edit1", .member = Member<&TMixedForm::Edit1>, .kind = Kind::kEdit,
     .left = 496, .top = RowTop(0) + 16, .width = 48, .height = 24},
    {.name = "Button1", .member = Member<&TMixedForm::Button1>, .kind = Kind::kButton,
     .left = 552, .top = RowTop(0) + 14, .width = 72, .height = 28, .caption = "けす",
     .event = &TMixedForm::Button1Click},
    {.name = "Label2", .member = Member<&TMixedForm::Label2>, .kind = Kind::kLabel,
     .left = 16, .top = RowTop(1), .width = 472, .height = 40},
    {.name = "Label6", .member = Member<&TMixedForm::Label6>, .kind = Kind::kLabel,
     .left = 32, .top = RowTop(1) + 42, .width = 456, .height = 20},
    {.name = "Edit2", .member = Member<&TMixedForm::Edit2>, .kind = Kind::kEdit,
     .left = 496, .top = RowTop(1) + 16, .width = 48, .height = 24},
    {.name = "Button2", .member = Member<&TMixedForm::Button2>, .kind = Kind::kButton,
     .left = 552, .top = RowTop(1) + 14, .width = 72, .height = 28, .caption = "けす",
     .event = &TMixedForm::Button2Click},
    {.name = "Label3", .member = Member<&TMixedForm::Label3>, .kind = Kind::kLabel,
     .left = 16, .top = RowTop(2), .width = 472, .height = 40},
    {.name = "Label7", .member = Member<&TMixedForm::Label7>, .kind = Kind::kLabel,
     .left = 32, .top = RowTop(2) + 42, .width = 456, .height = 20},
    {.name = "Edit3", .member = Member<&TMixedForm::Edit3>, .kind = Kind::kEdit,
     .left = 496, .top = RowTop(2) + 16, .width = 48, .height = 24},
    {.name = "Button3", .member = Member<&TMixedForm::Button3>, .kind = Kind::kButton,
     .left = 552, .top = RowTop(2) + 14, .width = 72, .height = 28, .caption = "けす",
     .event = &TMixedForm::Button3Click},
    {.name = "Label4", .member = Member<&TMixedForm::Label4>, .kind = Kind::kLabel,
     .left = 16, .top = RowTop(3), .width = 472, .height = 40},
    {.name = "Label8", .member = Member<&TMixedForm::Label8>, .kind = Kind::kLabel,
     .left = 32, .top = RowTop(3) + 42, .width = 456, .height = 20},
    {.name = "Edit4", .member = Member<&TMixedForm::Edit4>, .kind = Kind::kEdit,
     .left = 496, .top = RowTop(3) + 16, .width = 48, .height = 24},
    {.name = "Button4", .member = Member<&TMixedForm::Button4>, .kind = Kind::kButton,
     .left = 552, .top = RowTop(3) + 14, .width = 72, .height = 28, .caption = "けす",
     .event = &TMixedForm::Button4Click},
    {.name = "Button5", .member = Member<&TMixedForm::Button5>, .kind = Kind::kButton,
     .left = 16, .top = 286, .width = 168, .height = 28, .caption = "いまの設定をたす",
     .event = &TMixedForm::Button5Click},
    {.name = "ComboBox1", .member = Member<&TMixedForm::ComboBox1>, .kind = Kind::kComboBox,
     .left = 200, .top = 288, .width = 296, .height = 24},
    {.name = "Button6", .member = Member<&TMixedForm::Button6>, .kind = Kind::kButton,
     .left = 504, .top = 286, .width = 120, .height = 28, .caption = "単元からたす",
     .event = &TMixedForm::Button6Click},
    {.name = "RadioGroup1", .member = Member<&TMixedForm::RadioGroup1>, .kind = Kind::kRadioGroup,
     .left = 16, .top = 326, .width = 240, .height = 52, .caption = "ならべかた",
     .items = "じゅんに\nまぜる", .columns = 2},
    // The total and up to four parts' summaries, a line each.
    {.name = "Label9", .member = Member<&TMixedForm::Label9>, .kind = Kind::kLabel,
     .left = 16, .top = 390, .width = 608, .height = 104},
    {.name = "Button7", .member = Member<&TMixedForm::Button7>, .kind = Kind::kButton,
     .left = 160, .top = 506, .width = 104, .height = 28, .caption = "プレビュー",
     .event = &TMixedForm::Button7Click},
    {.name = "Button8", .member = Member<&TMixedForm::Button8>, .kind = Kind::kButton,
     .left = 272, .top = 506, .width = 80, .height = 28, .caption = "印刷",
     .event = &TMixedForm::Button8Click},
    {.name = "Button9", .member = Member<&TMixedForm::Button9>, .kind = Kind::kButton,
     .left = 360, .top = 506, .width = 136, .height = 28, .caption = "まとめて作る...",
     .event = &TMixedForm::Button9Click},
    {.name = "Button10", .member = Member<&TMixedForm::Button10>, .kind = Kind::kButton,
     .left = 504, .top = 506, .width = 120, .height = 28, .caption = "とじる",
     .event = &TMixedForm::Button10Click},
};
// clang-format on

// Tab order is creation order: the parts' rows, the adding, ならべかた, the buttons.
constexpr FormDecl<TMixedForm> kForm{
    .name = "MXForm",
    .caption = kCaption,
    .clientWidth = 640,
    .clientHeight = 546,
    .font = kMincho16,
    .border = Border::kSizeable,  // it grows to show every line of its summary
    .controls = kControls,
    .centred = true,
    .defaultButton = "Button7",
    .cancelButton = "Button10",
};

// Shows a refusal in an error box that carries the dialog's own caption.
void Raise(const std::string& text) {
    ShowMessage(Message{std::string(kCaption), text, MessageIcon::kError});
}

}  // namespace

TMixedForm::TMixedForm(std::function<Settings()> current, const QString& firstNumber,
                       bool scoreBox, bool large, PrintService& printer, RandomSource& random,
                       Desktop& desktop, std::function<void(const Worksheet&)> showPreview,
                       QWidget* parent)
    : QDialog(parent),
      current_(std::move(current)),
      printer_(printer),
      random_(random),
      desktop_(desktop),
      showPreview_(std::move(showPreview)),
      firstNumber_(firstNumber) {
    // BuildForm has to run first: it sets the control pointers that the arrays below copy, and the
    // arrays would otherwise hold nulls.
    BuildForm(*this, kForm);
    Words = {Label1, Label2, Label3, Label4};
    Counts = {Label5, Label6, Label7, Label8};
    Problems = {Edit1, Edit2, Edit3, Edit4};
    Removes = {Button1, Button2, Button3, Button4};
    // Items go in the order of kUnits, because Button6Click uses the chosen index directly as an
    // index into that table.
    for (const Unit& unit : kUnits) ComboBox1->addItem(ToQString(unit.caption));
    for (QLineEdit* edit : Problems) {
        connect(edit, &QLineEdit::textChanged, this, [this] { ShowParts(false); });
    }
    // A part's words take a second line when they need it; its count line stays under them.
    for (QLabel* words : Words) {
        words->setWordWrap(true);
        words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Label9->setWordWrap(true);
    // Only the parts and their order come back from the last time; the score box and large print
    // follow the window that opened the dialog, so they are set separately below.
    if (const std::optional<MixedSettings> last = LoadLastMixed()) {
        mixed_.parts = last->parts;
        mixed_.order = last->order;
    }
    mixed_.ScoreBox = scoreBox;
    mixed_.Large = large;
    // Must be set before anything calls Mixed(), which takes the order from this group and not
    // from mixed_.
    RadioGroup1->SetItemIndex(mixed_.order == PartOrder::kMixed ? 1 : 0);
    ShowParts(true);
    Button5->setFocus(Qt::OtherFocusReason);
}

// Reads the first `parts` fields as raw text, leaving the checking to ReadPartCounts. Hidden rows
// may still hold text from a removed part, so the caller's number of parts sets the limit, and the
// number of fields caps it.
std::vector<std::string> TMixedForm::TypedCounts(std::size_t parts) const {
    std::vector<std::string> typed;
    for (std::size_t k = 0; k < parts && k < Problems.size(); ++k) {
        typed.push_back(FromQString(Problems[k]->text()));
    }
    return typed;
}

// Works on a copy, so reading never changes mixed_. The refusal that ReadPartCounts may return is
// dropped here; callers that must report it, ShowParts and Checked, read the counts once more
// themselves.
MixedSettings TMixedForm::Mixed() const {
    MixedSettings mixed = mixed_;
    ReadPartCounts(TypedCounts(mixed.parts.size()), mixed);
    // Item 1 is まぜる; any other index, also that of no selection, means the parts in turn.
    mixed.order = RadioGroup1->ItemIndex() == 1 ? PartOrder::kMixed : PartOrder::kParts;
    return mixed;
}

// Refreshes the whole dialog from one snapshot of the parts. With `fields` true, mixed_ is the
// source and the count fields are overwritten, so callers must have merged the typed counts into
// mixed_ beforehand or they are lost. With false, the fields are the source and stay untouched.
void TMixedForm::ShowParts(bool fields) {
    // Parts just added or removed are shown as they now stand; while a count is typed, the
    // fields are read.
    const MixedSettings mixed = fields ? mixed_ : Mixed();
    // A count field that holds no count is said at once, as a button would say it.
    const std::optional<Refusal> badCount =
        fields ? std::nullopt : [&] {
            // Read into a throwaway copy, since only the refusal is wanted here; the usable counts
            // are already in the snapshot.
            MixedSettings read = mixed_;
            return ReadPartCounts(TypedCounts(read.parts.size()), read);
        }();
    const int32_t parts = static_cast<int32_t>(mixed.parts.size());
    for (int32_t k = 0; k < kMaxParts; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const bool shown = k < parts;
        for (QWidget* w : std::initializer_list<QWidget*>{Words[i], Counts[i], Problems[i], Removes[i]}) {
            w->setVisible(shown);
        }
        if (!shown) continue;
        const Settings& part = mixed.parts[i];
        // In the words the page shows a part in, its count in the window's word:
        // 「たしざん 1～9＋1～9 こたえ2～10 10問」.
        Words[i]->setText(ToQString(PartCaption(part, CountWord::kWindow)));
        // Compares what the part's settings admit with what it asks for: with 12 admissible, a
        // count of 20 gives kCountTooFew, while a count of 12 or less gives kCount.
        const ProblemTally admissible = CountAdmissible(part);
        const Outcome count = admissible < static_cast<ProblemTally>(part.ProblemCount)
                                  ? Outcome::kCountTooFew
                                  : Outcome::kCount;
        Counts[i]->setText(ToQString(OutcomeText(
            count, {.admissible = admissible, .perSheet = part.ProblemCount},
            Language::kJapanese)));
        // Changing the text emits textChanged, which calls ShowParts(false) from inside this pass.
        // That inner call writes no field, so it goes no deeper, and this pass goes on to write
        // the summary from mixed_ last.
        if (fields) Problems[i]->setText(QString::number(part.ProblemCount));
    }
    // The total, then each part on one sheet.
    std::string text;
    // Without parts the text stays empty and the warning off, which clears what an earlier part
    // left in Label9.
    bool warn = false;
    if (parts > 0) {
        const MixedTotal total = MixedTotalOf(mixed);
        const MixedSummary summary = MixedSheetSummary(mixed);
        // A bad count takes the place of the total's line; the parts' summaries still follow,
        // worked out with the counts last accepted.
        text = badCount ? badCount->Text(Language::kJapanese) : total.telling.Text(Language::kJapanese);
        // Appended piece by piece: g++ 12 sees a false overlap in "\n" + text (-Wrestrict).
        for (const SetTelling& part : summary.parts) {
            text += '\n';
            text += part.Text(Language::kJapanese);
        }
        warn = badCount || total.refused || summary.warn;
    }
    SetTextInPhrases(*Label9, text);
    QPalette palette = Label9->palette();
    // The normal colour is taken from the dialog and set each time, or the label would stay red
    // after the trouble is put right.
    palette.setColor(QPalette::WindowText,
                     warn ? QColor(255, 0, 0) : this->palette().color(QPalette::WindowText));
    Label9->setPalette(palette);
    GrowToText(*this, *Label9);
    // The adding buttons close at four parts, and the sheet buttons open from one part on. A
    // warning does not disable the latter: Checked() refuses on the click and says why.
    const bool full = parts >= kMaxParts;
    Button5->setEnabled(!full);
    Button6->setEnabled(!full);
    for (QPushButton* b : {Button7, Button8, Button9}) b->setEnabled(parts > 0);
}

// The limit is tested before anything changes, so a refused part leaves the list and the fields as
// they were. The number reported is the one the new part would have had: 5 when four are there.
void TMixedForm::AddPart(const Settings& part) {
    if (static_cast<int32_t>(mixed_.parts.size()) >= kMaxParts) {
        Raise(OutcomeText(Outcome::kTooManyParts,
                          {.number = static_cast<int64_t>(mixed_.parts.size()) + 1},
                          Language::kJapanese));
        return;
    }
    // Takes in the counts typed so far, because ShowParts(true) below writes the fields anew from
    // mixed_.
    mixed_ = Mixed();
    Settings added = part;
    // The sheet's own choices are the dialog's.
    added.ProblemNumber = 1;
    added.ScoreBox = false;
    added.Large = false;
    added.GridSize = 0;
    mixed_.parts.push_back(added);
    ShowParts(true);
}

// Merges the typed counts while rows and parts still match, then erases, then rewrites the fields.
// With counts 10, 5 and 7, removing k = 1 leaves 10 and 7, and the second field changes from 5 to
// 7. Erasing first would read the 5 into the part that moved up.
void TMixedForm::RemovePart(int32_t k) {
    mixed_ = Mixed();
    if (k < static_cast<int32_t>(mixed_.parts.size())) {
        mixed_.parts.erase(mixed_.parts.begin() + k);
    }
    ShowParts(true);
}

// Rows count from 0, so each button passes its own number less one.
void TMixedForm::Button1Click() { RemovePart(0); }
void TMixedForm::Button2Click() { RemovePart(1); }
void TMixedForm::Button3Click() { RemovePart(2); }
void TMixedForm::Button4Click() { RemovePart(3); }

// Reads the window's settings afresh on each click, before touching the parts, so an exception
// from that reading leaves them unchanged.
void TMixedForm::Button5Click() {
    Settings part = current_();
    // Refused here because AddPart sets GridSize to 0, which would turn a grid into an ordinary
    // part without a word.
    if (part.GridSize != 0) {
        Raise(OutcomeText(Outcome::kGridNotAPart,
                          {.text = "grid=" + IntToStr(part.GridSize)}, Language::kJapanese));
        return;
    }
    AddPart(part);
}

void TMixedForm::Button6Click() {
    const int index = ComboBox1->currentIndex();
    // The index is -1 when nothing is chosen, so it is tested for that before the cast to an
    // unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kUnits)) return;
    AddPart(PartOfUnit(kUnits[static_cast<std::size_t>(index)]));
}

// Tests from the narrowest matter to the widest: the typed counts, then the total, then whether
// the parts can make a sheet. It stops at the first refusal, so one click raises one box, and
// nothing is stored unless all three pass.
std::optional<MixedSettings> TMixedForm::Checked() {
    MixedSettings mixed = Mixed();
    // A count field that holds no number from 1 to 20 is refused by the core's words.
    if (const std::optional<Refusal> refused =
            ReadPartCounts(TypedCounts(mixed.parts.size()), mixed)) {
        Raise(refused->Text(Language::kJapanese));
        // The refusal numbers parts from 1: part 2 leads to Problems[1], which is Edit2. Its text
        // is selected so that typing replaces it.
        QLineEdit* field = Problems[static_cast<std::size_t>(refused->facts.part - 1)];
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return std::nullopt;
    }
    const MixedTotal total = MixedTotalOf(mixed);
    if (total.refused) {
        Raise(total.telling.Text(Language::kJapanese));
        return std::nullopt;
    }
    if (const std::optional<SetTelling> refused = RefusedMixed(mixed, false)) {
        Raise(refused->Text(Language::kJapanese));
        return std::nullopt;
    }
    // The number is the window's text as it was when the dialog opened, so sheets made from the
    // same dialog start from the same number.
    mixed.ProblemNumber = StrToInt(FromQString(firstNumber_));
    // Kept once they make a sheet.
    StoreLastMixed(mixed);
    return mixed;
}

// Goes through the class set's drawing and takes the first sheet. Each call draws from random_
// again, so a preview and a later print of the same parts are separate draws.
Worksheet TMixedForm::DrawSheet(const MixedSettings& mixed) {
    const MixedClassSet set = DrawMixedClassSet(mixed, 1, random_);
    return MixedSheetOf(mixed, set.sheets.front(), mixed.ProblemNumber);
}

void TMixedForm::Button7Click() {
    const std::optional<MixedSettings> mixed = Checked();
    if (!mixed) return;
    const Worksheet sheet = DrawSheet(*mixed);
    // The sheet is drawn before the dialog closes, and accept() also stores the parts through
    // done(). The callback gets a reference to a local, valid only during the call.
    accept();
    if (showPreview_) showPreview_(sheet);
}

void TMixedForm::Button8Click() {
    const std::optional<MixedSettings> mixed = Checked();
    if (!mixed) return;
    // Not const, since PrintSheet writes the chosen page's size into it. The dialog stays open
    // afterwards.
    Worksheet sheet = DrawSheet(*mixed);
    PrintSheet(printer_, sheet, this);
}

void TMixedForm::Button9Click() {
    const std::optional<MixedSettings> mixed = Checked();
    if (!mixed) return;
    // The class set dialog runs modally inside this call, so the checked parts outlive it.
    TClassSetForm dialog(*mixed, firstNumber_, printer_, random_, desktop_, this);
    dialog.exec();
}

void TMixedForm::Button10Click() { reject(); }

// QDialog's accept() and reject() both end here, which makes it the one place to store the parts.
// Mixed() is used instead of Checked(), so closing raises no box over an unfinished count.
void TMixedForm::done(int result) {
    StoreLastMixed(Mixed());
    QDialog::done(result);
}

}  // namespace hakorune

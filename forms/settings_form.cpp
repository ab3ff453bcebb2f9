/*
 * Lays out the settings window from constant tables and turns its events into worksheet state. A
 * choice handler takes a snapshot of the controls, passes it to a rule function that settles what
 * the click changes, shows the snapshot again and refreshes the status line. The six range fields
 * go another way: they reach the worksheet only when the preview button reads them together, after
 * which the sheet is filled from random_ and the preview callback runs. The sheet number is stored
 * by its own exit handler. Input that cannot be used leaves a handler as an exception, before the
 * handler has stored anything.
 */
#include "forms/settings_form.h"

#include <QEvent>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "address/settings_reading.h"
#include "base/convert.h"
#include "base/message.h"
#include "forms/mixed_form.h"
#include "model/count_status.h"
#include "model/field_reading.h"
#include "model/generator.h"
#include "model/grid.h"
#include "model/three_term_kinds.h"
#include "qt/error_handler.h"
#include "qt/last_settings.h"
#include "qt/qt_strings.h"
#include "sheet/make_print.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"
#include "texts/window_boxes.h"

namespace hakorune {

namespace {

constexpr FontDecl kMincho16{.face = "ＭＳ 明朝", .pixels = 16};
constexpr FontDecl kMincho19{.face = "ＭＳ 明朝", .pixels = 19};

// clang-format off
constexpr ControlDecl<TMForm> kControls[] = {
    {.name = "Label5", .member = Member<&TMForm::Label5>,
     .kind = Kind::kLabel, .left = 140, .top = 150, .width = 29, .height = 29,
     .font = {"ＭＳ ゴシック", 29, kRed}},
    {.name = "Label6", .member = Member<&TMForm::Label6>,
     .kind = Kind::kLabel, .left = 308, .top = 148, .width = 18, .height = 35,
     .caption = "=", .font = {"ＭＳ ゴシック", 35, kRed}},
    {.name = "Label7", .member = Member<&TMForm::Label7>,
     .kind = Kind::kLabel, .left = 152, .top = 88, .width = 64, .height = 16,
     .caption = "問題番号", .font = kMincho16},
    {.name = "Panel3", .member = Member<&TMForm::Panel3>,
     .kind = Kind::kPanel, .left = 332, .top = 128, .width = 129, .height = 65,
     .color = kPurple, .bevel = Bevel::kRaised},
    {.name = "Panel2", .member = Member<&TMForm::Panel2>,
     .kind = Kind::kPanel, .left = 172, .top = 128, .width = 129, .height = 65,
     .color = kGreen, .bevel = Bevel::kRaised},
    {.name = "Panel1", .member = Member<&TMForm::Panel1>,
     .kind = Kind::kPanel, .left = 8, .top = 128, .width = 129, .height = 65,
     .color = kGreen, .bevel = Bevel::kRaised},
    {.name = "RadioGroup1", .member = Member<&TMForm::RadioGroup1>,
     .kind = Kind::kRadioGroup, .left = 9, .top = 0, .width = 104,
     .height = 57, .items = "たしざん\nひきざん", .font = kMincho16, .event = &TMForm::RadioGroup1Click},
    {.name = "GroupBox1", .member = Member<&TMForm::GroupBox1>,
     .kind = Kind::kGroupBox, .left = 16, .top = 128, .width = 113,
     .height = 57, .caption = "第１項", .font = kMincho16, .enabled = false},
    {.name = "Label2", .member = Member<&TMForm::Label2>,
     .kind = Kind::kLabel, .parent = "GroupBox1", .left = 48, .top = 28,
     .width = 16, .height = 16, .caption = "～", .font = kMincho16},
    {.name = "Edit1", .member = Member<&TMForm::Edit1>,
     .kind = Kind::kEdit, .parent = "GroupBox1", .left = 8, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "Edit2", .member = Member<&TMForm::Edit2>,
     .kind = Kind::kEdit, .parent = "GroupBox1", .left = 72, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "GroupBox2", .member = Member<&TMForm::GroupBox2>,
     .kind = Kind::kGroupBox, .left = 180, .top = 128, .width = 113,
     .height = 57, .caption = "第２項", .font = kMincho16, .enabled = false},
    {.name = "Label3", .member = Member<&TMForm::Label3>,
     .kind = Kind::kLabel, .parent = "GroupBox2", .left = 48, .top = 28,
     .width = 16, .height = 16, .caption = "～", .font = kMincho16},
    {.name = "Edit3", .member = Member<&TMForm::Edit3>,
     .kind = Kind::kEdit, .parent = "GroupBox2", .left = 8, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "Edit4", .member = Member<&TMForm::Edit4>,
     .kind = Kind::kEdit, .parent = "GroupBox2", .left = 72, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "GroupBox3", .member = Member<&TMForm::GroupBox3>,
     .kind = Kind::kGroupBox, .left = 340, .top = 128, .width = 113,
     .height = 57, .caption = "答え", .font = kMincho16, .enabled = false},
    {.name = "Label4", .member = Member<&TMForm::Label4>,
     .kind = Kind::kLabel, .parent = "GroupBox3", .left = 48, .top = 28,
     .width = 16, .height = 16, .caption = "～", .font = kMincho16},
    {.name = "Edit5", .member = Member<&TMForm::Edit5>,
     .kind = Kind::kEdit, .parent = "GroupBox3", .left = 8, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "Edit6", .member = Member<&TMForm::Edit6>,
     .kind = Kind::kEdit, .parent = "GroupBox3", .left = 72, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "RadioGroup2", .member = Member<&TMForm::RadioGroup2>,
     .kind = Kind::kRadioGroup, .left = 120, .top = 0, .width = 161,
     .height = 79, .caption = "繰り上がり・下がり", .items = "すべてなし\nすべてあり\n混合",
     .font = kMincho16, .event = &TMForm::RadioGroup2Click},
    {.name = "Button1", .member = Member<&TMForm::Button1>,
     .kind = Kind::kButton, .left = 464, .top = 120, .width = 105,
     .height = 33, .caption = "プレビュー", .font = kMincho19, .enabled = false,
     .event = &TMForm::Button1Click},
    {.name = "Button2", .member = Member<&TMForm::Button2>,
     .kind = Kind::kButton, .left = 464, .top = 159, .width = 105,
     .height = 33, .caption = "終了", .font = kMincho16, .event = &TMForm::Button2Click},
    {.name = "RadioGroup3", .member = Member<&TMForm::RadioGroup3>,
     .kind = Kind::kRadioGroup, .left = 8, .top = 80, .width = 129,
     .height = 41, .caption = "問題数", .items = "10問\n20問", .columns = 2, .font = kMincho16,
     .event = &TMForm::RadioGroup3Click},
    {.name = "Edit7", .member = Member<&TMForm::Edit7>,
     .kind = Kind::kEdit, .left = 224, .top = 86, .width = 41, .height = 24,
     .caption = "0", .font = kMincho16, .event = &TMForm::Edit7Exit},
    {.name = "Panel4", .member = Member<&TMForm::Panel4>,
     .kind = Kind::kPanel, .left = 288, .top = 0, .width = 145, .height = 113,
     .bevel = Bevel::kRaisedInLoweredOut},
    {.name = "ckb1", .member = Member<&TMForm::ckb1>,
     .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 8,
     .width = 113, .height = 25, .caption = "第1項の0固定", .font = kMincho16,
     .event = &TMForm::ckb1Click},
    {.name = "ckb2", .member = Member<&TMForm::ckb2>,
     .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 32,
     .width = 113, .height = 25, .caption = "第2項の0固定", .font = kMincho16,
     .event = &TMForm::ckb2Click},
    {.name = "ckb3", .member = Member<&TMForm::ckb3>,
     .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 56,
     .width = 129, .height = 25, .caption = "第1項の00固定", .font = kMincho16,
     .event = &TMForm::ckb3Click},
    {.name = "ckb4", .member = Member<&TMForm::ckb4>,
     .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 80,
     .width = 129, .height = 25, .caption = "第2項の00固定", .font = kMincho16,
     .event = &TMForm::ckb4Click},
    {.name = "RadioGroup4", .member = Member<&TMForm::RadioGroup4>,
     .kind = Kind::kRadioGroup, .left = 440, .top = 0, .width = 129,
     .height = 113, .caption = "3つの数の計算", .items = kThreeKindItems,
     .event = &TMForm::RadioGroup4Click},
};

// The 単元 menu's entry for kUnits[I].
template <std::size_t I>
constexpr MenuDecl<TMForm> UnitEntry(std::string_view name) {
    // The handler takes no argument, so the unit's index is built into its type:
    // UnitEntry<2>("UN3") shows kUnits[2].caption and runs UnitClick<2>. Names count from 1,
    // indices from 0.
    return {.name = name, .parent = "U1", .caption = kUnits[I].caption,
            .event = &TMForm::UnitClick<I>};
}

// The シートの形 menu's entry for the blank's place kBlankChoices[I], one of the group "BK".
template <std::size_t I, QAction* TMForm::*M>
constexpr MenuDecl<TMForm> BlankEntry(std::string_view name) {
    // M is a template argument because Member<M> needs the member pointer at compile time. The
    // caption and the handler use the same I, so the entry cannot show one place and choose
    // another.
    return {.name = name, .member = Member<M>, .parent = "K1",
            .caption = kBlankChoices[I].caption, .event = &TMForm::BlankClick<I>, .group = "BK"};
}

// The シートの形 menu's entry for the grid kGridChoices[I], in the blanks' group "BK".
template <std::size_t I, QAction* TMForm::*M>
constexpr MenuDecl<TMForm> GridEntry(std::string_view name) {
    return {.name = name, .member = Member<M>, .parent = "K1",
            .caption = kGridChoices[I].caption, .event = &TMForm::GridClick<I>, .group = "BK"};
}

// A row without a parent belongs to the menu bar itself; the others name their parent, which
// stands above them in the table. H1 has a handler and no entries below it, so it acts directly
// from the bar.
constexpr MenuDecl<TMForm> kMenu[] = {
    {.name = "F1", .member = Member<&TMForm::F1>, .caption = "ﾌｧｲﾙ(&F)"},
    {.name = "MK1", .member = Member<&TMForm::MK1>, .parent = "F1", .caption = "まとめて作る(&M)...", .event = &TMForm::MK1Click},
    {.name = "MX1", .member = Member<&TMForm::MX1>, .parent = "F1", .caption = "まぜたシート(&X)...", .event = &TMForm::MX1Click},
    {.name = "KQ1", .member = Member<&TMForm::KQ1>, .parent = "F1", .caption = "終了(&Q)", .event = &TMForm::KQ1Click},
    {.name = "U1", .member = Member<&TMForm::U1>, .caption = "単元(&U)"},
    UnitEntry<0>("UN1"), UnitEntry<1>("UN2"), UnitEntry<2>("UN3"), UnitEntry<3>("UN4"),
    UnitEntry<4>("UN5"), UnitEntry<5>("UN6"), UnitEntry<6>("UN7"), UnitEntry<7>("UN8"),
    UnitEntry<8>("UN9"), UnitEntry<9>("UN10"), UnitEntry<10>("UN11"), UnitEntry<11>("UN12"),
    UnitEntry<12>("UN13"), UnitEntry<13>("UN14"), UnitEntry<14>("UN15"), UnitEntry<15>("UN16"),
    UnitEntry<16>("UN17"), UnitEntry<17>("UN18"),
    {.name = "N1", .parent = "U1", .caption = "-"},
    {.name = "LS1", .member = Member<&TMForm::LS1>, .parent = "U1", .caption = "前回の設定にもどす(&L)", .event = &TMForm::LS1Click},
    {.name = "K1", .member = Member<&TMForm::K1>, .caption = "シートの形(&K)"},
    BlankEntry<0, &TMForm::BK1>("BK1"), BlankEntry<1, &TMForm::BK2>("BK2"),
    BlankEntry<2, &TMForm::BK3>("BK3"), BlankEntry<3, &TMForm::BK4>("BK4"),
    {.name = "BKN", .parent = "K1", .caption = kBlankNote, .enabled = false},
    {.name = "N3", .parent = "K1", .caption = "-"},
    GridEntry<0, &TMForm::GR1>("GR1"), GridEntry<1, &TMForm::GR2>("GR2"),
    {.name = "N2", .parent = "K1", .caption = "-"},
    {.name = "SB1", .member = Member<&TMForm::SB1>, .parent = "K1", .caption = "てんの欄", .event = &TMForm::SB1Click, .checkable = true},
    {.name = "N4", .parent = "K1", .caption = "-"},
    {.name = "LG1", .member = Member<&TMForm::LG1>, .parent = "K1", .caption = kLargePrintEntry, .event = &TMForm::LG1Click, .checkable = true},
    {.name = "H1", .member = Member<&TMForm::H1>, .caption = "ﾍﾙﾌﾟ(&H)", .event = &TMForm::H1Click},
};
// The two extra rows under U1 are the separator N1 and LS1. With 18 UnitEntry rows the count is
// 20, so the build stops unless kUnits has exactly 18 units; a new unit needs its own row above.
static_assert(std::ranges::count(kMenu, std::string_view("U1"), &MenuDecl<TMForm>::parent) ==
                  std::size(kUnits) + 2,
              "every unit has its entry");

// The names are those of kControls, so renaming a control there means renaming it here. Controls
// with a parent are not listed: the range fields come under their group boxes and the check boxes
// under Panel4.
constexpr std::string_view kTabOrder[] = {
    "RadioGroup1", "RadioGroup2", "RadioGroup3", "GroupBox1", "GroupBox2",
    "GroupBox3",   "Button1",     "Button2",     "Edit7",     "Panel1",
    "Panel2",      "Panel3",      "Panel4",      "RadioGroup4",
};
// clang-format on

// The "System" face is a bitmap face: asked for 29 px it draws text 18 px high, which is
// the height the window was designed with.
constexpr FormDecl<TMForm> kForm{
    .name = "MForm",
    .caption = "Hakorune Ver1.3",
    .clientWidth = 577,
    .clientHeight = 203,
    .font = {.face = "System", .pixels = 18},
    .border = Border::kFixed,
    .controls = kControls,
    .menuName = "MainMenu1",
    .menuMember = Member<&TMForm::MainMenu1>,
    .menu = kMenu,
    .statusName = "StatusLine1",
    .statusMember = Member<&TMForm::StatusLine1>,
    .tabOrder = kTabOrder,
    .centred = true,
};

}  // namespace

// The default factory, seeded from the clock so that runs of the program differ. A caller that
// needs repeatable sheets passes a factory with a fixed seed to the constructor instead.
std::unique_ptr<RandomSource> TMForm::ClockRandom() {
    return std::make_unique<Mt64Random>(Mt64Random::FromClock());
}

// BuildForm has to come first: the control pointers are null until it fills them, and every later
// step uses them. FormCreate runs near the end, when the controls and the menu marks are ready.
TMForm::TMForm(Worksheet& sheet, PrintService& printer, RandomFactory makeRandom, QWidget* parent)
    : QMainWindow(parent), sheet_(sheet), printer_(printer), makeRandom_(std::move(makeRandom)) {
    BuildForm(*this, kForm);
    // Qt sends textChanged for setText as well as for typing, so a preset that fills the fields
    // also refreshes the status line, once for each text that really changes. Only the status line
    // follows the typing; the worksheet's ranges wait for the preview button.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateCountStatus(); });
    }
    // Without stored settings there is nothing to go back to. RememberLastSettings enables the
    // entry later, at the first preview whose settings are accepted.
    LS1->setEnabled(LoadLastSettings().has_value());
    // A settings file that cannot be written is said once; the window works on without it.
    OnSettingsNotStored([this](const QString& file) {
        // The flag is set before the box is shown, so another failed write reported while the box
        // is still open stays silent.
        if (notStoredTold_) return;
        notStoredTold_ = true;
        ShowMessage(Message{ApplicationTitle(),
                            OutcomeText(Outcome::kSettingsNotStored, {.where = FromQString(file)},
                                        Language::kJapanese),
                            MessageIcon::kError});
    });
    // The marks come from the worksheet, which the caller made and which may already hold a blank
    // place or a grid.
    ShowSheetForm();
    FormCreate();
    // "まとめて作る" makes sheets as "プレビュー" does, and is offered when it is.
    MK1->setEnabled(Button1->isEnabled());
    // The filter sees only changes made from now on, which is why MK1 is given its starting state
    // just above.
    Button1->installEventFilter(this);
}

TMForm::~TMForm() {
    // The handler set in the constructor captures this, so it is withdrawn before the window goes;
    // a later failed write would otherwise call into a destroyed object.
    OnSettingsNotStored(nullptr);
    // No more events for a window on its way out.
    StopSwallowing();
    // Button1 is a child widget and is deleted by the base class's destructor, after this class's
    // members are gone. Its last events must not reach eventFilter then.
    Button1->removeEventFilter(this);
}

// Gives the window its starting state: a fresh random source, two-number problems, and a printer
// that has not been asked yet. The step member starts as kDone, so kPending here is what makes the
// printer due.
void TMForm::FormCreate() {
    random_ = makeRandom_();
    sheet_.ThreeTermMode = 0;
    printerStep_ = PrinterStep::kPending;
}

// Takes the state from the controls and not from the worksheet, so the click being handled is
// already in it. A radio group with no choice gives an index below zero, which the rule functions
// must be ready for.
WindowChoices TMForm::Choices() const {
    WindowChoices c;
    c.Operation = RadioGroup1->ItemIndex();
    c.CarryMode = RadioGroup2->ItemIndex();
    c.Count = RadioGroup3->ItemIndex();
    c.ThreeTermKind = RadioGroup4->ItemIndex();
    c.Fixing =
        DigitFixing{ckb1->isChecked(), ckb2->isChecked(), ckb3->isChecked(), ckb4->isChecked()};
    // One group box answers for three: the layout starts them all disabled, and ShowChoices
    // switches them together.
    c.RangesEnabled = IsControlEnabled(*GroupBox1);
    c.PreviewEnabled = Button1->isEnabled();
    return c;
}

// Writes back every field that Choices reads, so a rule function may change any of them, for
// example clear another group. Because this runs no click handler, the handlers can call it
// without starting each other.
void TMForm::ShowChoices(const WindowChoices& c) {
    RadioGroup1->SetItemIndex(c.Operation);
    RadioGroup2->SetItemIndex(c.CarryMode);
    RadioGroup3->SetItemIndex(c.Count);
    RadioGroup4->SetItemIndex(c.ThreeTermKind);
    ckb1->setChecked(c.Fixing.FirstEndsIn0);
    ckb2->setChecked(c.Fixing.SecondEndsIn0);
    ckb3->setChecked(c.Fixing.FirstEndsIn00);
    ckb4->setChecked(c.Fixing.SecondEndsIn00);
    for (QGroupBox* group : {GroupBox1, GroupBox2, GroupBox3}) {
        SetControlEnabled(*group, c.RangesEnabled);
    }
    // If this changes the button's state, Qt sends EnabledChange and eventFilter brings MK1 along,
    // so MK1 needs no line here.
    Button1->setEnabled(c.PreviewEnabled);
}

void TMForm::RadioGroup1Click() {
    WindowChoices c = Choices();
    OperationChosen(c, sheet_, RadioGroup1->ItemIndex());
    ShowChoices(c);
    // The sign is taken from the worksheet, so this has to follow OperationChosen, which stores
    // the new operation there.
    Label5->setText(ToQString(OperatorSign(sheet_.Operation)));
    // This has to follow ShowChoices, since Qt gives no focus to a disabled widget and Edit1's
    // group starts disabled. When ApplyPreset runs this handler, it moves the focus on again at
    // its end.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
    UpdateCountStatus();
}

void TMForm::RadioGroup2Click() {
    WindowChoices c = Choices();
    CarryChosen(c, sheet_, RadioGroup2->ItemIndex());
    ShowChoices(c);
    UpdateCountStatus();
}

void TMForm::RadioGroup3Click() {
    WindowChoices c = Choices();
    // Unlike the other rule functions this one gets no worksheet: the count stays in the control
    // until Button1Click copies it to ProblemCount.
    CountChosen(c, RadioGroup3->ItemIndex());
    ShowChoices(c);
    UpdateCountStatus();
}

void TMForm::RadioGroup4Click() {
    WindowChoices c = Choices();
    ThreeTermKindChosen(c, sheet_, RadioGroup4->ItemIndex());
    ShowChoices(c);
    UpdateCountStatus();
}

// Expects the box to show its new state already, as it does after a real click; PresetDigitFixing
// therefore calls setChecked before this. `box` is 0 to 3 for ckb1 to ckb4, the order in which
// Choices fills DigitFixing, so 2 is ckb3, FirstEndsIn00.
void TMForm::DigitFixingClick(int32_t box) {
    WindowChoices c = Choices();
    DigitFixingClicked(c, sheet_, box);
    ShowChoices(c);
    UpdateCountStatus();
}

void TMForm::ckb1Click() { DigitFixingClick(0); }
void TMForm::ckb2Click() { DigitFixingClick(1); }
void TMForm::ckb3Click() { DigitFixingClick(2); }
void TMForm::ckb4Click() { DigitFixingClick(3); }

// Stores the sheet number when the field is left. The worksheet is written only after the
// conversion succeeds, so a refused text leaves the earlier number in place.
void TMForm::Edit7Exit() {
    int32_t number = 0;
    try {
        number = StrToInt(FromQString(Edit7->text()));
    } catch (...) {
        RefuseSheetNumber();
        // Thrown on so that the caller stops as well. ApplyPreset reaches this through
        // TakeFocusFromSheetNumber before its first click, so a refused number leaves the preset
        // wholly unapplied.
        throw;
    }
    sheet_.ProblemNumber = number;
}

bool TMForm::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new
    // value. The event is not consumed here and goes on to the button.
    if (watched == Button1 && type == QEvent::EnabledChange) MK1->setEnabled(Button1->isEnabled());
    // Returning true ends the event here, so the press that left a refused sheet number does not
    // act on the control it hit.
    if (SwallowsPress(watched, event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

// Checks first and stores afterwards. ReadWindow and the grid check both leave by an exception, so
// after a refusal the worksheet's ranges, the last settings and the open window are as before.
// From the first assignment on, the method runs through to the preview.
void TMForm::Button1Click() {
    SetUpPrinter();  // the sheet is laid out for the page size
    // All six are read before any is stored: a bad text leaves the settings as they were.
    const Settings read = ReadWindow(false);
    // A grid the ranges cannot fill is refused as every face refuses it, and nothing is kept.
    // Problems keep the generator's own 設定エラー, after which the sheet shows what it found.
    if (IsGrid(read)) {
        if (const std::optional<SetTelling> refused = RefusedSettings(read, false)) {
            throw std::runtime_error(refused->Text(Language::kJapanese));
        }
    }
    // The operation, carry rule, three-number kind and sheet form are not copied, because their
    // handlers wrote them to the worksheet when they were chosen.
    sheet_.FirstMin = read.FirstMin;
    sheet_.FirstMax = read.FirstMax;
    sheet_.SecondMin = read.SecondMin;
    sheet_.SecondMax = read.SecondMax;
    sheet_.AnswerMin = read.AnswerMin;
    sheet_.AnswerMax = read.AnswerMax;
    sheet_.ProblemCount = read.ProblemCount;
    sheet_.Fixing = read.Fixing;
    // Done before the problems are made, so the settings are remembered even when GenerateProblems
    // then reports failure.
    RememberLastSettings(read);
    if (IsGrid(sheet_)) {
        // random_ lives as long as the window and carries on from the last sheet, so pressing the
        // button again with the same settings draws further numbers instead of repeating the
        // sheet.
        DrawGridSheet(sheet_, *random_);
    } else if (!GenerateProblems(sheet_, *random_)) {
        ShowMessage(SettingsErrorMessage());
    }
    hide();
    // The callback is empty until SetShowPreview has been called, and calling an empty
    // std::function throws, hence the test.
    if (showPreview_) showPreview_();
}

void TMForm::Button2Click() { close(); }

void TMForm::KQ1Click() { close(); }

void TMForm::MK1Click() {
    // Read as "プレビュー" reads them; a field without an integer is reported and nothing opens.
    const Settings settings = ReadSettings();
    // The dialog draws from the window's own random_, so its sheets and the previewed ones share
    // one sequence. desktop_ is looked up at each click, so a desktop given to SetDesktop later is
    // used from the next dialog on.
    TClassSetForm dialog(settings, Edit7->text(), printer_, *random_, *desktop_, this);
    dialog.exec();
}

void TMForm::MX1Click() {
    // The window's settings are read when a part is taken from them, as "プレビュー" reads
    // them; the sheet's number, score box and print size are the window's.
    TMixedForm dialog([this] { return ReadSettings(); }, Edit7->text(), sheet_.ScoreBox,
                      sheet_.Large, printer_, *random_, *desktop_,
                      [this](const Worksheet& sheet) {
                          // This window gives way before the preview appears, in the same order as
                          // in Button1Click. The sheet shown is the dialog's; sheet_ is not
                          // changed here.
                          hide();
                          if (showMixedPreview_) showMixedPreview_(sheet);
                      },
                      this);
    // exec returns only when the dialog has closed, so the local dialog and the lambdas that
    // capture this stay valid for as long as they are used.
    dialog.exec();
}

void TMForm::H1Click() {
    ShowMessage(Message{std::string(kCreditCaption), std::string(kCreditText), MessageIcon::kNone});
}

}  // namespace hakorune

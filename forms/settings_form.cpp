#include "forms/settings_form.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <array>

#include "model/generator.h"
#include "platform/convert.h"
#include "platform/message.h"
#include "platform/qt/error_handler.h"
#include "platform/qt/qt_strings.h"

namespace hakorune {

namespace {

constexpr FontDecl kMincho16{.face = "ＭＳ 明朝", .pixels = 16};
constexpr FontDecl kMincho19{.face = "ＭＳ 明朝", .pixels = 19};

// The "System" face is a bitmap face: asked for 29 px it draws text 18 px high, which is
// the height the window was designed with.
constexpr SettingsWindowDecl kWindow{
    .caption = "Hakorune Ver1.3",
    .clientWidth = 577,
    .clientHeight = 203,
    .font = {.face = "System", .pixels = 18},
};

// clang-format off
constexpr ControlDecl kLayout[] = {
    {.name = "Label5", .kind = Kind::kLabel, .left = 140, .top = 150, .width = 29, .height = 29,
     .font = {"ＭＳ ゴシック", 29, kRed}},
    {.name = "Label6", .kind = Kind::kLabel, .left = 308, .top = 148, .width = 18, .height = 35,
     .caption = "=", .font = {"ＭＳ ゴシック", 35, kRed}},
    {.name = "Label7", .kind = Kind::kLabel, .left = 152, .top = 88, .width = 64, .height = 16,
     .caption = "問題番号", .font = kMincho16},
    {.name = "Panel3", .kind = Kind::kPanel, .left = 332, .top = 128, .width = 129, .height = 65,
     .color = kPurple, .bevel = Bevel::kRaised},
    {.name = "Panel2", .kind = Kind::kPanel, .left = 172, .top = 128, .width = 129, .height = 65,
     .color = kGreen, .bevel = Bevel::kRaised},
    {.name = "Panel1", .kind = Kind::kPanel, .left = 8, .top = 128, .width = 129, .height = 65,
     .color = kGreen, .bevel = Bevel::kRaised},
    {.name = "RadioGroup1", .kind = Kind::kRadioGroup, .left = 9, .top = 0, .width = 104,
     .height = 57, .items = "たしざん\nひきざん", .font = kMincho16, .event = "RadioGroup1Click"},
    {.name = "GroupBox1", .kind = Kind::kGroupBox, .left = 16, .top = 128, .width = 113,
     .height = 57, .caption = "第１項", .font = kMincho16, .enabled = false},
    {.name = "Label2", .kind = Kind::kLabel, .parent = "GroupBox1", .left = 48, .top = 28,
     .width = 16, .height = 16, .caption = "～", .font = kMincho16},
    {.name = "Edit1", .kind = Kind::kEdit, .parent = "GroupBox1", .left = 8, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "Edit2", .kind = Kind::kEdit, .parent = "GroupBox1", .left = 72, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "GroupBox2", .kind = Kind::kGroupBox, .left = 180, .top = 128, .width = 113,
     .height = 57, .caption = "第２項", .font = kMincho16, .enabled = false},
    {.name = "Label3", .kind = Kind::kLabel, .parent = "GroupBox2", .left = 48, .top = 28,
     .width = 16, .height = 16, .caption = "～", .font = kMincho16},
    {.name = "Edit3", .kind = Kind::kEdit, .parent = "GroupBox2", .left = 8, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "Edit4", .kind = Kind::kEdit, .parent = "GroupBox2", .left = 72, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "GroupBox3", .kind = Kind::kGroupBox, .left = 340, .top = 128, .width = 113,
     .height = 57, .caption = "答え", .font = kMincho16, .enabled = false},
    {.name = "Label4", .kind = Kind::kLabel, .parent = "GroupBox3", .left = 48, .top = 28,
     .width = 16, .height = 16, .caption = "～", .font = kMincho16},
    {.name = "Edit5", .kind = Kind::kEdit, .parent = "GroupBox3", .left = 8, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "Edit6", .kind = Kind::kEdit, .parent = "GroupBox3", .left = 72, .top = 24,
     .width = 33, .height = 27, .caption = "0", .font = kMincho19},
    {.name = "RadioGroup2", .kind = Kind::kRadioGroup, .left = 120, .top = 0, .width = 161,
     .height = 79, .caption = "繰り上がり・下がり", .items = "すべてなし\nすべてあり\n混合",
     .font = kMincho16, .event = "RadioGroup2Click"},
    {.name = "Button1", .kind = Kind::kButton, .left = 464, .top = 120, .width = 105,
     .height = 33, .caption = "プレビュー", .font = kMincho19, .enabled = false,
     .event = "Button1Click"},
    {.name = "Button2", .kind = Kind::kButton, .left = 464, .top = 159, .width = 105,
     .height = 33, .caption = "終了", .font = kMincho16, .event = "Button2Click"},
    {.name = "RadioGroup3", .kind = Kind::kRadioGroup, .left = 8, .top = 80, .width = 129,
     .height = 41, .caption = "問題数", .items = "10問\n20問", .columns = 2, .font = kMincho16,
     .event = "RadioGroup3Click"},
    {.name = "Edit7", .kind = Kind::kEdit, .left = 224, .top = 86, .width = 41, .height = 24,
     .caption = "0", .font = kMincho16, .event = "Edit7Exit"},
    {.name = "Panel4", .kind = Kind::kPanel, .left = 288, .top = 0, .width = 145, .height = 113,
     .bevel = Bevel::kRaisedInLoweredOut},
    {.name = "ckb1", .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 8,
     .width = 113, .height = 25, .caption = "第1項の0固定", .font = kMincho16,
     .event = "ckb1Click"},
    {.name = "ckb2", .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 32,
     .width = 113, .height = 25, .caption = "第2項の0固定", .font = kMincho16,
     .event = "ckb2Click"},
    {.name = "ckb3", .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 56,
     .width = 129, .height = 25, .caption = "第1項の00固定", .font = kMincho16,
     .event = "ckb3Click"},
    {.name = "ckb4", .kind = Kind::kCheckBox, .parent = "Panel4", .left = 8, .top = 80,
     .width = 129, .height = 25, .caption = "第2項の00固定", .font = kMincho16,
     .event = "ckb4Click"},
    {.name = "RadioGroup4", .kind = Kind::kRadioGroup, .left = 440, .top = 0, .width = 129,
     .height = 113, .caption = "3つの数の計算", .items = "加法\n減法\n加減混合",
     .event = "RadioGroup4Click"},
};

constexpr MenuDecl kMenu[] = {
    {.name = "F1", .caption = "ﾌｧｲﾙ(&F)"},
    {.name = "KQ1", .parent = "F1", .caption = "終了(&Q)", .event = "KQ1Click"},
    {.name = "H1", .caption = "ﾍﾙﾌﾟ(&H)", .event = "H1Click"},
};

constexpr std::string_view kTabOrder[] = {
    "RadioGroup1", "RadioGroup2", "RadioGroup3", "GroupBox1", "GroupBox2",
    "GroupBox3",   "Button1",     "Button2",     "Edit7",     "Panel1",
    "Panel2",      "Panel3",      "Panel4",      "RadioGroup4",
};
// clang-format on

}  // namespace

const SettingsWindowDecl& SettingsWindow() { return kWindow; }
std::span<const ControlDecl> SettingsLayout() { return kLayout; }
std::span<const MenuDecl> SettingsMenu() { return kMenu; }
std::span<const std::string_view> SettingsTabOrder() { return kTabOrder; }

std::unique_ptr<RandomSource> TMForm::ClockRandom() {
    return std::make_unique<Mt64Random>(Mt64Random::FromClock());
}

TMForm::TMForm(Worksheet& sheet, PrintService& printer, RandomFactory makeRandom, QWidget* parent)
    : QMainWindow(parent), sheet_(sheet), printer_(printer), makeRandom_(std::move(makeRandom)) {
    setObjectName(QStringLiteral("MForm"));
    setWindowTitle(ToQString(kWindow.caption));

    auto* client = new QWidget(this);
    client->setFixedSize(kWindow.clientWidth, kWindow.clientHeight);
    ApplyFont(*client, kWindow.font);
    setCentralWidget(client);

    const Handlers handlers = MakeHandlers();
    BuildControls(*client, kLayout, handlers, controls_);
    Label5 = controls_.Get<QLabel>("Label5");
    Label6 = controls_.Get<QLabel>("Label6");
    Label7 = controls_.Get<QLabel>("Label7");
    Panel3 = controls_.Widget("Panel3");
    Panel2 = controls_.Widget("Panel2");
    Panel1 = controls_.Widget("Panel1");
    RadioGroup1 = controls_.Get<RadioGroup>("RadioGroup1");
    GroupBox1 = controls_.Get<QGroupBox>("GroupBox1");
    Label2 = controls_.Get<QLabel>("Label2");
    Edit1 = controls_.Get<QLineEdit>("Edit1");
    Edit2 = controls_.Get<QLineEdit>("Edit2");
    GroupBox2 = controls_.Get<QGroupBox>("GroupBox2");
    Label3 = controls_.Get<QLabel>("Label3");
    Edit3 = controls_.Get<QLineEdit>("Edit3");
    Edit4 = controls_.Get<QLineEdit>("Edit4");
    GroupBox3 = controls_.Get<QGroupBox>("GroupBox3");
    Label4 = controls_.Get<QLabel>("Label4");
    Edit5 = controls_.Get<QLineEdit>("Edit5");
    Edit6 = controls_.Get<QLineEdit>("Edit6");
    RadioGroup2 = controls_.Get<RadioGroup>("RadioGroup2");
    Button1 = controls_.Get<QPushButton>("Button1");
    Button2 = controls_.Get<QPushButton>("Button2");
    RadioGroup3 = controls_.Get<RadioGroup>("RadioGroup3");
    Edit7 = controls_.Get<QLineEdit>("Edit7");
    Panel4 = controls_.Widget("Panel4");
    ckb1 = controls_.Get<QCheckBox>("ckb1");
    ckb2 = controls_.Get<QCheckBox>("ckb2");
    ckb3 = controls_.Get<QCheckBox>("ckb3");
    ckb4 = controls_.Get<QCheckBox>("ckb4");
    RadioGroup4 = controls_.Get<RadioGroup>("RadioGroup4");

    BuildMenu(handlers);
    SetTabOrder(controls_, kTabOrder);
    // The window takes the size of the menu bar and the client area, and keeps it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();

    FormCreate();
}

TMForm::~TMForm() {
    // No more events for a window on its way out.
    StopSwallowing();
}

Handlers TMForm::MakeHandlers() {
    return {
        {"RadioGroup1Click", [this] { RadioGroup1Click(); }},
        {"RadioGroup2Click", [this] { RadioGroup2Click(); }},
        {"RadioGroup3Click", [this] { RadioGroup3Click(); }},
        {"RadioGroup4Click", [this] { RadioGroup4Click(); }},
        {"ckb1Click", [this] { ckb1Click(); }},
        {"ckb2Click", [this] { ckb2Click(); }},
        {"ckb3Click", [this] { ckb3Click(); }},
        {"ckb4Click", [this] { ckb4Click(); }},
        {"Edit7Exit", [this] { Edit7Exit(); }},
        {"Button1Click", [this] { Button1Click(); }},
        {"Button2Click", [this] { Button2Click(); }},
        {"KQ1Click", [this] { KQ1Click(); }},
        {"H1Click", [this] { H1Click(); }},
    };
}

void TMForm::BuildMenu(const Handlers& handlers) {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Kept inside the window, so that the client area always lies under it.
    MainMenu1->setNativeMenuBar(false);
    hakorune::BuildMenu(*MainMenu1, kMenu, handlers);
    F1 = MainMenu1->findChild<QMenu*>(QStringLiteral("F1"));
    KQ1 = MainMenu1->findChild<QAction*>(QStringLiteral("KQ1"));
    H1 = MainMenu1->findChild<QAction*>(QStringLiteral("H1"));
}

void TMForm::FormCreate() {
    random_ = makeRandom_();
    sheet_.ThreeTermMode = 0;
    // Without a usable printer the error is shown and the page size stays 0 × 0.
    Guarded([this] {
        printer_.SetPortrait();
        const int32_t height = printer_.PageHeight();
        const int32_t width = printer_.PageWidth();
        sheet_.PageHeight = height;
        sheet_.PageWidth = width;
    });
}

void TMForm::RadioGroup1Click() {
    const int32_t k = RadioGroup1->ItemIndex();
    sheet_.Operation = k;
    Label5->setText(k == kAddition ? QStringLiteral("＋") : QStringLiteral("－"));
    RadioGroup4->SetItemIndex(-1);
    sheet_.ThreeTermMode = 0;
    for (QGroupBox* group : {GroupBox1, GroupBox2, GroupBox3}) SetControlEnabled(*group, true);
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TMForm::RadioGroup2Click() {
    sheet_.ThreeTermMode = 0;
    RadioGroup4->SetItemIndex(-1);
    sheet_.CarryMode = RadioGroup2->ItemIndex();
}

void TMForm::RadioGroup3Click() { Button1->setEnabled(true); }

void TMForm::RadioGroup4Click() {
    RadioGroup1->SetItemIndex(-1);
    RadioGroup2->SetItemIndex(kMixedCarry);
    sheet_.CarryMode = kMixedCarry;
    for (QCheckBox* box : {ckb1, ckb2, ckb3, ckb4}) box->setChecked(false);
    sheet_.ThreeTermMode = 1;
    sheet_.ThreeTermKind = RadioGroup4->ItemIndex();
}

void TMForm::DigitFixingChecked(QCheckBox* box, QCheckBox* twin) {
    if (!box->isChecked()) return;
    sheet_.ThreeTermMode = 0;
    RadioGroup2->SetItemIndex(kMixedCarry);
    sheet_.CarryMode = kMixedCarry;
    RadioGroup4->SetItemIndex(-1);
    twin->setChecked(false);
}

void TMForm::ckb1Click() { DigitFixingChecked(ckb1, ckb3); }
void TMForm::ckb2Click() { DigitFixingChecked(ckb2, ckb4); }
void TMForm::ckb3Click() { DigitFixingChecked(ckb3, ckb1); }
void TMForm::ckb4Click() { DigitFixingChecked(ckb4, ckb2); }

void TMForm::Edit7Exit() {
    int32_t number = 0;
    try {
        number = StrToInt(FromQString(Edit7->text()));
    } catch (...) {
        RefuseSheetNumber();
        throw;
    }
    sheet_.ProblemNumber = number;
}

void TMForm::RefuseSheetNumber() {
    // The focus left the field because a mouse button went down on another control: that
    // press is being delivered now, right after this focus change, and must not reach the
    // control. Only that press: the filter goes once the event loop turns again.
    if (QGuiApplication::mouseButtons() != Qt::NoButton && !swallowPress_) {
        swallowPress_ = true;
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { StopSwallowing(); });
    }
    QTimer::singleShot(0, Edit7, [edit = Edit7] { edit->setFocus(Qt::OtherFocusReason); });
}

void TMForm::StopSwallowing() {
    if (!swallowPress_) return;
    swallowPress_ = false;
    qApp->removeEventFilter(this);
}

bool TMForm::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (swallowPress_ && watched->isWidgetType() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        StopSwallowing();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMForm::Button1Click() {
    // All six are read before any is stored: a bad text leaves the settings as they were.
    const std::array<QLineEdit*, 6> edits{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    std::array<int32_t, 6> bounds{};
    for (std::size_t i = 0; i < edits.size(); ++i)
        bounds[i] = StrToInt(FromQString(edits[i]->text()));
    sheet_.FirstMin = bounds[0];
    sheet_.FirstMax = bounds[1];
    sheet_.SecondMin = bounds[2];
    sheet_.SecondMax = bounds[3];
    sheet_.AnswerMin = bounds[4];
    sheet_.AnswerMax = bounds[5];
    sheet_.ProblemCount = 10 * RadioGroup3->ItemIndex() + 10;
    const DigitFixing fixing{ckb1->isChecked(), ckb2->isChecked(), ckb3->isChecked(),
                             ckb4->isChecked()};
    GenerateProblems(sheet_, fixing, *random_, AppMessages());
    hide();
    if (showPreview_) showPreview_();
}

void TMForm::Button2Click() { close(); }

void TMForm::KQ1Click() { close(); }

void TMForm::H1Click() {
    ShowMessage(Message{std::string(kCreditCaption), std::string(kCreditText), MessageIcon::kNone});
}

void TMForm::showEvent(QShowEvent* event) {
    if (!shown_) {
        // Centred the first time; afterwards it comes back where it was left.
        shown_ = true;
        const QRect area = screen() != nullptr ? screen()->availableGeometry() : QRect();
        if (area.isValid()) {
            const QSize outer = frameGeometry().size();  // with the frame, when it is known
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, area).topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

}  // namespace hakorune

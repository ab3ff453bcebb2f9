#include "forms/preview_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <array>

#include "forms/paint_box.h"
#include "platform/qt/qt_canvas.h"
#include "sheet/make_print.h"

namespace hakorune {

TPVForm* PVForm = nullptr;

namespace {

// The client area as designed: the paint box above the button panel.
constexpr int32_t kClientWidth = 277;
constexpr int32_t kClientHeight = 431;
// The sheet's design box; the preview always draws the sheet at scale 1 in it.
constexpr int32_t kSheetWidth = 277;
constexpr int32_t kSheetHeight = 380;

constexpr FontDecl kFormFont{.face = "System", .pixels = 16};
constexpr FontDecl kButtonFont{.face = "ＭＳ 明朝", .pixels = 20};

constexpr std::array kLayout{
    ControlDecl{.name = "PaintBox1",
                .kind = Kind::kPaintBox,
                .width = 277,
                .height = 380,
                .dock = Dock::kFillAbove},
    ControlDecl{.name = "Panel1",
                .kind = Kind::kPanel,
                .top = 380,
                .width = 277,
                .height = 51,
                .bevel = Bevel::kRaised,
                .dock = Dock::kBottom},
    ControlDecl{.name = "BitBtn1",
                .kind = Kind::kBitBtn,
                .parent = "Panel1",
                .left = 23,
                .top = 4,
                .width = 109,
                .height = 40,
                .caption = "A4印刷",
                .font = kButtonFont,
                .glyph = Glyph::kOk,
                .event = "BitBtn1Click"},
    ControlDecl{.name = "BitBtn2",
                .kind = Kind::kBitBtn,
                .parent = "Panel1",
                .left = 149,
                .top = 4,
                .width = 109,
                .height = 40,
                .caption = "もどる",
                .font = kButtonFont,
                .glyph = Glyph::kCancel,
                .event = "BitBtn2Click"},
};

}  // namespace

TPVForm::TPVForm(Worksheet& sheet, PrintService& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), sheet_(sheet), printer_(printer) {
    setWindowTitle(QStringLiteral("プリントプレビュー"));
    ApplyFont(*this, kFormFont);
    // Closing the preview never ends the program; only the settings window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kClientWidth, kClientHeight);

    const Handlers handlers{
        {"BitBtn1Click", [this] { BitBtn1Click(); }},
        {"BitBtn2Click", [this] { BitBtn2Click(); }},
    };
    BuildControls(*this, kLayout, handlers, controls_);
    PaintBox1 = dynamic_cast<PaintBox*>(controls_.Widget("PaintBox1"));
    Panel1 = controls_.Widget("Panel1");
    BitBtn1 = controls_.Get<QPushButton>("BitBtn1");
    BitBtn2 = controls_.Get<QPushButton>("BitBtn2");
    setTabOrder(BitBtn1, BitBtn2);
    focusWhenShown_ = BitBtn1;
    // NumberMarks is a constant table: creating the window has nothing to fill.
    PaintBox1->OnPaint = [this](QPainter& painter) { FormPaint(painter); };
}

void TPVForm::setVisible(bool visible) {
    if (visible == isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    if (!visible) {
        // Remember which button had the focus, for the next showing.
        if (QWidget* focused = focusWidget(); focused == BitBtn1 || focused == BitBtn2) {
            focusWhenShown_ = static_cast<QPushButton*>(focused);
        }
        QWidget::setVisible(false);
        return;
    }
    if (!shownBefore_) {
        // Centred on the first showing only; later showings keep where the user left it.
        shownBefore_ = true;
        if (const QScreen* onScreen = screen()) {
            QRect place(QPoint(), size());
            place.moveCenter(onScreen->availableGeometry().center());
            move(place.topLeft());
        }
    }
    QWidget::setVisible(true);
    focusWhenShown_->setFocus(Qt::OtherFocusReason);
}

void TPVForm::FormPaint(QPainter& painter) {
    QtCanvas canvas(painter);
    canvas.SetBrushColor(kWhite);
    // The outline leaves out its right and bottom coordinates: the frame lies on the
    // second-to-last column and row, and the last ones keep the window's colour.
    canvas.Rectangle(0, 0, PaintBox1->width() - 1, PaintBox1->height() - 1);
    MakePrint(sheet_, canvas, kSheetWidth, kSheetHeight, 3);
}

void TPVForm::BitBtn1Click() {
    if (!printer_.RunPrintDialog(this)) return;
    // Laid out for the page the dialog chose: its printer, paper and orientation.
    sheet_.PageWidth = printer_.PageWidth();
    sheet_.PageHeight = printer_.PageHeight();
    printer_.PrintPage([this](Canvas& canvas) {
        MakePrint(sheet_, canvas, sheet_.PageWidth, sheet_.PageHeight, 1);
    });
}

void TPVForm::BitBtn2Click() {
    hide();
    ShowBackTarget();
}

void TPVForm::ShowBackTarget() {
    if (back_ == nullptr) return;
    back_->show();
    back_->activateWindow();
}

void TPVForm::keyPressEvent(QKeyEvent* event) {
    // A plain window has no default or cancel button: Esc goes back, Enter presses the
    // focused button, or "A4印刷" when neither has the focus.
    switch (event->key()) {
        case Qt::Key_Escape: BitBtn2->click(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focusWidget() == BitBtn2) {
                BitBtn2->click();
            } else {
                BitBtn1->click();
            }
            return;
        default: QWidget::keyPressEvent(event);
    }
}

void TPVForm::closeEvent(QCloseEvent* event) {
    // The title bar's close control goes back like "もどる": the settings window is shown
    // before this one hides, so the program never stands without a visible window.
    if (isVisible()) ShowBackTarget();
    event->accept();
}

}  // namespace hakorune

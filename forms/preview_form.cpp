#include "forms/preview_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

#include "base/message.h"
#include "forms/paint_box.h"
#include "qt/error_handler.h"
#include "qt/qt_canvas.h"
#include "sheet/class_set_pages.h"
#include "sheet/design.h"
#include "sheet/make_print.h"

namespace hakorune {

TPVForm* PVForm = nullptr;

namespace {

// The client area as designed: the paint box, as large as the sheet's design space, above
// the button panel.
constexpr int32_t kPanelHeight = 51;
constexpr FontDecl kButtonFont{.face = "ＭＳ 明朝", .pixels = 20};

constexpr ControlDecl<TPVForm> kControls[] = {
    {.name = "PaintBox1",
     .member = Member<&TPVForm::PaintBox1>,
     .kind = Kind::kPaintBox,
     .width = kSheetDesignWidth,
     .height = kSheetDesignHeight,
     .dock = Dock::kFillAbove},
    {.name = "Panel1",
     .member = Member<&TPVForm::Panel1>,
     .kind = Kind::kPanel,
     .top = kSheetDesignHeight,
     .width = kSheetDesignWidth,
     .height = kPanelHeight,
     .bevel = Bevel::kRaised,
     .dock = Dock::kBottom},
    {.name = "BitBtn1",
     .member = Member<&TPVForm::BitBtn1>,
     .kind = Kind::kBitBtn,
     .parent = "Panel1",
     .left = 23,
     .top = 4,
     .width = 109,
     .height = 40,
     .caption = "A4印刷",
     .font = kButtonFont,
     .glyph = Glyph::kOk,
     .event = &TPVForm::BitBtn1Click},
    {.name = "BitBtn2",
     .member = Member<&TPVForm::BitBtn2>,
     .kind = Kind::kBitBtn,
     .parent = "Panel1",
     .left = 149,
     .top = 4,
     .width = 109,
     .height = 40,
     .caption = "もどる",
     .font = kButtonFont,
     .glyph = Glyph::kCancel,
     .event = &TPVForm::BitBtn2Click},
};

// Tab order is creation order: "A4印刷", then "もどる".
constexpr FormDecl<TPVForm> kForm{
    .name = "PVForm",
    .caption = "プリントプレビュー",
    .clientWidth = kSheetDesignWidth,
    .clientHeight = kSheetDesignHeight + kPanelHeight,
    .font = {.face = "System", .pixels = 16},
    .border = Border::kSizeable,
    .controls = kControls,
    .centred = true,
    .defaultButton = "BitBtn1",
    .cancelButton = "BitBtn2",
};

}  // namespace

void PrintSheet(PrintService& printer, Worksheet& sheet, QWidget* parent) {
    if (!printer.RunPrintDialog(parent)) return;
    // Laid out for the page the dialog chose: its printer, paper and orientation.
    sheet.PageWidth = printer.PageWidth();
    sheet.PageHeight = printer.PageHeight();
    // A large sheet of 20 is two pages (sheet/make_print.h): one job of both, whichever page
    // the preview shows.
    const std::string title = SheetJobTitle(sheet.ProblemNumber);
    const PrintOutcome printed =
        SheetPageCount(sheet) > 1
            ? printer.PrintPageSet(title, SheetPages(sheet), {})
            : printer.PrintPage(title, [&sheet](Canvas& canvas) {
                  MakePrint(sheet, canvas, sheet.PageWidth, sheet.PageHeight, 1);
              });
    // A paused queue keeps the job: said, so that nobody waits at the printer for nothing.
    if (printed.state == PrintOutcome::State::kWaiting) {
        ShowMessage(Message{ApplicationTitle(), WaitingText(printed), MessageIcon::kNone});
    }
}

TPVForm::TPVForm(Worksheet& sheet, PrintService& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), sheet_(sheet), printer_(printer) {
    BuildForm(*this, kForm);
    // Closing the preview never ends the program; only the settings window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    focusWhenShown_ = BitBtn1;
    // NumberMarks is a constant table: creating the window has nothing to fill.
    PaintBox1->OnPaint = [this](QPainter& painter) { FormPaint(painter); };
    PaintBox1->installEventFilter(this);
}

TPVForm::~TPVForm() {
    if (PVForm == this) PVForm = nullptr;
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
    QWidget::setVisible(true);
    focusWhenShown_->setFocus(Qt::OtherFocusReason);
}

void TPVForm::FormPaint(QPainter& painter) {
    QtCanvas canvas(painter);
    DrawPreview(canvas);
}

void TPVForm::DrawPreview(Canvas& canvas) {
    canvas.SetBrushColor(kWhite);
    // The outline leaves out its right and bottom coordinates: the frame lies on the
    // second-to-last column and row, and the last ones keep the window's colour.
    canvas.Rectangle(0, 0, PaintBox1->width() - 1, PaintBox1->height() - 1);
    const int32_t page = ShownPage();
    MakePrint(Shown(), canvas, kSheetDesignWidth, kSheetDesignHeight, 3, page);
    DrawPreviewPageMark(canvas, page, SheetPageCount(Shown()), kSheetDesignWidth,
                        kSheetDesignHeight, 3);
}

int32_t TPVForm::ShownPage() const {
    return std::clamp(page_, 0, SheetPageCount(Shown()) - 1);
}

void TPVForm::TurnPage(int32_t by) {
    const int32_t page = std::clamp(ShownPage() + by, 0, SheetPageCount(Shown()) - 1);
    if (page == page_) return;
    page_ = page;
    PaintBox1->update();
}

void TPVForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        TurnPage(event->key() == Qt::Key_PageDown ? 1 : -1);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TPVForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox1 && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TPVForm::wheelEvent(QWheelEvent* event) {
    // One step of a wheel is 120; a touchpad's small turns add up to one.
    wheel_ += event->angleDelta().y();
    while (wheel_ <= -120) {
        wheel_ += 120;
        TurnPage(1);
    }
    while (wheel_ >= 120) {
        wheel_ -= 120;
        TurnPage(-1);
    }
    event->accept();
}

void TPVForm::BitBtn1Click() { PrintSheet(printer_, own_ ? *own_ : sheet_, this); }

void TPVForm::ShowSheet(const Worksheet& sheet) {
    own_ = sheet;
    page_ = 0;
    PaintBox1->update();
}

void TPVForm::ShowWindowSheet() {
    own_.reset();
    page_ = 0;
    PaintBox1->update();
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

void TPVForm::closeEvent(QCloseEvent* event) {
    // The title bar's close control goes back like "もどる": the settings window is shown
    // before this one hides, so the program never stands without a visible window.
    if (isVisible()) ShowBackTarget();
    event->accept();
}

}  // namespace hakorune

// The preview window: the sheet made by the last Preview as a white page, the button that
// prints it ("A4印刷") and the one that goes back to the settings ("もどる").
#pragma once

#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "base/canvas.h"
#include "forms/form_builder.h"
#include "model/worksheet.h"
#include "qt/printing.h"

namespace hakorune {

class PaintBox;

// "A4印刷": the print dialog, then `sheet` laid out for the page chosen (its page size set)
// and sent as one page; a paused queue is said. Nothing when the dialog is cancelled.
void PrintSheet(PrintService& printer, Worksheet& sheet, QWidget* parent);

class TPVForm final : public QWidget {
public:
    // Made once, hidden; draws `sheet` and prints it with `printer`. Both outlive the window.
    TPVForm(Worksheet& sheet, PrintService& printer, QWidget* parent = nullptr);
    ~TPVForm() override;

    // The window that "もどる" and the title bar's close control bring back.
    void SetBackTarget(QWidget* settings) { back_ = settings; }

    void setVisible(bool visible) override;

    // What the window shows and prints: a sheet of its own (a mixed sheet, made by the mixed
    // sheets' dialog), or the settings window's worksheet again.
    void ShowSheet(const Worksheet& sheet);
    void ShowWindowSheet();
    const Worksheet& Shown() const { return own_ ? *own_ : sheet_; }

    // Controls by their layout names.
    PaintBox* PaintBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The page of a sheet of two (large print's 20 problems) the window shows, from 0:
    // PageDown and the wheel turned down show the next, PageUp and the wheel turned up the one
    // before; a new preview starts at the first. A4印刷 prints every page whichever is shown.
    int32_t ShownPage() const;
    void TurnPage(int32_t by);

    // What the paint box shows: its frame, the page shown and, for a sheet of two pages, the
    // page's mark at the bottom right (on screen only).
    void DrawPreview(Canvas& canvas);

    void FormPaint(QPainter& painter);
    void BitBtn1Click();  // "A4印刷"
    void BitBtn2Click();  // "もどる"

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;  // the wheel over the sheet

private:
    void ShowBackTarget();

    Worksheet& sheet_;
    std::optional<Worksheet> own_;  // shown instead of sheet_ when set
    PrintService& printer_;
    QWidget* back_ = nullptr;
    QPushButton* focusWhenShown_ = nullptr;  // the button that had the focus when hidden
    int32_t page_ = 0;                       // read through ShownPage, which keeps it in range
    int wheel_ = 0;                          // the wheel's turn not yet a whole step
};

// The program's one preview window, made at start-up.
extern TPVForm* PVForm;

}  // namespace hakorune

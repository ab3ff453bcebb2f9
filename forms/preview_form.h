// The preview window: the sheet made by the last Preview as a white page, the button that
// prints it ("A4印刷") and the one that goes back to the settings ("もどる").
#pragma once

#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <optional>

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

    void FormPaint(QPainter& painter);
    void BitBtn1Click();  // "A4印刷"
    void BitBtn2Click();  // "もどる"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowBackTarget();

    Worksheet& sheet_;
    std::optional<Worksheet> own_;  // shown instead of sheet_ when set
    PrintService& printer_;
    QWidget* back_ = nullptr;
    QPushButton* focusWhenShown_ = nullptr;  // the button that had the focus when hidden
};

// The program's one preview window, made at start-up.
extern TPVForm* PVForm;

}  // namespace hakorune

// The settings window, the program's main window: the teacher chooses the operation, the
// carry rule, the number of problems, the number ranges, the digit-fixing options or a
// three-number kind and the sheet number, then presses "プレビュー". Each handler writes the
// worksheet state at once and keeps the controls consistent with each other.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "base/random.h"
#include "forms/class_set_form.h"
#include "forms/form_builder.h"
#include "forms/layout.h"
#include "model/blank.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/settings_rules.h"
#include "model/units.h"
#include "model/worksheet.h"
#include "qt/desktop.h"
#include "qt/printing.h"
#include "qt/radio_group.h"

namespace hakorune {

// The Help box's text.
inline constexpr std::string_view kCreditCaption = "作った人の名前";
inline constexpr std::string_view kCreditText = "Hakorune の開発者たち\r\rはこるねの開発者たち";

class TMForm final : public QMainWindow {
public:
    // Makes the random source the generator draws from; called once, by FormCreate.
    using RandomFactory = std::function<std::unique_ptr<RandomSource>()>;
    static std::unique_ptr<RandomSource> ClockRandom();

    // Builds the window hidden and runs FormCreate. `sheet` and `printer` outlive the window.
    // FormCreate leaves the printer to just after the window first paints (see SetUpPrinter).
    TMForm(Worksheet& sheet, PrintService& printer, RandomFactory makeRandom = ClockRandom,
           QWidget* parent = nullptr);
    ~TMForm() override;

    // What "プレビュー" shows once the problems are made (the preview window).
    void SetShowPreview(std::function<void()> showPreview) {
        showPreview_ = std::move(showPreview);
    }
    // What the mixed sheets' dialog's "プレビュー" does with its sheet (the preview window).
    void SetShowMixedPreview(std::function<void(const Worksheet&)> showMixedPreview) {
        showMixedPreview_ = std::move(showMixedPreview);
    }
    // The save dialog, file viewer and printer list "まとめて作る" uses; the system's at first.
    void SetDesktop(Desktop& desktop) { desktop_ = &desktop; }

    // Sets the whole of `settings` (ranges, sheet number and count included) as a teacher
    // clicking the window would, the way a 単元 entry or the last settings are applied.
    void ApplySettings(const Settings& settings);
    // The settings the window shows, without touching the worksheet. The operation, carry
    // rule and kind of a group without a choice are the worksheet's. Throws ConvertError for
    // a field that holds no integer.
    Settings ReadSettings() const;

    // Sets the window to a unit or to the last settings as a teacher would click it: the
    // operation, then (two numbers) the range fields and the sheet number as the preset says,
    // the digit-fixing boxes cleared and the listed ones checked, the carry rule; or (three
    // numbers) the kind; then the count. A click on the item already chosen runs no handler;
    // the focus ends on the control of the last click.
    void ApplyPreset(const Preset& preset);

    // Handlers, one per event of the layout.
    void FormCreate();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void RadioGroup4Click();
    void ckb1Click();
    void ckb2Click();
    void ckb3Click();
    void ckb4Click();
    void Edit7Exit();
    void Button1Click();
    void Button2Click();
    void MK1Click();  // "まとめて作る(&M)..."
    void MX1Click();  // "まぜたシート(&X)..."
    void KQ1Click();
    void H1Click();
    template <std::size_t I>
    void UnitClick() {
        ApplyPreset(PresetOf(kUnits[I]));
    }
    void LS1Click();
    // "シートの形(&K)": the blank's place kBlankChoices[I], and the score box.
    template <std::size_t I>
    void BlankClick() {
        ChooseBlank(kBlankChoices[I].code);
    }
    void SB1Click();
    // "シートの形(&K)": the grid kGridChoices[I] in place of the problems.
    template <std::size_t I>
    void GridClick() {
        ChooseGrid(kGridChoices[I].size);
    }
    void LG1Click();  // 字の大きさ：大きい

    // The controls, named as in the layout.
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    RadioGroup* RadioGroup3 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QWidget* Panel4 = nullptr;
    QCheckBox* ckb1 = nullptr;
    QCheckBox* ckb2 = nullptr;
    QCheckBox* ckb3 = nullptr;
    QCheckBox* ckb4 = nullptr;
    RadioGroup* RadioGroup4 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* F1 = nullptr;
    QAction* MK1 = nullptr;
    QAction* MX1 = nullptr;
    QAction* KQ1 = nullptr;
    QAction* H1 = nullptr;
    QMenu* U1 = nullptr;     // "単元(&U)": the units, then the last settings
    QAction* LS1 = nullptr;  // "前回の設定にもどす(&L)"
    // "シートの形(&K)": the blank's four places (one checked), then the score box
    QMenu* K1 = nullptr;
    QAction* BK1 = nullptr;  // 答えをかく
    QAction* BK2 = nullptr;  // □が1つめ
    QAction* BK3 = nullptr;  // □が2つめ
    QAction* BK4 = nullptr;  // まぜる
    // The grids, checked in one group with the blank's places: a grid or a place.
    QAction* GR1 = nullptr;  // 百ます（10×10）
    QAction* GR2 = nullptr;  // 25ます（5×5）
    QAction* SB1 = nullptr;  // "てんの欄"
    QAction* LG1 = nullptr;  // "字の大きさ：大きい", checked for large print
    QLabel* StatusLine1 = nullptr;

    // settings_form_printer.cpp
    // The printer part of FormCreate: portrait, then PageHeight and PageWidth measured. Asking
    // the printer waits for the spooler, so it runs just after the window has first painted
    // itself, and at the latest when Preview needs the page size; later calls do nothing. A
    // failure is shown in a message box and the page size stays 0 × 0.
    void SetUpPrinter();

    // settings_form_sheet_form.cpp: the worksheet's blank place, checked in the menu; the
    // sheet holds problems again (no grid).
    void ChooseBlank(int32_t place);
    // The worksheet's grid (GridSize `rows`), checked in the menu in place of the blank's place.
    void ChooseGrid(int32_t rows);
    // The menu's check marks as the worksheet's form has them.
    void ShowSheetForm();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the choice controls show, and showing a new state of them (which runs no handler).
    WindowChoices Choices() const;
    void ShowChoices(const WindowChoices& choices);
    void DigitFixingClick(int32_t box);

    // settings_form_reading.cpp
    // The one reading of the controls (ReadWindowSettings): the choices in effect and the
    // fields as "プレビュー" reads them, 問題番号 too when `withNumber` (else the worksheet's
    // number). The first field that holds no integer raises ConvertError.
    Settings ReadWindow(bool withNumber) const;
    // Shows what the controls admit in the status line; the worksheet is not touched.
    void UpdateCountStatus();

    // settings_form_presets.cpp: the steps of ApplyPreset. Each click step returns the control
    // its last click went to (nullptr when it clicked nothing).
    void TakeFocusFromSheetNumber();
    QWidget* PresetChoose(RadioGroup* group, int32_t item, void (TMForm::*handler)());
    void FillPresetFields(const Preset& preset);
    QWidget* PresetDigitFixing(const DigitFixing& fixing);
    QWidget* PresetCount(const Preset& preset);
    void PresetSheetForm(const Preset& preset);

    // settings_form_last.cpp: stores `settings` as the last ones and offers them.
    void RememberLastSettings(const Settings& settings);

    // settings_form_refusal.cpp
    // The sheet number was refused: the click that took the focus away does not act and
    // the focus goes back to the field.
    void RefuseSheetNumber();
    void StopSwallowing();
    // Whether `event` is the press a refused sheet number swallows (the filter then goes).
    bool SwallowsPress(QObject* watched, QEvent* event);

    Worksheet& sheet_;
    PrintService& printer_;
    RandomFactory makeRandom_;
    std::unique_ptr<RandomSource> random_;
    std::function<void()> showPreview_;
    std::function<void(const Worksheet&)> showMixedPreview_;
    Desktop* desktop_ = &SystemDesktop();
    bool swallowPress_ = false;
    bool notStoredTold_ = false;  // the settings file that cannot be written is said once
    enum class PrinterStep { kPending, kQueued, kDone };
    PrinterStep printerStep_ = PrinterStep::kDone;
};

}  // namespace hakorune

// The "まとめて作る" dialog: a class set of sheets made at once from the settings window's
// settings, with their answer keys where the teacher wants them, sent to the printer as one
// job or written into one PDF file. The sheets are drawn, laid out and written out by the
// same functions as `hakorune make`: DrawClassSet, ClassSetPages, then PrintPages or
// WritePdfFile.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address/settings_reading.h"
#include "base/random.h"
#include "model/class_set.h"
#include "model/mixed.h"
#include "model/problem_space.h"
#include "model/settings.h"
#include "qt/desktop.h"
#include "qt/printing.h"
#include "qt/radio_group.h"
#include "sheet/class_set_pages.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"

namespace hakorune {

// The line under the choices: what the settings' problems give for `sheets` sheets of
// `perSheet` problems. `warning` when a sheet cannot be filled.
struct ClassSetSummary {
    std::string text;
    bool warning = false;
};
// kNothingAdmitted (texts/outcome_texts.h) is the summary when the settings admit no problem
// at all: then nothing is written or printed.
ClassSetSummary SummaryOf(ProblemTally admissible, int32_t perSheet, int32_t sheets);
// The summary for a 枚数 field that holds no number from 1 to kMaxClassSetSheets, in red.
ClassSetSummary SummaryOfBadSheets();

// The name offered in the save dialog for sheets first to last: "問題No.1-30.pdf".
QString SuggestedFileName(int32_t first, int32_t last);

class TClassSetForm final : public QDialog {
public:
    // `settings` are the window's, with their problems per sheet in ProblemCount;
    // `firstNumber` the sheet-number field's text. The printer, random source and desktop
    // outlive the dialog.
    TClassSetForm(const Settings& settings, const QString& firstNumber, PrintService& printer,
                  RandomSource& random, Desktop& desktop, QWidget* parent = nullptr);
    // A set of mixed sheets (model/mixed.h) of `mixed`'s parts, which make a sheet
    // (CheckMixed): drawn, laid out and named as `hakorune make --part ...` does. The summary
    // tells each part's problems.
    TClassSetForm(const MixedSettings& mixed, const QString& firstNumber, PrintService& printer,
                  RandomSource& random, Desktop& desktop, QWidget* parent = nullptr);

    // How long the work runs before its progress dialog shows, in milliseconds.
    int32_t ProgressDelay = 300;

    void Button1Click();  // "作る"
    void Button2Click();  // "キャンセル"
    void Edit1Change();   // 枚数 typed: the summary follows

    // The controls, named as in the layout.
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // 枚数
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;         // はじめの問題No.
    RadioGroup* RadioGroup1 = nullptr;  // 答え
    RadioGroup* RadioGroup2 = nullptr;  // 出力
    QLabel* Label3 = nullptr;           // the summary
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    // The steps of "作る".
    // 枚数 and はじめの問題No. as ReadClassSetNumbers reads them; a refused field gets the
    // focus and its message is raised.
    ClassSetNumbers ReadNumbers() const;
    // The PDF file chosen in the save dialog, or an empty name once the print dialog is
    // accepted; nothing when the teacher cancels.
    std::optional<QString> AskDestination(const ClassSetNumbers& numbers);
    // Writes the pages into `path`, or prints them when it is empty, showing the progress;
    // nothing when cancelled. A failure is raised with its message. A PDF names the command
    // that makes it again, with the `seed` the set was drawn from.
    std::optional<PrintOutcome> Output(const ClassSetPages& pages, const ClassSetNumbers& numbers,
                                       const DocumentInfo& info, const QString& path);
    // The message after `sheets` sheets made into `path` (empty: printed), with `shortfall`,
    // why they hold fewer problems than asked (empty: they do not).
    void TellMade(int32_t sheets, const ClassSetPages& pages, const QString& path,
                  const PrintOutcome& printed, const std::string& shortfall);
    // The dialog's start, either set's.
    void SetUp(const QString& firstNumber);
    // "作る" past the refusals, for a set of one setting or of mixed sheets: the set drawn
    // from `seed`, its pages, what its PDF says of it, and why it falls short.
    struct Drawn;
    Drawn Draw(const ClassSetNumbers& numbers, AnswerPlacement placement, uint64_t seed) const;
    // Keeps 枚数, 答え, 出力 and the folder of a set made (`folder` empty: printed) for the next
    // time the dialog opens, in this run and the next.
    void RememberChoices(int32_t sheets, const QString& folder);

    Settings settings_;
    std::optional<MixedSettings> mixed_;  // a set of mixed sheets: these parts
    PrintService& printer_;
    RandomSource& random_;
    Desktop& desktop_;
    ProblemTally admissible_ = 0;
    QString folder_;  // where the save dialog starts; empty: the documents folder
};

}  // namespace hakorune

/*
 * Runs the dialog that makes a whole class set at once, from the typed numbers to the closing
 * message. While the teacher types, Edit1Change rebuilds the summary from the settings, or from
 * the parts when mixed_ is set. Button1Click drives the work in a fixed order: refuse impossible
 * settings, read the fields, ask for the destination, draw, output, remember the choices, tell the
 * result. The destination travels between these steps as a path whose emptiness means the printer,
 * and an empty optional from a step means the teacher cancelled. Failures are raised as exceptions
 * carrying the Japanese text to show.
 */
#include "forms/class_set_form.h"

#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QProgressDialog>
#include <optional>
#include <stdexcept>

#include "address/settings_reading.h"
#include "base/convert.h"
#include "base/message.h"
#include "forms/form_builder.h"
#include "forms/layout.h"
#include "forms/phrased_label.h"
#include "model/grid.h"
#include "qt/last_settings.h"
#include "qt/page_output.h"
#include "qt/print_queue.h"
#include "qt/qt_strings.h"
#include "sheet/class_set_pages.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"
#include "texts/progress_texts.h"

namespace hakorune {

namespace {

// Titles the dialog itself, its progress window and each message box it shows, so that they read
// as one task.
constexpr std::string_view kCaption = "まとめて作る";
constexpr FontDecl kMincho16{.face = "ＭＳ 明朝", .pixels = 16};

// clang-format off
constexpr ControlDecl<TClassSetForm> kControls[] = {
    {.name = "Label1", .member = Member<&TClassSetForm::Label1>,
     .kind = Kind::kLabel, .left = 16, .top = 20, .width = 112, .height = 16, .caption = "枚数"},
    {.name = "Edit1", .member = Member<&TClassSetForm::Edit1>,
     .kind = Kind::kEdit, .left = 148, .top = 16, .width = 64, .height = 24, .caption = "1"},
    {.name = "Label2", .member = Member<&TClassSetForm::Label2>,
     .kind = Kind::kLabel, .left = 16, .top = 52, .width = 128, .height = 16,
     .caption = "はじめの問題No."},
    {.name = "Edit2", .member = Member<&TClassSetForm::Edit2>,
     .kind = Kind::kEdit, .left = 148, .top = 48, .width = 96, .height = 24},
    {.name = "RadioGroup1", .member = Member<&TClassSetForm::RadioGroup1>,
     .kind = Kind::kRadioGroup, .left = 16, .top = 80, .width = 160, .height = 104,
     .caption = "答え", .items = "なし\nシートごと\n最後にまとめて"},
    {.name = "RadioGroup2", .member = Member<&TClassSetForm::RadioGroup2>,
     .kind = Kind::kRadioGroup, .left = 184, .top = 80, .width = 160, .height = 104,
     .caption = "出力", .items = "プリンター\nPDFファイル"},
    // The summary: up to three lines.
    {.name = "Label3", .member = Member<&TClassSetForm::Label3>,
     .kind = Kind::kLabel, .left = 16, .top = 192, .width = 328, .height = 54},
    {.name = "Button1", .member = Member<&TClassSetForm::Button1>,
     .kind = Kind::kButton, .left = 160, .top = 254, .width = 88, .height = 28,
     .caption = "作る", .event = &TClassSetForm::Button1Click},
    {.name = "Button2", .member = Member<&TClassSetForm::Button2>,
     .kind = Kind::kButton, .left = 256, .top = 254, .width = 88, .height = 28,
     .caption = "キャンセル", .event = &TClassSetForm::Button2Click},
};
// clang-format on

// Tab order is creation order: 枚数, はじめの問題No., 答え, 出力, 作る, キャンセル.
constexpr FormDecl<TClassSetForm> kForm{
    .name = "CSForm",
    .caption = kCaption,
    .clientWidth = 360,
    .clientHeight = 294,
    .font = kMincho16,
    .border = Border::kSizeable,  // it grows to show every line of its summary
    .controls = kControls,
    .centred = true,
    .defaultButton = "Button1",
    .cancelButton = "Button2",
};

// The items of the two groups.
constexpr int32_t kAnswersAtEnd = 2;
// Positions in RadioGroup2's items, counted from 0. The chosen position is also stored for the
// next run, so reordering the items would change what a remembered choice means.
constexpr int32_t kToPrinter = 0;
constexpr int32_t kToPdf = 1;

// What came of a class set, for the message after it, in Japanese.
std::string Told(Outcome outcome, const OutcomeFacts& facts) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

// Why the sheets hold fewer problems than asked.
std::string Shortfall(const ClassSet& set, int32_t perSheet) {
    // The text brings its own blank line in front, and is empty when the set is not short, so
    // callers can append it to a message without a test.
    const std::optional<SetTelling> shortSet = ShortSet(set.admissible, perSheet);
    return shortSet ? "\r\r" + shortSet->Text(Language::kJapanese) : std::string();
}

// The error box's text for output that failed, naming the file or the printer.
std::string OutputFailure(const PageOutputError& error, bool toPdf) {
    // A failure while starting the output is told differently from one that comes later.
    // FailedOutput asks whether the printer was the target, hence the negated toPdf.
    const bool began = error.stage() == PageOutputError::Stage::kBegin;
    // Why, as the system says it (in Japanese where it speaks Japanese).
    return Told(FailedOutput(!toPdf, began),
                {.where = FromQString(error.where()), .reason = error.reason()});
}

// The line and the bar of `progress` as `line` tells them; false once キャンセル is pressed.
bool ShowProgress(QProgressDialog& progress, const ProgressLine& line) {
    progress.setLabelText(ToQString(line.text));
    // The range goes before the value, since the value is measured against it. When printing moves
    // from drawing pages to sending the job, the maximum can change in the middle of the same
    // dialog.
    if (progress.maximum() != line.maximum) progress.setRange(0, line.maximum);
    // For a modal progress dialog Qt handles pending events inside setValue. That is how a press
    // on キャンセル gets noticed during this otherwise blocking work, so wasCanceled must be asked
    // afterwards.
    progress.setValue(line.value);
    return !progress.wasCanceled();
}

// Prints the set as one job, the progress going on from the pages drawn to the job sent, so
// that キャンセル works until the spooler has it all.
PrintOutcome PrintSet(PrintService& printer, const std::string& title, const PageSource& pages,
                      QProgressDialog& progress) {
    // Both callbacks hold progress by reference, which is sound because they are used for the
    // PrintPageSet call below, while the caller's dialog still exists. Each hands back
    // ShowProgress's answer, so false asks the printing to stop in either phase.
    PrintProgress steps;
    steps.drawing = [&progress](int32_t done, int32_t all) {
        return ShowProgress(progress, PagesDrawnProgress(done, all, true));
    };
    steps.sending = [&progress](int64_t sent, int64_t all) {
        return ShowProgress(progress, JobSentProgress(sent, all));
    };
    return printer.PrintPageSet(title, pages, steps);
}

}  // namespace

// Sorts the count into four cases, and the order matters: zero is also less than a sheet's
// problems, so it must be tested first. With 20 problems a sheet, 15 admissible ones are too few
// for even one sheet. With 45, two sheets need 40 and nothing repeats, while three need 60 and
// problems repeat from sheet to sheet. Only the first two cases are warnings.
ClassSetSummary SummaryOf(ProblemTally admissible, int32_t perSheet, int32_t sheets) {
    const OutcomeFacts facts{.admissible = admissible, .perSheet = perSheet, .sheets = sheets};
    const auto summary = [&facts](Outcome outcome, bool warning) {
        return ClassSetSummary{Told(outcome, facts), warning};
    };
    if (admissible == 0) return summary(Outcome::kSummaryNothingAdmitted, true);
    if (admissible < static_cast<ProblemTally>(perSheet)) {
        return summary(Outcome::kSummaryTooFew, true);
    }
    // Both factors are converted first, so that the product is formed in ProblemTally and not in
    // int32_t.
    if (admissible >= static_cast<ProblemTally>(perSheet) * static_cast<ProblemTally>(sheets)) {
        return summary(Outcome::kSummaryNoRepeats, false);
    }
    return summary(Outcome::kSummaryRepeats, false);
}

ClassSetSummary SummaryOfBadSheets() {
    // Red, as the window's count line says a range field that does not read.
    return {Told(Outcome::kSummaryBadSheets, {}), true};
}

QString SuggestedFileName(int32_t first, int32_t last) {
    return ToQString(ClassSetFileName(first, last));
}

// The admissible problems are counted once here, because the settings do not change while the
// dialog is open; Edit1Change then reuses the count at each keystroke.
TClassSetForm::TClassSetForm(const Settings& settings, const QString& firstNumber,
                             PrintService& printer, RandomSource& random, Desktop& desktop,
                             QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      printer_(printer),
      random_(random),
      desktop_(desktop),
      admissible_(CountAdmissible(settings)) {
    SetUp(firstNumber);
}

// settings_ gets the first part, or defaults when there is none, merely to hold something. Each
// use of settings_ and admissible_ comes after a test of mixed_, so neither decides anything for a
// mixed set. Keep that test first in new code.
TClassSetForm::TClassSetForm(const MixedSettings& mixed, const QString& firstNumber,
                             PrintService& printer, RandomSource& random, Desktop& desktop,
                             QWidget* parent)
    : QDialog(parent),
      settings_(mixed.parts.empty() ? Settings{} : mixed.parts.front()),
      mixed_(mixed),
      printer_(printer),
      random_(random),
      desktop_(desktop) {
    SetUp(firstNumber);
}

// BuildForm has to come first, since it creates the controls that the rest fills in. Remembered
// choices then replace the layout's defaults where there are any.
void TClassSetForm::SetUp(const QString& firstNumber) {
    BuildForm(*this, kForm);
    Edit2->setText(firstNumber);
    const ClassSetChoices last = LoadClassSetChoices();
    if (last.sheets) Edit1->setText(QString::number(*last.sheets));
    RadioGroup1->SetItemIndex(last.answers.value_or(kAnswersAtEnd));
    const bool hasPrinter = desktop_.HasPrinter();
    // A remembered printer choice is honoured only if there is a printer now; a remembered PDF
    // choice always is. Without a usable memory the printer is preferred when present, so a
    // machine that has lost its printer opens on PDF.
    RadioGroup2->SetItemIndex(last.output && (*last.output == kToPdf || hasPrinter)
                                  ? *last.output
                                  : (hasPrinter ? kToPrinter : kToPdf));
    folder_ = last.folder;
    Label3->setWordWrap(true);
    // Connected after the remembered count is put in, so that filling the field does not trigger
    // the summary; the call below works it out once for the starting text.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    Edit1Change();
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

// Starts from the red summary for an unreadable count and replaces it only where a branch has
// something better to say. It never throws or shows a box, as half-typed text is normal here.
void TClassSetForm::Edit1Change() {
    // Typing goes on; the box comes only when "作る" is pressed.
    ClassSetSummary summary = SummaryOfBadSheets();
    const std::optional<int32_t> sheets = ReadTypedInteger(FromQString(Edit1->text()));
    const bool sheetsRead = sheets && *sheets >= 1 && *sheets <= kMaxClassSetSheets;
    if (mixed_) {
        // Part by part, one line each.
        if (sheetsRead) {
            // A mixed set gets one line per part, and a single warning colours them all. With an
            // unreadable count the red starting summary stays.
            const MixedSummary parts = MixedSetSummary(*mixed_, *sheets);
            summary = {{}, parts.warn};
            for (const SetTelling& part : parts.parts) {
                if (!summary.text.empty()) summary.text += "\n";
                summary.text += part.Text(Language::kJapanese);
            }
        }
    } else if (IsGrid(settings_)) {
        // Every sheet draws its own heads: the line tells the grid's pairs of heads, or in red,
        // whatever the count of sheets, why the ranges cannot fill it.
        const std::optional<SetTelling> refused = RefusedSettings(settings_, false);
        if (refused || sheetsRead) {
            summary = {refused.value_or(GridTelling(settings_)).Text(Language::kJapanese),
                       refused.has_value()};
        }
    } else if (admissible_ == 0 || sheetsRead) {
        // With no admissible problem the count of sheets makes no difference, so this is told even
        // when 枚数 does not read. The 1 is then just a filler: SummaryOf returns at its zero test
        // before looking at the sheets.
        summary = SummaryOf(admissible_, settings_.ProblemCount, sheets.value_or(1));
    }
    SetTextInPhrases(*Label3, summary.text);
    QPalette palette = Label3->palette();
    // The ordinary colour is taken from the dialog's palette, not the label's, because the label's
    // own may still be red from the previous keystroke.
    palette.setColor(QPalette::WindowText, summary.warning
                                               ? QColor(255, 0, 0)
                                               : this->palette().color(QPalette::WindowText));
    Label3->setPalette(palette);
    // Comes after the new text is set, since the room needed depends on it.
    GrowToText(*this, *Label3);
}

ClassSetNumbers TClassSetForm::ReadNumbers() const {
    // A reading holds either a value or a refusal, so the refusal may be used once the value is
    // ruled out. The field at fault is focused and selected before the throw, ready for retyping
    // when the message is gone.
    const Reading<ClassSetNumbers> read =
        ReadClassSetNumbers(FromQString(Edit1->text()), FromQString(Edit2->text()));
    if (read.value) return *read.value;
    QLineEdit* edit = read.refusal->field == Field::kSheets ? Edit1 : Edit2;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    throw std::runtime_error(read.refusal->Text(Language::kJapanese));
}

std::optional<QString> TClassSetForm::AskDestination(const ClassSetNumbers& numbers) {
    // The two optional layers mean different things: nullopt is a cancelled dialog, while an empty
    // string inside the optional is an accepted print dialog. Output and TellMade rely on that
    // emptiness to tell printer from file.
    if (RadioGroup2->ItemIndex() != kToPdf) {
        if (!printer_.RunPrintDialog(this)) return std::nullopt;
        return QString();
    }
    QString folder = folder_;
    // The remembered folder may have been deleted or be on a drive that is gone, so it is checked
    // at each use. The documents folder is next, and the home folder is the last resort.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QDir(folder).exists()) {
        folder = desktop_.DocumentsFolder();
    }
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString path = desktop_.SaveFileName(
        this, QStringLiteral("PDFファイルに保存"),
        QDir(folder).filePath(SuggestedFileName(numbers.first, static_cast<int32_t>(numbers.last))),
        QStringLiteral("PDFファイル (*.pdf)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<PrintOutcome> TClassSetForm::Output(const ClassSetPages& pages,
                                                  const ClassSetNumbers& numbers,
                                                  const DocumentInfo& info, const QString& path) {
    const bool toPdf = !path.isEmpty();
    QProgressDialog progress(this);
    progress.setWindowTitle(ToQString(kCaption));
    progress.setCancelButtonText(QStringLiteral("キャンセル"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelay);
    // By default QProgressDialog resets and hides itself on reaching its maximum. Printing reaches
    // it once when the pages are drawn and still has the job to send, so both habits are turned
    // off and close() is called explicitly.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setRange(0, pages.PageCount());
    const PageProgress onPage = [&progress](int32_t done, int32_t total) {
        return ShowProgress(progress, PagesDrawnProgress(done, total, false));
    };

    bool finished = false;
    // Stays at its default for a PDF. It is still returned so that the caller sees a finished run,
    // and TellMade does not read it when there is a path.
    PrintOutcome printed;
    try {
        if (toPdf) {
            finished = WritePdfFile(path, pages, onPage, info);
        } else {
            printed = PrintSet(printer_, ClassSetJobTitle(numbers.first, numbers.last), pages,
                               progress);
            // Any state but kCancelled counts as finished, including a job still waiting in the
            // queue; TellMade adds a line about that one.
            finished = printed.state != PrintOutcome::State::kCancelled;
        }
    } catch (const PrintQueueError& error) {
        progress.close();
        throw std::runtime_error(PrintFailureText(error));
    } catch (const PageOutputError& error) {
        progress.close();
        throw std::runtime_error(OutputFailure(error, toPdf));
    }
    progress.close();
    if (!finished) return std::nullopt;
    return printed;
}

void TClassSetForm::TellMade(int32_t sheets, const ClassSetPages& pages, const QString& path,
                             const PrintOutcome& printed, const std::string& shortfall) {
    // The facts are shared by all the texts below; for a print the path in them is empty.
    const OutcomeFacts made{.sheets = sheets, .pages = pages.PageCount(), .where = FromQString(path)};
    if (!path.isEmpty()) {
        const Message question{std::string(kCaption),
                               Told(Outcome::kPdfWritten, made) + shortfall + "\r\r" +
                                   Told(Outcome::kOpenPdfQuestion, made),
                               MessageIcon::kQuestion};
        // OpenFile runs only after a yes, so the error box means that opening was tried and
        // failed. A no simply ends here, with the PDF kept.
        if (AskMessage(question) && !desktop_.OpenFile(path)) {
            ShowMessage(Message{std::string(kCaption), Told(Outcome::kNoPdfViewer, made),
                                MessageIcon::kError});
        }
    } else {
        const std::string waiting = printed.state == PrintOutcome::State::kWaiting
                                        ? "\r\r" + WaitingText(printed)
                                        : std::string();
        ShowMessage(Message{std::string(kCaption),
                            Told(Outcome::kSentToPrinter, made) + waiting + shortfall,
                            MessageIcon::kNone});
    }
}

// Carries what Draw made to Output and TellMade. The pages are optional only because they are
// built in place once the set is drawn; both paths through Draw fill them, so Button1Click may
// dereference them.
struct TClassSetForm::Drawn {
    int32_t sheets = 0;
    std::optional<ClassSetPages> pages;
    DocumentInfo info;
    std::string shortfall;
};

TClassSetForm::Drawn TClassSetForm::Draw(const ClassSetNumbers& numbers,
                                         AnswerPlacement placement, uint64_t seed) const {
    // The set has a generator of its own, started from the seed, instead of using random_. The
    // same seed, settings and numbers therefore give the same sheets, which the command noted in
    // the PDF depends on.
    Mt64Random setRandom(seed);
    Drawn drawn;
    drawn.sheets = numbers.sheets;
    if (mixed_) {
        // A copy, so that the typed first number reaches the drawing and the document's
        // information while the dialog's own parts stay as given.
        MixedSettings mixed = *mixed_;
        mixed.ProblemNumber = numbers.first;
        const MixedClassSet set = DrawMixedClassSet(mixed, numbers.sheets, setRandom);
        drawn.pages.emplace(mixed, set, numbers.first, placement);
        drawn.info = MixedDocumentInfo(mixed, numbers.sheets, placement, seed);
        // Several parts can fall short in one set, so their texts are collected, each after a
        // blank line.
        for (const SetTelling& part : ShortParts(mixed, set)) {
            drawn.shortfall += "\r\r" + part.Text(Language::kJapanese);
        }
        return drawn;
    }
    const ClassSet set = DrawClassSet(settings_, settings_.ProblemCount, numbers.sheets, setRandom);
    drawn.pages.emplace(settings_, set, numbers.first, placement);
    drawn.info = ClassSetDocumentInfo(settings_, numbers.first, numbers.sheets, placement, seed);
    drawn.shortfall = Shortfall(set, settings_.ProblemCount);
    return drawn;
}

void TClassSetForm::Button1Click() {
    // Nothing to draw from, or a grid the ranges cannot fill: no file is written and nothing
    // is sent.
    const bool toPrinter = RadioGroup2->ItemIndex() == kToPrinter;
    // Checked before the fields are read, so settings that cannot work are reported even if the
    // numbers are also wrong, and the teacher is not asked for a file first.
    const std::optional<SetTelling> refused =
        mixed_ ? RefusedMixed(*mixed_, toPrinter) : RefusedSettings(settings_, toPrinter);
    if (refused) {
        ShowMessage(Message{std::string(kCaption), refused->Text(Language::kJapanese),
                            MessageIcon::kError});
        return;
    }
    const ClassSetNumbers numbers = ReadNumbers();
    // Empty for the printer.
    const std::optional<QString> path = AskDestination(numbers);
    // The seed is taken from random_ only after this point, so cancelling the destination does not
    // use up a random draw.
    if (!path) return;

    // Drawn as `hakorune make --seed` draws, so that the command in the PDF makes it again.
    const uint64_t seed = DrawSeed(random_);
    const AnswerPlacement placement = AnswerPlacementOfChoice(RadioGroup1->ItemIndex());
    const Drawn drawn = Draw(numbers, placement, seed);
    const std::optional<PrintOutcome> printed = Output(*drawn.pages, numbers, drawn.info, *path);
    // Cancelled: nothing was sent or left behind, and the dialog stays for another try.
    if (!printed) return;
    // Reached only after a finished output, so a cancelled or failed attempt does not replace the
    // remembered choices.
    RememberChoices(numbers.sheets, path->isEmpty() ? QString() : QFileInfo(*path).absolutePath());
    TellMade(drawn.sheets, *drawn.pages, *path, *printed, drawn.shortfall);
    // Closes the dialog only on success. An exception from ReadNumbers or Output skips this,
    // leaving the dialog open with its entries.
    accept();
}

void TClassSetForm::Button2Click() { reject(); }

void TClassSetForm::RememberChoices(int32_t sheets, const QString& folder) {
    // A print has no folder, so the one already known to this dialog is kept instead of being
    // overwritten with an empty name.
    if (!folder.isEmpty()) folder_ = folder;
    StoreClassSetChoices(ClassSetChoices{.sheets = sheets,
                                         .answers = RadioGroup1->ItemIndex(),
                                         .output = RadioGroup2->ItemIndex(),
                                         .folder = folder});
}

}  // namespace hakorune

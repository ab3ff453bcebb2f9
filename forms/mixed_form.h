// The "まぜたシート" dialog: a mixed sheet (model/mixed.h) of up to four parts, each taken
// from the settings window's current settings or from a 単元, each with its own number of
// problems. It shows each part's words and problems, the sheet's total and the parts'
// summaries in the core's texts, and shows one sheet in the preview window, prints one as
// "A4印刷" does, or makes a class set through the まとめて作る dialog. The parts are kept
// with the last settings.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "model/mixed.h"
#include "model/settings.h"
#include "model/worksheet.h"
#include "qt/desktop.h"
#include "qt/printing.h"
#include "qt/radio_group.h"

namespace hakorune {

class TMixedForm final : public QDialog {
public:
    // `current` reads the settings window's settings (it may throw, as the window's reading
    // does); `firstNumber` is the window's sheet number, `scoreBox` its てんの欄 and `large` its
    // 字の大きさ：大きい, both the whole sheet's. The printer,
    // random source and desktop outlive the dialog. `showPreview` shows a sheet in the preview
    // window.
    TMixedForm(std::function<Settings()> current, const QString& firstNumber, bool scoreBox,
               bool large, PrintService& printer, RandomSource& random, Desktop& desktop,
               std::function<void(const Worksheet&)> showPreview, QWidget* parent = nullptr);

    // The parts as they stand, each with the number of problems its field holds (a field
    // without a number from 1 to 20 leaves the part's as it was), the order and the number.
    MixedSettings Mixed() const;

    void Button1Click();  // "けす" of the first part
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();  // "いまの設定をたす"
    void Button6Click();  // "単元からたす": the unit chosen in ComboBox1
    void Button7Click();  // "プレビュー"
    void Button8Click();  // "印刷"
    void Button9Click();  // "まとめて作る"
    void Button10Click();  // "とじる"

    // However the dialog closes, the parts are kept as they stand, whether or not they add up
    // to a sheet yet: the teacher closes it to set up the next part in the window.
    void done(int result) override;

    // The controls, named as in the layout: a part's row is its words (Label1..4), its
    // problems admitted (Label5..8), its number of problems (Edit1..4) and "けす" (Button1..4).
    std::array<QLabel*, kMaxParts> Words{};
    std::array<QLabel*, kMaxParts> Counts{};
    std::array<QLineEdit*, kMaxParts> Problems{};
    std::array<QPushButton*, kMaxParts> Removes{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // the units
    QPushButton* Button6 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;  // ならべかた
    QLabel* Label9 = nullptr;           // the total and the parts' summaries
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;

private:
    // Adds `part`, or says that four are the most.
    void AddPart(const Settings& part);
    void RemovePart(int32_t k);
    // Rows, summary and buttons as the parts stand; the number fields are written only when
    // `fields`, so that typing in one is not disturbed.
    void ShowParts(bool fields);
    // The count fields' texts, one a part shown.
    std::vector<std::string> TypedCounts(std::size_t parts) const;
    // The parts read, or the core's refusal raised in a box (nothing returned).
    std::optional<MixedSettings> Checked();
    // One sheet drawn from the dialog's random source, numbered as the window numbers it.
    Worksheet DrawSheet(const MixedSettings& mixed);

    std::function<Settings()> current_;
    PrintService& printer_;
    RandomSource& random_;
    Desktop& desktop_;
    std::function<void(const Worksheet&)> showPreview_;
    QString firstNumber_;
    MixedSettings mixed_;
};

}  // namespace hakorune

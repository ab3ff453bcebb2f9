// Setting the window to a 単元 or to stored settings the way a teacher clicks it, in the
// window's own handlers.
#include <array>
#include <utility>

#include "base/convert.h"
#include "forms/settings_form.h"
#include "qt/qt_strings.h"

namespace hakorune {

void TMForm::ApplySettings(const Settings& settings) { ApplyPreset(PresetOf(settings)); }

void TMForm::ApplyPreset(const Preset& preset) {
    const Settings& s = preset.settings;
    TakeFocusFromSheetNumber();
    QWidget* last = PresetChoose(RadioGroup1, s.Operation, &TMForm::RadioGroup1Click);
    FillPresetFields(preset);
    if (s.ThreeTermMode == 1) {
        last = PresetChoose(RadioGroup4, s.ThreeTermKind, &TMForm::RadioGroup4Click);
    } else {
        if (QWidget* box = PresetDigitFixing(s.Fixing)) last = box;
        last = PresetChoose(RadioGroup2, s.CarryMode, &TMForm::RadioGroup2Click);
    }
    if (QWidget* count = PresetCount(preset)) last = count;
    PresetSheetForm(preset);
    last->setFocus(Qt::OtherFocusReason);
    UpdateCountStatus();
}

void TMForm::TakeFocusFromSheetNumber() {
    // The first click takes the focus from the sheet-number field, which stores its number or
    // refuses it: a refused number is reported and stops the clicks. (The window may not have
    // its focus back from the menu yet: its focus widget is the one it returns to.)
    if (focusWidget() == Edit7) Edit7Exit();
}

QWidget* TMForm::PresetChoose(RadioGroup* group, int32_t item, void (TMForm::*handler)()) {
    // A click on the item already chosen runs no handler, but takes the focus all the same.
    QWidget* clicked = group->Item(item);
    if (group->ItemIndex() == item) return clicked;
    group->SetItemIndex(item);
    (this->*handler)();
    return clicked;
}

void TMForm::FillPresetFields(const Preset& preset) {
    const Settings& s = preset.settings;
    if (preset.setsRanges) {
        const std::array<std::pair<QLineEdit*, int32_t>, 6> fields{{
            {Edit1, s.FirstMin},
            {Edit2, s.FirstMax},
            {Edit3, s.SecondMin},
            {Edit4, s.SecondMax},
            {Edit5, s.AnswerMin},
            {Edit6, s.AnswerMax},
        }};
        for (auto [edit, value] : fields) edit->setText(ToQString(IntToStr(value)));
    }
    if (preset.setsNumber) {
        Edit7->setText(ToQString(IntToStr(s.ProblemNumber)));
        sheet_.ProblemNumber = s.ProblemNumber;  // as leaving the field stores it
    }
}

QWidget* TMForm::PresetDigitFixing(const DigitFixing& fixing) {
    QWidget* last = nullptr;
    const std::array boxes{ckb1, ckb2, ckb3, ckb4};
    const std::array wanted{fixing.FirstEndsIn0, fixing.SecondEndsIn0, fixing.FirstEndsIn00,
                            fixing.SecondEndsIn00};
    // Every checked box is unchecked by a click, then every wanted box checked by one.
    for (int32_t box = 0; box < 4; ++box) {
        QCheckBox* b = boxes[static_cast<std::size_t>(box)];
        if (!b->isChecked()) continue;
        b->setChecked(false);
        DigitFixingClick(box);
        last = b;
    }
    for (int32_t box = 0; box < 4; ++box) {
        if (!wanted[static_cast<std::size_t>(box)]) continue;
        boxes[static_cast<std::size_t>(box)]->setChecked(true);
        DigitFixingClick(box);
        last = boxes[static_cast<std::size_t>(box)];
    }
    return last;
}

QWidget* TMForm::PresetCount(const Preset& preset) {
    if (preset.setsCount) {
        return PresetChoose(RadioGroup3, preset.settings.ProblemCount == 20 ? 1 : 0,
                            &TMForm::RadioGroup3Click);
    }
    if (RadioGroup3->ItemIndex() >= 0) return nullptr;
    return PresetChoose(RadioGroup3, 1, &TMForm::RadioGroup3Click);  // "20問"
}

void TMForm::PresetSheetForm(const Preset& preset) {
    // The sheet's form is chosen from the menu, which takes no focus: a grid, or none.
    sheet_.BlankPlace = preset.settings.BlankPlace;
    sheet_.GridSize = preset.settings.GridSize;
    if (preset.setsScoreBoxAndLarge) {  // the teacher's own
        sheet_.ScoreBox = preset.settings.ScoreBox;
        sheet_.Large = preset.settings.Large;
    }
    ShowSheetForm();
}

}  // namespace hakorune

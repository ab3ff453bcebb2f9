// The シートの形 menu: where the blank goes and the score box, written into the worksheet as
// they are chosen.
#include <array>

#include "forms/settings_form.h"
#include "model/blank.h"

namespace hakorune {

void TMForm::ChooseBlank(int32_t place) {
    sheet_.BlankPlace = place;
    ShowSheetForm();
}

void TMForm::SB1Click() { sheet_.ScoreBox = SB1->isChecked(); }

void TMForm::LG1Click() { sheet_.Large = LG1->isChecked(); }

void TMForm::ShowSheetForm() {
    const std::array entries{BK1, BK2, BK3, BK4};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i]->setChecked(kBlankChoices[i].code == sheet_.BlankPlace);
    }
    SB1->setChecked(sheet_.ScoreBox);
    LG1->setChecked(sheet_.Large);
}

}  // namespace hakorune

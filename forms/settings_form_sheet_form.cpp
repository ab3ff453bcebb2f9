// The シートの形 menu: where the blank goes, or a grid in place of the problems, and the score
// box, written into the worksheet as they are chosen.
#include <array>

#include "forms/settings_form.h"
#include "model/blank.h"
#include "model/grid.h"

namespace hakorune {

void TMForm::ChooseBlank(int32_t place) {
    sheet_.BlankPlace = place;
    sheet_.GridSize = 0;
    ShowSheetForm();
    UpdateCountStatus();
}

void TMForm::ChooseGrid(int32_t rows) {
    sheet_.GridSize = rows;
    ShowSheetForm();
    UpdateCountStatus();
}

void TMForm::SB1Click() { sheet_.ScoreBox = SB1->isChecked(); }

void TMForm::LG1Click() { sheet_.Large = LG1->isChecked(); }

void TMForm::ShowSheetForm() {
    // One entry of the group checked: the grid, or else the blank's place.
    const bool grid = IsGrid(sheet_);
    const std::array places{BK1, BK2, BK3, BK4};
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i]->setChecked(!grid && kBlankChoices[i].code == sheet_.BlankPlace);
    }
    const std::array grids{GR1, GR2};
    for (std::size_t i = 0; i < grids.size(); ++i) {
        grids[i]->setChecked(grid && kGridChoices[i].size == sheet_.GridSize);
    }
    SB1->setChecked(sheet_.ScoreBox);
    LG1->setChecked(sheet_.Large);
}

}  // namespace hakorune

#include "model/units.h"

namespace hakorune {

Preset PresetOf(const Unit& unit) {
    return Preset{.settings = unit.settings,
                  .setsRanges = unit.settings.ThreeTermMode == 0,
                  .setsCount = false,
                  .setsNumber = false,
                  .setsScoreBox = false};
}

Preset PresetOf(const Settings& last) { return Preset{.settings = last}; }

}  // namespace hakorune

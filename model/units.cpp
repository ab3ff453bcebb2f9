/*
 * Builds window presets from a unit or the last settings, and mixed-sheet parts from a unit.
 */
#include "model/units.h"

namespace hakorune {

Preset PresetOf(const Unit& unit) {
    Settings settings = unit.settings;
    // A count of 0 means the unit sets none; setsCount is then false, so the default left here is
    // not applied.
    if (unit.count != 0) settings.ProblemCount = unit.count;
    return Preset{.settings = settings,
                  .setsRanges = unit.settings.ThreeTermMode == 0,
                  .setsCount = unit.count != 0,
                  .setsNumber = false,
                  .setsScoreBoxAndLarge = false};
}

Preset PresetOf(const Settings& last) { return Preset{.settings = last}; }

Settings PartOfUnit(const Unit& unit) {
    Settings part = unit.settings;
    part.ProblemCount = unit.count != 0 ? unit.count : kUnitPartCount;
    return part;
}

}  // namespace hakorune

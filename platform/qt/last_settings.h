// The settings of the last sheet previewed, kept between runs with QSettings under the
// program's name (organisation and application "hakorune").
#pragma once

#include <optional>

#include "model/settings.h"

namespace hakorune {

void StoreLastSettings(const Settings& settings);

// Nothing when none are stored, or when the store cannot be read or holds anything the
// window cannot show.
std::optional<Settings> LoadLastSettings();

}  // namespace hakorune

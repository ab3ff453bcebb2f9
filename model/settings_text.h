// The settings as named texts, the way the last settings are kept between runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/settings.h"

namespace hakorune {

// Every field under its name, as a decimal text (a box as 0 or 1).
std::vector<std::pair<std::string_view, std::string>> SettingsToTexts(const Settings& settings);

// The settings from the texts `lookup` finds under the names SettingsToTexts gives; nothing
// when a text is missing, is no integer or lies outside what the window can show (an
// operation 7, a count 15). The blank's place, the score box, the grid and the print's size may
// be missing (texts kept before the sheet had a form to choose): they then read as 答えをかく,
// no box, no grid and the usual size.
std::optional<Settings> SettingsFromTexts(
    const std::function<std::optional<std::string>(std::string_view name)>& lookup);

// A part's words, each setting written out as the page's address writes it (address/share_link.h): "add", "first=1..9", ...,
// "problems=10" (the part's count), "blank=first" when it is not the answer.
std::vector<std::string> PartWords(const Settings& part);
// Those words joined by `separator`: " " for the command line, ";" for the address.
std::string PartText(const Settings& part, std::string_view separator);

}  // namespace hakorune

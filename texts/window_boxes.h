// The settings window's own boxes, worded by the texts table (texts/outcome_texts.cpp).
#pragma once

#include <exception>
#include <string>

#include "base/message.h"

namespace hakorune {

// The box when the settings admit too few distinct problems to fill the sheet (the generator
// gave up: model/generator.h).
Message SettingsErrorMessage();

// The text of the box the window shows for an error raised while it handles a click: a field
// that holds no integer (ConvertError) in the window's words, anything else in its own.
std::string ErrorText(const std::exception& error);

}  // namespace hakorune

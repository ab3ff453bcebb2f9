// A label whose Japanese breaks into lines between its phrases, never inside a word.
#pragma once

#include <QLabel>
#include <string>

namespace hakorune {

// Sets `label`'s text joined within its phrases (texts/phrases.h), so that Qt's word wrap,
// which would break Japanese between any two characters (「くださ／い」), breaks its lines
// between phrases only. The text then holds word joiners, which show as nothing.
void SetTextInPhrases(QLabel& label, const std::string& text);

}  // namespace hakorune

/*
 * Joins the text within its phrases first, then sets it as a QString.
 */
#include "forms/phrased_label.h"

#include "qt/qt_strings.h"
#include "texts/phrases.h"

namespace hakorune {

void SetTextInPhrases(QLabel& label, const std::string& text) {
    label.setText(ToQString(JoinedWithinPhrases(text)));
}

}  // namespace hakorune

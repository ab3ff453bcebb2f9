// A part of a mixed sheet (model/mixed.h) in words a teacher reads at a glance, the same in
// the window's まぜたシート dialog and on the page.
#pragma once

#include <string>

#include "model/settings.h"

namespace hakorune {

// The word a part's count of problems is said in: the page's 「10もん」, or the window's
// 「10問」 beside its count line.
enum class CountWord { kPupils, kWindow };

// Every choice a part draws by, so that two parts whose words (PartWords, model/settings_text.h)
// differ never read the same: 「たしざん 1～9＋1～9 こたえ2～10 10もん」, a range of one number
// as the number; then the carry rule when it is not mixed (「くりあがりなし」), each digit-fixing
// box checked in the window's words (「第1項の0固定」), and the □'s place when it is not the
// answer, in the sheet form's words (「□が2つめ」, 「□をまぜる」). A three-number part is its
// kind's unit (「3つのかずのけいさん（－＋）」): it reads no range, carry rule, box or □.
std::string PartCaption(const Settings& part, CountWord word = CountWord::kPupils);

}  // namespace hakorune

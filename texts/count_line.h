// The count line's words: how many distinct problems the settings admit, or why it cannot
// tell, from the texts table (texts/outcome_texts.h).
#pragma once

#include "model/count_status.h"

namespace hakorune {

// "作れる問題：45通り" (digits grouped by threes: "3,645,000,000,000通り");
// "作れる問題：12通り（20問には足りません）" (warn) when fewer than the count chosen. For the
// first field that holds no integer, whatever the mode, since "プレビュー" reads all six:
// "「第２項」の左の欄が空です" for a field empty or blank, "「５」は全角です。半角の数字で
// 入力してください" for full-width typing that would be a number in ASCII, else
// "「abc」は数ではありません". Exact and instant for any setting.
// Three numbers, whose kind alone draws them, say after their count that the ranges are
// not read: "作れる問題：405通り（3つの数の計算は範囲を使いません）".
// For a grid (model/grid.h), GridTelling's text: warn when the ranges cannot fill it; when
// they can, "百ます：見出しの組み合わせ100通り（繰り上がりと0固定は使いません）" (繰り下がり
// for subtraction), short enough for the window's line.
CountStatus DescribeCount(const CountQuery& query);

}  // namespace hakorune

// Where a line of Japanese may break: between phrases (文節), never inside a word. A text is
// cut before a word that follows kana ("設定に｜合う｜問題は｜81問。"), after the marks that end
// a clause (、。！？：) and after a closing bracket that no particle follows, before an opening
// bracket, and after a blank. Faces that would break Japanese between any two characters (Qt's
// word wrap: 「くださ／い」) are given the text joined within its phrases instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hakorune {

// `text` cut where a line may break; the pieces, joined, are the text. A line break in the
// text ("\n", "\r") ends its piece.
std::vector<std::string_view> PhrasesOf(std::string_view text);

// The word joiner (U+2060) in UTF-8: no break on either side, nothing shown.
inline constexpr std::string_view kWordJoiner = "\u2060";

// `text` with a word joiner between every two characters of a phrase where either is not
// ASCII, so that a line breaks only between its phrases (or at a blank inside one).
std::string JoinedWithinPhrases(std::string_view text);

}  // namespace hakorune

// Where a line of Japanese may break: between the phrases of the texts the dialogs show, never
// inside a word, and the text joined within its phrases reads as the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "texts/outcome_texts.h"
#include "texts/phrases.h"

namespace hakorune {
namespace {

std::string Cut(std::string_view text) {
    std::string out;
    for (const std::string_view phrase : PhrasesOf(text)) {
        if (!out.empty()) out += "｜";
        out += phrase;
    }
    return out;
}

std::string WithoutJoiners(std::string text) {
    for (std::size_t at; (at = text.find(kWordJoiner)) != std::string::npos;) {
        text.erase(at, kWordJoiner.size());
    }
    return text;
}

TEST(Phrases, ALineBreaksBetweenPhrasesOnly) {
    const struct {
        std::string text;
        std::string cut;
    } cases[] = {
        {"設定に合う問題は81問。8枚のなかで同じ問題はくり返し出ません。",
         "設定に｜合う｜問題は｜81問。｜8枚のなかで｜同じ｜問題はくり｜返し｜出ません。"},
        {"枚数は1から9999までの数で入れてください。", "枚数は｜1から｜9999までの｜数で｜入れてください。"},
        // A bracket opens a phrase; a particle after a closing one stays with it.
        {"［2つめのパート］6問たりません。", "［2つめの｜パート］｜6問たりません。"},
        {"「abc」は数ではありません", "「abc」は｜数ではありません"},
        {"（設定に合う問題は9問で、のこりは前のパートと同じ問題です）。",
         "（設定に｜合う｜問題は｜9問で、｜のこりは｜前の｜パートと｜同じ｜問題です）。"},
        // Blanks and line ends break; the marks that close never start a line.
        {"1枚20問（10 + 10）\n［1つめのパート］", "1枚20問｜（10 ｜+ ｜10）\n｜［1つめの｜パート］"},
        {"たしざん 1～9＋1～9 こたえ2～10 □が2つめ", "たしざん ｜1～9＋1～9 ｜こたえ｜2～10 ｜□が｜2つめ"},
        {"", ""},
        {"abc", "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cut(c.text), c.cut);
    }
}

// Joined within its phrases, every text reads as before; a joiner stands between two
// characters exactly where the phrases do not break, and nowhere around a blank.
TEST(Phrases, JoinedTextsReadAsTheyWere) {
    const std::string texts[] = {
        "設定に合う問題は81問。8枚のなかで同じ問題はくり返し出ません。",
        "「第１項」の範囲にちがう数が10こありません。百ますをうめられません",
        "1枚20問（10 + 10）\n［1つめのパート］設定に合う問題は11問。",
        std::string("\xE3\x81", 2) + "あ\xFF" + "い",  // a cut-off character, a stray byte
        OutcomeText(Outcome::kPartShort, {.admissible = 9, .perSheet = 5, .number = 1, .part = 2},
                    Language::kJapanese),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string joined = JoinedWithinPhrases(text);
        EXPECT_EQ(WithoutJoiners(joined), text);
        std::string pieces;
        for (const std::string_view phrase : PhrasesOf(text)) {
            pieces += phrase;
            EXPECT_FALSE(phrase.empty());
        }
        EXPECT_EQ(pieces, text);
        // No joiner next to a blank or a line end, none where a phrase ends.
        EXPECT_EQ(joined.find(" " + std::string(kWordJoiner)), std::string::npos);
        EXPECT_EQ(joined.find(std::string(kWordJoiner) + " "), std::string::npos);
        EXPECT_EQ(joined.find(std::string(kWordJoiner) + "\n"), std::string::npos);
        // Where the joiners stand, in the text's own bytes: never where a phrase ends.
        std::vector<std::size_t> joints;
        std::size_t read = 0;
        for (std::size_t at = 0; at < joined.size();) {
            if (joined.compare(at, kWordJoiner.size(), kWordJoiner) == 0) {
                joints.push_back(read);
                at += kWordJoiner.size();
            } else {
                ++at;
                ++read;
            }
        }
        EXPECT_FALSE(joints.empty());
        std::size_t end = 0;
        for (const std::string_view phrase : PhrasesOf(text)) {
            end += phrase.size();
            EXPECT_EQ(std::count(joints.begin(), joints.end(), end), 0) << end;
        }
    }
}

}  // namespace
}  // namespace hakorune

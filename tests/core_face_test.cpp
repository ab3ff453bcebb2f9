// A face with nothing but the core: the teacher's texts read as the window and the class-set
// dialog read them, a class set drawn, and, for bad texts, the messages those windows show.
// This program links the core library alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "address/settings_reading.h"
#include "base/random.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/settings_rules.h"
#include "texts/class_set_info.h"

namespace hakorune {
namespace {

// The window after the teacher's clicks: たしざん, すべてなし, 20問.
struct Clicked {
    WindowChoices choices;
    Worksheet sheet;
    Clicked() {
        Settings wanted;
        wanted.Operation = kAddition;
        wanted.CarryMode = 0;
        wanted.ProblemCount = 20;
        for (const ChoiceClick& click : ClicksFor(wanted)) Click(choices, sheet, click);
    }
};

TEST(CoreFace, TextsToAClassSetAsTheCommandLineMakesIt) {
    const Clicked window;
    const Reading<Settings> settings = ReadWindowSettings(
        window.choices, window.sheet, {{"1", "9", "1", "9", "2", "10"}, "3"});
    ASSERT_TRUE(settings.value);
    const Reading<ClassSetNumbers> numbers = ReadClassSetNumbers("３", " 3");
    ASSERT_TRUE(numbers.value);
    EXPECT_EQ(ClassSetFileName(numbers.value->first, numbers.value->last), "問題No.3-5.pdf");

    Mt64Random random(7);
    const ClassSet set =
        DrawClassSet(*settings.value, settings.value->ProblemCount, numbers.value->sheets, random);
    ASSERT_EQ(set.sheets.size(), 3u);
    EXPECT_EQ(set.admissible, 36u);  // a + b <= 9 with a, b from 1 to 9
    std::vector<TProblem> admissible;
    ASSERT_TRUE(ListAdmissible(*settings.value, admissible));
    for (const std::vector<TProblem>& sheet : set.sheets) {
        ASSERT_EQ(sheet.size(), 20u);
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            const TProblem& p = sheet[i];
            EXPECT_TRUE(std::any_of(admissible.begin(), admissible.end(), [&](const TProblem& q) {
                return q.First == p.First && q.Second == p.Second;
            })) << p.First << "+" << p.Second;
            EXPECT_EQ(p.First + p.Second, p.Answer);
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(sheet[j].First == p.First && sheet[j].Second == p.Second);
            }
        }
    }

    // The command line's options for the same settings, read by the same core, give the same
    // settings and, from the same seed, the same set.
    SetOptions options;
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, const char*>>{{"add", ""},
                                                          {"first", "1..9"},
                                                          {"second", "１..９"},
                                                          {"answer", "2..10"},
                                                          {"carry", "none"},
                                                          {"number", "3"},
                                                          {"sheets", "3"},
                                                          {"seed", "7"}}) {
        const std::optional<Refusal> refusal = ReadOption(name, value, options);
        ASSERT_FALSE(refusal) << refusal->Text(Language::kEnglish);
    }
    EXPECT_EQ(options.settings, *settings.value);
    Mt64Random again(*options.seed);
    const ClassSet same = DrawClassSet(options.settings, options.settings.ProblemCount,
                                       options.sheets, again);
    EXPECT_EQ(same.sheets, set.sheets);
}

// The messages the window's error box and the dialog's show, word for word.
TEST(CoreFace, BadTextsGetTheWindowsMessages) {
    const Clicked window;
    const Reading<Settings> bad = ReadWindowSettings(
        window.choices, window.sheet, {{"1", "9", "abc", "9", "x", "10"}, "3"});
    ASSERT_TRUE(bad.refusal);
    EXPECT_EQ(bad.refusal->field, Field::kSecondMin);
    EXPECT_EQ(bad.refusal->Text(Language::kJapanese), "'abc' は有効な整数ではありません。");

    const struct {
        const char* sheets;
        const char* first;
        Field field;
        const char* message;
    } dialog[] = {
        {"0", "1", Field::kSheets, "枚数は1から9999までの数にしてください。"},
        {"3 3", "1", Field::kSheets, "'3 3' は有効な整数ではありません。"},
        {"３", "１e", Field::kProblemNumber, "'１e' は有効な整数ではありません。"},
        {"2", "2147483647", Field::kProblemNumber,
         "最後のシートの問題No.が2147483648になり、2147483647をこえます。"
         "はじめの問題No.か枚数を小さくしてください。"},
    };
    for (const auto& c : dialog) {
        const Reading<ClassSetNumbers> read = ReadClassSetNumbers(c.sheets, c.first);
        ASSERT_TRUE(read.refusal) << c.sheets;
        EXPECT_EQ(read.refusal->field, c.field);
        EXPECT_EQ(read.refusal->Text(Language::kJapanese), c.message);
    }
}

}  // namespace
}  // namespace hakorune

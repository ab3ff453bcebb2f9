#include "model/count_status.h"

#include <optional>
#include <string_view>

#include "base/convert.h"
#include "model/problem_space.h"

namespace hakorune {

namespace {

// The range fields as the window labels them: each group's caption, then the field's side.
constexpr std::array<std::string_view, 6> kFieldNames{
    "「第１項」の左の欄", "「第１項」の右の欄", "「第２項」の左の欄",
    "「第２項」の右の欄", "「答え」の左の欄",   "「答え」の右の欄",
};

bool LooksEmpty(std::string_view text) {
    return HalfWidth(text).find_first_not_of(' ') == std::string::npos;
}

// Why the field at `index` holding `text` gives no bound.
std::string WhyNoNumber(std::size_t index, std::string_view text) {
    if (LooksEmpty(text)) return std::string(kFieldNames[index]) + "が空です";
    if (HalfWidth(text) != text && TryStrToInt(HalfWidth(text))) {
        return "「" + std::string(text) + "」は全角です。半角の数字で入力してください";
    }
    // A number past the 32-bit range is a number still: say which end it passes.
    if (const int past = PastInt32(text); past != 0) {
        return "「" + std::string(text) + (past > 0 ? "」は大きすぎます" : "」は小さすぎます") +
               "（数は-2147483648から2147483647まで）";
    }
    return "「" + std::string(text) + "」は数ではありません";
}

}  // namespace

CountStatus DescribeCount(const CountQuery& query) {
    if (!query.chosen) return {};
    // Read as "プレビュー" reads them.
    const BoundsReading read = ReadBounds(query.fields, NumberRule::kWindow);
    if (read.bad) return {WhyNoNumber(*read.bad, query.fields[*read.bad]), false};
    Settings s = query.settings;
    SetBounds(s, read.bounds);
    const ProblemTally count = CountAdmissible(s);
    std::string text = "作れる問題：" + ToGroupedDecimal(count) + "通り";
    if (query.wanted > 0 && count < static_cast<ProblemTally>(query.wanted)) {
        return {text + "（" + IntToStr(query.wanted) + "問には足りません）", true};
    }
    return {text, false};
}

CountQuery WindowCountQuery(const WindowChoices& choices, const Worksheet& sheet,
                            const RangeTexts& fields) {
    CountQuery query;
    query.chosen = choices.ThreeTermKind >= 0 || choices.RangesEnabled;
    query.settings = ChoicesInEffect(choices, sheet);
    query.fields = fields;
    query.wanted = ProblemsOfCountItem(choices.Count);
    return query;
}

int32_t ProblemsOfCountItem(int32_t item) { return item >= 0 ? 10 * item + 10 : 0; }

}  // namespace hakorune

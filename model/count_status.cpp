#include "model/count_status.h"

#include <optional>

#include "model/problem_space.h"
#include "platform/convert.h"

namespace hakorune {

CountStatus DescribeCount(const CountQuery& query) {
    if (!query.chosen) return {};
    std::array<int32_t, 6> bounds{};
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const std::optional<int32_t> value = TryStrToInt(query.fields[i]);
        if (!value) return {"「" + std::string(query.fields[i]) + "」は数ではありません", false};
        bounds[i] = *value;
    }
    Settings s = query.settings;
    s.FirstMin = bounds[0];
    s.FirstMax = bounds[1];
    s.SecondMin = bounds[2];
    s.SecondMax = bounds[3];
    s.AnswerMin = bounds[4];
    s.AnswerMax = bounds[5];
    const ProblemTally count = CountAdmissible(s);
    std::string text = "作れる問題：" + ToDecimal(count) + "通り";
    if (query.wanted > 0 && count < static_cast<ProblemTally>(query.wanted)) {
        return {text + "（" + IntToStr(query.wanted) + "問には足りません）", true};
    }
    return {text, false};
}

}  // namespace hakorune

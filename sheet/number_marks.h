// The circled numbers that label the problems on the sheet: NumberMarks[k] for k = 1..20
// is "①".."⑳" (U+2460..U+2473).
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>

namespace hakorune {

class NumberMarkTable {
public:
    static constexpr int32_t kCount = 20;
    std::string_view operator[](int32_t k) const {
        assert(k >= 1 && k <= kCount);
        return marks_[static_cast<std::size_t>(k - 1)];  // the one place 1-based meets 0-based
    }

private:
    static constexpr std::array<std::string_view, kCount> marks_{"①", "②", "③", "④", "⑤", "⑥", "⑦",
                                                                 "⑧", "⑨", "⑩", "⑪", "⑫", "⑬", "⑭",
                                                                 "⑮", "⑯", "⑰", "⑱", "⑲", "⑳"};
};

inline constexpr NumberMarkTable NumberMarks;

}  // namespace hakorune

// The best time on a grid: the shortest practice of the whole grid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "practice/practice_record.h"
#include "practice/weak_sheet.h"

namespace hakorune {

// The shortest time of the records of the same grid (RecordOfSettings) that did the whole grid,
// every cell once and every cell right; nothing for settings of no grid or when no record did it.
std::optional<int64_t> BestGridMs(const std::vector<PracticeRecord>& records,
                                  const Settings& settings);
// 「いちばんはやい 1ぷん 2びょう」
std::string BestGridText(int64_t ms);

}  // namespace hakorune

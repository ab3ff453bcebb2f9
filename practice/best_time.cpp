#include "practice/best_time.h"

#include "model/grid.h"
#include "practice/weak_sheet.h"

namespace hakorune {

std::optional<int64_t> BestGridMs(const std::vector<PracticeRecord>& records,
                                  const Settings& settings) {
    if (!IsGrid(settings)) return std::nullopt;
    const int32_t cells = settings.GridSize * settings.GridSize;
    std::optional<int64_t> best;
    for (const PracticeRecord& record : records) {
        // Every cell right: a grid answered with wrong numbers is no time to beat.
        if (record.total != cells || record.right != cells || !RecordOfSettings(record, settings))
            continue;
        // The whole grid, each cell once and right: a retry of some of its cells is not a grid
        // done.
        std::vector<bool> seen(static_cast<std::size_t>(cells), false);
        bool whole = true;
        for (const AnsweredItem& a : record.problems) {
            const int32_t row = a.item.row;
            const int32_t column = a.item.column;
            if (row < 1 || row > settings.GridSize || column < 1 || column > settings.GridSize) {
                whole = false;
                break;
            }
            const auto k = static_cast<std::size_t>((row - 1) * settings.GridSize + column - 1);
            whole = whole && a.right && !seen[k];
            seen[k] = true;
        }
        if (whole && (!best || record.ms < *best)) best = record.ms;
    }
    return best;
}

std::string BestGridText(int64_t ms) { return "いちばんはやい " + PracticeTimeText(ms); }

}  // namespace hakorune

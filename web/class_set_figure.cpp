// Figures, not a test: the time DrawClassSet takes for 9999 sheets × 20 from the 10 000
// problems of 0–99 + 0–99, median of 11 runs, built natively (preset bench) and in
// WebAssembly (preset web, run by node) from this one file, so the two can be set side by side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "base/random.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/settings.h"

int main() {
    using namespace hakorune;
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kMixedCarry;
    s.FirstMin = 0;
    s.FirstMax = 99;
    s.SecondMin = 0;
    s.SecondMax = 99;
    s.AnswerMin = 0;
    s.AnswerMax = 198;
    std::vector<double> ms;
    std::size_t sheets = 0;
    for (int run = 0; run < 11; ++run) {
        Mt64Random random(static_cast<uint64_t>(run));
        const auto start = std::chrono::steady_clock::now();
        const ClassSet set = DrawClassSet(s, 20, kMaxClassSetSheets, random);
        const auto end = std::chrono::steady_clock::now();
        sheets += set.sheets.size();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("DrawClassSet 9999 sheets x 20 from 0-99 + 0-99: median %.2f ms (min %.2f, max %.2f; %zu sheets)\n",
                ms[ms.size() / 2], ms.front(), ms.back(), sheets);
}

// The problem space: the exact count of a typical first-grade setting beside the worst case
// that can be built (both ranges the whole width, overlapping, a subtraction with the borrow
// test, so every ones digit and sign is a piece of its own), the three ranges
// -(2^31 - 1) .. 2^31 - 1 with and without the carry test, class sets of 9999 sheets of 20
// problems, and one from a space where nearly every draw is rejected.
#include <benchmark/benchmark.h>

#include <climits>

#include "model/class_set.h"
#include "model/problem_space.h"
#include "ratio_reporter.h"

namespace {

using namespace hakorune;

Settings Typical() {
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kNoCarry;
    s.FirstMin = 1, s.FirstMax = 9, s.SecondMin = 1, s.SecondMax = 9;
    s.AnswerMin = 2, s.AnswerMax = 10;
    return s;
}

Settings Widest(int32_t operation) {
    Settings s;
    s.Operation = operation;
    s.CarryMode = operation == kSubtraction ? kNoCarry : kAllCarry;
    s.FirstMin = INT32_MIN, s.FirstMax = INT32_MAX - 1;
    s.SecondMin = INT32_MIN + 1, s.SecondMax = INT32_MAX - 1;
    s.AnswerMin = -1000000, s.AnswerMax = 2000000000;
    return s;
}

// All three ranges -(2^31 - 1) .. 2^31 - 1: the widest a draw spans without wrapping.
Settings Whole(int32_t operation, int32_t carryMode) {
    Settings s;
    s.Operation = operation;
    s.CarryMode = carryMode;
    s.FirstMin = s.SecondMin = s.AnswerMin = -INT32_MAX;
    s.FirstMax = s.SecondMax = s.AnswerMax = INT32_MAX;
    return s;
}

void BM_CountTypical(benchmark::State& state) {
    const Settings s = Typical();
    for (auto _ : state) benchmark::DoNotOptimize(CountAdmissible(s));
}
BENCHMARK(BM_CountTypical);

void BM_CountWorstSubtraction(benchmark::State& state) {
    const Settings s = Widest(kSubtraction);
    for (auto _ : state) benchmark::DoNotOptimize(CountAdmissible(s));
}
BENCHMARK(BM_CountWorstSubtraction);

void BM_CountWorstAddition(benchmark::State& state) {
    const Settings s = Widest(kAddition);
    for (auto _ : state) benchmark::DoNotOptimize(CountAdmissible(s));
}
BENCHMARK(BM_CountWorstAddition);

// Arguments: the operation, the carry mode.
void BM_CountWhole(benchmark::State& state) {
    const Settings s =
        Whole(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(CountAdmissible(s));
    state.SetLabel(ToDecimal(CountAdmissible(s)) + " problems");
}
BENCHMARK(BM_CountWhole)
    ->ArgNames({"sub", "carry"})
    ->Args({kAddition, kMixedCarry})
    ->Args({kAddition, kNoCarry})
    ->Args({kAddition, kAllCarry})
    ->Args({kSubtraction, kMixedCarry})
    ->Args({kSubtraction, kNoCarry})
    ->Args({kSubtraction, kAllCarry});

// 9999 sheets of 20 from 10000 problems (0-99 + 0-99): twenty decks dealt.
void BM_ClassSet9999x20(benchmark::State& state) {
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kMixedCarry;
    s.FirstMin = 0, s.FirstMax = 99, s.SecondMin = 0, s.SecondMax = 99;
    s.AnswerMin = 0, s.AnswerMax = 198;
    Mt64Random random(1);
    for (auto _ : state) {
        const ClassSet set = DrawClassSet(s, 20, 9999, random);
        benchmark::DoNotOptimize(set.sheets.back().back());
    }
}
BENCHMARK(BM_ClassSet9999x20)->Unit(benchmark::kMillisecond);

// The same from the largest listable space: 1000 x 1000 problems listed, then dealt.
void BM_ClassSet9999x20FromAMillion(benchmark::State& state) {
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kMixedCarry;
    s.FirstMin = 0, s.FirstMax = 999, s.SecondMin = 0, s.SecondMax = 999;
    s.AnswerMin = 0, s.AnswerMax = 1998;
    Mt64Random random(1);
    for (auto _ : state) {
        const ClassSet set = DrawClassSet(s, 20, 9999, random);
        benchmark::DoNotOptimize(set.sheets.back().back());
    }
}
BENCHMARK(BM_ClassSet9999x20FromAMillion)->Unit(benchmark::kMillisecond);

// 9999 sheets of 20 where nearly every draw is rejected (0 .. 2^30 twice, 11 answers): the
// first sheet's 10000 rejected candidates, then direct draws from the admissible problems.
void BM_ClassSet9999x20Sparse(benchmark::State& state) {
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kMixedCarry;
    s.FirstMin = 0, s.FirstMax = 1 << 30, s.SecondMin = 0, s.SecondMax = 1 << 30;
    s.AnswerMin = 1 << 30, s.AnswerMax = (1 << 30) + 10;
    Mt64Random random(1);
    for (auto _ : state) {
        const ClassSet set = DrawClassSet(s, 20, 9999, random);
        benchmark::DoNotOptimize(set.sheets.back().back());
    }
}
BENCHMARK(BM_ClassSet9999x20Sparse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return hakorune::bench::RunWithRatios(
        argc, argv,
        {{"count: worst subtraction / typical", "BM_CountWorstSubtraction", "BM_CountTypical"},
         {"count: worst addition / typical", "BM_CountWorstAddition", "BM_CountTypical"}});
}

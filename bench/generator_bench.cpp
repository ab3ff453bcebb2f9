// The generator against its floor. The worst case (settings that admit nothing) makes 10001
// candidates of two draws each; the floor is the same 20002 bare draws from the source.
// The ratio worst/floor says how much the tests, rounding and duplicate scan add.
#include <benchmark/benchmark.h>

#include "model/generator.h"
#include "ratio_reporter.h"

namespace {

using namespace hakorune;

Worksheet Typical() {
    Worksheet w;
    w.Operation = kAddition;
    w.CarryMode = kNoCarry;
    w.FirstMin = 1, w.FirstMax = 9, w.SecondMin = 1, w.SecondMax = 9;
    w.AnswerMin = 2, w.AnswerMax = 10;
    w.ProblemCount = 20;
    return w;
}

void BM_TypicalTwenty(benchmark::State& state) {
    Mt64Random random(42);
    for (auto _ : state) {
        Worksheet w = Typical();
        benchmark::DoNotOptimize(GenerateProblems(w, random));
        benchmark::DoNotOptimize(w.Problems[20]);
    }
}
BENCHMARK(BM_TypicalTwenty);

void BM_WorstCase(benchmark::State& state) {
    Mt64Random random(42);
    for (auto _ : state) {
        Worksheet w = Typical();
        w.AnswerMin = 100, w.AnswerMax = 200;  // nothing reaches it: 10001 candidates
        benchmark::DoNotOptimize(GenerateProblems(w, random));
        benchmark::DoNotOptimize(w.ProblemCount);
    }
}
BENCHMARK(BM_WorstCase);

void BM_WorstCaseFloor(benchmark::State& state) {
    Mt64Random random(42);
    RandomSource& source = random;  // through the interface, as the generator draws
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int i = 0; i < 2 * (MaxTries + 1); ++i) sum += source.R(9);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorstCaseFloor);

}  // namespace

int main(int argc, char** argv) {
    return hakorune::bench::RunWithRatios(
        argc, argv,
        {{"worst case / floor (goal: within 3x)", "BM_WorstCase", "BM_WorstCaseFloor"}});
}

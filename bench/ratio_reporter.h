// A console reporter that also prints, after the table, how one benchmark compares with
// another measured in the same run ("worst case / floor = 1.15x").
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hakorune::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string label;
        std::string numerator;  // benchmark names, as registered
        std::string denominator;
    };
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                // In seconds, whatever unit each benchmark reports in.
                seconds_[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& r : ratios_) {
            const auto n = seconds_.find(r.numerator);
            const auto d = seconds_.find(r.denominator);
            if (n == seconds_.end() || d == seconds_.end() || d->second <= 0) continue;
            std::printf("%s = %.3gx\n", r.label.c_str(), n->second / d->second);
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> seconds_;
};

// main() body for a benchmark program that reports `ratios` at the end.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace hakorune::bench

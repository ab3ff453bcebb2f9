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
            // In seconds, whatever unit each benchmark reports in; with repetitions, the
            // median of them (reported after the repetitions themselves).
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times times{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
            if (run.run_type == Run::RT_Iteration) {
                seconds_[run.benchmark_name()] = times;
            } else if (run.aggregate_name == "median") {
                seconds_[run.run_name.str()] = times;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& r : ratios_) {
            const auto n = seconds_.find(r.numerator);
            const auto d = seconds_.find(r.denominator);
            if (n == seconds_.end() || d == seconds_.end() || d->second.real <= 0) continue;
            std::printf("%s = %.3gx", r.label.c_str(), n->second.real / d->second.real);
            // On a machine shared with other work the processor time is the steadier figure.
            const bool manual =
                (r.numerator + r.denominator).find("manual_time") != std::string::npos;
            if (!manual && n->second.cpu > 0 && d->second.cpu > 0) {
                std::printf(" (processor time %.3gx)", n->second.cpu / d->second.cpu);
            }
            std::printf("\n");
        }
    }

private:
    std::vector<Ratio> ratios_;
    struct Times {
        double real;
        double cpu;
    };
    std::map<std::string, Times> seconds_;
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

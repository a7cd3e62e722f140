#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace kelvaro::bench {

// Prints Google Benchmark's usual lines, then each of our figures beside its peer from the same
// run as a ratio (ours ÷ peer: below 1 we are faster). A benchmark named "X/ours" pairs with
// "X/peer"; the goal, when given, is the largest ratio that counts as met.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void set_goal(const std::string& figure, double ratio, std::string peer_name);
    // The table; returns how many figures missed their goal.
    int print_ratios() const;

private:
    struct Goal {
        double ratio;
        std::string peer_name;
    };
    std::map<std::string, double> ns_;  // per iteration, by benchmark name
    std::map<std::string, Goal> goals_;
    std::vector<std::string> order_;
};

}  // namespace kelvaro::bench

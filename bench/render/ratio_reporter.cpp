/*
 * Collects each benchmark's processor time per iteration as the runs are reported, then pairs
 * every "X/ours" with "X/peer" into one row of a ratio table. Google Benchmark calls ReportRuns
 * while it runs, so print_ratios only has data once RunSpecifiedBenchmarks has returned. set_goal
 * only needs to come before print_ratios. Rows appear in the order their figures were first
 * reported.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace kelvaro::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as mean or median are not iteration runs and are skipped, as are
        // runs with no iterations.
        if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
        const std::string name = run.benchmark_name();
        // The adjusted time is per iteration, in the run's own unit; the multiplier is units per
        // second. For example, 2.5 in milliseconds (multiplier 1e3) becomes 2.5 * 1e9 / 1e3 =
        // 2.5e6 ns.
        const double ns =
            run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ns_[name] = ns;
        // The figure is the name up to its last slash, so "keystroke/name/10000/ours" files under
        // "keystroke/name/10000". A name without a slash is kept in ns_ but never forms a row.
        const std::string::size_type slash = name.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string figure = name.substr(0, slash);
        bool known = false;
        // A linear scan keeps the first-seen order and adds each figure only once.
        for (const std::string& f : order_) known |= f == figure;
        if (!known) order_.push_back(figure);
    }
}

void RatioReporter::set_goal(const std::string& figure, double ratio, std::string peer_name) {
    goals_[figure] = Goal{ratio, std::move(peer_name)};
}

int RatioReporter::print_ratios() const {
    int missed = 0;
    std::printf("\n%-34s %12s %12s %8s  %s\n", "figure", "ours (us)", "peer (us)", "ratio",
                "peer and goal");
    for (const std::string& figure : order_) {
        const auto ours = ns_.find(figure + "/ours");
        const auto peer = ns_.find(figure + "/peer");
        // A figure lacking either half, or whose peer took no time, is left out of the table,
        // which also avoids dividing by zero.
        if (ours == ns_.end() || peer == ns_.end() || peer->second <= 0) continue;
        const double ratio = ours->second / peer->second;
        const auto goal = goals_.find(figure);
        std::string note = goal == goals_.end() ? "" : goal->second.peer_name;
        if (goal != goals_.end()) {
            const bool met = ratio <= goal->second.ratio;
            // Only figures that have a goal can count as missed.
            missed += met ? 0 : 1;
            char text[64];
            std::snprintf(text, sizeof(text), "; goal <= %.2f %s", goal->second.ratio,
                          met ? "met" : "MISSED");
            note += text;
        }
        std::printf("%-34s %12.2f %12.2f %8.2f  %s\n", figure.c_str(), ours->second / 1000,
                    peer->second / 1000, ratio, note.c_str());
    }
    return missed;
}

}  // namespace kelvaro::bench

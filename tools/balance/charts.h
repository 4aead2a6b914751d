#pragma once
// Charts of a report as SVG: the ending reach of every plan as a heat map, and histograms of the
// stats at the ending.
#include <string>
#include <vector>

#include "report.h"

namespace balance {

// Plans down, endings across: the share of runs whose stats reached each ending (or, with
// `shown`, that were shown it) within `generation` generations.
std::string reachHeatMap(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings, int generation,
                         bool shown = false);
// Minutes waited for life per generation, one line per plan.
std::string waitingChart(const std::vector<PlanReport>& reports, int generations);
// One panel per stat: how the stat stood at the ending of `generation` over every run, with the
// ending thresholds marked.
std::string statHistograms(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings, int generation);

}  // namespace balance

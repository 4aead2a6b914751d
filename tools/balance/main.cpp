// balance: plays whole generations of the game by plans, across the cores, and reports what
// they reach. docs/balance.md describes the plans, the tables and the charts.
//   balance [--plans FILE] [--runs N] [--generations G] [--videos | --no-videos] [--out DIR]
//           [--jobs J] [--search] [--docs FILE] [--check]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "charts.h"
#include "core/GM.h"
#include "plan.h"
#include "platform/localization/localization.h"
#include "pool.h"
#include "report.h"
#include "search.h"
#include "sim.h"
#include "tables/EndingInfo.h"

using namespace balance;

namespace {

// Zero in jobs and searchRuns means "not given": main fills both in once every argument is read.
// No flag can set them to zero, since count refuses anything below 1.
struct Options {
  std::string plans = BALANCE_PLANS_DIR "/shipped.plan";
  int runs = 200;
  int generations = 5;
  std::string out = "build/balance";
  int jobs = 0;
  bool search = false;
  int searchRuns = 0;  // 0: as many as --runs
  int searchGenerations = 5;
  int collectGenerations = 40;
  std::string docs;
  bool check = false;
  Videos videos = Videos::AsPlanned;
};

// Gives the exit code as well as the text, so main can return it directly: 0 when help was asked
// for on stdout, 2 after a bad command line.
int usage(FILE* to = stderr) {
  std::fprintf(to,
               "usage: balance [--plans FILE] [--runs N] [--generations G] [--videos | --no-videos] [--out DIR]\n"
               "               [--jobs J]\n"
               "               [--search [--search-runs N] [--search-generations G] [--collect-generations G]]\n"
               "               [--docs FILE] [--check]\n");
  return to == stdout ? 0 : 2;
}

// The stream is closed before it is tested, because buffered text may only fail when it is
// flushed. A failed open leaves the stream failed too, so the one test covers opening, writing and
// closing.
bool writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
  f.close();
  if (f) return true;
  std::fprintf(stderr, "balance: cannot write %s\n", p.string().c_str());
  return false;
}

// A folder that already exists is no error, so a second run into the same place goes on. The
// error_code form reports failure here instead of throwing.
bool makeFolder(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  if (!ec) return true;
  std::fprintf(stderr, "balance: cannot make the folder %s: %s\n", p.string().c_str(), ec.message().c_str());
  return false;
}

// A progress bar on a terminal; nothing when stderr is a file or a pipe.
struct Progress {
  bool on = ::isatty(2);
  std::string what;
  // Taken when the bar is made, so a bar has to be made just before its own batch for the seconds
  // to be right.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  void operator()(size_t done, size_t total) const {
    // The total is a divisor below, so an empty batch has to leave here.
    if (!on || total == 0) return;
    // Multiplied before dividing, as these are whole numbers: 50 of 200 runs gives 40 * 50 / 200 =
    // 10 marks, where 50 / 200 first would give 0.
    const int width = 40, filled = static_cast<int>(width * done / total);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The carriage return draws over the same line; the newline comes only with the last run, so
    // later messages start on a line of their own.
    std::fprintf(stderr, "\r%-10s [%s%s] %zu/%zu runs, %.1f s", what.c_str(), std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), done, total, s);
    if (done == total) std::fprintf(stderr, "\n");
  }
};

// Looks up the keys 0, 1, 2 and on, and stops at the first gap, so a place in the result is also
// the key in the table. The search part of main indexes by ending number and needs that. The
// result is empty while the table is not there, which main treats as an error.
std::vector<EndingName> endingNames() {
  std::vector<EndingName> out;
  if (!GM::EndDB) return out;
  for (int k = 0; k < static_cast<int>(GM::EndDB->size()); ++k) {
    auto it = GM::EndDB->find(k);
    if (it == GM::EndDB->end()) break;
    const EndingInfo& e = it->second;
    out.push_back({e.ID, engine::Localization::instance().text(e.NAME), {e.POWER, e.INT, e.GAMSU, e.CHARM}});
  }
  return out;
}

// The document keeps its own words; the part between the markers is the simulator's (one part
// for the plans as written, one for each way with videos).
bool writeDocs(const std::string& path, const std::string& part, const std::string& generated) {
  // A document that cannot be read gives an empty text, which then fails at the marker test; no
  // new document is made.
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string doc = ss.str();
  // With the part "no-videos" the tag is balance:no-videos, so each way of playing replaces its
  // own stretch and leaves the others alone.
  const std::string tag = part.empty() ? "balance" : "balance:" + part;
  const std::string begin = "<!-- " + tag + ":begin -->", end = "<!-- " + tag + ":end -->";
  const auto b = doc.find(begin), e = doc.find(end);
  // An end marker ahead of its begin marker is refused as well, since the cut below would then
  // repeat the text between them.
  if (b == std::string::npos || e == std::string::npos || e < b) {
    std::fprintf(stderr, "%s has no %s … %s markers\n", path.c_str(), begin.c_str(), end.c_str());
    return false;
  }
  // Both markers stay in the document, so the next run finds them again; only what stood between
  // them is replaced.
  doc = doc.substr(0, b + begin.size()) + "\n" + generated + doc.substr(e);
  return writeFile(path, doc);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it as a flag. False
    // when the flag is the last word.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    // Accepts whole numbers from 1 to 1000000 and leaves v alone otherwise. "200" passes; "20x"
    // stops strtol at the x and is refused; an empty word reads as 0 and falls to the lower bound.
    // The upper bound keeps the cast to int exact.
    auto count = [&](int& v) {
      std::string s;
      if (!value(s)) return false;
      char* end = nullptr;
      const long n = std::strtol(s.c_str(), &end, 10);
      if (*end || n < 1 || n > 1000000) return false;
      v = static_cast<int>(n);
      return true;
    };
    bool ok = true;
    if (a == "-h" || a == "--help") return usage(stdout);
    if (a == "--plans") ok = value(o.plans);
    else if (a == "--runs") ok = count(o.runs);
    else if (a == "--generations") ok = count(o.generations);
    else if (a == "--out") ok = value(o.out);
    else if (a == "--jobs") ok = count(o.jobs);
    else if (a == "--search") o.search = true;
    else if (a == "--search-runs") ok = count(o.searchRuns);
    else if (a == "--search-generations") ok = count(o.searchGenerations);
    else if (a == "--collect-generations") ok = count(o.collectGenerations);
    else if (a == "--docs") ok = value(o.docs);
    else if (a == "--check") o.check = true;
    else if (a == "--videos") o.videos = Videos::With;
    else if (a == "--no-videos") o.videos = Videos::Without;
    else ok = false;
    if (!ok) return usage();
  }
  // Settled after the loop, so --runs counts here wherever it stands on the command line.
  if (o.searchRuns == 0) o.searchRuns = o.runs;
  // hardware_concurrency may return 0 when the number of cores is unknown; at least one job is
  // needed.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  std::vector<Plan> plans;
  std::string err;
  if (!loadPlans(o.plans, plans, err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 2;
  }
  // Has to come before the runs and the summary: it rewrites how the plans are played and drops
  // the goals meant for the other way, so neither the reports nor --check see them.
  playWith(plans, o.videos);
  Simulator sim;
  if (!sim.boot(&err)) {
    std::fprintf(stderr, "the game does not start: %s\n", err.c_str());
    return 1;
  }
  const std::vector<EndingName> endings = endingNames();
  if (endings.empty()) {
    std::fprintf(stderr, "the ending table is empty\n");
    return 1;
  }
  const WeekRise rise = measureWeeks(sim, 8, o.jobs);

  int generations = o.generations;
  // Each plan gets the same seeds, 1 to runs, so differences between plans do not come from
  // different seeds. The jobs lie plan after plan: with 200 runs, job 200 is the second plan with
  // seed 1. The summary takes this list together with the results.
  std::vector<Job> jobs;
  for (size_t p = 0; p < plans.size(); ++p)
    for (int r = 0; r < o.runs; ++r) jobs.push_back({static_cast<int>(p), 1 + static_cast<uint64_t>(r), generations});
  Progress bar{::isatty(2) != 0, "plans"};
  const auto results = runJobs(sim, plans, jobs, rise, o.jobs, bar);
  const auto reports = summarize(plans, jobs, results, generations, endings);

  std::string md = markdownReport(reports, endings, generations);
  std::string searchMd;
  std::vector<Plan> found;
  if (o.search) {
    Progress sb{::isatty(2) != 0, "search"};
    const SearchResult s = searchPlans(sim, endings, rise, o.searchRuns, o.searchGenerations, o.collectGenerations,
                                       o.jobs, sb, o.videos);
    searchMd = searchMarkdown(s, endings);
    // The found plans, each once, with the goals it was found for, held to the bounds the
    // content is tuned to: the first generation for the middle tier and the two-stat endings,
    // three for the top tier and the all-stat ending that asks least; for the one that asks
    // most, ten without videos and three with them.
    auto bound = [&](int ending) {
      // An ending with no zero need is an all-stat one. Say two ask 300 and 500 of every stat:
      // mostAll is 500, so the second gets 10 generations without videos and 3 otherwise, the
      // first 3. With a zero among the needs the highest decides: 700 gives 3, 400 gives 1.
      const auto& n = endings[static_cast<size_t>(ending)].needs;
      const int lowest = *std::min_element(n.begin(), n.end()), highest = *std::max_element(n.begin(), n.end());
      int mostAll = 0;
      for (auto& e : endings) mostAll = std::max(mostAll, *std::min_element(e.needs.begin(), e.needs.end()));
      if (lowest > 0) return lowest >= mostAll ? (o.videos == Videos::Without ? 10 : 3) : 3;
      return highest >= 650 ? 3 : 1;
    };
    std::string text;
    std::vector<int> written;
    for (auto& b : s.best) {
      // One candidate may be best for several endings, and a second plan of the same name would be
      // refused on reading. A negative candidate stands for no plan and cannot be used as an
      // index.
      if (b.candidate < 0 || std::find(written.begin(), written.end(), b.candidate) != written.end()) continue;
      written.push_back(b.candidate);
      Plan p = s.candidates[static_cast<size_t>(b.candidate)];
      // Gathers the goals of this candidate from all endings. The later of the two generations
      // counts: found in 2 with a bound of 3 gives 3, found in 4 with a bound of 1 stays 4. The
      // chance 0.5 is written as 50%.
      for (auto& other : s.best)
        if (other.candidate == b.candidate && other.generation > 0)
          p.goals.push_back({other.ending, std::max(other.generation, bound(other.ending)), 0.5});
      text += formatPlan(p) + "\n";
    }
    for (auto& p : s.collect)
      if (!p.aims.empty()) text += formatPlan(p);
    if (!makeFolder(o.out) || !writeFile(std::filesystem::path(o.out) / "search.plan", text)) return 1;
  }

  // The table alone goes to stdout; progress and messages go to stderr, so the table can be piped.
  std::fputs(reachTable(reports, endings).c_str(), stdout);

  if (!makeFolder(o.out)) return 1;
  const std::filesystem::path out(o.out);
  bool written = true;  // every file is tried; a run that could not write one fails
  std::ostringstream weeks;
  weeks << "| activity | hunger | stress | dirtiness |\n|---|---|---|---|\n";
  // The measured rises count activities from 0, while activityName takes codes from 11.
  for (int a = 0; a < kActivities; ++a) {
    char b[128];
    std::snprintf(b, sizeof b, "| %s | %+.0f | %+.0f | %+.0f |\n", activityName(11 + a), rise.need[a][0],
                  rise.need[a][1], rise.need[a][2]);
    weeks << b;
  }
  // Kept in a list because the same drawings are written again beside the document when --docs is
  // given. The histograms show the first generation whatever --generations says.
  const std::pair<std::string, std::string> charts[] = {
      {"reach.svg", reachHeatMap(reports, endings, generations)},
      {"shown.svg", reachHeatMap(reports, endings, generations, true)},
      {"waiting.svg", waitingChart(reports, generations)},
      {"stats.svg", statHistograms(reports, endings, 1)},
  };
  // With &= the write happens even after an earlier one failed; && would skip it.
  for (auto& [name, svg] : charts) written &= writeFile(out / name, svg);
  for (auto& [name, text] : csvTables(reports, static_cast<int>(endings.size())))
    written &= writeFile(out / name, text);
  std::ostringstream full;
  // Used three times: as the flag in the command the report shows, as the marker part in the
  // document and as the folder of its charts. Empty when the plans are played as written.
  const std::string part = o.videos == Videos::Without ? "no-videos" : o.videos == Videos::With ? "videos" : "";
  full << "Plans: `" << std::filesystem::path(o.plans).filename().string() << "`, "
       << (o.videos == Videos::Without ? "every plan played without videos (life waited for, no rest, the restart "
                                         "that keeps a third), "
           : o.videos == Videos::With ? "every plan played with videos (for life and for the restart that keeps "
                                        "half), "
                                      : "")
       << o.runs << " runs of " << generations << " generations each (seeds 1 to " << o.runs
       << "); every figure below is over those runs. Made by `scripts/balance.sh --runs " << o.runs
       << " --generations " << generations << (part.empty() ? "" : " --" + part) << "`.\n\n"
       << "What one week outdoors does to the needs, from a new game (shown points, measured):\n\n"
       << weeks.str() << "\n" << md;
  if (!searchMd.empty())
    full << "\n### The plan search (" << o.searchRuns << " runs a plan, " << o.searchGenerations
         << (o.searchGenerations == 1 ? " generation" : " generations") << ")\n\n"
         << searchMd;
  written &= writeFile(out / "report.md", full.str());
  if (!written) return 1;
  std::fprintf(stderr, "wrote %s/report.md, reach.csv, stats.csv, life.csv, reach.svg, shown.svg, waiting.svg, stats.svg%s\n",
               o.out.c_str(), o.search ? ", search.plan" : "");

  if (!o.docs.empty()) {
    // The charts go in a folder next to the document, such as balance/videos, so the links below
    // can be relative to the document.
    const std::string sub = part.empty() ? "balance" : "balance/" + part;
    const std::filesystem::path docsDir = std::filesystem::path(o.docs).parent_path() / sub;
    if (!makeFolder(docsDir)) return 1;
    for (auto& [name, svg] : charts)
      if (!writeFile(docsDir / name, svg)) return 1;
    std::string gen = full.str() + "\n![Ending reached, by plan](" + sub + "/reach.svg)\n\n![Ending shown, by plan](" +
                      sub + "/shown.svg)\n\n![Minutes waited for life](" + sub + "/waiting.svg)\n\n![Stats at the ending](" +
                      sub + "/stats.svg)\n";
    if (!writeDocs(o.docs, part, gen)) return 1;
  }

  // A goal that asks for more generations than were played cannot be shown to hold, so it counts
  // as missed, as does a failed report. This changes the exit code only with --check.
  bool missed = false;
  for (auto& r : reports) {
    for (auto& g : r.goals)
      if (!r.goalMet(g) || g.generations > generations) missed = true;
    if (r.failed) missed = true;
  }
  return o.check && missed ? 1 : 0;
}

/*
 * Draws three charts from the plans' reports, each returned as the text of a complete SVG image: a
 * grid of ending shares, a line chart of waiting times and a set of stat histograms. Each function
 * fixes its pixel layout first and then writes shapes in painting order, so whatever is written
 * later covers what came before. The reports are only read, and no state is kept between calls.
 * Generations count from 1 in the arguments and titles but from 0 in the reports' vectors.
 */
#include "charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace balance {

namespace {

// Escapes what matters in text between tags. Quotes pass through unchanged, so the result does not
// belong inside an attribute. Each input character is looked at once, so the ampersand of a
// replacement is not escaped again.
std::string esc(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '&') o += "&amp;";
    else if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else o += c;
  }
  return o;
}

// White through the game's mint to a deep teal.
std::string shade(double v) {
  // The clamp keeps each colour part within two hex digits, which the eight-byte buffer relies on.
  // A value of 0.5 gives 143, 193, 188, written as #8fc1bc.
  v = std::clamp(v, 0.0, 1.0);
  const int r = static_cast<int>(std::lround(255 + (30 - 255) * v));
  const int g = static_cast<int>(std::lround(255 + (130 - 255) * v));
  const int b = static_cast<int>(std::lround(255 + (120 - 255) * v));
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
  return buf;
}

}  // namespace

std::string reachHeatMap(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings, int generation,
                         bool shown) {
  // Room above the cells and to their right for the slanted ending names.
  const int cell = 34, left = 230, top = 130;
  const int w = left + cell * static_cast<int>(endings.size()) + 110;
  const int h = top + cell * static_cast<int>(reports.size()) + 40;
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
    << " " << h << "\" font-family=\"sans-serif\">\n";
  o << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#fffaf4\"/>\n";
  o << "<text x=\"10\" y=\"24\" font-size=\"16\" font-weight=\"bold\" fill=\"#4a3b47\">Ending "
    << (shown ? "shown" : "reached") << " within " << generation << (generation == 1 ? " generation" : " generations") << " (share of runs)</text>\n";
  for (size_t e = 0; e < endings.size(); ++e) {
    const int x = left + cell * static_cast<int>(e) + cell / 2;
    o << "<text x=\"" << x << "\" y=\"" << top - 8 << "\" font-size=\"12\" text-anchor=\"middle\" fill=\"#4a3b47\">"
      << endings[e].id << "</text>\n";
    o << "<text transform=\"translate(" << x + 4 << "," << top - 24 << ") rotate(-45)\" font-size=\"9\" fill=\"#7a6b77\">"
      << esc(endings[e].name) << "</text>\n";
  }
  for (size_t p = 0; p < reports.size(); ++p) {
    const int y = top + cell * static_cast<int>(p);
    o << "<text x=\"" << left - 8 << "\" y=\"" << y + cell / 2 + 4 << "\" font-size=\"12\" text-anchor=\"end\" fill=\"#4a3b47\">"
      << esc(reports[p].name) << "</text>\n";
    // A set, so a plan that names the same ending in several goals still gets one frame, and each
    // cell needs only a lookup.
    std::set<int> goals;
    for (auto& g : reports[p].goals) goals.insert(g.ending);
    for (size_t e = 0; e < endings.size(); ++e) {
      const double v = shown ? reports[p].shown(endings[e].id, generation) : reports[p].reached(endings[e].id, generation);
      const int x = left + cell * static_cast<int>(e);
      // Cells are drawn two pixels smaller than their pitch. That gap takes the red frame, whose
      // stroke reaches one pixel outside the rectangle.
      o << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << cell - 2 << "\" height=\"" << cell - 2 << "\" fill=\""
        << shade(v) << "\"" << (goals.count(endings[e].id) ? " stroke=\"#e0567a\" stroke-width=\"2\"" : "") << "/>\n";
      // A cell at exactly zero stays blank, while a rare ending, say a share of 0.004, prints as
      // 0, so the two can be told apart. Above 0.55 the fill is dark enough to need white digits.
      if (v > 0)
        o << "<text x=\"" << x + cell / 2 - 1 << "\" y=\"" << y + cell / 2 + 3 << "\" font-size=\"10\" text-anchor=\"middle\" fill=\""
          << (v > 0.55 ? "#ffffff" : "#4a3b47") << "\">" << static_cast<int>(std::lround(v * 100)) << "</text>\n";
    }
  }
  // The number of runs is taken from the first report, so the caption fits only when all plans ran
  // equally often.
  o << "<text x=\"10\" y=\"" << h - 14 << "\" font-size=\"11\" fill=\"#7a6b77\">Numbers are per cent of "
    << (reports.empty() ? 0 : reports[0].runs) << " runs a plan; a red frame marks the ending a plan is meant for.</text>\n";
  o << "</svg>\n";
  return o.str();
}

std::string waitingChart(const std::vector<PlanReport>& reports, int generations) {
  const int left = 60, top = 50, pw = 620, ph = 300, w = left + pw + 200, h = top + ph + 60;
  // Starting at 1 keeps the scale above zero when there are no reports or nobody waited, as Y
  // divides by it.
  double most = 1;
  for (auto& r : reports)
    for (auto& m : r.means) most = std::max(most, m.waited / 60);
  // A round top for the scale.
  double step = 10;
  while (most / step > 8) step *= most / step > 40 ? 5 : 2;
  // The step has grown until at most eight fit. For a maximum of 130 minutes it goes from 10 to
  // 20, and the top becomes 140.
  const double top_ = std::ceil(most / step) * step;
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
    << " " << h << "\" font-family=\"sans-serif\">\n";
  o << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#fffaf4\"/>\n";
  o << "<text x=\"10\" y=\"24\" font-size=\"16\" font-weight=\"bold\" fill=\"#4a3b47\">Minutes waited for life, per "
       "generation (mean of "
    << (reports.empty() ? 0 : reports[0].runs) << " runs a plan)</text>\n";
  // A single generation sits in the middle, which also avoids dividing by zero. Multiplying before
  // the integer division keeps the points spread: with ten generations the second lands at 60 + 68
  // = 128.
  auto X = [&](int g) { return left + (generations > 1 ? pw * (g - 1) / (generations - 1) : pw / 2); };
  // SVG's y grows downwards, so 0 lies at 350 and the top of the scale at 50.
  auto Y = [&](double v) { return top + ph - ph * v / top_; };
  for (double v = 0; v <= top_ + 1e-9; v += step) {
    o << "<line x1=\"" << left << "\" y1=\"" << Y(v) << "\" x2=\"" << left + pw << "\" y2=\"" << Y(v)
      << "\" stroke=\"#eadfd6\"/>\n";
    o << "<text x=\"" << left - 6 << "\" y=\"" << Y(v) + 4 << "\" font-size=\"10\" text-anchor=\"end\" fill=\"#7a6b77\">"
      << static_cast<int>(v) << "</text>\n";
  }
  for (int g = 1; g <= generations; ++g)
    o << "<text x=\"" << X(g) << "\" y=\"" << top + ph + 16 << "\" font-size=\"10\" text-anchor=\"middle\" fill=\"#7a6b77\">"
      << g << "</text>\n";
  o << "<text x=\"" << left + pw / 2 << "\" y=\"" << top + ph + 34 << "\" font-size=\"11\" text-anchor=\"middle\" "
       "fill=\"#4a3b47\">generation</text>\n";
  // The number of colours must match the limit of 7 on named plans below, because the rank indexes
  // this array.
  static const char* colours[] = {"#e0567a", "#3a8fb7", "#1e8278", "#d9962b", "#7b5ea7", "#8a6d3b", "#5a9e4b"};
  // The plans that wait most are named; the rest are drawn light.
  std::vector<std::pair<double, size_t>> order;
  for (size_t p = 0; p < reports.size(); ++p) {
    double all = 0;
    for (auto& m : reports[p].means) all += m.waited;
    // The total is negated so that an ascending sort puts the longest wait first; equal totals
    // keep the order of the reports.
    order.push_back({-all, p});
  }
  std::sort(order.begin(), order.end());
  // Runs from the shortest wait to the longest, so the named lines are painted over the light
  // ones. The decrement inside the test lets the unsigned index stop at 0.
  for (size_t k = order.size(); k-- > 0;) {
    const size_t p = order[k].second;
    // A plan that waited for nothing stays light and unnamed, even when it ranks among the first
    // seven.
    const bool named = k < 7 && order[k].first < 0;
    o << "<polyline fill=\"none\" stroke=\"" << (named ? colours[k] : "#c9bcc4") << "\" stroke-width=\""
      << (named ? 2 : 1) << "\" points=\"";
    // A plan with fewer generations on record simply gets a shorter line.
    for (int g = 1; g <= generations && static_cast<size_t>(g) <= reports[p].means.size(); ++g)
      o << X(g) << "," << Y(reports[p].means[static_cast<size_t>(g - 1)].waited / 60) << " ";
    o << "\"/>\n";
    if (named)
      o << "<text x=\"" << left + pw + 12 << "\" y=\"" << top + 14 + 18 * static_cast<int>(k) << "\" font-size=\"11\" fill=\""
        << colours[k] << "\">" << esc(reports[p].name) << "</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

std::string statHistograms(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings, int generation) {
  const int pw = 360, ph = 200, pad = 40, bins = 20;
  const int w = pad + 2 * (pw + pad), h = 50 + 2 * (ph + 60);
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
    << " " << h << "\" font-family=\"sans-serif\">\n";
  o << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#fffaf4\"/>\n";
  o << "<text x=\"10\" y=\"24\" font-size=\"16\" font-weight=\"bold\" fill=\"#4a3b47\">Stats at the ending of generation "
    << generation << ", every run of every plan (bins of 50)</text>\n";
  for (int s = 0; s < kStats; ++s) {
    std::vector<int> count(bins, 0);
    size_t total = 0;
    for (auto& r : reports) {
      // Skips plans that did not get this far. A generation of 0 is skipped as well, since -1
      // becomes a huge unsigned index.
      if (static_cast<size_t>(generation - 1) >= r.stats.size()) continue;
      for (int v : r.stats[static_cast<size_t>(generation - 1)][s]) {
        // A stat of 237 falls into bin 4. Values of 1000 and more share the last bin, and negative
        // ones go to the first.
        ++count[static_cast<size_t>(std::clamp(v / 50, 0, bins - 1))];
        ++total;
      }
    }
    // Bars are scaled to this stat's own fullest bin, so heights cannot be compared between
    // panels. The minimum of 1 avoids dividing by zero when there is no data.
    const int most = std::max(1, *std::max_element(count.begin(), count.end()));
    // Two panels to a row: stat 3 goes to column 1, row 1, at x 440 and y 310.
    const int x0 = pad + (s % 2) * (pw + pad), y0 = 50 + (s / 2) * (ph + 60);
    o << "<text x=\"" << x0 << "\" y=\"" << y0 + 12 << "\" font-size=\"13\" font-weight=\"bold\" fill=\"#4a3b47\">"
      << statName(s) << "</text>\n";
    const int base = y0 + ph;
    o << "<line x1=\"" << x0 << "\" y1=\"" << base << "\" x2=\"" << x0 + pw << "\" y2=\"" << base
      << "\" stroke=\"#4a3b47\"/>\n";
    for (int b = 0; b < bins; ++b) {
      // The 24 pixels held back leave room for the title, so the tallest bar is 176 high.
      const double bh = (ph - 24) * static_cast<double>(count[static_cast<size_t>(b)]) / most;
      o << "<rect x=\"" << x0 + b * pw / bins + 1 << "\" y=\"" << base - bh << "\" width=\"" << pw / bins - 2
        << "\" height=\"" << bh << "\" fill=\"#8fd3b6\"/>\n";
    }
    // The thresholds the endings ask of this stat.
    std::set<int> marks;
    // The set merges endings that ask for the same value, so its line and label are drawn once.
    for (auto& e : endings)
      if (e.needs[s] > 0) marks.insert(e.needs[s]);
    for (int m : marks) {
      // The axis ends at 1000, and a higher threshold is drawn on that edge with its real number.
      // A threshold of 600 lies 216 pixels in, exactly where bin 12 begins.
      const double x = x0 + pw * std::min(m, 1000) / 1000.0;
      o << "<line x1=\"" << x << "\" y1=\"" << y0 + 20 << "\" x2=\"" << x << "\" y2=\"" << base
        << "\" stroke=\"#e0567a\" stroke-dasharray=\"4 3\"/>\n";
      o << "<text x=\"" << x + 2 << "\" y=\"" << y0 + 28 << "\" font-size=\"9\" fill=\"#e0567a\">" << m << "</text>\n";
    }
    for (int t = 0; t <= 1000; t += 250)
      o << "<text x=\"" << x0 + pw * t / 1000 << "\" y=\"" << base + 14 << "\" font-size=\"10\" text-anchor=\"middle\" fill=\"#7a6b77\">"
        << t << "</text>\n";
    o << "<text x=\"" << x0 + pw << "\" y=\"" << y0 + 12 << "\" font-size=\"10\" text-anchor=\"end\" fill=\"#7a6b77\">"
      << total << " runs</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

}  // namespace balance

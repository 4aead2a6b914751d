/*
 * Turns the text of plan files into Plan values and back, and adapts plans to being played with or
 * without videos. loadPlans hands a whole file to parsePlans, where each line changes the last
 * generation of the last plan, or the plan itself. playWith then rewrites the parsed plans and
 * uses usesVideos to decide which goals still apply. formatPlan goes the other way: the first
 * generation in full, later ones as differences, which fits the parser's habit of starting a
 * generation as a copy of the one before. Both directions share the name tables, so a change to
 * the format has to be made on both sides.
 */
#include "plan.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace balance {

namespace {

// The order of these names is their meaning: an activity's place plus 11 is its code, a home
// action's or need's place is its enum value, and a game's place plus 1 is its number. Moving a
// name changes what existing plans do.
const char* const kActivityNames[kActivities] = {"gym", "study", "play", "culture"};
const char* const kHomeNames[4] = {"feed", "sleep", "wash", "rest"};
const char* const kNeedNames[4] = {"hunger", "stress", "dirt", "any"};
const char* const kGameNames[4] = {"power", "int", "art", "charm"};

// The size comes from the array itself, so the tables may differ in length. Letters must match
// exactly; -1 means no such name.
template <size_t N>
int indexOf(const char* const (&names)[N], const std::string& s) {
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return static_cast<int>(i);
  return -1;
}

// The whole word has to be a number: "1.5" passes, "50x" stops at the x and fails. The test for an
// empty word is needed because strtod would leave end at its closing zero. v is written even on
// failure.
bool number(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

}  // namespace

const char* activityName(int code) { return code >= 11 && code <= 14 ? kActivityNames[code - 11] : "?"; }
// 0 can stand for an unknown name because real codes start at 11; the weeks line relies on it.
int activityCode(const std::string& name) {
  const int i = indexOf(kActivityNames, name);
  return i < 0 ? 0 : 11 + i;
}
const char* homeName(Home h) { return kHomeNames[static_cast<int>(h)]; }

// Adds to out and stops at the first error, which names file and line; out then keeps what was
// read so far. Names must be unique over the whole of out, plans already in it included.
bool parsePlans(const std::string& text, const std::string& file, std::vector<Plan>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int no = 0;
  // Points into out, whose elements may move when it grows. Only a plan line makes it grow, and
  // that line sets the pointer anew.
  Plan* plan = nullptr;
  while (std::getline(in, line)) {
    ++no;
    // Cuts a comment wherever it starts, so no name or value can hold a #. The line was counted
    // before this, so blank and comment lines keep the numbers in errors right.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::vector<std::string> w;
    for (std::string t; ls >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = file + ":" + std::to_string(no) + ": " + why;
      return false;
    };
    const std::string& verb = w[0];
    if (verb == "plan") {
      if (w.size() != 2) return fail("plan needs one name");
      for (auto& p : out)
        if (p.name == w[1]) return fail("a second plan named " + w[1]);
      // A plan begins with one generation already in place, so lines may follow without a gen
      // line. The file and line are kept for the check of the aims at the end, when the line
      // itself is long gone.
      out.push_back(Plan{w[1], file + ":" + std::to_string(no), {}, {}, {GenerationPlan{}}});
      plan = &out.back();
      continue;
    }
    if (!plan) return fail("\"" + verb + "\" before the first plan line");
    // Taken afresh for each line, because a gen line may move the generations in memory.
    GenerationPlan& g = plan->generations.back();
    if (verb == "goal") {
      Goal goal;
      double v = 0;
      if (w.size() < 2 || !number(w[1], v) || v < 0) return fail("goal needs an ending number");
      goal.ending = static_cast<int>(v);
      // The closing words are cut off first, so that only pairs remain: "goal 3 in 2 at 50%
      // without videos" shrinks to six words, and the loop reads "in 2" and "at 50%" as 2
      // generations and a chance of 0.5. The percent sign may be left out.
      if (w.size() >= 4 && (w[w.size() - 2] == "with" || w[w.size() - 2] == "without") && w.back() == "videos") {
        goal.videos = w[w.size() - 2] == "with" ? Videos::With : Videos::Without;
        w.resize(w.size() - 2);
      }
      for (size_t i = 2; i + 1 < w.size() + 1; i += 2) {
        if (i + 1 >= w.size()) return fail("goal: \"" + w[i] + "\" needs a value");
        std::string val = w[i + 1];
        if (!val.empty() && val.back() == '%') val.pop_back();
        if (!number(val, v)) return fail("goal: \"" + w[i + 1] + "\" is not a number");
        if (w[i] == "in" && v >= 1) goal.generations = static_cast<int>(v);
        else if (w[i] == "at" && v >= 0 && v <= 100) goal.chance = v / 100;
        else return fail("goal takes \"in G\", \"at P%\" and \"with videos\" or \"without videos\"");
      }
      plan->goals.push_back(goal);
    } else if (verb == "aim") {
      double v = 0;
      if (w.size() != 3 || !number(w[1], v) || v < 0) return fail("aim needs an ending and a plan name");
      plan->aims.push_back({static_cast<int>(v), w[2]});
    } else if (verb == "gen") {
      double v = 0;
      if (w.size() != 2 || !number(w[1], v) || v < 1) return fail("gen needs a generation number");
      const size_t n = static_cast<size_t>(v);
      // Generations come in order without gaps. "gen 1" is accepted only while the plan has a
      // single generation, and then just names the one that is already there.
      if (n != plan->generations.size() + 1 && !(n == 1 && plan->generations.size() == 1))
        return fail("gen " + w[1] + " out of order (next is " + std::to_string(plan->generations.size() + 1) + ")");
      if (n > 1) {
        // Weeks, rules, answers, minigame, life and restart carry over, so a generation only has
        // to state what changes. The home lists do not: they hold for the generation they are
        // written in.
        GenerationPlan next = plan->generations.back();
        next.explicitHome = {};
        for (auto& h : next.home) h.clear();
        plan->generations.push_back(next);
      }
    } else if (verb == "weeks") {
      // A single activity fills all weeks; otherwise there has to be one for each.
      if (w.size() != 2 && w.size() != 1 + kWeeks) return fail("weeks takes one activity or seven");
      for (int i = 0; i < kWeeks; ++i) {
        const std::string& a = w[w.size() == 2 ? 1 : 1 + i];
        g.weeks[i] = activityCode(a);
        if (!g.weeks[i]) return fail("unknown activity " + a + " (gym, study, play, culture)");
      }
    } else if (verb == "home") {
      double v = 0;
      if (w.size() != 3 || !number(w[1], v) || v < 1 || v > kWeeks) return fail("home needs a week 1-7 and actions");
      const int week = static_cast<int>(v) - 1;
      // Set even for "-", so that a week with an empty list stays distinct from a week without a
      // home line. A second line for the same week replaces the first.
      g.explicitHome[week] = true;
      g.home[week].clear();
      if (w[2] != "-") {
        std::istringstream as(w[2]);
        // The actions are one word joined by commas, with no spaces; their order is kept, and an
        // action may come twice.
        for (std::string a; std::getline(as, a, ',');) {
          const int h = indexOf(kHomeNames, a);
          if (h < 0) return fail("unknown home action " + a + " (feed, sleep, wash, rest)");
          g.home[week].push_back(static_cast<Home>(h));
        }
      }
    } else if (int h = indexOf(kHomeNames, verb); h >= 0) {
      const Home action = static_cast<Home>(h);
      // An action has at most one rule, so any earlier one goes first, even one carried over from
      // the generation before. "never" stops there, and a new rule goes to the end of the list.
      std::erase_if(g.rules, [&](const HomeRule& r) { return r.action == action; });
      HomeRule r{action};
      if (w.size() == 2 && w[1] == "never") continue;
      if (w.size() == 2 && w[1] == "always") {
        g.rules.push_back(r);
        continue;
      }
      double v = 0;
      // The word count tells the two forms apart: "feed when hunger > 60" has five words, "wash
      // when dirt would pass 80" has six. The limit is the last word in both.
      const bool above = w.size() == 5 && w[1] == "when" && w[3] == ">";
      const bool pass = w.size() == 6 && w[1] == "when" && w[3] == "would" && w[4] == "pass";
      const int need = w.size() > 2 ? indexOf(kNeedNames, w[2]) : -1;
      if ((!above && !pass) || need < 0 || !number(w.back(), v))
        return fail(verb + ": always, never, \"when NEED > N\" or \"when NEED would pass N\" (hunger, stress, dirt, any)");
      r.when = above ? HomeRule::When::Above : HomeRule::When::WouldPass;
      r.need = static_cast<Need>(need);
      r.limit = static_cast<int>(v);
      g.rules.push_back(r);
    } else if (verb == "events") {
      if (w.size() != 2) return fail("events: best, first or random");
      if (w[1] == "best") g.events = GenerationPlan::Answer::Best;
      else if (w[1] == "first") g.events = GenerationPlan::Answer::First;
      else if (w[1] == "random") g.events = GenerationPlan::Answer::Random;
      else return fail("events: best, first or random");
    } else if (verb == "minigame") {
      const int game = w.size() >= 2 ? indexOf(kGameNames, w[1]) : -1;
      if (game < 0) return fail("minigame: power, int, art or charm");
      // Starts from the defaults, not from the generation before, so a taps or accuracy left out
      // goes back to its default.
      MiniGame m;
      m.game = game + 1;
      for (size_t i = 2; i < w.size(); ++i) {
        double v = 0;
        if (w[i] == "mash") m.mash = true;
        else if ((w[i] == "taps" || w[i] == "accuracy") && i + 1 < w.size() && number(w[i + 1], v) && v >= 0) {
          if (w[i] == "taps") m.taps = static_cast<float>(v);
          else m.accuracy = static_cast<float>(std::min(v, 1.0));
          // Steps over the value just read, which would otherwise be taken for an option and
          // refused.
          ++i;
        } else {
          return fail("minigame takes \"taps T\", \"accuracy A\" and \"mash\"");
        }
      }
      // The loop lets 0 through for taps as it does for accuracy, so it is refused here.
      if (m.taps <= 0) return fail("minigame: taps must be above 0");
      g.minigame = m;
    } else if (verb == "life") {
      if (w.size() == 2 && w[1] == "wait") g.life = GenerationPlan::Short::Wait;
      else if (w.size() == 2 && w[1] == "video") g.life = GenerationPlan::Short::Video;
      else return fail("life: wait or video");
    } else if (verb == "restart") {
      if (w.size() == 2 && w[1] == "normal") g.restart = GenerationPlan::Restart::Normal;
      else if (w.size() == 2 && w[1] == "video") g.restart = GenerationPlan::Restart::Video;
      else return fail("restart: normal or video");
    } else {
      return fail("unknown line \"" + verb + "\"");
    }
  }
  // Done after the last line, so an aim may name a plan further down. The plan it names must have
  // no aims of its own, which rules out chains and circles.
  for (auto& p : out)
    for (auto& a : p.aims) {
      const bool known = std::any_of(out.begin(), out.end(), [&](const Plan& q) { return q.name == a.plan && q.aims.empty(); });
      if (!known) {
        error = p.where + ": aim " + std::to_string(a.ending) + " names no plan \"" + a.plan + "\" (of weeks, not of aims)";
        return false;
      }
    }
  return true;
}

// At least 1, even for a plan without goals.
int Plan::goalGenerations() const {
  int g = 1;
  for (auto& goal : goals) g = std::max(g, goal.generations);
  return g;
}

// Rest counts as a video, whether it comes from a rule or from a week's own list, just like life
// and restart by video. One such use in one generation is enough.
bool usesVideos(const Plan& p) {
  for (auto& g : p.generations) {
    if (g.life == GenerationPlan::Short::Video || g.restart == GenerationPlan::Restart::Video) return true;
    for (auto& r : g.rules)
      if (r.action == Home::Rest) return true;
    for (int w = 0; w < kWeeks; ++w)
      if (g.explicitHome[w] && std::find(g.home[w].begin(), g.home[w].end(), Home::Rest) != g.home[w].end())
        return true;
  }
  return false;
}

// formatPlan puts these words after a goal and parsePlans looks for the same ones, so they belong
// to the file format.
const char* videosName(Videos v) {
  return v == Videos::Without ? "without videos" : v == Videos::With ? "with videos" : "as planned";
}

void playWith(std::vector<Plan>& plans, Videos way) {
  for (auto& p : plans) {
    for (auto& g : p.generations) {
      if (way == Videos::Without) {
        g.life = GenerationPlan::Short::Wait;
        g.restart = GenerationPlan::Restart::Normal;
        std::erase_if(g.rules, [](const HomeRule& r) { return r.action == Home::Rest; });
        // The week stays marked as having its own list, so one that held only rest becomes a week
        // of no actions and is written as "-".
        for (auto& h : g.home) std::erase(h, Home::Rest);
      } else if (way == Videos::With) {
        // Adds no rest: only life and restart change, and the rules and lists stay as written.
        g.life = GenerationPlan::Short::Video;
        g.restart = GenerationPlan::Restart::Video;
      }
    }
    // Asked after the rewriting, so it tells how the plan will really be played. This also runs
    // for plans left as written: one that uses no video loses its "with videos" goals. Goals
    // without such a mark stay.
    const Videos played = usesVideos(p) ? Videos::With : Videos::Without;
    std::erase_if(p.goals, [&](const Goal& g) { return g.videos != Videos::AsPlanned && g.videos != played; });
  }
}

bool loadPlans(const std::string& path, std::vector<Plan>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The path goes along as the name that errors begin with.
  return parsePlans(ss.str(), path, out, error);
}

namespace {

// Without a generation before it, everything is written; otherwise only what differs, since
// reading a gen line copies the rest.
void formatGeneration(std::ostringstream& o, const GenerationPlan& g, const GenerationPlan* before) {
  const bool same = std::all_of(g.weeks.begin(), g.weeks.end(), [&](int a) { return a == g.weeks[0]; });
  if (!before || before->weeks != g.weeks) {
    o << "  weeks";
    for (int i = 0; i < (same ? 1 : kWeeks); ++i) o << " " << activityName(g.weeks[i]);
    o << "\n";
  }
  for (int i = 0; i < kWeeks; ++i) {
    // Not compared with the generation before, because reading a gen line clears these lists and
    // they have to be stated again.
    if (!g.explicitHome[i]) continue;
    o << "  home " << i + 1 << " ";
    if (g.home[i].empty()) o << "-";
    for (size_t k = 0; k < g.home[i].size(); ++k) o << (k ? "," : "") << homeName(g.home[i][k]);
    o << "\n";
  }
  auto sameRules = [](const GenerationPlan& a, const GenerationPlan& b) {
    if (a.rules.size() != b.rules.size()) return false;
    for (size_t i = 0; i < a.rules.size(); ++i)
      if (a.rules[i].action != b.rules[i].action || a.rules[i].when != b.rules[i].when ||
          a.rules[i].need != b.rules[i].need || a.rules[i].limit != b.rules[i].limit)
        return false;
    return true;
  };
  if (!before || !sameRules(g, *before)) {
    // Rules carry over on reading, so the old ones are cancelled with "never" before the full new
    // list is written. That removes dropped rules and also restores the order, which counts as a
    // difference above.
    if (before)
      for (auto& r : before->rules) o << "  " << homeName(r.action) << " never\n";
    for (auto& r : g.rules) {
      o << "  " << homeName(r.action);
      if (r.when == HomeRule::When::Always) o << " always\n";
      else
        o << " when " << kNeedNames[static_cast<int>(r.need)]
          << (r.when == HomeRule::When::Above ? " > " : " would pass ") << r.limit << "\n";
    }
  }
  static const char* answers[3] = {"best", "first", "random"};
  if (!before || before->events != g.events) o << "  events " << answers[static_cast<int>(g.events)] << "\n";
  const MiniGame& m = g.minigame;
  // One changed value brings back the whole line, because the parser resets whatever a minigame
  // line leaves out.
  if (!before || before->minigame.game != m.game || before->minigame.taps != m.taps ||
      before->minigame.accuracy != m.accuracy || before->minigame.mash != m.mash)
    o << "  minigame " << kGameNames[m.game - 1] << " taps " << m.taps << " accuracy " << m.accuracy
      << (m.mash ? " mash" : "") << "\n";
  if (!before || before->life != g.life)
    o << "  life " << (g.life == GenerationPlan::Short::Wait ? "wait" : "video") << "\n";
  if (!before || before->restart != g.restart)
    o << "  restart " << (g.restart == GenerationPlan::Restart::Normal ? "normal" : "video") << "\n";
}

}  // namespace

std::string formatPlan(const Plan& p) {
  std::ostringstream o;
  o << "plan " << p.name << "\n";
  // The added 0.5 rounds to the nearest percent: 0.29 * 100 falls just short of 29 in floating
  // point and would be cut to 28 without it.
  for (auto& g : p.goals)
    o << "  goal " << g.ending << " in " << g.generations << " at " << static_cast<int>(g.chance * 100 + 0.5) << "%"
      << (g.videos == Videos::AsPlanned ? "" : std::string(" ") + videosName(g.videos)) << "\n";
  for (auto& a : p.aims) o << "  aim " << a.ending << " " << a.plan << "\n";
  // A plan of aims takes its weeks from the plans it names, so only life and restart of its first
  // generation are written.
  if (!p.aims.empty()) {
    const GenerationPlan& g = p.generations.front();
    o << "  life " << (g.life == GenerationPlan::Short::Wait ? "wait" : "video") << "\n";
    o << "  restart " << (g.restart == GenerationPlan::Restart::Normal ? "normal" : "video") << "\n";
    return o.str();
  }
  for (size_t i = 0; i < p.generations.size(); ++i) {
    // A plan of one generation needs no gen line, as the parser starts in the first.
    if (p.generations.size() > 1) o << "  gen " << i + 1 << "\n";
    formatGeneration(o, p.generations[i], i ? &p.generations[i - 1] : nullptr);
  }
  return o.str();
}

}  // namespace balance

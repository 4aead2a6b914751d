#include "sim.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <filesystem>
#include <typeinfo>
#include <unordered_map>

#include "ads/GoogleAds.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "endings/EndMgr.h"
#include "events/EventMgr.h"
#include "minigames/ArtMiniGameMgr.h"
#include "minigames/BlockObjMgr.h"
#include "minigames/CardObjMgr.h"
#include "minigames/CharmMiniGameMgr.h"
#include "minigames/IntMiniGameMgr.h"
#include "minigames/PowerMiniGameMgr.h"
#include "platform/app/fixed_step.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "platform/services/random.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widgets.h"
#include "tables/EndingInfo.h"
#include "tables/EventInfo.h"

namespace balance {

const char* statName(int s) {
  static const char* names[kStats] = {"power", "intelligence", "sensitivity", "charm"};
  return s >= 0 && s < kStats ? names[s] : "?";
}

namespace {
int& statOf(int s) {
  switch (s) {
    case 0: return GM::data_Power;
    case 1: return GM::data_Int;
    case 2: return GM::data_Gamsu;
    default: return GM::data_Charm;
  }
}
// The stat each mini-game trains (1 jump rope … 4 blocks).
int miniGameStat(int game) { return game == 1 ? 0 : game == 2 ? 1 : game == 3 ? 2 : 3; }
int needOf(int n) { return n == 0 ? GM::data_Hungry : n == 1 ? GM::data_Stress : GM::data_Dirty; }
}  // namespace

Simulator::Simulator(std::string assets) : assets_(assets.empty() ? std::string(GAME_ASSETS_DIR) : std::move(assets)) {}
Simulator::~Simulator() = default;

bool Simulator::boot(std::string* error) {
  engine::resetClassFields();  // a new game, also after another one in this process
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  engine::RunOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScreen = 4;
  o.assetsDir = assets_;
  rt_ = std::make_unique<engine::Runtime>(o);
  rt_->usePreferences(std::make_unique<engine::MemoryPreferenceStore>());
  rt_->useClock(std::make_unique<engine::FixedClock>(engine::DateTime::fromUnixSeconds(1'800'000'000)));
  auto device = std::make_unique<engine::HeadlessDevice>();
  device->language = "English";  // the report names endings in English
  rt_->useDevice(std::move(device));
  rt_->useAudio(std::make_unique<engine::HeadlessAudio>());
  if (!rt_->boot()) {
    if (error) *error = rt_->error();
    return false;
  }
  // Every picture's size is read once here, so the forked copies never read a file for it.
  const std::string sprites = assets_ + "/sprites";
  std::error_code ec;
  for (auto& f : std::filesystem::directory_iterator(sprites, ec)) {
    int w = 0, h = 0;
    engine::SpriteAtlas::instance().nativeSize(f.path().stem().string(), w, h);
  }
  // Screen 0's start-up and the play screen's load: the same for every game, done once. The
  // ending and mini-game screens are built once too, so each copy's loads only copy them.
  rt_->engine().preloadScreen(5);
  rt_->engine().preloadScreen(6);
  step();
  return true;
}

void Simulator::step() {
  // The first step runs screen 0's start-up and opens the play screen; then plain logic steps.
  if (steps_ == 0) rt_->step();
  else rt_->engine().frame(engine::FixedStep::kSecondsF);
  ++steps_;
}

void Simulator::step(double seconds) {
  if (steps_ == 0) step();
  rt_->engine().frame(static_cast<float>(seconds));
  ++steps_;
}

// ---------------------------------------------------------------------------------- the player

class Simulator::Player {
 public:
  Player(Simulator& s, const Plan& plan, uint64_t seed, const WeekRise& rise, const std::vector<Plan>* all)
      : sim_(s), plan_(plan), rise_(rise), all_(all), rng_(seed * 0x9e3779b97f4a7c15ULL + 17) {
    s.rt_->engine().services().random->reseed(seed);
  }

  engine::Engine& e() { return sim_.rt_->engine(); }
  double now() { return e().time(); }

  void frame() {
    sim_.step();
    // Days lost to a need at 100: the outcome drawn when a day starts.
    const bool ticking = GamePlayMgr::actionTimeChk && GamePlayMgr::ActionStat >= 11;
    if (ticking && !wasTicking_ && ActionMgr::outActionRanNum == 5 && gen_) ++gen_->missDays;
    wasTicking_ = ticking;
  }
  // Objects by name, looked up once per screen (names are the layouts' own, as literals, so a
  // name's address is its key). A name not found is looked for again only once the tree changed.
  engine::Object* obj(const char* name) {
    if (e().screenRoot() != root_) {
      slots_.fill({});
      root_ = e().screenRoot();
    }
    size_t i = (reinterpret_cast<uintptr_t>(name) >> 2) % kSlots;
    while (slots_[i].name && slots_[i].name != name) i = (i + 1) % kSlots;
    Slot& s = slots_[i];
    if (!s.name) s = {name, nullptr, ~uint64_t{0}};
    if (s.object ? s.object->destroyed() : s.at != engine::Object::treeVersion) {
      s.object = e().find(name);
      s.at = engine::Object::treeVersion;
    }
    return s.object;
  }
  // A component by class, looked up again only when a component came or went.
  template <class C>
  C* comp() {
    if (compsAt_ != e().componentsVersion()) {
      comps_.clear();
      compsAt_ = e().componentsVersion();
    }
    for (auto& [type, c] : comps_)
      if (type == &typeid(C)) return static_cast<C*>(c);
    C* c = e().find<C>();
    comps_.push_back({&typeid(C), c});
    return c;
  }
  bool shown(const char* name) {
    engine::Object* o = obj(name);
    return o && o->activeInHierarchy();
  }
  // A tap on a button that a finger could reach now (no fade or popup over it).
  bool tapNow(engine::Object* o) {
    if (!o || o->destroyed() || !o->activeInHierarchy() || e().buttonUnder(o) != o) return false;
    e().queueTapObject(o);
    return true;
  }
  bool tapNow(const char* name) { return tapNow(obj(name)); }
  // A tap on a shown button as soon as it can be reached (a fade over it ends first).
  bool tap(const char* name) {
    engine::Object* o = obj(name);
    if (!o || !o->activeInHierarchy()) return false;
    // A player looks again every tenth of a second.
    for (int i = 0; i < 50; ++i) {
      if (tapNow(o)) return true;
      frames(6);
    }
    return false;
  }
  template <class F>
  bool until(F cond, double seconds) {
    const long limit = static_cast<long>(seconds * engine::FixedStep::kRate) + 1;
    for (long i = 0; i < limit; ++i) {
      if (cond()) return true;
      frame();
    }
    return cond();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  bool fail(const std::string& why) {
    error_ = "generation " + std::to_string(GM::generation) + ", day " + std::to_string(GM::data_Day) + ": " + why;
    return false;
  }
  bool atHome() {
    return e().currentScreen() == 4 && ActionMgr::inhouseChk && shown("EnterBtnPan") && !ActionMgr::actionChk;
  }

  // ---- life ----
  // One rewarded video for five life points (the life popup's button).
  bool lifeVideo() {
    const int before = GM::data_Life;
    e().callOperation("GamePlayMgr.FreeLifeBtn");
    // (Its own five points: one may also come back by the clock meanwhile.)
    if (!until([&] { return GM::data_Life >= before + GoogleAds::kFreeLifePoints; }, 10)) return false;
    ++gen_->videos;
    // The popup says what the video gave until the player closes it.
    if (until([&] { return shown("LifeSuccessPop"); }, 1)) {
      tap("LifeSuccessOk");
      until([&] { return !shown("LifeSuccessPop"); }, 2);
    }
    return true;
  }
  // A life popup left open (a video's reward can be told twice) is closed as a player would.
  void closeLifePopup() {
    for (int i = 0; i < 3 && shown("LifeChargePop"); ++i) {
      tap(shown("LifeSuccessPop") ? "LifeSuccessOk" : "LifePopOk");
      until([&] { return !shown("LifeChargePop"); }, 1);
    }
  }

  // Waits with the game open until the recharge has given `want` life. The countdown runs on the
  // game's clock, so while it is far from its next point the clock goes on up to ten seconds a
  // step (nothing else moves at home), and the last second before each point in logic steps.
  bool waitForLife(int want) {
    const double start = now(), limit = start + 1.0 * GM::kRechargeSeconds * (want + 2);
    while (GM::data_Life < want) {
      if (now() > limit) {
        gen_->waited += now() - start;
        return false;
      }
      if (GM::lifeChargeChk && GM::freeLifeTimer > 2000) {
        sim_.step(std::min(10.0, (GM::freeLifeTimer - 1000) / 1000.0));
        frame();
      } else {
        frame();
      }
    }
    gen_->waited += now() - start;
    return true;
  }
  // Life for a cost: a video, or the wait for the recharge, when short.
  bool afford(const GenerationPlan& g, int cost) {
    while (GM::data_Life < cost) {
      if (g.life == GenerationPlan::Short::Video) {
        if (!lifeVideo()) return false;
      } else {
        return waitForLife(cost);
      }
    }
    return true;
  }

  // ---- at home ----
  bool ruleWants(const HomeRule& r, int activity) {
    if (r.when == HomeRule::When::Always) return true;
    for (int n = 0; n < 3; ++n) {
      if (r.need != Need::Any && static_cast<int>(r.need) != n) continue;
      double v = needOf(n);
      if (r.when == HomeRule::When::WouldPass) v += rise_.need[activity - 11][n];
      if (v > r.limit) return true;
    }
    return false;
  }
  bool homeAction(const GenerationPlan& g, Home h) {
    static const char* buttons[4] = {"FoodBtn", "SleepBtn", "WashBtn", "RestBtn"};
    bool* used[4] = {&GamePlayMgr::foodActChk, &GamePlayMgr::sleepActChk, &GamePlayMgr::washActChk,
                     &GamePlayMgr::restActChk};
    if (*used[static_cast<int>(h)]) return true;
    if (h != Home::Rest) {
      // Care is paid for when it is due; life short is watched for or waited for now.
      const int cost = GM::inHouseActionLife;
      if (!afford(g, cost)) return fail(g.life == GenerationPlan::Short::Video ? "no life video" : "life never came back");
      closeLifePopup();
      tap(buttons[static_cast<int>(h)]);
      frame();
      // (The life label is no proof: a point may come back in the same step.)
      if (!*used[static_cast<int>(h)]) {
        engine::Object* over = e().buttonUnder(obj(buttons[static_cast<int>(h)]));
        return fail(std::string(buttons[static_cast<int>(h)]) + " did not start (under " +
                    (over ? over->path() : std::string("nothing")) + ", life " + std::to_string(GM::data_Life) + ")");
      }
      gen_->lifeSpent += cost;
    } else {
      closeLifePopup();
      tap(buttons[3]);
      if (!until([] { return GamePlayMgr::restActChk; }, 10)) return fail("the rest video never came");
      ++gen_->videos;
    }
    ++gen_->homeActions;
    if (!until([] { return GamePlayMgr::ActionStat == 0 && !ActionMgr::actionChk; }, 15))
      return fail("a home action did not end");
    return true;
  }
  bool homeWeek(const GenerationPlan& g, int week) {
    const int activity = g.weeks[week];
    if (g.explicitHome[week]) {
      for (Home h : g.home[week])
        if (!homeAction(g, h)) return false;
      return true;
    }
    for (const HomeRule& r : g.rules)
      if (ruleWants(r, activity) && !homeAction(g, r.action)) return false;
    return true;
  }

  // ---- phone events ----
  void answerEvent(const GenerationPlan& g) {
    auto* em = comp<EventMgr>();
    const EventInfo* ev = EventMgr::Current();
    if (!em || !ev) return;
    const int code = em->eventNumChk;
    if (code == pressedAt_) return;
    int button = 1;
    if (g.events == GenerationPlan::Answer::Random) {
      button = 1 + rng_.range(0, 2);
    } else if (g.events == GenerationPlan::Answer::Best) {
      // The outcome with the highest reward, and the answer of this stage that leads there.
      const int rewards[4] = {ev->EVT1_REWARD, ev->EVT2_REWARD, ev->EVT3_1_REWARD, ev->EVT3_2_REWARD};
      const int best = static_cast<int>(std::max_element(rewards, rewards + 4) - rewards);
      const std::string* want = nullptr;
      if (code == 0) want = best == 0 ? &ev->EVT1_2_TEXT : &ev->EVT1_1_TEXT;
      else if (code == 11) want = best == 1 ? &ev->EVT2_2_TEXT : &ev->EVT2_1_TEXT;
      else if (code == 21) want = best == 2 ? &ev->EVT3_1_TEXT : &ev->EVT3_2_TEXT;
      engine::Object* l2 = obj("EvtBtn2Label");
      auto* lab = l2 ? l2->get<engine::LabelWidget>() : nullptr;
      if (want && lab && lab->key() == *want) button = 2;
    }
    if (tapNow(button == 1 ? "EvtBtn1" : "EvtBtn2")) pressedAt_ = code;
  }
  void eventStep(const GenerationPlan& g) {
    if (shown("EvtResultPop")) {
      if (!endPressed_) {
        auto* em = comp<EventMgr>();
        const EventInfo* ev = EventMgr::Current();
        if (em && ev) {
          const int c = em->eventNumChk;
          gen_->eventPoints += c == 12 ? ev->EVT1_REWARD : c == 22 ? ev->EVT2_REWARD
                               : c == 31 ? ev->EVT3_1_REWARD : ev->EVT3_2_REWARD;
        }
        if (tapNow("EvtEndBtn")) {
          ++gen_->events;
          endPressed_ = true;
        }
      }
      return;
    }
    endPressed_ = false;
    if (shown("EvtMsgPan")) answerEvent(g);
    else pressedAt_ = -1;
  }

  // ---- the mini-game ----
  bool miniGame(const GenerationPlan& g) {
    const MiniGame& m = g.minigame;
    const int stat = miniGameStat(m.game);
    const int before = statOf(stat);
    static const char* choices[5] = {"", "MiniGameChoice1", "MiniGameChoice2", "MiniGameChoice3", "MiniGameChoice4"};
    tap(choices[m.game]);
    if (!until([&] { return e().currentScreen() == 6; }, 5)) return fail("the mini-game screen did not open");
    static const char* pops[5] = {"", "PowResultPop", "IntResultPop", "ArtResultPop", "ChResultPop"};
    static const char* closes[5] = {"", "PowResultBtn", "IntResultBtn", "ArtResultBtn", "ChResultBtn"};
    static const char* dapButtons[4] = {"IntDap1", "IntDap2", "IntDap3", "IntDap4"};
    static const char* kindButtons[4] = {"ChBtn1", "ChBtn2", "ChBtn3", "ChBtn4"};
    const char* pop = pops[m.game];
    const double gap = 1.0 / m.taps;
    double next = 0;
    bool answered = false, verdictSeen = false;
    double answeredAt = 0;
    std::unordered_map<engine::Object*, bool> remembered;  // card → its picture was kept in mind
    const double limit = now() + 90;
    while (!shown(pop)) {
      if (now() > limit) return fail("the mini-game never showed its result");
      const double t = now();
      if (m.game == 1) {
        auto* pm = comp<PowerMiniGameMgr>();
        if (pm && pm->timerStartChk && t >= next) {
          tapNow("PowBoosterBtn");
          next = t + gap;
        }
      } else if (m.game == 2) {
        auto* im = comp<IntMiniGameMgr>();
        if (im && im->timerStartChk) {
          const bool verdict = !im->_resultText->text().empty();
          if (m.mash) {
            if (t >= next) {
              tapNow(dapButtons[rng_.range(0, 4)]);
              next = t + gap;
            }
          } else if (!answered) {
            if (next == 0) next = t + gap;  // reading the problem
            if (!verdict && t >= next) {
              int right = 0;
              engine::LabelWidget* labels[4] = {im->_dap1, im->_dap2, im->_dap3, im->_dap4};
              for (int b = 0; b < 4; ++b)
                if (labels[b]->text() == std::to_string(im->realDap)) {
                  right = b;
                  break;
                }
              int b = right;
              if (rng_.unit() >= m.accuracy) b = (right + 1 + rng_.range(0, 3)) % 4;
              if (tapNow(dapButtons[b])) {
                answered = true;
                verdictSeen = false;
                answeredAt = t;
              }
            }
          } else {
            // Wait for the verdict to come and go: then the next problem is on show.
            if (verdict) verdictSeen = true;
            if ((verdictSeen && !verdict) || (!verdictSeen && t - answeredAt > 0.25)) {
              answered = false;
              next = t + gap;
            }
          }
        }
      } else if (m.game == 3) {
        using A = ArtMiniGameMgr;
        auto* am = comp<ArtMiniGameMgr>();
        if (am && am->timerStartChk && !A::gameEndChk && A::cardCount < 2 && t >= next && !A::CardObjList.empty()) {
          // What the player has seen: every card face up now or before.
          std::vector<std::pair<engine::Object*, CardObjMgr*>> down;
          std::unordered_map<int, engine::Object*> known;
          for (engine::Object* o : A::CardObjList) {
            if (o->destroyed()) continue;
            auto* c = o->getComponent<CardObjMgr>();
            if (!c) continue;
            if (c->cardfrontChk || c->goodChk)
              if (!remembered.count(o)) remembered[o] = rng_.unit() < m.accuracy;
            if (!c->goodChk && !c->cardfrontChk) down.push_back({o, c});
            if (remembered.count(o) && remembered[o] && !c->goodChk) known[c->cardNum] = o;
          }
          engine::Object* pick = nullptr;
          auto partner = [](int n) { return n < 9 ? n + 8 : n - 8; };
          if (A::selectedNum != 99) {
            auto it = known.find(partner(A::selectedNum));
            if (it != known.end()) pick = it->second;
          } else {
            for (auto& [n, o] : known)
              if (known.count(partner(n))) {
                pick = o;
                break;
              }
          }
          if (!pick) {
            std::vector<engine::Object*> unseen;
            for (auto& [o, c] : down)
              if (!remembered.count(o)) unseen.push_back(o);
            if (!unseen.empty()) pick = unseen[rng_.range(0, static_cast<int>(unseen.size()))];
            else if (!down.empty()) pick = down[rng_.range(0, static_cast<int>(down.size()))].first;
          }
          if (pick) tapNow(pick);
          next = t + gap;
        }
      } else {
        auto* cm = comp<CharmMiniGameMgr>();
        if (cm && cm->timerStartChk && !cm->keyChk && t >= next && !CharmMiniGameMgr::BlockObjList.empty()) {
          auto* b = CharmMiniGameMgr::BlockObjList.back()->getComponent<BlockObjMgr>();
          int kind = b ? b->blockNum : 0;
          if (rng_.unit() >= m.accuracy) kind = (kind + 1 + rng_.range(0, 3)) % 4;
          tapNow(kindButtons[kind]);
          next = t + gap;
        }
      }
      frame();
    }
    frames(2);
    tap(closes[m.game]);
    if (!until([&] { return e().currentScreen() == 4; }, 5)) return fail("no way back from the mini-game");
    gen_->minigamePoints += statOf(stat) - before;
    return true;
  }

  // What this generation plays: the plan's own, or the plan of the first ending it aims at that
  // the album does not show yet.
  const GenerationPlan& pick(int number) {
    if (plan_.aims.empty() || !all_ || !GM::EndDB) return plan_.forGeneration(number);
    const Aim* aim = &plan_.aims.back();
    for (const Aim& a : plan_.aims) {
      auto it = GM::EndDB->find(a.ending);
      if (it != GM::EndDB->end() && it->second.AMOUNT == 0) {
        aim = &a;
        break;
      }
    }
    if (aim->ending != aimEnding_) {
      aimEnding_ = aim->ending;
      aimGenerations_ = 0;
    }
    ++aimGenerations_;
    for (const Plan& p : *all_)
      if (p.name == aim->plan) {
        // The collector's own way with life and the restart holds for every plan it plays.
        picked_ = p.forGeneration(aimGenerations_);
        picked_.life = plan_.forGeneration(number).life;
        picked_.restart = plan_.forGeneration(number).restart;
        return picked_;
      }
    return plan_.forGeneration(number);
  }

  // ---- one generation ----
  bool generation(int number, GenerationResult& r) {
    gen_ = &r;
    r.generation = number;
    const GenerationPlan& g = pick(number);
    const double start = now();
    engine::DevLog::instance().clear();
    for (int w = 0; w < kWeeks; ++w) {
      if (!until([&] { return atHome(); }, 10)) return fail("never came home");
      frames(2);  // the mini-game offer shows on the step after the home view
      if (shown("MiniGamePop")) {
        if (!miniGame(g)) return false;
        if (!until([&] { return atHome(); }, 10)) return fail("never came home from the mini-game");
        frames(2);
      }
      if (!homeWeek(g, w)) return false;
      if (!afford(g, GM::outHouseActionLife)) return fail("no life for the week");
      closeLifePopup();
      tap("OuterBtn");
      if (!until([&] { return shown("OutterBtnPan"); }, 5)) return fail("never went out");
      static const char* buttons[4] = {"GymBtn", "StudyBtn", "PlayBtn", "CultureBtn"};
      tap(buttons[g.weeks[w] - 11]);
      frame();
      if (GamePlayMgr::ActionStat != g.weeks[w]) return fail("the week did not start");
      r.lifeSpent += GM::outHouseActionLife;
      pressedAt_ = -1;
      endPressed_ = false;
      if (!until([&] {
            eventStep(g);
            return shown("DayEndBtn") || shown("EndOutBtn");
          }, 200))
        return fail("the week never ended");
      if (w < kWeeks - 1) {
        if (!tap("DayEndBtn")) return fail("no day-end button before the last week");
      }
    }
    for (int s = 0; s < kStats; ++s) r.stats[s] = statOf(s);
    if (!tap("EndOutBtn")) return fail("no ending button");
    if (!until([&] { return e().currentScreen() == 5; }, 5)) return fail("the ending screen did not open");
    if (!until([&] { return shown("BoxObj"); }, 70)) return fail("the reward box never came");
    tap("BoxObj");
    if (!until([&] { return shown("RestartBtn1"); }, 20)) return fail("the restart buttons never came");
    r.ending = GM::endingNum;
    if (g.restart == GenerationPlan::Restart::Video) {
      tap("RestartBtn2");
      ++r.videos;
    } else {
      tap("RestartBtn1");
    }
    if (!until([&] { return e().currentScreen() == 4; }, 15)) return fail("the restart did not open the play screen");
    r.seconds = now() - start;
    return true;
  }

  RunResult play(int generations) {
    RunResult out;
    for (int n = 1; n <= generations; ++n) {
      GenerationResult r;
      if (!generation(n, r)) {
        out.error = error_;
        break;
      }
      out.generations.push_back(r);
    }
    return out;
  }

  std::array<double, 3> week(int activity) {
    std::array<double, 3> rise{};
    GenerationResult r;
    gen_ = &r;
    if (!until([&] { return atHome(); }, 10)) return rise;
    tap("OuterBtn");
    until([&] { return shown("OutterBtnPan"); }, 5);
    static const char* buttons[4] = {"GymBtn", "StudyBtn", "PlayBtn", "CultureBtn"};
    tap(buttons[activity - 11]);
    GenerationPlan first;
    first.events = GenerationPlan::Answer::First;
    until([&] {
      eventStep(first);
      return shown("DayEndBtn");
    }, 200);
    for (int n = 0; n < 3; ++n) rise[n] = needOf(n);
    return rise;
  }

 private:
  Simulator& sim_;
  const Plan& plan_;
  const WeekRise& rise_;
  const std::vector<Plan>* all_;
  engine::Random rng_;
  int aimEnding_ = -1, aimGenerations_ = 0;
  GenerationPlan picked_;
  GenerationResult* gen_ = nullptr;
  std::string error_;
  engine::Object* root_ = nullptr;
  struct Slot {
    const char* name;
    engine::Object* object;
    uint64_t at;  // the tree's version when a name was not found
  };
  static constexpr size_t kSlots = 128;  // far more than the names a screen is asked for
  std::array<Slot, kSlots> slots_{};
  uint64_t compsAt_ = ~uint64_t{0};
  std::vector<std::pair<const std::type_info*, engine::Component*>> comps_;
  bool wasTicking_ = false;
  int pressedAt_ = -1;
  bool endPressed_ = false;
};

RunResult Simulator::play(const Plan& plan, int generations, uint64_t seed, const WeekRise& rise,
                          const std::vector<Plan>* all) {
  Player p(*this, plan, seed, rise, all);
  return p.play(generations);
}

std::array<double, 3> Simulator::measureWeek(int activity, uint64_t seed) {
  static const Plan none{"measure", "", {}, {}, {GenerationPlan{}}};
  static const WeekRise flat{};
  Player p(*this, none, seed, flat, nullptr);
  return p.week(activity);
}

}  // namespace balance

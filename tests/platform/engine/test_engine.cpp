// The engine's rules: lifecycle, screen loads at the end of the frame, persistent components,
// delayed calls and their re-entrancy, destruction, tap routing, layouts and their errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/animation/animator.h"
#include "platform/assets/asset_reader.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/ui/widgets.h"
#include "test_components.h"

REGISTER_COMPONENT(Probe)
REGISTER_COMPONENT(Persist)
REGISTER_COMPONENT(Binder)
REGISTER_COMPONENT(Starter)

namespace {

struct EngineTest : ::testing::Test {
  engine::AssetReader assets{TEST_FIXTURES_DIR "/engine"};
  std::unique_ptr<engine::Engine> e;
  void SetUp() override {
    engine::DevLog::instance().setSink(nullptr);
    engine::DevLog::instance().clear();
    trace().clear();
    Probe::pings = Probe::pongs = Probe::actEnds = Probe::laters = 0;
    engine::Services s;
    s.assets = &assets;
    e = std::make_unique<engine::Engine>(s);
  }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) e->frame(dt);
  }
  Probe* probe(const std::string& obj) { return e->find(obj)->getComponent<Probe>(); }
};

TEST_F(EngineTest, LifecycleRunsAwakeEnableThenStartBeforeTheFirstStep) {
  ASSERT_TRUE(e->loadScreenNow(0));
  // Layout order; components under hidden objects are created but not enabled. Then the
  // persistent ones (Keeper became one with this load) hear of the screen.
  EXPECT_EQ(trace(), (std::vector<std::string>{"Hidden.awake", "ProbeHost.awake", "ProbeHost.enable",
                                               "TemplateChild.awake", "Creature.awake", "Creature.enable",
                                               "Keeper.screen0"}));
  frames(1);
  EXPECT_EQ(probe("ProbeHost")->updates, 1);
  EXPECT_TRUE(probe("ProbeHost")->started());
  // A hidden object's component is not enabled: no start, no step.
  EXPECT_FALSE(probe("Hidden")->started());
  EXPECT_EQ(probe("Hidden")->updates, 0);
  e->find("Hidden")->SetActive(true);
  frames(1);
  EXPECT_TRUE(probe("Hidden")->started());
  EXPECT_EQ(probe("Hidden")->updates, 1);
  EXPECT_NE(probe("ProbeHost")->_label, nullptr);
}

TEST_F(EngineTest, ScreenLoadAskedFromAStartStepIsAppliedAtTheEndOfThatFrame) {
  ASSERT_TRUE(e->loadScreenNow(5));
  frames(1);  // Starter.start asks for screen 1
  EXPECT_EQ(e->currentScreen(), 1);
  ASSERT_NE(e->find("Other"), nullptr);
  EXPECT_EQ(e->find("S"), nullptr);
}

TEST_F(EngineTest, PersistentComponentsSurviveAndScreenCallsAreDropped) {
  ASSERT_TRUE(e->loadScreenNow(0));
  frames(1);
  auto* keeper = e->find("Keeper")->getComponent<Persist>();
  Persist::ticks = 0;
  keeper->Invoke("Tick", 0.5f);
  probe("ProbeHost")->Invoke("Ping", 0.5f);
  e->LoadScreen(1);
  EXPECT_EQ(e->currentScreen(), 0);  // not before the end of the frame
  frames(1);
  EXPECT_EQ(e->currentScreen(), 1);
  EXPECT_EQ(e->find("Keeper")->getComponent<Persist>(), keeper);
  frames(40);
  EXPECT_EQ(Persist::ticks, 1);
  EXPECT_EQ(Probe::pings, 0);  // its screen was left
}

TEST_F(EngineTest, PersistentComponentsHearEachScreenLoadBeforeItsComponentsStart) {
  ASSERT_TRUE(e->loadScreenNow(0));  // Keeper becomes persistent with this load and hears it
  frames(1);
  trace().clear();
  e->LoadScreen(1);
  frames(1);
  // The old screen's components go, the new ones are made, then the persistent one hears it;
  // the screen's own components hear nothing, and start in the next frame.
  EXPECT_EQ(trace().back(), "Keeper.screen1");
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Keeper.screen1"), 1);
  EXPECT_LT(std::find(trace().begin(), trace().end(), "Other.enable") - trace().begin(),
            std::find(trace().begin(), trace().end(), "Keeper.screen1") - trace().begin());
  frames(1);
  EXPECT_EQ(trace().back(), "Other.start");
}

TEST_F(EngineTest, DelayedCallsRunWhenDueAndOnesAddedDuringThePassWaitAFrame) {
  ASSERT_TRUE(e->loadScreenNow(0));
  frames(1);
  auto* p = probe("ProbeHost");
  p->Invoke("Ping", 0.1f);
  frames(5);
  EXPECT_EQ(Probe::pings, 0);
  frames(1);  // 6 frames of 1/60 s = 0.1 s
  EXPECT_EQ(Probe::pings, 1);
  p->Invoke("ScheduleMore", 0);
  frames(1);
  EXPECT_EQ(Probe::laters, 0);  // scheduled during the pass: next frame
  frames(1);
  EXPECT_EQ(Probe::laters, 1);
}

TEST_F(EngineTest, DestroyedAtOnceIsGoneForTheRestOfTheFrameAndItsCallsAreDropped) {
  ASSERT_TRUE(e->loadScreenNow(0));
  frames(1);
  auto* host = e->find("ProbeHost");
  host->getComponent<Probe>()->Invoke("Ping", 0.05f);
  e->DestroyImmediate(host);
  EXPECT_EQ(e->find("ProbeHost"), nullptr);
  frames(10);
  EXPECT_EQ(Probe::pings, 0);
  // Destroy(): still there until the end of the frame.
  auto* title = e->find("Title");
  e->Destroy(title);
  EXPECT_EQ(e->find("Title"), title);
  frames(1);
  EXPECT_EQ(e->find("Title"), nullptr);
}

TEST_F(EngineTest, TemplateCopiesAreShownAndRebindIntoTheCopy) {
  ASSERT_TRUE(e->loadScreenNow(0));
  frames(1);
  auto* tmpl = e->find("Template");
  auto* copy = e->Instantiate(*tmpl, e->find("Panel"));
  EXPECT_TRUE(copy->activeInHierarchy());
  auto* child = copy->find("TemplateChild")->getComponent<Probe>();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->_label, copy->get<engine::LabelWidget>());
  frames(1);
  EXPECT_TRUE(child->started());
  e->DestroyImmediate(copy);
  EXPECT_EQ(trace().back(), "TemplateChild.destroy");
}

TEST_F(EngineTest, TapsReachOnlyTheTopMostShownButton) {
  ASSERT_TRUE(e->loadScreenNow(0));
  frames(1);
  // Btn at x 0 and Top at x 20 overlap; Top is later in draw order.
  e->queueTap(360 + 10, 640);
  frames(1);
  EXPECT_EQ(Probe::pongs, 1);
  EXPECT_EQ(Probe::pings, 0);
  e->find("Top")->SetActive(false);
  e->queueTap(360 + 10, 640);
  frames(1);
  EXPECT_EQ(Probe::pings, 1);
  e->queueTap(10, 10);  // nothing there
  frames(1);
  EXPECT_EQ(Probe::pings + Probe::pongs, 2);
}

TEST_F(EngineTest, TheInputObserverHearsEachInputBeforeItsButtonActs) {
  ASSERT_TRUE(e->loadScreenNow(0));
  frames(1);
  struct Seen {
    engine::Engine::InputSeen::Kind kind;
    std::string pressed;
    bool first;
    int pongsBefore;
  };
  std::vector<Seen> seen;
  e->setInputObserver([&](const engine::Engine::InputSeen& in) {
    seen.push_back({in.kind, in.pressed ? in.pressed->name() : "", in.firstTap, Probe::pongs});
  });
  e->queueTap(360 + 10, 640);  // Top
  e->queueTap(10, 10);         // nothing there
  e->queueBack();
  frames(1);
  using Kind = engine::Engine::InputSeen::Kind;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].kind, Kind::Back);  // the back key is noted first, for the whole frame
  EXPECT_EQ(seen[1].kind, Kind::Tap);
  EXPECT_EQ(seen[1].pressed, "Top");
  EXPECT_TRUE(seen[1].first);
  EXPECT_EQ(seen[1].pongsBefore, 0);  // heard before the button ran
  EXPECT_EQ(seen[2].pressed, "");
  EXPECT_FALSE(seen[2].first);
  EXPECT_EQ(Probe::pongs, 1);
}

TEST_F(EngineTest, AnimationEventCallsItsOperationOnceAtTheEndOfAClip) {
  ASSERT_TRUE(e->loadScreenNow(0));
  auto* anim = e->find("Creature")->get<engine::AnimatorWidget>();
  ASSERT_NE(anim, nullptr);
  anim->SetBool("ani", true);
  frames(15);
  EXPECT_EQ(anim->stateName(), "ani");
  EXPECT_GT(e->find("Part")->animPosition.y, 5.0f);
  EXPECT_EQ(Probe::actEnds, 0);
  frames(20);
  EXPECT_EQ(Probe::actEnds, 1);
  frames(60);
  EXPECT_EQ(Probe::actEnds, 1);  // a clip that does not loop holds at its end
  anim->SetBool("ani", false);
  anim->SetBool("idle", true);
  frames(1);
  anim->SetBool("idle", false);
  anim->SetBool("ani", true);
  frames(31);
  EXPECT_EQ(Probe::actEnds, 2);  // entering the state again plays the clip again

  // A trigger selects its state once and clears itself; speed scales the clip.
  anim->SetBool("ani", false);
  anim->SetBool("idle", true);
  frames(1);
  anim->SetBool("idle", false);
  anim->speed = 2;
  anim->SetTrigger("ani");
  frames(1);
  EXPECT_EQ(anim->stateName(), "ani");
  EXPECT_FALSE(anim->GetBool("ani"));
  frames(15);  // 0.25 s at double speed
  EXPECT_EQ(Probe::actEnds, 3);
}

// A widget that advances like a tween and counts its steps, or runs a hook when it does.
struct Stepper final : engine::Widget {
  int steps = 0;
  std::function<void()> hook;
  const char* kind() const override { return "stepper"; }
  std::unique_ptr<engine::Widget> clone() const override { return std::make_unique<Stepper>(*this); }
  bool animates() const override { return true; }
  void advance(float) override {
    ++steps;
    if (hook) hook();
  }
};

TEST_F(EngineTest, TheAnimationPassWalksTheTreeAsItStandsWhenAnEventChangesIt) {
  // Root children in order: A, B (its step changes the tree), C, D (hidden), E with E1.
  engine::Object* root = e->persistentRoot();
  auto stepper = [](engine::Object* o) { return o->add<Stepper>(); };
  Stepper* a = stepper(root->addChild("A"));
  Stepper* b = stepper(root->addChild("B"));
  engine::Object* c = root->addChild("C");
  Stepper* cs = stepper(c);
  engine::Object* d = root->addChild("D");
  Stepper* ds = stepper(d);
  d->SetActive(false);
  engine::Object* eo = root->addChild("E");
  engine::Object* e1 = eo->addChild("E1");
  Stepper* e1s = stepper(e1);
  Stepper* f = nullptr;
  int frame = 0;
  b->hook = [&] {
    if (frame == 1) {
      d->SetActive(true);    // D was passed over when the root was reached: it waits a frame
      e1->SetActive(false);  // E is reached after this: E1 is not stepped
    } else if (frame == 3) {  // the pass before this one went the same way (it is replayed)
      c->SetActive(false);
      e1->SetActive(true);
      f = stepper(eo->addChild("F"));  // a new object below E steps in this very pass
    }
  };
  struct Want {
    int a, c, d, e1, f;
  };
  const Want want[] = {{1, 1, 0, 0, 0}, {2, 2, 1, 0, 0}, {3, 2, 2, 1, 1}, {4, 2, 3, 2, 2}, {5, 2, 4, 3, 3}};
  for (const Want& w : want) {
    ++frame;
    frames(1);
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(a->steps, w.a);
    EXPECT_EQ(b->steps, frame);
    EXPECT_EQ(cs->steps, w.c);
    EXPECT_EQ(ds->steps, w.d);
    EXPECT_EQ(e1s->steps, w.e1);
    EXPECT_EQ(f ? f->steps : 0, w.f);
  }
}

// A screen loaded again is copied from the tree built the first time, and a template's copy
// from the template: both keep what the layout gave each object, its cached drawing too.
TEST_F(EngineTest, AScreenLoadedAgainAndATemplatesCopyKeepWhatTheLayoutGave) {
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load == 0 ? "built" : "loaded again");
    ASSERT_TRUE(e->loadScreenNow(0));
    engine::Object* panel = e->find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->cacheDrawing);
    EXPECT_FLOAT_EQ(e->find("Top")->localPosition.x, 20);
    EXPECT_FALSE(e->find("Hidden")->activeSelf());
    ASSERT_TRUE(e->loadScreenNow(1));
  }
  ASSERT_TRUE(e->loadScreenNow(0));
  engine::Object* copy = e->Instantiate(*e->find("Panel"), e->find("Keeper"));
  EXPECT_TRUE(copy->cacheDrawing);
}

TEST_F(EngineTest, LayoutErrorsNameWhatIsWrongAndKeepTheOldScreen) {
  ASSERT_TRUE(e->loadScreenNow(0));
  struct Case {
    int screen;
    const char* mustSay;
  } cases[] = {
      {2, "object 'Host' component Binder field _label: not bound"},
      {3, "screens/bad_parse.xml:5: Start-end tags mismatch"},
      {4, "field _label: object 'Plain' lacks the widget"},
      {9, "screen 9: no layout"},
  };
  for (auto& c : cases) {
    EXPECT_FALSE(e->loadScreenNow(c.screen));
    EXPECT_NE(e->lastLoadError().find(c.mustSay), std::string::npos) << e->lastLoadError();
    EXPECT_EQ(e->currentScreen(), 0);
    EXPECT_NE(e->find("ProbeHost"), nullptr);
  }
  frames(2);  // and the old screen goes on running
  EXPECT_EQ(probe("ProbeHost")->updates, 2);
}

}  // namespace

/*
 * Records lifecycle calls as "object.event" strings in one shared list and counts named operations
 * in statics, so a test can check order and totals after running frames. The names given in
 * declare() are what Invoke looks up. The list and the static counters outlive an engine, so they
 * need clearing between tests.
 */
#pragma once
// Small components for the engine tests: they record what the engine does to them.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

class Probe : public engine::Component {
  COMPONENT(Probe)
 public:
  static inline int pings = 0, pongs = 0, actEnds = 0, laters = 0;
  static inline bool flag = false;
  engine::LabelWidget* _label = nullptr;
  void declare(engine::Declarer& d) override {
    // Optional, so a Probe without a label still loads, unlike Binder.
    d.optionalRef("_label", _label);
    d.op("Ping", &Probe::Ping);
    d.op("Pong", &Probe::Pong);
    d.op("ActEnd", &Probe::ActEnd);
    d.op("Later", &Probe::Later);
    d.op("ScheduleMore", &Probe::ScheduleMore);
  }
  void awake() override { trace().push_back(object()->name() + ".awake"); }
  void onEnable() override { trace().push_back(object()->name() + ".enable"); }
  void start() override { trace().push_back(object()->name() + ".start"); }
  // Counted per object and kept out of the trace, which would otherwise grow with every frame.
  void update() override { ++updates; }
  void onDisable() override { trace().push_back(object()->name() + ".disable"); }
  void onDestroy() override { trace().push_back(object()->name() + ".destroy"); }
  void Ping() { ++pings; }
  void Pong() { ++pongs; }
  void ActEnd() { ++actEnds; }
  void Later() { ++laters; }
  // Run from the delayed-call pass, a zero delay still waits: laters stays 0 this frame and is 1
  // after the next.
  void ScheduleMore() { Invoke("Later", 0); }
  int updates = 0;
};

class Persist : public engine::Component {
  COMPONENT(Persist)
 public:
  static inline int ticks = 0;
  void declare(engine::Declarer& d) override { d.op("Tick", &Persist::Tick); }
  // Done in awake so that the load creating the object already reports to it, as in
  // "Keeper.screen0".
  void awake() override { DontDestroyOnLoad(); }
  void onScreenLoaded(int index) override { trace().push_back(object()->name() + ".screen" + std::to_string(index)); }
  void Tick() { ++ticks; }
};

class Binder : public engine::Component {
  COMPONENT(Binder)
 public:
  engine::LabelWidget* _label = nullptr;
  // Required: a layout leaving it unbound fails to load and the old screen stays.
  void declare(engine::Declarer& d) override { d.ref("_label", _label); }
};

class Starter : public engine::Component {
  COMPONENT(Starter)
 public:
  void start() override { engine()->LoadScreen(1); }
};

/*
 * Holds the text size and the motion choice in two static fields, pushes them into the label scale
 * and the engine's motion switch, and stores them as JSON text. Load fills both fields from the
 * store; each setter then changes one field, applies it and calls Store. Since Store writes both
 * fields, Load has to run before a setter, or the setting not being changed would be stored at its
 * default.
 */
#include "core/GameSettings.h"

#include "core/DataManager.h"
#include "platform/engine/motion.h"
#include "platform/prefs/json.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/devlog.h"
#include "platform/ui/widgets.h"

namespace {
// Indexed by the enum's values, so the order must match TextSize, and the words are what saved
// settings contain: Large is 1 and is stored as "large".
constexpr const char* kNames[3] = {"normal", "large", "largest"};
constexpr const char* kMotionNames[3] = {"system", "full", "reduced"};

// Falls back to System independently of Decode's verdict on the text size:
// {"textSize":"huge","motion":"reduced"} fails Decode and still gives Reduced here.
GameSettings::Motion motionIn(const std::string& text) {
  const auto value = engine::json::parse(text);
  if (!value || value->type != engine::json::Value::Type::Object) return GameSettings::Motion::System;
  if (const engine::json::Value* m = value->find("motion"); m && m->type == engine::json::Value::Type::String)
    for (int i = 0; i < 3; ++i)
      if (m->string == kMotionNames[i]) return static_cast<GameSettings::Motion>(i);
  return GameSettings::Motion::System;
}
}  // namespace

const char* GameSettings::MotionKey(Motion m) {
  static constexpr const char* keys[3] = {"opt_motion_system", "opt_motion_full", "opt_motion_reduced"};
  return keys[static_cast<int>(m)];
}

void GameSettings::SetMotion(engine::PreferenceStore* prefs, Motion m, bool systemReduces) {
  motion_ = m;
  engine::Motion::setReduced(Reduces(m, systemReduces));
  Store(prefs);
}

const char* GameSettings::TextSizeKey(TextSize size) {
  static constexpr const char* keys[3] = {"opt_text_normal", "opt_text_large", "opt_text_largest"};
  return keys[static_cast<int>(size)];
}

void GameSettings::Apply(TextSize size) {
  textSize_ = size;
  engine::LabelWidget::setTextScale(engine::LabelWidget::kTextScales[static_cast<int>(size)]);
}

// Writes size only on a match, so the caller sets the default beforehand. A wrong type or an
// unknown word gives false.
bool GameSettings::Decode(const std::string& text, TextSize& size) {
  const auto value = engine::json::parse(text);
  if (!value || value->type != engine::json::Value::Type::Object) return false;
  const engine::json::Value* member = value->find("textSize");
  if (!member) return true;  // an object without it: the default
  for (int i = 0; i < 3; ++i)
    if (member->type == engine::json::Value::Type::String && member->string == kNames[i]) {
      size = static_cast<TextSize>(i);
      return true;
    }
  return false;
}

// The text size is a parameter but the motion comes from motion_, so SetMotion sets that field
// before storing. With Large, motion_ at System and a previous
// {"textSize":"normal","motion":"full","x":3}, the result is {"textSize":"large","x":3}.
std::string GameSettings::Encode(TextSize size, const std::string& previous) {
  std::string out = "{\"textSize\":" + engine::json::quote(kNames[static_cast<int>(size)]);
  if (motion_ != Motion::System) out += ",\"motion\":" + engine::json::quote(kMotionNames[static_cast<int>(motion_)]);
  if (const auto value = engine::json::parse(previous); value && value->type == engine::json::Value::Type::Object) {
    // Members written by another version of the game stay; only simple values are carried.
    for (const engine::json::Member& m : value->object) {
      // Both were settled above; copying them too would duplicate a key or bring back a motion the
      // player has since set to System.
      if (m.key == "textSize" || m.key == "motion") continue;
      std::string v;
      switch (m.value.type) {
        case engine::json::Value::Type::String: v = engine::json::quote(m.value.string); break;
        case engine::json::Value::Type::Number: v = m.value.string; break;
        case engine::json::Value::Type::Boolean: v = m.value.boolean ? "true" : "false"; break;
        case engine::json::Value::Type::Null: v = "null"; break;
        // Continues the for loop, so an array or object is dropped together with its key.
        default: continue;
      }
      out += "," + engine::json::quote(m.key) + ":" + v;
    }
  }
  return out + "}";
}

void GameSettings::Load(engine::PreferenceStore* prefs, bool systemReducesMotion) {
  const auto text = prefs ? prefs->getString(kKey) : std::nullopt;
  TextSize size = TextSize::Normal;
  if (text && !Decode(*text, size)) {
    engine::devLog(std::string(kKey) + " unreadable, defaults kept");
    size = TextSize::Normal;
  }
  Apply(size);
  motion_ = text ? motionIn(*text) : Motion::System;
  engine::Motion::setReduced(Reduces(motion_, systemReducesMotion));
}

void GameSettings::Store(engine::PreferenceStore* prefs) {
  const auto previous = prefs ? prefs->getString(kKey) : std::nullopt;
  DataManager::Write(prefs, kKey, Encode(textSize_, previous.value_or("")));
}

void GameSettings::SetTextSize(engine::PreferenceStore* prefs, TextSize size) {
  Apply(size);
  Store(prefs);
}

#pragma once
// SaveInfo: the value record of the game record ("GameData") and of the time record
// ("TimeData"), and its mapping to the stored graph. The member order is the order in the
// stored class record, and the names are the stored member names.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf.h"

namespace engine {

struct SaveInfo {
  bool save_soundOnChk = false;
  bool save_firstChk = false;
  int32_t save_languageNum = 0;
  uint64_t save_lastPlayTime = 0;  // raw DateTime: ticks plus kind bits (see nrbf::dateTimeRaw)
  int32_t save_freeLifeTimer = 0;
  bool save_MinigameChk = false;
  int32_t save_Gen = 0;
  int32_t save_Day = 0;
  int32_t save_Life = 0;
  int32_t save_Hungry = 0;
  int32_t save_Stress = 0;
  int32_t save_Dirty = 0;
  int32_t save_Power = 0;
  int32_t save_Charm = 0;
  int32_t save_Int = 0;
  int32_t save_Gamsu = 0;

  friend bool operator==(const SaveInfo&, const SaveInfo&) = default;
};

// One member of SaveInfo, for code that walks the record by name (the save inspector).
struct SaveInfoMember {
  std::string_view name;
  nrbf::PrimitiveType type;  // Boolean, Int32 or DateTime
  size_t offset;             // of the field in SaveInfo

  // The member's value as the raw bits of its stored primitive, and back.
  uint64_t get(const SaveInfo& s) const;
  void set(SaveInfo& s, uint64_t raw) const;
};
std::span<const SaveInfoMember> saveInfoMembers();

// The class record of SaveInfo in the given code library (a setting, e.g.
// "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").
std::shared_ptr<const nrbf::ClassInfo> saveInfoClass(const std::string& library);
nrbf::Object* saveInfoToGraph(const SaveInfo& s, nrbf::Graph& graph, const std::string& library);
// Fails (nullopt, `error` set) unless the root is a SaveInfo with all sixteen members, each of
// its own type. The library name is not checked, so a change of that setting keeps old saves.
std::optional<SaveInfo> saveInfoFromGraph(const nrbf::Object& root, std::string* error = nullptr);

// The stored text of a record, and back.
std::string encodeSaveInfo(const SaveInfo& s, const std::string& library);
std::optional<SaveInfo> decodeSaveInfo(std::string_view text, std::string* error = nullptr);

}  // namespace engine

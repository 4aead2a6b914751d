#pragma once
// One phone event: a chat of up to three stages, two answers per stage, four outcomes.
// Fields are public and named as the rest of the game reads them; the table holds the record
// and other components change it in place.
#include <array>
#include <string>

#include "tables/TableColumn.h"

struct EventInfo {
  int ID = 0;
  int TYPE = 0;  // activity class: 1 gym, 2 study, 3 play, 4 culture
  std::string EVT1_TEXT;    // stage messages
  std::string EVT2_TEXT;
  std::string EVT3_TEXT;
  std::string EVT1_1_TEXT;  // stage 1: goes on to stage 2
  std::string EVT1_2_TEXT;  // stage 1: ends with outcome 1
  std::string EVT2_1_TEXT;  // stage 2: goes on to stage 3
  std::string EVT2_2_TEXT;  // stage 2: ends with outcome 2
  std::string EVT3_1_TEXT;  // stage 3: outcome 3-1
  std::string EVT3_2_TEXT;  // stage 3: outcome 3-2
  std::string EVT1_RESULT;  // outcome texts
  std::string EVT2_RESULT;
  std::string EVT3_RESULT1;
  std::string EVT3_RESULT2;
  std::string EVT1_RESULT_IMG;  // outcome pictures in the result popup
  std::string EVT2_RESULT_IMG;
  std::string EVT3_RESULT1_IMG;  // from "evt3_result_img"
  std::string EVT3_RESULT2_IMG;  // from "evt4_result_img"
  std::string EVT1_TALK_IMG;  // pictures posted in the chat before each outcome
  std::string EVT2_TALK_IMG;
  std::string EVT3_TALK_IMG;
  std::string EVT4_TALK_IMG;
  int EVT1_REWARD = 0;  // points to the activity's stat per outcome
  int EVT2_REWARD = 0;
  int EVT3_1_REWARD = 0;
  int EVT3_2_REWARD = 0;
  int B_TYPE = 0;  // answer placement on the two buttons: 0, or any other value for the swap

  friend bool operator==(const EventInfo&, const EventInfo&) = default;
};

namespace tables {

template <>
struct TableFormat<EventInfo> {
  static constexpr const char* kFileName = "EventData.xml";
  static constexpr const char* kRowNoun = "event";
  using R = EventInfo;
  static constexpr std::array<TableColumn<R>, 28> kColumns{{
      IntColumn<R>("id", &R::ID),
      IntColumn<R>("type", &R::TYPE),
      KeyColumn<R>("evt1_text", &R::EVT1_TEXT),
      KeyColumn<R>("evt2_text", &R::EVT2_TEXT),
      KeyColumn<R>("evt3_text", &R::EVT3_TEXT),
      KeyColumn<R>("evt1_1_text", &R::EVT1_1_TEXT),
      KeyColumn<R>("evt1_2_text", &R::EVT1_2_TEXT),
      KeyColumn<R>("evt2_1_text", &R::EVT2_1_TEXT),
      KeyColumn<R>("evt2_2_text", &R::EVT2_2_TEXT),
      KeyColumn<R>("evt3_1_text", &R::EVT3_1_TEXT),
      KeyColumn<R>("evt3_2_text", &R::EVT3_2_TEXT),
      KeyColumn<R>("evt1_result", &R::EVT1_RESULT),
      KeyColumn<R>("evt2_result", &R::EVT2_RESULT),
      KeyColumn<R>("evt3_result1", &R::EVT3_RESULT1),
      KeyColumn<R>("evt3_result2", &R::EVT3_RESULT2),
      SpriteColumn<R>("evt1_result_img", &R::EVT1_RESULT_IMG),
      SpriteColumn<R>("evt2_result_img", &R::EVT2_RESULT_IMG),
      // The shipped files name the last two result pictures this way; keep reading them so.
      SpriteColumn<R>("evt3_result_img", &R::EVT3_RESULT1_IMG),
      SpriteColumn<R>("evt4_result_img", &R::EVT3_RESULT2_IMG),
      SpriteColumn<R>("evt1_talk_img", &R::EVT1_TALK_IMG),
      SpriteColumn<R>("evt2_talk_img", &R::EVT2_TALK_IMG),
      SpriteColumn<R>("evt3_talk_img", &R::EVT3_TALK_IMG),
      SpriteColumn<R>("evt4_talk_img", &R::EVT4_TALK_IMG),
      IntColumn<R>("evt1_reward", &R::EVT1_REWARD),
      IntColumn<R>("evt2_reward", &R::EVT2_REWARD),
      IntColumn<R>("evt3_1_reward", &R::EVT3_1_REWARD),
      IntColumn<R>("evt3_2_reward", &R::EVT3_2_REWARD),
      IntColumn<R>("b_type", &R::B_TYPE),
  }};
};

}  // namespace tables

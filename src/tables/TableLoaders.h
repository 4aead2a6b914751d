#pragma once
// The table loaders: components of the intro screen (screen 0) that read the three table files
// of the app package when they start and add their rows to the table objects. The reads are
// asynchronous; the engine hands each text back on the main thread, and finishes every read
// before the next screen loads, so the tables are whole before the play screen first starts.
#include <string>
#include <string_view>

#include "platform/assets/asset_reader.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "tables/TableInterpret.h"
#include "tables/TableObjects.h"

namespace tables {

template <class Table>
class TableLoader : public engine::Component {
 public:
  using Record = typename Table::RecordType;

  // The file in the app package's tables folder.
  std::string m_strName = TableFormat<Record>::kFileName;

  void start() override { Process(); }

  // Begins the read of the file; Interpret runs when it is done. A failed read counts as an
  // empty text (the table stays empty, the failure is logged).
  void Process() {
    engine::AssetReader* reader =
        engine() ? engine()->services().assets : nullptr;
    const std::string location = "tables/" + m_strName;
    if (!reader) {
      InterpretInto<Table>({}, "no app package to read " + location + " from");
      return;
    }
    // The completion needs nothing of this component, so it is safe even if the loader is gone.
    reader->readTextAsync(location, [location](std::string text, bool ok) {
      if (!ok) text.clear();
      InterpretInto<Table>(text, ok ? "empty file" : "cannot read " + location);
    });
  }

  // Parses the whole file text and adds its rows to the table object.
  static void Interpret(std::string_view text) { InterpretInto<Table>(text); }
};

}  // namespace tables

class EventDataParse : public tables::TableLoader<EventDataManager> {
  COMPONENT(EventDataParse)
};

class EndingDataParse : public tables::TableLoader<EndingDataManager> {
  COMPONENT(EndingDataParse)
};

class HouseItemDataParse : public tables::TableLoader<HouseItemDataManager> {
  COMPONENT(HouseItemDataParse)
};

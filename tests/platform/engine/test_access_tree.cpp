// The screen as a screen reader hears it (Engine::accessTree): the controls the focus ring
// reaches with their localized names, the texts, in reading order; a popup as a dialog with its
// title and nothing under it; a change of a text is a new version, and a new announce text is
// news once.
#include <gtest/gtest.h>

#include "platform/engine/access_tree.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

namespace {

using engine::AccessNode;
using engine::Object;

struct AccessTreeTest : ::testing::Test {
  std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>(engine::Services{});
  std::vector<std::string> pressed;
  Object* popup = nullptr;
  Object* status = nullptr;
  Object* at(Object* parent, const std::string& name, float x, float y) {
    Object* o = parent->addChild(name);
    o->localPosition = {x, y, 0};
    return o;
  }
  engine::LabelWidget* label(Object* parent, const std::string& name, float x, float y, const std::string& key) {
    auto* l = at(parent, name, x, y)->add<engine::LabelWidget>();
    l->height = 40;
    l->setKey(key);
    return l;
  }
  Object* button(Object* parent, const std::string& name, float x, float y) {
    Object* o = at(parent, name, x, y);
    auto* b = o->add<engine::ButtonWidget>();
    b->width = 160, b->height = 100;
    b->onTap = [this, name] { pressed.push_back(name); };
    return o;
  }
  void SetUp() override {
    auto& loc = engine::Localization::instance();
    ASSERT_TRUE(loc.load("KEY,Values_kr,Values_en\n"
                         "title,제목,Title\nfeed,먹이,Feed\nsleep,재우기,Sleep\nopts,설정,Options\n"
                         "ask,그만할까요?,Quit?\nyes,네,Yes\nhint,힌트,A hint\nsaved,저장됨,Saved\n"
                         "card,카드 {n},Card {n}\nmoon,달,Moon\n"));
    loc.setLanguage("Values_en");
    Object* root = e->persistentRoot();
    // Drawn in another order than it is read: the hint at the bottom first, then a row of
    // three (the middle one an icon with a name of its own), the title above them.
    label(root, "Hint", 0, -400, "hint");
    Object* sleep = button(root, "Sleep", 0, 300);
    label(sleep, "SleepLabel", 0, -20, "sleep");
    Object* feed = button(root, "Feed", -200, 305);
    label(feed, "FeedLabel", 0, -20, "feed");
    label(feed, "FeedCost", 40, 30, "")->setText("- 5");
    Object* options = button(root, "Options", 200, 295);
    options->get<engine::ButtonWidget>()->labelKey = "opts";
    label(root, "Title", 0, 500, "title");
    label(root, "Gone", 0, 0, "title")->owner()->SetActive(false);  // hidden: not read
    label(root, "Clear", 0, 100, "title")->owner()->alpha = 0;     // invisible: not read
    label(root, "Off", 900, 0, "title");                           // off the canvas: not read
    status = at(root, "Status", 0, -200);
    auto* s = status->add<engine::LabelWidget>();
    s->setText("");
    s->announce = true;
    // A popup: its dim layer over everything, a question and a button.
    popup = at(root, "Popup", 0, 0);
    auto* dim = at(popup, "Dim", 0, 0)->add<engine::ButtonWidget>();
    dim->width = 720, dim->height = 1280;
    label(popup, "Ask", 0, 100, "ask");
    Object* yes = button(popup, "Yes", 0, -100);
    label(yes, "YesLabel", 0, 0, "yes");
    popup->SetActive(false);
  }
  void TearDown() override { engine::Localization::instance().setLanguage("Values_en"); }
  std::vector<std::string> said(const engine::AccessTree& t) const {
    std::vector<std::string> out;
    for (const AccessNode& n : t.nodes)
      out.push_back((n.role == AccessNode::Role::Button ? "[" : n.role == AccessNode::Role::Heading ? "# " : "") +
                    n.text + (n.role == AccessNode::Role::Button ? "]" : ""));
    return out;
  }
};

TEST_F(AccessTreeTest, ControlsAndTextsInReadingOrderWithLocalizedNames) {
  engine::AccessTree t = e->accessTree();
  EXPECT_FALSE(t.dialog);
  EXPECT_EQ(said(t), (std::vector<std::string>{"Title", "[Feed - 5]", "[Sleep]", "[Options]", "A hint"}));
  // The controls are the focus ring's.
  EXPECT_EQ(t.controls(), e->focusables());
  engine::Localization::instance().setLanguage("Values_kr");
  EXPECT_EQ(said(e->accessTree()), (std::vector<std::string>{"제목", "[먹이 - 5]", "[재우기]", "[설정]", "힌트"}));
  EXPECT_EQ(e->accessTree().json(),
            R"({"screen":-1,"dialog":false,"title":"","nodes":[{"role":"text","text":"제목"},)"
            R"({"role":"button","id":0,"name":"먹이 - 5"},{"role":"button","id":1,"name":"재우기"},)"
            R"({"role":"button","id":2,"name":"설정"},{"role":"text","text":"힌트"}]})");
}

TEST_F(AccessTreeTest, APopupIsADialogTitledByItsFirstTextAndHidesWhatIsUnderIt) {
  popup->SetActive(true);
  const engine::AccessTree t = e->accessTree();
  EXPECT_TRUE(t.dialog);
  EXPECT_EQ(t.title, "Quit?");
  EXPECT_EQ(said(t), (std::vector<std::string>{"# Quit?", "[Yes]"}));
  EXPECT_NE(t.json().find(R"("dialog":true,"title":"Quit?")"), std::string::npos) << t.json();
}

TEST_F(AccessTreeTest, AChangedTextIsANewVersionAndANewAnnounceTextIsNewsOnce) {
  engine::AccessWatch w;
  EXPECT_TRUE(w.refresh(*e));
  const uint64_t first = w.version();
  EXPECT_FALSE(w.refresh(*e));  // nothing changed
  EXPECT_EQ(w.version(), first);
  // A label's text set by the game (no tree change of its own).
  e->find("FeedCost")->get<engine::LabelWidget>()->setText("- 7");
  EXPECT_TRUE(w.refresh(*e));
  EXPECT_GT(w.version(), first);
  EXPECT_TRUE(w.news().empty());
  EXPECT_NE(w.json().find(R"("name":"Feed - 7")"), std::string::npos) << w.json();
  // An announce text is news when it shows, and not again while it stays.
  status->get<engine::LabelWidget>()->setText("Saved");
  EXPECT_TRUE(w.refresh(*e));
  EXPECT_EQ(w.news(), (std::vector<std::string>{"Saved"}));
  EXPECT_NE(w.json().find(R"("news":["Saved"])"), std::string::npos) << w.json();
  e->find("FeedCost")->get<engine::LabelWidget>()->setText("- 5");
  EXPECT_TRUE(w.refresh(*e));
  EXPECT_TRUE(w.news().empty());
  // Gone and back: said again.
  status->SetActive(false);
  EXPECT_TRUE(w.refresh(*e));
  status->SetActive(true);
  EXPECT_TRUE(w.refresh(*e));
  EXPECT_EQ(w.news(), (std::vector<std::string>{"Saved"}));
}

TEST_F(AccessTreeTest, APressByIdAndNameTapsTheControlAsEnterDoes) {
  std::vector<engine::Engine::InputSeen> seen;
  e->setInputObserver([&](const engine::Engine::InputSeen& s) { seen.push_back(s); });
  struct {
    size_t id;
    const char* name;
    bool found;
    const char* pressed;
  } cases[] = {
      {1, "Sleep", true, "Sleep"},
      {0, "Sleep", true, "Sleep"},  // the tree moved on: the control of that name
      {2, "Nothing", false, nullptr},
  };
  for (auto& c : cases) {
    pressed.clear();
    seen.clear();
    EXPECT_EQ(e->pressAccessible(c.id, c.name), c.found) << c.name;
    EXPECT_TRUE(pressed.empty());  // pressed in the next input pass, not at once
    e->frame(1.0f / 60);
    EXPECT_EQ(pressed, c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{}) << c.name;
    ASSERT_EQ(seen.size(), c.pressed ? 1u : 0u);
    if (c.pressed) {
      EXPECT_EQ(seen[0].kind, engine::Engine::InputSeen::Kind::Tap);
    }
  }
  // Nothing under a popup can be pressed.
  popup->SetActive(true);
  EXPECT_FALSE(e->pressAccessible(1, "Sleep"));
}

TEST_F(AccessTreeTest, ACaptionIsReadWithTheTextItNamesAtThatTextsPlace) {
  Object* bar = at(e->persistentRoot(), "Bar", 0, -560);
  label(bar, "DayValue", -200, 10, "")->setText("49");
  label(bar, "DayCaption", -200, -30, "")->setText("Days left");  // drawn under its value
  bar->find("DayCaption")->get<engine::LabelWidget>()->captionFor = "DayValue";
  label(bar, "Other", 200, 10, "")->setText("x");
  auto t = said(e->accessTree());
  EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()), (std::vector<std::string>{"Days left 49", "x"}));
  // Its text hidden, the caption is read alone.
  bar->find("DayValue")->SetActive(false);
  t = said(e->accessTree());
  EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()), (std::vector<std::string>{"x", "Days left"}));
}

TEST_F(AccessTreeTest, TextsOutsideAListsRegionAreNotRead) {
  Object* list = at(e->persistentRoot(), "List", 0, -500);
  auto* panel = list->add<engine::PanelWidget>();
  panel->regionW = 400, panel->regionH = 100;
  label(list, "Inside", 0, 0, "")->setText("in view");
  label(list, "Below", 0, -200, "")->setText("scrolled away");
  const auto t = said(e->accessTree());
  EXPECT_NE(std::find(t.begin(), t.end(), "in view"), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), "scrolled away"), t.end());
}

}  // namespace

namespace {

// A picture named by its layout or its game (a sprite's labelKey, "{n}" its labelN) is heard
// while it shows: in the name of the control it lies on, in drawing order, else as a text, even
// one that says what a button says.
TEST_F(AccessTreeTest, ANamedPictureIsHeardWhileItShows) {
  Object* root = e->persistentRoot();
  Object* card = button(root, "Card", -200, -300);
  Object* face = at(card, "Face", 0, 0);
  auto* faceSprite = face->add<engine::SpriteWidget>();
  faceSprite->labelKey = "card", faceSprite->labelN = 3;
  auto* icon = at(face, "Icon", 0, 0)->add<engine::SpriteWidget>();
  icon->labelKey = "moon";
  Object* back = at(card, "Back", 0, 0);
  auto* backSprite = back->add<engine::SpriteWidget>();
  backSprite->labelKey = "card", backSprite->labelN = 3;
  Object* block = at(root, "Block", 200, -300);
  block->add<engine::SpriteWidget>()->labelKey = "sleep";  // the Sleep button's name too
  at(root, "Plain", 0, -300)->add<engine::SpriteWidget>();  // no name: says nothing
  const struct {
    float faceAlpha, backAlpha;
    std::vector<std::string> row;
  } cases[] = {
      {0, 1, {"[Card 3]", "Sleep"}},       // face down
      {1, 0, {"[Card 3 Moon]", "Sleep"}},  // face up
  };
  for (const auto& c : cases) {
    face->alpha = c.faceAlpha, back->alpha = c.backAlpha;
    std::vector<std::string> s = said(e->accessTree());
    const std::vector<std::string> row(s.end() - 3, s.end() - 1);  // above the hint
    EXPECT_EQ(row, c.row);
  }
  engine::Localization::instance().setLanguage("Values_kr");
  EXPECT_EQ(said(e->accessTree()).end()[-3], "[카드 3 달]");
  block->alpha = 0;
  engine::Localization::instance().setLanguage("Values_en");
  EXPECT_EQ(said(e->accessTree()).end()[-2], "[Card 3 Moon]");
}

}  // namespace

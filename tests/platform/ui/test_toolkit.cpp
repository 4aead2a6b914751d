// Widget behaviours that the game's screens rely on.
#include <gtest/gtest.h>

#include "platform/localization/localization.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

using namespace engine;

TEST(Tween, ResetForwardAndReverse) {
  Object o("pop");
  auto* t = o.add<TweenWidget>();
  t->property = TweenWidget::Property::Scale;
  t->from = {0.5f, 0.5f, 1};
  t->to = {1, 1, 1};
  t->duration = 0.4f;
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(o.localScale.x, 0.5f);
  // Time passed before any play call is not saved up, so the 0.2 s step below starts from the
  // beginning of the tween.
  t->advance(0.1f);
  EXPECT_FLOAT_EQ(o.localScale.x, 0.5f);  // not playing yet
  t->PlayForward();
  t->advance(0.2f);
  // 0.2 s of the 0.4 s duration is half way: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(o.localScale.x, 0.75f, 1e-5);
  t->advance(1.0f);
  EXPECT_FLOAT_EQ(o.localScale.x, 1.0f);
  EXPECT_FALSE(t->enabled);  // a one-shot tween stops at its end
  // The finished tween disabled itself, so playing in reverse also has to enable it again. From
  // 1.0, 0.1 s is a quarter of the way back: 1 - 0.25 * 0.5 = 0.875.
  t->PlayReverse();
  t->advance(0.1f);
  EXPECT_NEAR(o.localScale.x, 0.875f, 1e-5);
  t->enabled = false;  // disabled: holds where it is
  t->advance(0.3f);
  EXPECT_NEAR(o.localScale.x, 0.875f, 1e-5);
  t->ResetToBeginning();  // reversing: its beginning is the "to" end
  EXPECT_FLOAT_EQ(o.localScale.x, 1.0f);

  auto* a = o.add<TweenWidget>();
  a->property = TweenWidget::Property::Alpha;
  a->from = {0, 0, 0};
  a->to = {1, 1, 1};
  a->duration = 1;
  a->style = TweenWidget::Style::PingPong;
  a->PlayForward();
  a->advance(1.25f);
  a->advance(0.25f);
  EXPECT_NEAR(o.alpha, 0.75f, 1e-5);
}

TEST(Grid, RepositionPlacesShownChildrenInLines) {
  Object g("grid");
  auto* grid = g.add<GridWidget>();
  grid->arrangement = GridWidget::Arrangement::Horizontal;
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  grid->perLine = 2;
  for (const char* n : {"c", "a", "hidden", "b"}) g.addChild(n);
  // A hidden child takes no cell. If it did, it would open the second line and push "b" to (100,
  // -50).
  g.find("hidden")->SetActive(false);
  grid->Reposition();
  EXPECT_EQ(g.find("c")->localPosition, (Vec3{0, 0, 0}));
  EXPECT_EQ(g.find("a")->localPosition, (Vec3{100, 0, 0}));
  // Two cells fill a line, so the third shown child wraps to column 0 one cell height down; y
  // grows upwards, hence -50.
  EXPECT_EQ(g.find("b")->localPosition, (Vec3{0, -50, 0}));
  // Unsorted, the cells follow the order of adding (c, a, b); sorted, they go by name (a, b, c),
  // which makes "c" the third cell.
  grid->sorted = true;
  grid->Reposition();
  EXPECT_EQ(g.find("a")->localPosition, (Vec3{0, 0, 0}));
  EXPECT_EQ(g.find("c")->localPosition, (Vec3{0, -50, 0}));
}

TEST(ScrollView, ScrollsWithinTheContentAndResetsToTheTop) {
  Object o("list");
  auto* panel = o.add<PanelWidget>();
  panel->regionH = 200;
  panel->regionW = 300;
  auto* sv = o.add<ScrollViewWidget>();
  for (int i = 0; i < 5; ++i) {
    Object* item = o.addChild("item" + std::to_string(i));
    // Items as tall as their spacing leave no gaps, so five of them make exactly 500 of content.
    item->add<RectWidget>()->height = 100;
    item->localPosition.y = -100.0f * i;
  }
  sv->ResetPosition();
  EXPECT_FLOAT_EQ(o.find("item0")->localPosition.y, 50.0f);  // its top at the region's top (+100)
  EXPECT_FLOAT_EQ(sv->range(), 300.0f);                        // 500 of content in 200 of region
  // Far more than the range, so the position stops at 500 - 200 = 300.
  sv->Scroll(1000);
  EXPECT_FLOAT_EQ(sv->position(), 300.0f);
  // The reset moved every item up by 50, taking item4 from -400 to -350. At full scroll its centre
  // is at -50 and its bottom at -100, the region's lower edge.
  EXPECT_FLOAT_EQ(o.find("item4")->localPosition.y, -350.0f + 300.0f);
  sv->Scroll(-50);
  EXPECT_FLOAT_EQ(sv->position(), 250.0f);
  sv->ResetPosition();
  EXPECT_FLOAT_EQ(sv->position(), 0.0f);
  EXPECT_FLOAT_EQ(o.find("item0")->localPosition.y, 50.0f);
}

TEST(Label, ALocalizingLabelFollowsTheLanguageAtOnce) {
  auto& loc = Localization::instance();
  ASSERT_TRUE(loc.load("KEY,Values_kr,Values_en\nhello,안녕,Hello\nonly_kr,한국어,\n"));
  loc.setLanguage("Values_en");
  LabelWidget l;
  l.setKey("hello");
  EXPECT_EQ(l.text(), "Hello");
  // No setKey follows the switch: the label has to pick up the new language by itself.
  loc.setLanguage("Values_kr");
  EXPECT_EQ(l.text(), "안녕");
  // A missing key or an empty cell shows the key and is logged once.
  loc.setLanguage("Values_en");
  l.setKey("only_kr");
  EXPECT_EQ(l.text(), "only_kr");
  l.setKey("nope");
  EXPECT_EQ(l.text(), "nope");
  // Plain text replaces the key, so the label stops localizing.
  l.setText("plain");
  EXPECT_FALSE(l.localizing());
  EXPECT_EQ(l.text(), "plain");
}

// How a label lays a text out at each text size: it grows with the scale, a shrinking label
// keeps one line down to its floor and only then wraps, a fitting one shrinks until its lines
// fit its box, and no size that would cut a word counts as fitting.
TEST(Label, TheTextSizeAndTheOverflowDecideHowATextIsLaidOut) {
  auto& tr = TextRenderer::instance();
  if (!tr.fontsFound()) GTEST_SKIP() << "no fonts";
  tr.setLanguage("Values_en");
  auto label = [](LabelWidget::Overflow o, float w, float h) {
    LabelWidget l;
    l.fontSize = 30;
    l.width = w, l.height = h;
    l.overflow = o;
    return l;
  };
  using O = LabelWidget::Overflow;
  LabelWidget::setTextScale(1.5f);
  const LabelWidget::Layout grown = label(O::Grow, 0, 0).layoutText("Close", 1);
  EXPECT_EQ(grown.size, 45);
  // One line as long as it fits at some size down to the floor (60% of 45: 27).
  const LabelWidget::Layout shrunk = label(O::Shrink, 200, 0).layoutText("Close the box", 1);
  EXPECT_LT(shrunk.size, 45);
  EXPECT_GE(shrunk.size, 27);
  EXPECT_EQ(shrunk.lines, 1);
  EXPECT_LE(shrunk.width, 200);
  // Too long for one line at the floor: it wraps there.
  const LabelWidget::Layout wrapped = label(O::Shrink, 120, 160).layoutText("Close the little box", 1);
  EXPECT_EQ(wrapped.size, 27);
  EXPECT_GE(wrapped.lines, 2);
  EXPECT_TRUE(wrapped.fits);
  // Wrapped, and shrunk until the lines fit the height.
  const LabelWidget::Layout fitted = label(O::Fit, 200, 90).layoutText("One two three four five six", 1);
  EXPECT_TRUE(fitted.fits);
  EXPECT_LE(fitted.height, 90);
  EXPECT_LT(fitted.size, 45);
  // A word wider than the box at every size: never counted as fitting (it would be cut).
  EXPECT_FALSE(label(O::Fit, 60, 200).layoutText("Extraordinarily", 1).fits);
  LabelWidget::setTextScale(1);
  EXPECT_EQ(label(O::Grow, 0, 0).layoutText("Close", 1).size, 30);
}

TEST(TextList, KeepsTheNewestLinesAndSubmitStripsMarkup) {
  TextListWidget t;
  t.maxParagraphs = 3;
  for (int i = 0; i < 5; ++i) t.Add("line " + std::to_string(i));
  ASSERT_EQ(t.paragraphs().size(), 3u);
  EXPECT_EQ(t.paragraphs().front(), "line 2");
  // Known tags go while the text between them stays; a bracketed word that is no tag is kept as
  // typed.
  EXPECT_EQ(StripSymbols("[b]Hi[/b] [ff0000]there[-] [url=x]a[/url] [notatag]"), "Hi there a [notatag]");
}

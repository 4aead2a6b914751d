// The screen for a screen reader (access_tree.h). What it holds follows what the player can see
// and press: the controls are the focus ring's (a tap at their centre would press them), a text
// counts when it is shown, visible, inside its list's region and on the canvas, and a popup's dim
// layer hides everything drawn before it.
#include "platform/engine/access_tree.h"

#include <cmath>
#include <unordered_set>

#include "platform/engine/engine.h"
#include "platform/engine/reading_order.h"
#include "platform/localization/localization.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

constexpr float kCanvasW = 720, kCanvasH = 1280;

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::string wordsOf(const LabelWidget& l) { return trimmed(StripSymbols(l.text())); }

// A named picture: a sprite whose layout or game gives it a text key.
const SpriteWidget* namedPicture(const Object* o) {
  const auto* s = o->get<SpriteWidget>();
  return s && !s->labelKey.empty() ? s : nullptr;
}

// The words of a label, or of a named picture while it shows (no object from it up to `upTo`
// fully transparent: a card's back says nothing while its face is turned up).
std::string wordsOf(const Object* o, const Object* upTo) {
  if (const auto* l = o->get<LabelWidget>()) return wordsOf(*l);
  const SpriteWidget* s = namedPicture(o);
  if (!s) return {};
  for (const Object* p = o; p && p != upTo; p = p->parent())
    if (p->alpha <= 0.01f) return {};
  return trimmed(StripSymbols(Localization::instance().format(s->labelKey, s->labelN)));
}

// A dim layer: a button that does nothing and covers the whole canvas.
bool isDim(const Object* o) {
  const auto* b = o->get<ButtonWidget>();
  if (!b || !b->blocksOnly()) return false;
  float x, y, sx, sy;
  worldOf(o, x, y, sx, sy);
  return b->hitWidth() * std::fabs(sx) >= kCanvasW && b->hitHeight() * std::fabs(sy) >= kCanvasH;
}

// Seen by the player: no ancestor (nor itself) fully transparent, its centre on the canvas and
// inside every clipping region above it (as hit tests take it).
bool visibleAt(const Object* o, float cx, float cy) {
  if (cx < 0 || cx > kCanvasW || cy < 0 || cy > kCanvasH) return false;
  for (const Object* p = o; p; p = p->parent()) {
    if (p->alpha <= 0.01f) return false;
    if (auto* panel = p->get<PanelWidget>(); panel && panel->constrains() && !insideRegion(p, *panel, cx, cy))
      return false;
  }
  return true;
}

bool isControl(const Object* o) {
  const auto* b = o->get<ButtonWidget>();
  return b && !b->blocksOnly();
}

// The shown labels and named pictures below o in drawing order, not those of another control below it.
void labelsBelow(const Object* o, const Object* control, std::vector<const Object*>& out) {
  if (!o->activeSelf() || o->destroyed()) return;
  if (o != control && isControl(o)) return;
  if (o->get<LabelWidget>() || namedPicture(o)) out.push_back(o);
  for (auto& ch : o->children()) labelsBelow(ch.get(), control, out);
}

// Everything drawn, in drawing order, that may be a text or hide what is under it.
struct Drawn {
  std::vector<const Object*> texts;  // labels, named pictures and text lists
  size_t lastDim = 0;                // texts before this index are under the top popup's dim layer
  bool dim = false;
};

void walk(const Object* o, Drawn& d) {
  if (!o->activeSelf() || o->destroyed()) return;
  if (isDim(o)) d.lastDim = d.texts.size(), d.dim = true;
  if (o->get<LabelWidget>() || o->get<TextListWidget>() || namedPicture(o)) d.texts.push_back(o);
  for (auto& ch : o->children()) walk(ch.get(), d);
}

void appendJsonString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': break;
      case '\t': out += ' '; break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

AccessTree Engine::accessTree() const {
  AccessTree t;
  t.screen = screenIndex_;
  Drawn d;
  if (screen_) walk(screen_.get(), d);
  walk(persistent_.get(), d);

  // The controls and what names them.
  struct Item {
    AccessNode node;
    ReadingPlace place;
  };
  std::vector<Item> items;
  std::unordered_set<const Object*> naming;  // labels that name a control, not read again as texts
  for (Object* o : focusables()) {
    const auto* b = o->get<ButtonWidget>();
    std::vector<const Object*> labels;
    std::string name;
    if (!b->labelKey.empty()) {
      name = trimmed(StripSymbols(Localization::instance().text(b->labelKey)));
      labelsBelow(o, o, labels);
    } else if (!b->labelFrom.empty()) {
      const Object* from = o->parent();
      while (from && from->name() != b->labelFrom) from = from->parent();
      labelsBelow(from ? from : o, o, labels);
    } else {
      labelsBelow(o, o, labels);
    }
    for (const Object* l : labels) {
      naming.insert(l);
      if (!b->labelKey.empty()) continue;
      const std::string w = wordsOf(l, o);
      if (w.empty()) continue;
      if (!name.empty()) name += ' ';
      name += w;
    }
    ReadingPlace p;
    p.o = o;
    canvasCentreOf(o, p.cx, p.cy);
    float x, y, sx, sy;
    worldOf(o, x, y, sx, sy);
    p.w = b->hitWidth() * std::fabs(sx), p.h = b->hitHeight() * std::fabs(sy);
    items.push_back({{AccessNode::Role::Button, name, o, false}, p});
  }

  // The texts over the top dim layer (all of them when there is none); one that says what a
  // control's name says is heard with the control (the title's "Touch to start").
  std::unordered_set<std::string> names;
  for (const Item& it : items) names.insert(it.node.text);
  for (size_t i = d.lastDim; i < d.texts.size(); ++i) {
    const Object* o = d.texts[i];
    if (naming.count(o) || !o->activeInHierarchy()) continue;
    ReadingPlace p;
    p.o = const_cast<Object*>(o);
    canvasCentreOf(o, p.cx, p.cy);
    float x, y, sx, sy;
    worldOf(o, x, y, sx, sy);
    if (const auto* l = o->get<LabelWidget>()) {
      const std::string w = wordsOf(*l);
      if (w.empty() || (l->captionFor.empty() && names.count(w)) || !visibleAt(o, p.cx, p.cy)) continue;
      p.w = (l->width > 0 ? l->width : l->fontSize * 4) * std::fabs(sx);
      p.h = (l->height > 0 ? l->height : l->fontSize * l->lineSpacing) * std::fabs(sy);
      items.push_back({{AccessNode::Role::Text, w, p.o, l->announce}, p});
    } else if (const SpriteWidget* sprite = namedPicture(o)) {
      // A named picture is read even when a button says the same (the block on the tower and
      // the button that breaks it are both "Heart").
      const std::string w = wordsOf(o, nullptr);
      if (w.empty() || !visibleAt(o, p.cx, p.cy)) continue;
      p.w = (sprite->width > 0 ? sprite->width : 88) * std::fabs(sx);
      p.h = (sprite->height > 0 ? sprite->height : 88) * std::fabs(sy);
      items.push_back({{AccessNode::Role::Text, w, p.o, false}, p});
    } else if (const auto* list = o->get<TextListWidget>()) {
      if (!visibleAt(o, p.cx, p.cy)) continue;
      p.w = list->width * std::fabs(sx), p.h = list->height * std::fabs(sy);
      // One place for the list; its lines, oldest first, follow each other there.
      for (const std::string& line : list->paragraphs()) {
        const std::string w = trimmed(StripSymbols(line));
        if (w.empty()) continue;
        items.push_back({{AccessNode::Role::Text, w, p.o, false}, p});
      }
    }
  }

  // A caption goes into the text it names, at that text's place (when that one is read).
  std::vector<bool> merged(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    const auto* l = items[i].node.role == AccessNode::Role::Text ? items[i].place.o->get<LabelWidget>() : nullptr;
    if (!l || l->captionFor.empty() || !items[i].place.o->parent()) continue;
    const Object* target = items[i].place.o->parent()->find(l->captionFor);
    for (size_t j = 0; j < items.size(); ++j)
      if (j != i && !merged[j] && items[j].place.o == target && items[j].node.role == AccessNode::Role::Text) {
        items[j].node.text = items[i].node.text + ' ' + items[j].node.text;
        merged[i] = true;
        break;
      }
  }
  std::vector<ReadingPlace> places;
  places.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (merged[i]) continue;
    places.push_back(items[i].place);
    places.back().item = i;
  }
  sortInReadingOrder(places);
  t.nodes.reserve(places.size());
  for (const ReadingPlace& p : places) t.nodes.push_back(std::move(items[p.item].node));

  // A dim layer with something over it is a popup, titled by its first text (else its first
  // control). A dim with nothing over it is a fade that holds the taps: nothing to read.
  if (d.dim && !t.nodes.empty()) {
    t.dialog = true;
    for (AccessNode& n : t.nodes)
      if (n.role == AccessNode::Role::Text) {
        n.role = AccessNode::Role::Heading;
        t.title = n.text;
        break;
      }
    if (t.title.empty()) t.title = t.nodes.front().text;
  }
  return t;
}

bool Engine::pressAccessible(size_t id, const std::string& name) {
  const AccessTree t = accessTree();
  Object *byId = nullptr, *byName = nullptr;
  size_t i = 0;
  for (const AccessNode& n : t.nodes) {
    if (n.role != AccessNode::Role::Button) continue;
    if (n.text == name) {
      if (i == id) byId = n.object;
      if (!byName) byName = n.object;
    }
    ++i;
  }
  Object* target = byId ? byId : byName;
  if (!target) return false;
  queueTapObject(target);
  return true;
}

std::vector<Object*> AccessTree::controls() const {
  std::vector<Object*> out;
  for (const AccessNode& n : nodes)
    if (n.role == AccessNode::Role::Button) out.push_back(n.object);
  return out;
}

std::string AccessTree::json() const {
  std::string out = "{\"screen\":" + std::to_string(screen) + ",\"dialog\":" + (dialog ? "true" : "false") +
                    ",\"title\":";
  appendJsonString(out, title);
  out += ",\"nodes\":[";
  size_t id = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const AccessNode& n = nodes[i];
    if (i) out += ',';
    if (n.role == AccessNode::Role::Button) {
      out += "{\"role\":\"button\",\"id\":" + std::to_string(id++) + ",\"name\":";
      appendJsonString(out, n.text);
    } else {
      out += n.role == AccessNode::Role::Heading ? "{\"role\":\"heading\",\"text\":" : "{\"role\":\"text\",\"text\":";
      appendJsonString(out, n.text);
      if (n.announce) out += ",\"live\":true";
    }
    out += '}';
  }
  out += "]}";
  return out;
}

bool AccessWatch::refresh(const Engine& e) {
  const AccessTree t = e.accessTree();
  std::string tree = t.json();
  if (tree == tree_) return false;
  tree_ = std::move(tree);
  ++version_;
  // What is announced is what was not among the announce texts of the last tree (a message
  // that leaves and comes back is said again).
  std::multiset<std::string> now;
  for (const AccessNode& n : t.nodes)
    if (n.announce) now.insert(n.text);
  news_.clear();
  std::multiset<std::string> before = announced_;
  for (const AccessNode& n : t.nodes) {
    if (!n.announce) continue;
    if (auto it = before.find(n.text); it != before.end()) before.erase(it);
    else news_.push_back(n.text);
  }
  announced_ = std::move(now);
  json_ = "{\"version\":" + std::to_string(version_) + ",\"news\":[";
  for (size_t i = 0; i < news_.size(); ++i) {
    if (i) json_ += ',';
    appendJsonString(json_, news_[i]);
  }
  json_ += "],\"tree\":" + tree_ + "}";
  return true;
}

}  // namespace engine

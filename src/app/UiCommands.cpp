#include "app/UiCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/SimDriver.h"
#include "platform/Engine.h"
#include "platform/JsonIO.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace {

// Fingers of the driver's presses, clear of the gestures' fingers 0 and 1.
constexpr int kPressFinger = 9;

// Every node of that name in the running scenes, in tree order (the active scene first).
std::vector<engine::Node*> NodesNamed(engine::Engine& e, const std::string& name) {
  std::vector<engine::Node*> out;
  std::function<void(engine::Node&)> visit = [&](engine::Node& n) {
    if (n.name == name) out.push_back(&n);
    for (const auto& c : n.children()) visit(*c);
  };
  if (engine::Scene* s = e.scenes().activeScene())
    for (const auto& r : s->roots()) visit(*r);
  for (const auto& r : e.scenes().persistentScene().roots()) visit(*r);
  return out;
}

// The first button shown under `n`, depth first.
engine::Button* ShownButtonIn(engine::Node& n) {
  for (const auto& c : n.children()) {
    if (!c->isLive()) continue;
    if (auto* b = c->GetComponent<engine::Button>()) return b;
    if (engine::Button* b = ShownButtonIn(*c)) return b;
  }
  return nullptr;
}

// "A/B/C": under each node named A, the first node named B in its subtree, then C under that;
// a name that no node holds whole and that has a '/' is read so (the calendar's cards repeat
// their names on every month page).
std::vector<engine::Node*> NodesAt(engine::Engine& e, const std::string& path) {
  std::vector<engine::Node*> out = NodesNamed(e, path);
  const std::size_t slash = path.find('/');
  if (!out.empty() || slash == std::string::npos) return out;
  for (engine::Node* n : NodesNamed(e, path.substr(0, slash))) {
    std::size_t from = slash + 1;
    while (n && from <= path.size()) {
      const std::size_t to = std::min(path.find('/', from), path.size());
      engine::Node* found = nullptr;
      for (const auto& c : n->children())
        if ((found = c->FindDeep(std::string_view(path).substr(from, to - from)))) break;
      n = found;
      from = to + 1;
    }
    if (n) out.push_back(n);
  }
  return out;
}

engine::Json Describe(const engine::Node& n) {
  engine::Json j;
  j["name"] = n.name;
  j["active"] = n.activeInHierarchy();
  if (const auto* t = n.GetComponent<engine::Text>()) j["text"] = t->text;
  if (const auto* b = n.GetComponent<engine::Button>())
    j["interactable"] = b->IsInteractable();
  else if (const auto* g = n.GetComponent<engine::FadeGroup>())
    j["interactable"] = g->interactable;
  if (const auto* g = n.GetComponent<engine::FadeGroup>()) j["alpha"] = engine::json_detail::WidenFloat(g->alpha);
  if (const auto* i = n.GetComponent<engine::Image>()) {
    if (i->type == engine::ImageType::Filled) j["fill"] = engine::json_detail::WidenFloat(i->fillAmount);
    if (i->picture) j["picture"] = i->picture.name();
  } else if (const auto* sprite = n.GetComponent<engine::SpriteRenderer>(); sprite && sprite->picture) {
    j["picture"] = sprite->picture.name();
  }
  return j;
}

}  // namespace

void RegisterUiCommands(SimDriver& driver) {
  driver.Register("press", 1, [](SimDriver& d, const SimDriver::Args&) {
    const std::string name = d.RawFrom(0);
    engine::Button* button = nullptr;
    bool found = false;
    // A seasonal card (questCard<K>, rewardCard<K>) is pressed at its one shown button.
    const bool card = name.starts_with("questCard") || name.starts_with("rewardCard");
    for (engine::Node* n : NodesNamed(d.engine(), name)) {
      found = true;
      if (auto* b = n->GetComponent<engine::Button>(); b && n->isLive()) {
        button = b;
        break;
      }
      if (card && n->isLive()) button = ShownButtonIn(*n);
      if (button) break;
    }
    if (!button)
      return d.Fail(found ? "no active button named " + name : "no node named " + name);
    if (!button->IsInteractable()) return d.Fail("button " + name + " is not interactable");
    engine::UiFrame f;
    if (!engine::FrameOf(button->node(), f)) return d.Fail("button " + name + " is not on a canvas");
    const engine::Vec2 at = f.LocalToScreen(f.rect.center());
    // A finger meets whatever is drawn on top there, which need not be this button.
    const bool onScreen = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::width()) &&
                          at.y <= static_cast<float>(engine::Screen::height());
    if (!onScreen || engine::ButtonOf(engine::RaycastUi(at).node) != button)
      return d.Fail("button " + name + " is covered or off the screen");
    engine::Input().FingerDown(kPressFinger, at);
    d.Frames(1);
    engine::Input().FingerUp(kPressFinger, at);
    d.Frames(1);
  });

  driver.Register("node", 1, [](SimDriver& d, const SimDriver::Args&) {
    const std::string name = d.RawFrom(0);
    const std::vector<engine::Node*> nodes = NodesAt(d.engine(), name);
    if (nodes.empty()) return d.Fail("no node named " + name);
    for (const engine::Node* n : nodes) d.Print(engine::DumpJson(Describe(*n)));
  });

  // Where each interface node of that name is on screen: its rectangle in whole pixels from
  // the bottom left; null for a node that is not part of the interface.
  driver.Register("rect", 1, [](SimDriver& d, const SimDriver::Args&) {
    const std::string name = d.RawFrom(0);
    const std::vector<engine::Node*> nodes = NodesAt(d.engine(), name);
    if (nodes.empty()) return d.Fail("no node named " + name);
    for (const engine::Node* n : nodes) {
      engine::Json j = engine::Json::object();
      j["name"] = n->name;
      const auto* rect = n->GetComponent<engine::RectTransform>();
      if (!rect) {
        j["rect"] = nullptr;
      } else {
        const engine::Rect r = rect->screenRect();
        j["x"] = std::lround(r.x);
        j["y"] = std::lround(r.y);
        j["width"] = std::lround(r.width);
        j["height"] = std::lround(r.height);
      }
      d.Print(engine::DumpJson(j));
    }
  });
}

#include "play/FoundTrails.h"

#include <cassert>
#include <cmath>

#include "platform/Engine.h"

namespace {

constexpr int kGhosts = 8;
constexpr float kGhostSize = 0.55f;    // of the flying picture, for the nearest copy
constexpr float kGhostShrink = 0.05f;  // each copy this much smaller than the one before

struct TrailLook {
  const char* name;
  const char* picture;
  engine::Color tint;
};

float Between(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void FlightTrail::OnEnable() {
  // A pooled flight starts a new streak where it pops, not where it last landed.
  path_.clear();
  for (const auto& ghost : ghosts)
    if (ghost) ghost->SetEnabled(false);
}

void FlightTrail::LateUpdate() {
  const engine::SpriteRenderer* head = source.get();
  if (!head) return;
  const engine::Vec3 now = head->node().position();
  if (path_.empty() || Between(path_.front(), now) > 1e-4f) path_.insert(path_.begin(), now);
  // Walk back along the path, dropping a copy at each spacing; what lies past the last is let go.
  std::size_t next = 0, leg = 0;
  float walked = 0;
  while (next < ghosts.size()) {
    const float want = kLead + kGap * static_cast<float>(next);
    while (leg + 1 < path_.size()) {
      const float step = Between(path_[leg], path_[leg + 1]);
      if (walked + step >= want) break;
      walked += step;
      ++leg;
    }
    if (leg + 1 >= path_.size()) break;
    const float span = Between(path_[leg], path_[leg + 1]);
    const float t = span > 0 ? (want - walked) / span : 0;
    const engine::Vec3 a = path_[leg], b = path_[leg + 1];
    if (engine::SpriteRenderer* ghost = ghosts[next].get()) {
      ghost->node().SetPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
      ghost->SetEnabled(true);
    }
    ++next;
  }
  for (std::size_t k = next; k < ghosts.size(); ++k)
    if (ghosts[k]) ghosts[k]->SetEnabled(false);
  if (leg + 2 < path_.size()) path_.resize(leg + 2);
}

FoundTrailTemplates RegisterFoundTrailTemplates(engine::Templates& templates, const std::string& plain) {
  const engine::Template* base = templates.Find(plain);
  assert(base && "the plain found flight is registered before its trails");
  const TrailLook looks[] = {
      {"ItemShowFXTrail", "emoji:2728", {1, 1, 1, 0.95f}},
      {"ItemShowFXChristmas", "emoji:2744", {1, 1, 1, 0.95f}},
      {"ItemShowFXNewYear", "emoji:1f386", {1, 1, 1, 0.95f}},
      {"ItemShowFXOcean", "emoji:1f4a7", {1, 1, 1, 0.9f}},
      {"ItemShowFXZoo", "emoji:1f43e", {1, 1, 1, 0.9f}},
      {"ItemShowFXNewYork", "emoji:2b50", {1, 1, 1, 0.95f}},
  };
  for (const TrailLook& look : looks) {
    templates.Register(look.name, [base, look](engine::Node& root) {
      base->build(root);
      engine::Node* layout = root.Find("layout");
      engine::Node* item = layout ? layout->Find("imgItem") : nullptr;
      auto* head = item ? item->GetComponent<engine::SpriteRenderer>() : nullptr;
      assert(head && "the plain found flight has layout/imgItem with its picture");
      engine::Node& streak = layout->AddChild("trail");
      auto& trail = streak.AddComponent<FlightTrail>();
      trail.source = *head;
      for (int k = 0; k < kGhosts; ++k) {
        auto& ghost = streak.AddChild("ghost" + std::to_string(k)).AddComponent<engine::SpriteRenderer>();
        const float fade = 1 - static_cast<float>(k) / kGhosts;
        const float size = kGhostSize - kGhostShrink * static_cast<float>(k);
        ghost.size = {head->size.x * size, head->size.y * size};
        ghost.SetPicture(look.picture);
        ghost.sortingLayer = head->sortingLayer;
        ghost.sortingOrder = head->sortingOrder - 1 - k;  // behind the picture, the farthest last
        ghost.color = {look.tint.r, look.tint.g, look.tint.b, look.tint.a * fade};
        ghost.SetEnabled(false);
        trail.ghosts.emplace_back(ghost);
      }
    });
  }
  return {looks[0].name, looks[1].name, looks[2].name, looks[3].name, looks[4].name, looks[5].name};
}

#include "play/MapManager.h"

#include <algorithm>
#include <cstddef>

#include "platform/Announce.h"
#include "platform/CustomMaterialOverride.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Physics.h"
#include "platform/SortByKey.h"
#include "platform/Tween.h"
#include "play/PointBlocking.h"
#include "play/PointConfig.h"
#include "play/SpawnTemplate.h"
#include "records/ResumedState.h"
#include "services/AppsflyerEventRegister.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/ProgressEvents.h"

namespace {

float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return (a.xy() - b.xy()).Length(); }

// An unfound point holding the same kind as `point`, with its visual still in place.
bool IsTwin(const PointConfig& candidate, const PointConfig& point) {
  return &candidate != &point && candidate.itemInfo.itemGroup == point.itemInfo.itemGroup &&
         !candidate.itemInfo.isFound && candidate.Visual();
}

void SortByDistance(std::vector<PointAndDist>& list) {
  engine::StableSortByKey(list, [](const PointAndDist& p) { return p.dist; });
}

}  // namespace

// The progress store that placed this map reads what it needs of it here.
void MapManager::Awake() {
  if (!DataManager::Exists()) return;
  DataManager::instance->AttachMap({lvName, fileDataLevel, dataLevel, DefaultAllPointData(), areaImage, lvsProgress, isMap1Lv1,
                                    backdrop});
}

void MapManager::OnEnable() {
  listening_.To<MapProgressLoaded>([this](const MapProgressLoaded&) { GenMap(); });
}

void MapManager::OnDisable() { listening_.Clear(); }

void MapManager::Start() {
  mapData = MapData{};
  // Grey from the first frame; the level's clock applies it again when it starts.
  if (IsDarkMap()) SetupDark();
  if (clampSpecial) {
    if (Mode() == GameMode::DAILY) return;
    SpawnTemplate("cloudSpecial", *clampSpecial);
  }
  ReportMapPlayMode();
}

void MapManager::GenMap() {
  const auto saved = DataManager::LoadData(lvName + ToString(Mode()));
  if (!saved) return;
  for (const auto& weak : allPoints) {
    PointConfig* point = weak.get();
    if (!point) continue;
    const auto state = ResumedState(*saved, point->itemInfo);
    if (!state) continue;
    // A found item keeps its saved state (so it reads as found) and gets no visual.
    point->itemInfo = *state;
    if (!state->isFound) point->Setup(state->itemGroup, state->layer);
  }
}

std::vector<PointAndDist> MapManager::GetNearestPointNotFound() const {
  std::vector<PointAndDist> result;
  if (!compass) return result;
  const engine::Vec3 centre = compass->position();
  const engine::Physics& physics = engine::Engine::Current().physics();
  if (!physics.Raycast(centre, {0, 0, 1}, kRayDistance, layerMap)) return result;
  // Which points are candidates, and where, changes only when a collider comes, goes or moves
  // (a find switches its item's collider off, a placed item brings one) or the map's tree
  // changes shape (a find hides or reveals its visual and adds an effect under its point).
  const std::uint64_t version = physics.version(), structure = node().structureStamp();
  if (version != candidatesVersion_ || structure != candidatesStructure_ || allPoints.size() != candidatesOf_) {
    const engine::PointQueries queries(physics, SelectLayers());
    candidates_.clear();
    for (const auto& weak : allPoints)
      if (PointConfig* p = weak.get(); p && p->IsLive() && !IsPointBlocked(*p, queries))
        candidates_.push_back({p, p->node().position().xy()});
    candidatesVersion_ = version;
    candidatesStructure_ = structure;
    candidatesOf_ = allPoints.size();
  }
  result.reserve(candidates_.size());
  for (const Candidate& c : candidates_) result.emplace_back(c.point, (c.at - centre.xy()).Length());
  SortByDistance(result);
  return result;
}

std::string MapManager::ClueFor(ItemGroup kind) const {
  const engine::Vec2 centre = compass ? compass->position().xy() : engine::Vec2{};
  const PointConfig* best = nullptr;
  float bestDistance = 0;
  for (const auto& weak : allPoints) {
    const PointConfig* p = weak.get();
    if (!p || !p->IsLive() || p->itemInfo.itemGroup != kind || p->clue.empty()) continue;
    const float d = (p->node().position().xy() - centre).Length();
    if (!best || d < bestDistance) best = p, bestDistance = d;
  }
  return best ? best->clue : std::string();
}

PointConfig* MapManager::PointNotFound_2(const PointConfig& point) const {
  for (const auto& p : allPoints)
    if (p && IsTwin(*p, point)) return p.get();
  return nullptr;
}

PointConfig* MapManager::PointNotFound_3(const PointConfig& point, bool /*mustNear*/) const {
  std::vector<PointAndDist> twins;
  for (const auto& p : allPoints)
    if (p && IsTwin(*p, point)) twins.emplace_back(p.get(), PlanarDistance(p->node().position(), point.node().position()));
  SortByDistance(twins);
  return twins.empty() ? nullptr : twins.front().point;
}

// Sprite scenery is greyed here too: our map documents only name the drawers to grey and
// leave their pictures in colour.
void MapManager::SetupDark() {
  const std::string shader = GameManager::Exists() ? GameManager::instance->darkShader : std::string();
  for (const auto& mesh : anims) {
    if (!mesh) continue;
    if (!shader.empty()) mesh->material().shader = shader;
    mesh->material().SetFloat(engine::kGrayscaleAmount, 1);
  }
  for (const auto& sprite : allGrayScale)
    if (sprite) sprite->material.SetFloat(engine::kGrayscaleAmount, 1);
}

void MapManager::WingameDark() {
  engine::Tweens()
      .Value(1, 0, kDarkFadeSeconds, [this](float v) { SetGrayscale(v); })
      .SetLink(*this)
      .OnComplete([this] {
        SetGrayscale(0);
        for (const auto& object : otherAnim) {
          if (!object) continue;
          if (auto* custom = object->GetComponent<engine::CustomMaterialOverride>()) custom->SetEnabled(false);
        }
      });
}

void MapManager::SetGrayscale(float amount) {
  for (const auto& sprite : allGrayScale)
    if (sprite) sprite->material.SetFloat(engine::kGrayscaleAmount, amount);
  for (const auto& mesh : anims)
    if (mesh) mesh->material().SetFloat(engine::kGrayscaleAmount, amount);
}

std::vector<ItemInfo> MapManager::DefaultAllPointData() const {
  std::vector<ItemInfo> items;
  items.reserve(allPoints.size());
  for (const auto& p : allPoints) items.push_back(p ? p->itemInfo : ItemInfo{});
  return items;
}

void MapManager::ReportMapPlayMode() {
  if (AppsflyerEventRegister::Exists()) AppsflyerEventRegister::instance->af_map_playmode(lvName, ToString(Mode()));
}

// The level controller's layerSelect once it exists; until then every layer is a tap target.
std::uint32_t MapManager::SelectLayers() const { return engine::kAllLayers; }

#pragma once
// Sits on the root of a map template: owns the map's points and its content references,
// applies saved progress to the points at level start, answers the booster searches and
// greys or colours the scenery of dark maps.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnimatedRenderer.h"
#include "platform/Announce.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/SceneSingleton.h"
#include "platform/SpriteRenderer.h"
#include "records/Catalogues.h"
#include "records/ItemGroup.h"
#include "records/ItemInfo.h"
#include "records/MapData.h"
#include "records/PointAndDist.h"

class PointConfig;

class MapManager : public engine::SceneSingleton<MapManager> {
public:
  static constexpr float kRayDistance = 100;  // the backdrop ray and the blocking test
  static constexpr float kDarkFadeSeconds = 5;

  // Authored with the map.
  std::string lvName;
  std::vector<engine::Weak<PointConfig>> allPoints;  // saved point ids refer to this order
  ItemLevelInfo fileDataLevel;                       // the requirements
  DataLevel dataLevel;                               // the default point table
  std::vector<std::string> areaImage;                // the new-area panel's picture per area
  std::vector<int32_t> lvsProgress;                  // the map's own area thresholds; empty: the scene's
  engine::Weak<engine::Node> clampSpecial;           // framing of a special map, optional
  std::vector<engine::Weak<engine::SpriteRenderer>> allGrayScale;  // scenery greyed on dark maps
  std::vector<engine::Weak<engine::AnimatedRenderer>> anims;
  std::vector<engine::Weak<engine::Node>> otherAnim;  // override switched off after a dark win
  std::uint32_t layerMap = 1;                         // the backdrop collider's layers
  bool isMap1Lv1 = false;
  engine::Rect backdrop{};                            // the map's extent

  // The compass needle: its position is the centre of the view for every search. The scene
  // hands it over before the map starts.
  engine::Weak<engine::Node> compass;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Applies the saved point table to the points: each unfound item gets its visual.
  void GenMap();
  // Live, unblocked points by planar distance to the needle; equal distances keep point order.
  // Empty when the needle is not over the backdrop.
  std::vector<PointAndDist> GetNearestPointNotFound() const;
  // The first other unfound point holding `point`'s kind, in point order; null when none.
  PointConfig* PointNotFound_2(const PointConfig& point) const;
  // The nearest such point (ties keep point order); blocking is not tested. `mustNear` has no
  // effect.
  PointConfig* PointNotFound_3(const PointConfig& point, bool mustNear = true) const;
  // The clue of the live item of `kind` nearest the middle of the view (the needle, or the
  // map's origin without one): the one a player asking about the kind is most likely after.
  // Empty when no live item of the kind has a clue.
  std::string ClueFor(ItemGroup kind) const;
  int32_t GetLevelInfoComplete(ItemGroup kind) const { return fileDataLevel.GetInfo(kind).num; }
  void SetupDark();
  void WingameDark();
  // Every point's itemInfo, in point order.
  std::vector<ItemInfo> DefaultAllPointData() const;

  // The working record taken when the map starts (empty).
  MapData mapData;

private:
  void SetGrayscale(float amount);
  void ReportMapPlayMode();
  std::uint32_t SelectLayers() const;

  engine::Listening listening_;
  // The live, unblocked points and where they lie, as they were under the physics' version
  // and the map's structure stamp kept beside them.
  struct Candidate {
    PointConfig* point = nullptr;
    engine::Vec2 at{};
  };
  mutable std::vector<Candidate> candidates_;
  mutable std::uint64_t candidatesVersion_ = 0, candidatesStructure_ = 0;
  mutable std::size_t candidatesOf_ = 0;
};

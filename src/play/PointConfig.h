#pragma once
// One hidden-item slot of a map. The map manager gives it a kind at level start (Setup),
// which places the item's visual as the point's first child; a tap on that visual's
// collider makes the level controller call FoundItem.
#include <cstdint>
#include <string>

#include "platform/CustomMaterialOverride.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "records/ItemGroup.h"
#include "records/ItemInfo.h"
#include "records/MapDocument.h"

class PointConfig : public engine::Component {
public:
  // Found items of dark maps are drawn here, above the scenery and every unfound item.
  static constexpr int32_t kSortingLayerFx = 10;
  // How far a BALLOON map moves the reveal effect to the right, in world units.
  static constexpr float kBalloonRevealShift = 0.35f;

  ItemInfo itemInfo;
  bool canFxFound = false;
  std::string fxFound;  // template of the kind's found effect
  engine::Weak<engine::CustomMaterialOverride> _customMat;

  // The point's authored look, applied to whichever visual Setup places.
  engine::Vec2 itemSize{};   // drawn size before scale; zero: the picture's own size
  int32_t sortingLayer = 0;  // of the visual's drawer
  int32_t sortingOrder = 0;  // of the visual's drawer when the saved layer is 0
  ColliderShape collider = ColliderShape::Circle(0.5f);  // added when the visual brings none
  std::string clue;          // where to look, for the find list's name label; empty: none

  // Copies what the map author set on the point.
  void Author(const PointDoc& doc);

  void Setup(ItemGroup itemGroup, int32_t layer);
  void FoundItem();

  // The item's visual (the first child), or null for an empty point.
  engine::Node* Visual() const { return node().childCount() > 0 ? &node().child(0) : nullptr; }
  // Kind set, not found, visual present: a target for taps and boosters.
  bool IsLive() const { return itemInfo.itemGroup != ItemGroup::NONE && !itemInfo.isFound && Visual(); }

private:
  engine::Node& PlaceVisual(const std::string& anim, const std::string& picture, int32_t layer);
  void DarkenVisual(engine::Node& visual);
  void RevealVisual(engine::Node& visual);

  void ScrollFindListTo(ItemGroup kind);
};

/*
 * Gives a map point its visible item and turns that item into a found one. Author copies the
 * document's values in, Setup then builds the visual for an item kind and greys it on dark maps,
 * and FoundItem later hides or reveals it and reports the find to DataManager. The visual comes
 * from the kind's animated template, or else from a plain sprite. Setup must come before FoundItem
 * if there is to be something to hide or reveal.
 */
#include "play/PointConfig.h"

#include <cassert>
#include <vector>

#include "platform/AnimatedRenderer.h"
#include "platform/KeyValueStore.h"
#include "platform/Material.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "play/ScrollControl.h"
#include "play/SpawnTemplate.h"
#include "records/ItemGroupInfoStruct.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"

namespace {

// Dark maps draw unfound items with the configuration's hiding material and found ones with
// its showing material; our drawing knows a material by its grey amount.
engine::Material DarkItemMaterial(const std::string& name, float grayscale) {
  engine::Material m;
  m.name = name;
  m.grayscaleAmount = grayscale;
  return m;
}

template <class T>
T* Find(engine::Node& visual) {
  return visual.GetComponentInChildren<T>(true);
}

// Any other shape name adds nothing, so the visual then gets no collider from its point.
void AddCollider(engine::Node& visual, const ColliderShape& shape) {
  if (shape.shape == "circle") {
    auto& c = visual.AddComponent<engine::CircleCollider2D>();
    c.offset = shape.offset;
    c.radius = shape.radius;
  } else if (shape.shape == "box") {
    auto& c = visual.AddComponent<engine::BoxCollider2D>();
    c.offset = shape.offset;
    c.size = shape.size;
  } else if (shape.shape == "polygon") {
    auto& c = visual.AddComponent<engine::PolygonCollider2D>();
    c.offset = shape.offset;
    c.points = shape.points;
  }
}

}  // namespace

void PointConfig::Author(const PointDoc& doc) {
  itemInfo = doc.itemInfo;
  itemSize = doc.size;
  sortingLayer = doc.sortingLayer;
  sortingOrder = doc.sortingOrder;
  collider = doc.collider;
  canFxFound = doc.canFxFound;
  fxFound = doc.fxFound;
  clue = doc.clue;
}

// Builds the visual for a kind on a point that has none yet; NONE leaves the point as it was. A
// layer of 0 means no override of the drawing order.
void PointConfig::Setup(ItemGroup itemGroup, int32_t layer) {
  if (itemGroup == ItemGroup::NONE) return;
  assert(!Visual() && "Setup on a point that already holds a visual");
  static const ItemGroupInfoStruct kNoEntry{};
  const ItemGroupInfoStruct& info = GameConfig::Exists() ? GameConfig::instance->GetItemInfo(itemGroup) : kNoEntry;

  engine::Node& visual = PlaceVisual(info.anim, info.itemSprite, layer);
  // Looked up before the dark branch below, because DarkenVisual switches this override on.
  _customMat = Find<engine::CustomMaterialOverride>(visual);
  // The kind's effect replaces the one Author copied in; a kind without an effect turns it off.
  canFxFound = !info.fxFound.empty();
  fxFound = info.fxFound;
  itemInfo.itemGroup = itemGroup;

  // DarkenVisual reads GameManager's shader without a check of its own, so this return has to stay
  // ahead of it.
  if (!GameManager::Exists()) return;
  const bool hasMesh = Find<engine::AnimatedRenderer>(visual) != nullptr;
  if (IsDarkMap()) {
    DarkenVisual(visual);
  } else if (Mode() == GameMode::SPECIAL && hasMesh && _customMat) {
    _customMat->SetEnabled(false);
  }
}

// Tries the animated template first and falls back to a sprite showing the picture. Only the
// fallback takes the authored size and sorting layer; a template keeps its own.
engine::Node& PointConfig::PlaceVisual(const std::string& anim, const std::string& picture, int32_t layer) {
  if (engine::Node* animated = SpawnTemplate(anim, node())) {
    if (layer != 0) {
      if (auto* mesh = Find<engine::AnimatedRenderer>(*animated)) {
        mesh->sortingOrder = layer;
      } else if (auto* sprite = Find<engine::SpriteRenderer>(*animated)) {
        sprite->sortingOrder = layer;
      }
    }
    // A template without its own collider is hit through the point's, on the point's layer.
    if (!Find<engine::Collider2D>(*animated)) {
      animated->layer = node().layer;
      AddCollider(*animated, collider);
    }
    return *animated;
  }

  // The generic visual: the configuration's template when it has one, else a bare drawer.
  engine::Node* visual = GameConfig::Exists() ? SpawnTemplate(GameConfig::instance->itemMap, node()) : nullptr;
  if (!visual) visual = &node().AddChild("item");
  visual->layer = node().layer;
  auto* sprite = Find<engine::SpriteRenderer>(*visual);
  if (!sprite) sprite = &visual->AddComponent<engine::SpriteRenderer>();
  sprite->SetPicture(picture);
  sprite->size = itemSize;
  sprite->sortingLayer = sortingLayer;
  // With an authored order of 7, layer 0 draws at 7 and layer 3 draws at 3.
  sprite->sortingOrder = layer != 0 ? layer : sortingOrder;
  if (!Find<engine::Collider2D>(*visual)) AddCollider(*visual, collider);
  return *visual;
}

// Sprite and mesh are handled apart: a sprite gets a whole new material, while a mesh keeps its
// own and has the shader and grey amount changed in it.
void PointConfig::DarkenVisual(engine::Node& visual) {
  if (auto* sprite = Find<engine::SpriteRenderer>(visual)) {
    sprite->material = DarkItemMaterial(GameConfig::Exists() ? GameConfig::instance->matHide : "", 1);
  }
  auto* mesh = Find<engine::AnimatedRenderer>(visual);
  if (!mesh) return;
  mesh->material().shader = GameManager::instance->darkShader;
  mesh->material().SetFloat(engine::kGrayscaleAmount, 1);
  if (_customMat) _customMat->SetEnabled(true);
}

// Callers must pass only unfound points, since a second call would report the same item again. On
// dark maps the item stays visible; elsewhere it is switched off and its effect, if any, plays on
// the point's node, which stays as it is.
void PointConfig::FoundItem() {
  assert(!itemInfo.isFound && "a found item is found again");
  engine::Node* visual = Visual();
  if (IsDarkMap()) {
    if (GameConfig::Exists()) {
      SpawnTemplate(GameConfig::instance->fxDarkFound, node());
      engine::Node* reveal = SpawnTemplate(GameConfig::instance->fxDark2light, node());
      const auto entry = CurrentLevelEntry();
      if (reveal && entry && entry->specialType == SpecialType::BALLOON) {
        // Only the x position moves; y and z stay where the template was placed.
        reveal->SetPosition(reveal->position() + engine::Vec3{kBalloonRevealShift, 0, 0});
      }
    }
    if (visual) RevealVisual(*visual);
  } else {
    if (visual) visual->SetActive(false);
    if (canFxFound) SpawnTemplate(fxFound, node());
  }
  // Set before the report below, so the record handed to DataManager already says found.
  itemInfo.isFound = true;

  // The record, its counts, the chest and the area go to the store together.
  const engine::KeyValueStore::Transaction step(engine::Prefs());
  if (DataManager::Exists()) DataManager::instance->OnItemFound(itemInfo);
  ScrollFindListTo(itemInfo.itemGroup);
  // Comes after OnItemFound, so progress is worked out once the item itself has been reported.
  if (DataManager::Exists()) DataManager::instance->OnItemFoundProgress();
}

// The visual stays in view in full colour, above the scenery, and can no longer be hit.
// Every collider goes off, whatever its shape, or the item could be counted twice.
void PointConfig::RevealVisual(engine::Node& visual) {
  std::vector<engine::Collider2D*> colliders;
  visual.GetComponentsInChildren(colliders, true);
  for (auto* c : colliders) c->SetEnabled(false);
  if (auto* sprite = Find<engine::SpriteRenderer>(visual)) {
    sprite->material = DarkItemMaterial(GameConfig::Exists() ? GameConfig::instance->matShow : "", 0);
    // The sorting layer is changed along with the material, which lifts the item out of the
    // authored layer it was hidden in.
    sprite->sortingLayer = kSortingLayerFx;
  }
  if (auto* mesh = Find<engine::AnimatedRenderer>(visual)) {
    mesh->material().SetFloat(engine::kGrayscaleAmount, 0);
    mesh->sortingLayer = kSortingLayerFx;
  }
  if (_customMat) _customMat->SetEnabled(false);
}

// The find list scrolls to the kind, without the pair highlight.
void PointConfig::ScrollFindListTo(ItemGroup kind) {
  if (ScrollControl::Exists()) ScrollControl::instance->ScroolTo(kind, false);
}

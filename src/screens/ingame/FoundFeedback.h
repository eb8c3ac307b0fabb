#pragma once
// What the in-game screen shows at a tap: the found popup above a find (with the flying
// found effect), the mark of a wrong tap, and the short toast.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "records/ItemGroup.h"

class ItemFoundPopup;

class FoundFeedback : public engine::Component {
public:
  static constexpr float kToastSeconds = 1;
  // A found popup leaves by itself after this long, should no touch hide it first.
  static constexpr float kSpawnSeconds = 2;

  struct Refs {
    engine::Weak<engine::Node> objSpawn;  // the found popup
    engine::Weak<engine::Node> imgFoundTick;  // on it, shown with shape marks
  };
  Refs refs;

  bool isShowingSpawn = false;
  float alpha = 1.5f;  // the found popup's lift above the tap, in the popup layer's units
  // Canvas units at the top that the top bar covers; the popup keeps below them, since it is
  // drawn under the bar.
  float topMargin = 0;

  // At the screen's start: the found popup's own component, from objSpawn.
  void TakePopup();

  void Spawn(engine::Vec2 screen, ItemGroup kind);
  void HideObjSpawn();
  void OnWrongClick(engine::Vec2 screen);
  void SpawnToast(engine::Node& parent, engine::Node& post);

private:
  engine::Weak<ItemFoundPopup> popup_;
  engine::Weak<engine::Tween> hideTimer_;
};

#pragma once
// The top bar's short menu of map aids and what it switches: the tint over the parts never
// looked at, the mini-map, and the mini-map's dots for found items. Each switch is stored;
// the tint and the dots start off, the mini-map on (it covers no control).
#include "platform/Announce.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

class LookedTint;
class MiniMap;

class MapAids : public engine::Component {
public:
  struct Refs {
    engine::Weak<engine::Node> btMore;     // opens the menu
    engine::Weak<engine::Node> panelMore;  // the menu, over a catcher that closes it
    engine::Weak<engine::Node> listMore;   // the menu's list, hung under its button
    engine::Weak<engine::Text> txtLookedTint, txtMiniMap, txtMiniMapDots;
    engine::Weak<LookedTint> tint;
    engine::Weak<engine::Node> miniMapFrame;
    engine::Weak<MiniMap> miniMap;
  };
  Refs refs;

  static bool TintOn();
  static bool MiniMapOn();
  static bool DotsOn();

  void Start() override;
  // Follows the left-handed comfort setting, as enabled and whenever it changes.
  void OnEnable() override;
  void OnDisable() override;

  // Scene bindings.
  void ShowMenu();
  void HideMenu();
  void SwitchLookedTint();
  void SwitchMiniMap();
  void SwitchMiniMapDots();

  // Shows what the stored switches say.
  void Apply();
  // The mini-map, its menu button and the menu go to the side away from the booster column
  // (for a player who has the boosters mirrored to the left).
  void PlaceOnSide(bool boostersOnLeft);

private:
  engine::Listening listening_;
};

/*
 * Turns three stored on/off switches into what the level screen shows, and hangs the mini-map and
 * its menu on the side left free by the boosters. A switch press flips one stored number and then
 * runs Apply, which reads all three again, so no second copy of their state is kept here.
 * Placement is independent of the switches: it runs on enabling and at each comfort announcement.
 */
#include "screens/ingame/MapAids.h"

#include <string>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "screens/SceneRefs.h"
#include "screens/ingame/LookedTint.h"
#include "screens/ingame/MiniMap.h"
#include "state/ComfortStore.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

bool Stored(const std::string& key, bool otherwise) { return engine::Prefs().GetInt(key, otherwise ? 1 : 0) != 0; }

// The default must match the one the getter uses. With an unset key and a default of on, the first
// press stores 0; a default of off would store 1 and seem to do nothing.
void Flip(const std::string& key, bool otherwise) { engine::Prefs().SetInt(key, Stored(key, otherwise) ? 0 : 1); }

std::string Switch(const char* what, bool on) { return std::string(what) + (on ? ": On" : ": Off"); }

}  // namespace

bool MapAids::TintOn() { return Stored(MyConst::KEY_LOOKED_TINT, false); }
bool MapAids::MiniMapOn() { return Stored(MyConst::KEY_MINI_MAP, true); }
bool MapAids::DotsOn() { return Stored(MyConst::KEY_MINI_MAP_DOTS, false); }

void MapAids::Start() { Apply(); }

void MapAids::OnEnable() {
  // Placed at once as well, because the listener hears only changes announced after it is
  // registered.
  PlaceOnSide(GameManager::Exists() && GameManager::instance->Comfort().leftHanded);
  listening_.To<ComfortChanged>([this](const ComfortChanged& e) { PlaceOnSide(e.settings.leftHanded); });
}

void MapAids::OnDisable() { listening_.Clear(); }

void MapAids::Apply() {
  const bool tint = TintOn(), mini = MiniMapOn(), dots = DotsOn();
  SetActive(refs.tint, tint);
  SetActive(refs.miniMapFrame, mini);
  if (refs.miniMap) refs.miniMap->showDots = dots;
  SetText(refs.txtLookedTint, Switch("Unseen parts", tint));
  SetText(refs.txtMiniMap, Switch("Mini-map", mini));
  SetText(refs.txtMiniMapDots, Switch("Found dots", dots));
}

void MapAids::PlaceOnSide(bool boostersOnLeft) {
  const MiniMapPlaces places = PlaceMiniMap(boostersOnLeft);
  auto place = [](const engine::Weak<engine::Node>& node, const engine::kit::Spot& spot) {
    if (auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr)
      rect->Place(spot.anchor, spot.position, spot.size);
  };
  place(refs.btMore, places.menuButton);
  place(refs.miniMapFrame, places.miniMap);
  place(refs.listMore, places.menuList);
}

void MapAids::ShowMenu() {
  PlayClick();
  // The labels are refreshed before the panel appears.
  Apply();
  SetActive(refs.panelMore, true);
}

void MapAids::HideMenu() { SetActive(refs.panelMore, false); }

void MapAids::SwitchLookedTint() {
  PlayClick();
  Flip(MyConst::KEY_LOOKED_TINT, false);
  Apply();
}

void MapAids::SwitchMiniMap() {
  PlayClick();
  Flip(MyConst::KEY_MINI_MAP, true);
  Apply();
}

void MapAids::SwitchMiniMapDots() {
  PlayClick();
  Flip(MyConst::KEY_MINI_MAP_DOTS, false);
  Apply();
}

#include "screens/ingame/TopBar.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"
#include "records/LevelMapData.h"
#include "screens/PanelProgress.h"
#include "screens/SceneRefs.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"

namespace {

// Every occurrence, left to right, as a plain text replace does (what is left is not searched again).
std::string RemoveAll(std::string_view text, std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, part.size()) == part) {
      i += part.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string WithoutFirstCharacter(std::string_view text) {
  std::vector<char32_t> points = engine::DecodeUtf8(text);
  std::string out;
  for (std::size_t i = 1; i < points.size(); ++i) engine::AppendUtf8(out, points[i]);
  return out;
}

}  // namespace

void TopBar::SetMapName() {
  if (!refs.txtMapName) return;
  GameManager* gm = Game();
  if (!gm) return;
  const GameMode mode = gm->currentMode;
  if (mode == GameMode::EVENT_DAILY) {
    refs.txtMapName->text = "Daily Hunt - " + std::to_string(gm->currentEventDailyMapIndex + 1);
    return;
  }
  const std::optional<LevelMapData> entry = gm->CurrentLevel();
  if (!entry) return;
  std::string name = RemoveAll(RemoveAll(entry->lvName, "Time"), "Pair");
  if (mode == GameMode::DARK) name = WithoutFirstCharacter(name);
  if (mode == GameMode::DAILY) name = RemoveAll(name, "dark");
  refs.txtMapName->text = name;
}

// Only a classic map's first level number counts towards the next area; every other play
// counts towards the whole map, and the title says so.
void TopBar::SetProgressTitle() {
  GameManager* gm = Game();
  if (Mode() != GameMode::CLASSIC || (gm && gm->lvMapComplete > 1)) SetText(refs.textProgressMap, "Complete Map");
}

// Once the last area of a first classic play is open, no area is left to unlock: the bar
// counts towards the whole map, and the title says that instead.
void TopBar::SetLastAreaTitle() {
  GameManager* gm = Game();
  if (Mode() != GameMode::CLASSIC || !gm || gm->lvMapComplete != 1 || !DataManager::Exists()) return;
  if (DataManager::instance->IsUnlockAllArea()) SetText(refs.textProgressMap, "Complete Map");
}

void TopBar::HideChestForMode() {
  const GameMode mode = Mode();
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY || mode == GameMode::EVENT_DAILY)
    SetActive(refs.btChest, false);
}

void TopBar::UpdateUIPanelProgress() {
  SetLastAreaTitle();
  if (refs.panelProgress) {
    refs.panelProgress->Refresh();
  } else if (PanelProgress::Exists()) {
    PanelProgress::instance->Refresh();
  }
}

/*
 * Fills a level card from its map data and, when pressed, hands the chosen level to the game
 * manager and loads the game scene. Setup applies the common labels first, then the look of the
 * mode, then the lock, so later steps override earlier ones. Daily cards take a separate press
 * path that writes the game manager's fields directly.
 */
#include "screens/ButtonLevelMap.h"

#include "platform/Log.h"
#include "screens/UIHomeManager.h"
#include "services/FirebaseManager.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {


void Show(const engine::Weak<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// The search resumes where the word was cut, so adjacent copies go too: "TimeTimePark" becomes
// "Park". The word must not be empty, or the loop would not end.
void EraseAll(std::string& text, const std::string& word) {
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

}  // namespace

std::string CardName(const std::string& lvName) {
  std::string name = lvName;
  EraseAll(name, "Time");
  EraseAll(name, "Pair");
  return name;
}

void ButtonLevelMap::Start() {
  if (thisBut && !bound_) {
    bound_ = true;
    // The listener holds the card weakly, so a press after the card is gone does nothing. The
    // bound_ flag keeps a second Start from adding a second listener.
    const engine::Weak<ButtonLevelMap> self(*this);
    thisBut->AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

void ButtonLevelMap::SetBackgrounds(const engine::Picture& picture) {
  if (imgBg1) imgBg1->picture = picture;
  if (imgBg2) imgBg2->picture = picture;
}

void ButtonLevelMap::Setup(const LevelMapData& _lvMap, int32_t lv, bool islock) {
  lvMap = _lvMap;
  level = lv;
  isLock = islock;
  darkThumbnail_ = false;
  if (lvImage && !lvMap.lvSprite.empty()) lvImage->SetPicture(lvMap.lvSprite);

  const GameManager* gm = GameManager::Exists() ? GameManager::instance.get() : nullptr;
  // The stored counter, capped at 3 and lowered when that level's catalogue lacks the map.
  lvMapComplete = gm ? CardLevelNumber(*gm, lvMap, level) : 1;
  if (txtlvIndex) txtlvIndex->text = "Level " + std::to_string(lvMapComplete);
  if (txtlvName) txtlvName->text = CardName(lvMap.lvName);

  // Runs after the name is set because SetupSpecial replaces that text.
  switch (lvMap.lvGameMode) {
    case GameMode::CLASSIC: SetBackgrounds(spriteClassic); break;
    case GameMode::PAIR: SetBackgrounds(spritePair); break;
    case GameMode::TIME: SetBackgrounds(spriteTime); break;
    case GameMode::SPECIAL: SetupSpecial(false); break;
    case GameMode::DARK: SetupSpecial(true); break;
    default: SetBackgrounds(spriteNone); break;
  }

  if (lvImage) lvImage->node().SetActive(!isLock);
  if (txtlvIndex && isLock) txtlvIndex->node().SetActive(false);
  Show(imgIMGLock, isLock);
  Show(imgICONLock, isLock);
  Show(imgMaskLock, isLock);
  if (isLock) Show(bannerLevel, false);
  // In test mode locked cards can be pressed as well; without a game manager a locked card stays
  // disabled.
  if (thisBut) thisBut->interactable = !isLock || (gm && gm->isTest);
}

void ButtonLevelMap::SetupSpecial(bool isDark) {
  SetBackgrounds(isDark ? spriteHard : spriteSpecial);
  std::string name = lvMap.lvName;
  // A dark map's name loses its first character before it is shown: "XForest" would read "Forest".
  // The stored lvName keeps it.
  if (isDark && !name.empty()) name.erase(0, 1);
  if (txtlvName) txtlvName->text = name;
  Show(bannerLevel, false);

  const GameManager* gm = GameManager::Exists() ? GameManager::instance.get() : nullptr;
  // Without a game manager the map counts as NEW, which shows no state banner.
  stateSpecial = gm ? gm->GetStateMapSpecial(lvMap) : StateSpecialMap::NEW;
  Show(bannerState, stateSpecial != StateSpecialMap::NEW);
  Show(imgStateClear, stateSpecial == StateSpecialMap::CLEARED);
  if (txtState) {
    txtState->node().SetActive(stateSpecial == StateSpecialMap::TRYAGAIN);
    if (stateSpecial == StateSpecialMap::TRYAGAIN) txtState->text = "Try Again";
  }
  // A cleared dark map is shown in its colours again.
  darkThumbnail_ = isDark && stateSpecial != StateSpecialMap::CLEARED;
}

void ButtonLevelMap::SetThumbnail(const engine::Picture& picture) {
  // An empty picture is ignored, so the current thumbnail stays.
  if (lvImage && picture) {
    lvImage->picture = picture;
    lvImage->preserveAspect = false;
  }
}

void ButtonLevelMap::OnClick() {
  // A day card showing its cooldown or its ads button swallows the press before the click sound.
  if ((obj_DailyCooldown && obj_DailyCooldown->activeSelf()) || (obj_BtnDailyAds && obj_BtnDailyAds->activeSelf())) return;
  PlayClick();
  if (!GameManager::Exists()) return;
  // A refused choice ends here, before the event is logged or the scene loads.
  if (!ChooseLevel(*GameManager::instance, lvMap.lvGameMode, level, lvMapComplete)) return;
  if (lvMap.lvGameMode == GameMode::SPECIAL || lvMap.lvGameMode == GameMode::DARK)
    if (FirebaseManager::Exists()) FirebaseManager::instance->play_special(lvMap.lvName);
  if (UIHomeManager::Exists()) UIHomeManager::instance->LoadScene(MyConst::SCENE_GAME);
}

void ButtonLevelMap::SetupDaily() {
  Show(bgDaily, true);
  Show(imgBG, false);
}

void ButtonLevelMap::OnClickDaily() {
  if (!GameManager::Exists()) return;
  GameManager& gm = *GameManager::instance;
  // Set before SetupGameMode, so the mode is already DAILY when that call runs.
  gm.currentMode = GameMode::DAILY;
  gm.lvSpecial = level;
  // The day's name is taken from the label on the card, so the label must be filled before the
  // press.
  gm.nameDailyDay = txtlvIndex ? txtlvIndex->text : std::string();
  gm.SetupGameMode(lvMap);
  // Written after SetupGameMode, so the card's own numbers are the ones in place when the scene
  // loads.
  gm.lvMapComplete = lvMapComplete;
  gm.currentLevel = level;
  if (UIHomeManager::Exists()) UIHomeManager::instance->LoadScene(MyConst::SCENE_GAME);
}

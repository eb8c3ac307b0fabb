#include "play/ItemHunt.h"

#include "play/ScrollControl.h"
#include "platform/ui/RectTransform.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"

void ItemHunt::Awake() {
  if (!bt) return;
  bt->AddListener([this] {
    auto* rect = node().GetComponent<engine::RectTransform>();
    if (rect && ScrollControl::Exists()) ScrollControl::instance->ScroolTo(*rect, itemName);
  });
}

void ItemHunt::Setup_2(ItemGroup kind) {
  itemInfo.itemGroup = kind;
  if (GameConfig::Exists()) {
    const ItemGroupInfoStruct& info = GameConfig::instance->GetItemInfo(kind);
    itemName = info.itemName;
    if (bt)
      if (auto* image = bt->node().GetComponent<engine::Image>())
        image->SetPicture(info.itemUI.empty() ? info.itemSprite : info.itemUI);
  }
  UpdateProgress();
}

void ItemHunt::UpdateProgress() {
  if (!txtItemProgress) return;
  const ItemGroup kind = itemInfo.itemGroup;
  const bool hasStore = DataManager::Exists();
  const int found = hasStore ? DataManager::instance->ProgressItem(kind) : 0;
  const int needed = hasStore ? DataManager::instance->ProgressMaxItem(kind) : 0;
  const bool isPair = GameManager::Exists() && GameManager::instance->currentMode == GameMode::PAIR;
  txtItemProgress->text = ProgressText(found, needed, isPair);
}

void ItemHunt::FoundAll() {
  if (txtItemProgress) txtItemProgress->node().SetActive(false);
  if (foundAll) foundAll->node().SetActive(true);
}

std::string ItemHunt::ProgressText(int found, int needed, bool isPair) {
  if (isPair) {
    found /= 2;
    needed /= 2;
  }
  return std::to_string(found) + "/" + std::to_string(needed);
}

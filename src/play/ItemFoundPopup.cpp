#include "play/ItemFoundPopup.h"

#include <string>

#include "state/DataManager.h"
#include "state/GameConfig.h"

bool ItemFoundPopup::Setup(ItemGroup kind) {
  if (imgComplete) imgComplete->node().SetActive(false);
  if (!GameConfig::Exists()) return false;
  const ItemGroupInfoStruct& info = GameConfig::instance->GetItemInfo(kind);
  if (!info.fxFound.empty()) return false;

  if (txtName) txtName->text = info.itemName;
  if (imgItem) imgItem->SetPicture(info.itemSprite);
  const std::string progress = DataManager::Exists() ? DataManager::instance->InfoProgressItem(kind) : std::string();
  const bool complete = progress.find("complete") != std::string::npos;
  if (complete && imgComplete) imgComplete->node().SetActive(true);
  if (txtProgress) txtProgress->text = complete ? std::string() : progress;
  return true;
}

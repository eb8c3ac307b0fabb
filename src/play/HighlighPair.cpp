#include "play/HighlighPair.h"

#include "platform/Picture.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"

void HighlighPair::Setup(ItemGroup kind) {
  // Read at each selection: the setting changes on the home screen only.
  const bool dashed = GameManager::Exists() && GameManager::instance->Comfort().shapeMarks;
  if (const engine::Picture& chosen = dashed ? dashedRing : wholeRing; ring && chosen) ring->picture = chosen;
  if (!item) return;
  const engine::Picture picture =
      GameConfig::Exists() ? engine::Pictures().Get(GameConfig::instance->GetItemInfo(kind).itemSprite) : engine::Picture();
  item->picture = picture;
  // A kind without a picture shows nothing; there is no shape to keep.
  if (picture.width() <= 0 || picture.height() <= 0) return;
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  item->size = w / h > 1 ? engine::Vec2{kLongSide, kLongSide * h / w} : engine::Vec2{kLongSide * w / h, kLongSide};
}

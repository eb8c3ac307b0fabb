/*
 * Fills one reward row; without a game manager or a picture name the image stays as it was, but
 * the count is still written.
 */
#include "screens/ItemReward.h"

#include <string>

#include "screens/SceneRefs.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"

void ItemReward::Setup(const BoosterReward& reward) {
  const GameManager* gm = Game();
  if (imgReward && gm) {
    const std::string& picture = gm->GetBoosterInfo(reward.boosterType).boosterSprite;
    if (!picture.empty()) imgReward->SetPicture(picture);
  }
  SetText(txtReward, std::to_string(reward.boosterNum));
}

#pragma once
// One month page of the daily calendar: its page button, its day cards (one per possible day,
// card i being day i + 1) and its reward track of a start and four chests.
#include <cstdint>
#include <vector>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

class ButtonLevelMap;

struct PageMonth {
  int32_t month = 0, year = 0;
  engine::Weak<engine::Node> page;  // the page itself, shown while selected
  engine::Weak<engine::Button> obj_BtnPageMonth;
  engine::Weak<engine::Image> img_BtnPage;
  engine::Weak<engine::Text> txtNamePage;
  engine::Weak<engine::ScrollView> scrollRect_AllCardDay;
  std::vector<engine::Weak<ButtonLevelMap>> listAllCardDay;
  std::vector<engine::Weak<engine::Text>> list_TxtRewardByAmountWin;
  std::vector<engine::Weak<engine::Button>> list_BtnClaimReward;  // positions 1-4
  std::vector<engine::Picture> listSpriteOpened;                  // positions 1-4
  engine::Weak<engine::Text> txtAmountWinCur;
  engine::Weak<engine::RectTransform> img_ProcessAmountWin;
  engine::Weak<engine::Text> txtDailyProgress;

  PageMonth() = default;
  PageMonth(int32_t month, int32_t year) : month(month), year(year) {}
};

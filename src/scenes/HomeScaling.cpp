/*
 * Adds the scaling component to the home's bottom bar and hands it that bar's RectTransform, which
 * must already exist.
 */
#include "scenes/HomeScaling.h"

#include <cassert>

#include "platform/ui/RectTransform.h"
#include "screens/UIScaleIpad.h"

UIScaleIpad& AttachHomeScaling(engine::Node& panelBot) {
  auto* rect = panelBot.GetComponent<engine::RectTransform>();
  assert(rect && "the home's bottom bar is laid out by a RectTransform");
  UIScaleIpad& scale = panelBot.AddComponent<UIScaleIpad>();
  scale.panelBot = *rect;
  return scale;
}

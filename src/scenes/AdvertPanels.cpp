/*
 * Builds the capping notice from the shared popup pieces and adds the reward look to an existing
 * button. Both functions attach a component, point its fields at nodes in the tree and return a
 * reference to it.
 */
#include "scenes/AdvertPanels.h"

#include "platform/ui/FadeGroup.h"
#include "platform/ui/Kit.h"
#include "scenes/PopupLook.h"
#include "scenes/SceneBinding.h"
#include "screens/CheckAdsReward.h"
#include "screens/PanelCappingAds.h"

namespace kit = engine::kit;

PanelCappingAds& BuildCappingNotice(engine::Node& root) {
  engine::Node& popup = look::Overlay(root, "PanelCappingAds");
  auto& panel = popup.AddComponent<PanelCappingAds>();
  // The fade group sits on the overlay node, the dialog's parent, beside the panel component.
  panel.canvasGroup = popup.AddComponent<engine::FadeGroup>();
  engine::Image& dialog = look::Dialog(popup, "dialog", {900, 900});
  look::Ribbon(dialog.node(), "txtTitle", "Well done!");
  panel.imgFx = kit::Icon(dialog.node(), "imgFx", "emoji:1f389", {{0.5f, 1}, {0, -150}, {240, 240}});
  panel.sprFxs = {"emoji:1f389", "emoji:1f31f", "emoji:1f44f", "emoji:1f60d", "emoji:1f3c6"};
  panel.txtMessage = look::Body(dialog.node(), "txtMessage", "", {{0.5f, 0.5f}, {0, -60}, {780, 220}});
  panel.btContinue = look::IconTextButton(dialog.node(), "btContinue", "emoji:1f3ac", "Continue",
                                          {{0.5f, 0}, {0, 70}, {560, 150}}, kit::kGreen);
  // Hidden once its fields are set, so the notice stays off screen until something activates it.
  popup.SetActive(false);
  return panel;
}

CheckAdsReward& AttachRewardLook(engine::Button& button) {
  auto& look = button.node().AddComponent<CheckAdsReward>();
  // Looked up by name, so the button needs its "imgAdvert" child before this call.
  look.imgIconAds = button.node().Find("imgAdvert");
  return look;
}

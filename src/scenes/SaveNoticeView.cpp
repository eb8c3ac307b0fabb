/*
 * Builds two hidden banners and hands them to a SaveNotice component on the same canvas. Both get
 * the same place and size, so they would cover each other if shown together.
 */
#include "scenes/SaveNoticeView.h"

#include <string>

#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/SaveNotice.h"

namespace kit = engine::kit;

namespace {

engine::Node& Banner(engine::Node& canvas, std::string name, const char* icon, std::string text, float fromTop,
                     engine::Color base) {
  engine::RectTransform& rect = kit::Box(canvas, std::move(name), {{0.5f, 1}, {0, -fromTop}, {980, 170}});
  // With the pivot on the upper edge, `fromTop` measures the gap above the banner, whatever its
  // height.
  rect.pivot = {0.5f, 1};
  engine::Node& banner = rect.node();
  banner.AddComponent<engine::FadeGroup>().Set(1, false, false);  // never in a finger's way
  kit::AddShadow(banner, 8);
  kit::Dress(banner.AddComponent<engine::Image>(), kit::Piece::Panel, base).raycastTarget = false;
  kit::Icon(banner, "imgNotice", icon, {{0, 0.5f}, {80, 0}, {100, 100}}).raycastTarget = false;
  // Moved 75 to the right to clear the icon: 770 wide, the text runs from -310 to 460 inside a
  // half width of 490.
  kit::Label(banner, "txtNotice", std::move(text), {{0.5f, 0.5f}, {75, 0}, {770, 150}}, 42, kit::kWhite);
  banner.SetActive(false);
  return banner;
}

}  // namespace

void BuildSaveNotice(engine::Node& canvas, float fromTop) {
  SaveNotice& notice = canvas.AddComponent<SaveNotice>();
  notice.refs.toastSaveFailed = Banner(canvas, "toastSaveFailed", "emoji:26a0",
                                       "Your progress can't be saved right now — free some space", fromTop, kit::kRed);
  notice.refs.toastSaveSetAside =
      Banner(canvas, "toastSaveSetAside", "emoji:1f4be",
             "Your saved game couldn't be read. It's kept aside; a new game has started.", fromTop, kit::kNavy);
}

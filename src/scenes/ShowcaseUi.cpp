/*
 * Builds a canvas of widgets and wires their buttons to one behaviour component on the canvas
 * root. The build functions create the nodes and leave weak references to them in that component,
 * whose handlers later act through those references, often by starting tweens. The references have
 * to be filled before Start or a button handler runs, since those use them unchecked. The item and
 * hint counters live in the component, while the cooldown sweep and the zoom readout are refreshed
 * each frame. The strip is laid out from a constant table of cards, and centring a card relies on
 * that layout.
 */
#include "scenes/ShowcaseUi.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Kit.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiTweens.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Weak;
namespace kit = engine::kit;

constexpr int kFull = 40;         // items on the bar's level
// The readout divides this by the current orthographic size, so a smaller size reads as a larger
// zoom: 8 / 4 shows ×2.0.
constexpr float kZoomBase = 8;    // the camera's starting size: zoom ×1
constexpr float kCooldown = 6;    // seconds of the compass's sweep

struct Card {
  const char* emoji;
  int found, of;
};
// The found values add up to 14 and the totals to 40, the same as ShowcaseHud::found at the start
// and kFull. Change them together, or the strip and the bar disagree.
constexpr Card kCards[] = {{"emoji:1f431", 2, 3}, {"emoji:1f344", 1, 4}, {"emoji:1f388", 3, 3}, {"emoji:1f41d", 0, 2},
                           {"emoji:1f34e", 2, 5}, {"emoji:1f9f8", 1, 1}, {"emoji:1f422", 0, 3}, {"emoji:1f511", 1, 2},
                           {"emoji:1f98b", 2, 4}, {"emoji:26bd", 0, 2},  {"emoji:1f302", 1, 3}, {"emoji:1f514", 1, 4},
                           {"emoji:1f984", 0, 1}, {"emoji:1f52d", 0, 3}};

// The screen's behaviour: what each button does, and the readouts that follow the game.
class ShowcaseHud : public engine::Component {
public:
  Weak<engine::Node> camera, topBar, bar, hint, tip;
  Weak<engine::Image> progress, cooldown;
  Weak<engine::Text> progressLabel, hintCount, zoomLabel;
  Weak<engine::FadeGroup> tipGroup;
  Weak<engine::ScrollView> strip;
  // The badge is built with the literal text "3", which has to match the starting hints because
  // nothing refreshes it before the first press.
  int found = 14, hints = 3;
  bool tipShown = true;

  // Sets the opening fill of 14 / 40 = 0.35 at once instead of sweeping up to it.
  void Start() override { ShowProgress(false); }

  void Update() override {
    // Drains in real proportion to frame time: a full sweep of 1 lasts 6 seconds. The clamp stops
    // it at 0, where it stays until Compass refills it.
    if (cooldown) cooldown->fillAmount = std::max(0.f, cooldown->fillAmount - engine::Time().deltaTime() / kCooldown);
    // The camera is a weak reference and is looked up each frame, so the label keeps its last text
    // if the camera goes away.
    if (auto* cam = camera ? camera->GetComponent<engine::Camera>() : nullptr; cam && zoomLabel) {
      char s[24];
      std::snprintf(s, sizeof s, "\u00d7%.1f", kZoomBase / cam->orthographicSize);
      zoomLabel->text = s;
    }
  }

  void Punch() {
    // Counts 38, 39, 40 and then wraps to 0, so the fill never passes 1.
    found = found >= kFull ? 0 : found + 1;
    ShowProgress(true);
    // Punches the whole bar, so the label and star on it swell with the fill.
    engine::Tweens().PunchScale(*bar, Vec3{0.12f, 0.12f, 0}, 0.5f, 6, 1);
  }

  void Shake() { engine::Tweens().ShakePosition(*topBar, 0.5f, 18, 14); }

  void Fade() {
    tipShown = !tipShown;
    engine::FadeGroup& g = *tipGroup;
    // Gone at once for fingers; back for them only once it shows again.
    if (!tipShown) g.interactable = g.blocksRaycasts = false;
    // The callback reads tipShown when the fade ends, not when it was started. If another press
    // has hidden the tip by then, a finishing fade-in does not give it touch input again.
    engine::FadeTo(g, tipShown ? 1.f : 0.f, 0.35f).OnComplete([this] {
      if (tipShown && tipGroup) tipGroup->interactable = tipGroup->blocksRaycasts = true;
    });
  }

  void Hint() {
    if (hints > 0) --hints;
    // At zero the badge turns to "+", and further presses still fly the camera.
    hintCount->text = hints > 0 ? std::to_string(hints) : "+";
    engine::Tweens().PunchScale(*hint, Vec3{0.2f, 0.2f, 0}, 0.5f, 3, 1);
    // Fly the camera to a spot of the field, as the hint booster will.
    static const Vec2 spots[] = {{-8, 12}, {10, -6}, {-4, -20}, {6, 24}};
    // The index uses the count after the decrement. From 3 hints, the presses go to (-4, -20),
    // (10, -6) and (-8, 12), and later ones stay on that last spot.
    const Vec2 s = spots[static_cast<std::size_t>(hints) % std::size(spots)];
    // Keeps the camera's own z, so only its place over the field changes.
    engine::Tweens().Move(*camera, Vec3{s.x, s.y, camera->position().z}, 0.8f);
  }

  void Compass() {
    cooldown->fillAmount = 1;
    cooldown->node().SetActive(true);
  }

  void Zoom() {
    auto* cam = camera->GetComponent<engine::Camera>();
    // A toggle with its threshold at 6, so it also works from a size left by pinching: 8 goes to
    // 4, 4 goes back to 8, and 5 goes to 8 as well.
    const float to = cam->orthographicSize > kZoomBase * 0.75f ? kZoomBase / 2 : kZoomBase;
    engine::Tweens().To(
        *cam, engine::property::kOrthographicSize, std::function<float()>([cam] { return cam->orthographicSize; }),
        std::function<void(float)>([cam](float v) { cam->orthographicSize = v; }), to, 0.6f);
  }

  // Centres a card in the strip, as the find list does when an item is found.
  void Select(engine::Node& card) {
    engine::RectTransform* content = strip->content.get();
    const engine::RectTransform* at = card.GetComponent<engine::RectTransform>();
    const float viewWidth = strip->node().GetComponent<engine::RectTransform>()->rect().width;
    // The card's x is its centre measured from the content's left edge, so this offset brings that
    // centre to the middle of the view. With a view 1000 wide, card 3 sits at 788 and the content
    // moves to 500 - 788 = -288.
    engine::AnchorMove(*content, {viewWidth / 2 - at->anchoredPosition.x, content->anchoredPosition.y}, 0.5f);
    engine::Tweens().PunchScale(card, Vec3{0.15f, 0.15f, 0}, 0.5f, 4, 1);
  }

private:
  void ShowProgress(bool animate) {
    // The cast keeps this from being an integer division, which would give 0 for every count below
    // 40.
    const float fill = static_cast<float>(found) / kFull;
    if (animate)
      engine::FillTo(*progress, fill, 0.4f);
    else
      progress->fillAmount = fill;
    progressLabel->text = std::to_string(found) + "/" + std::to_string(kFull);
  }
};

engine::Button& OnClick(engine::Button& b, std::function<void()> f) {
  b.AddListener(std::move(f));
  return b;
}

// The listeners capture hud by reference. That holds because hud is a component of the canvas root
// and these buttons sit beneath the same root.
void BuildTopBar(engine::Node& canvas, ShowcaseHud& hud) {
  engine::Image& panel = kit::Panel(canvas, "hudTop", {{0.5f, 1}, {0, -36}, {1024, 200}});
  engine::Node& top = panel.node();
  hud.topBar = top;
  // The listener finds the button by name at press time, so the string in Find must stay equal to
  // the name given here.
  OnClick(kit::IconButton(top, "btHome", "emoji:1f3e0", {{0, 0.5f}, {26, 4}, {150, 150}}, kit::kOrange),
          [&hud] { engine::Tweens().PunchScale(*hud.topBar->Find("btHome"), Vec3{0.2f, 0.2f, 0}, 0.4f, 4, 1); });
  OnClick(kit::IconButton(top, "btSettings", "emoji:2699", {{1, 0.5f}, {-26, 4}, {150, 150}}, kit::kPurple),
          [&hud] { engine::Tweens().PunchScale(*hud.topBar->Find("btSettings"), Vec3{0.2f, 0.2f, 0}, 0.4f, 4, 1); });

  engine::Text& title = kit::Label(top, "txtMapName", "Sunny Meadow", {{0.5f, 1}, {0, -18}, {600, 76}}, 60);
  title.alignment = engine::TextAnchor::MiddleCenter;

  engine::Image& fill = kit::ProgressBar(top, "panelProgress", {{0.5f, 0}, {20, 30}, {560, 70}}, kit::kGreen);
  // The kit hands back the fill image, not the bar around it. The fill takes its own name here,
  // and its parent is kept as the bar to punch.
  fill.node().name = "imgProgress";
  hud.bar = fill.node().parent();
  hud.progress = fill;
  engine::Text& label = kit::Label(*fill.node().parent(), "txtProgress", "", {{0.5f, 0.5f}, {0, 2}, {400, 60}}, 40,
                                   kit::kWhite);
  label.shadow = true;
  label.shadowColor = {0.05f, 0.2f, 0.05f, 0.7f};
  label.shadowOffset = {0, -3};
  hud.progressLabel = label;
  kit::Icon(*fill.node().parent(), "imgStar", "emoji:2b50", {{0, 0.5f}, {-44, 2}, {96, 96}});
}

void BuildBoosters(engine::Node& canvas, ShowcaseHud& hud) {
  engine::Button& hint = kit::IconButton(canvas, "btHint", "emoji:1f4a1", {{1, 0.5f}, {-28, 200}, {160, 160}},
                                         kit::kOrange);
  OnClick(hint, [&hud] { hud.Hint(); });
  hud.hint = hint.node();
  hud.hintCount = kit::Badge(hint.node(), "txtHintCount", "3", {{1, 1}, {8, 6}, {72, 72}});

  engine::Button& compass = kit::IconButton(canvas, "btCompass", "emoji:1f9ed", {{1, 0.5f}, {-28, 10}, {160, 160}},
                                            kit::kBlue);
  OnClick(compass, [&hud] { hud.Compass(); });
  // The cooldown sweeps off the face clockwise from the top, as a booster recharging.
  auto& sweepBox = kit::Box(compass.node(), "imgCompassCd", {});
  sweepBox.Stretch();
  engine::Image& sweep = kit::Dress(sweepBox.node().AddComponent<engine::Image>(), kit::Piece::Round, kit::kNavy);
  // The sweep box is stretched over the button, so it keeps its aspect to cover the same round
  // shape.
  sweep.preserveAspect = true;  // exactly over the face
  sweep.type = engine::ImageType::Filled;
  sweep.fillMethod = engine::FillMethod::Radial360;
  sweep.fillOrigin = engine::FillOrigin::Top;
  sweep.fillClockwise = false;  // the dark part shrinks clockwise
  sweep.color = {1, 1, 1, 0.6f};
  // The sweep lies on top of the button's face, so it is kept out of hit testing and presses go to
  // the button.
  sweep.raycastTarget = false;
  // Starts part way, so the sweep is seen running without a press: 0.7 of 6 seconds is 4.2
  // seconds.
  sweep.fillAmount = 0.7f;
  hud.cooldown = sweep;

  engine::Button& zoom = kit::IconButton(canvas, "btZoom", "emoji:1f50d", {{1, 0.5f}, {-28, -180}, {160, 160}},
                                         kit::kGreen);
  OnClick(zoom, [&hud] { hud.Zoom(); });
  engine::Image& pill = kit::Panel(canvas, "panelZoom", {{1, 0.5f}, {-36, -300}, {144, 64}}, kit::kNavy);
  // The pill is only a readout, so it does not take touches itself.
  pill.raycastTarget = false;
  hud.zoomLabel = kit::Label(pill.node(), "txtZoom", "\u00d71.0", {{0.5f, 0.5f}, {0, 0}, {140, 60}}, 36, kit::kWhite);
}

void BuildTip(engine::Node& canvas, ShowcaseHud& hud) {
  engine::Image& tip = kit::Panel(canvas, "panelTip", {{0.5f, 1}, {-60, -280}, {800, 150}});
  hud.tip = tip.node();
  hud.tipGroup = tip.node().AddComponent<engine::FadeGroup>();
  kit::Icon(tip.node(), "imgTip", "emoji:1f50e", {{0, 0.5f}, {30, 0}, {100, 100}});
  engine::Text& t = kit::Label(tip.node(), "txtTip", "Find every hidden item before the sun sets!",
                               {{0, 0.5f}, {150, 0}, {620, 130}}, 40);
  t.alignment = engine::TextAnchor::MiddleLeft;
}

void BuildStrip(engine::Node& canvas, ShowcaseHud& hud) {
  engine::Node& bot = kit::Panel(canvas, "panelBot", {}).node();
  auto* rt = bot.GetComponent<engine::RectTransform>();
  // Anchored along the whole bottom edge. With stretched anchors, sizeDelta.x is added to the
  // parent's width, so -48 leaves 24 free on each side.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  rt->anchoredPosition = {0, 24};
  rt->sizeDelta = {-48, 300};

  engine::RectTransform& view = kit::Box(bot, "scrollItems", {});
  view.Stretch(22, 26, 22, 30);
  engine::ScrollView& scroll = view.node().AddComponent<engine::ScrollView>();
  hud.strip = scroll;

  constexpr float kCardW = 200, kCardH = 232, kGap = 22;
  // One gap before the first card and one after each: 22 + 14 * 222 = 3130. The last card ends at
  // 3108, which leaves the same gap at the right end.
  const float width = kGap + static_cast<float>(std::size(kCards)) * (kCardW + kGap);
  engine::RectTransform& content = kit::Box(view.node(), "contentPanel", {});
  // Pinned to the view's left edge and as tall as the view, with its pivot at the left. This makes
  // anchoredPosition.x the scroll offset, as Select expects: 0 shows the start and negative values
  // move the cards left.
  content.anchorMin = {0, 0};
  content.anchorMax = {0, 1};
  content.pivot = {0, 0.5f};
  content.sizeDelta = {width, 0};
  scroll.content = content;

  for (std::size_t i = 0; i < std::size(kCards); ++i) {
    const Card& c = kCards[i];
    const std::string name = "card" + std::to_string(i);
    engine::RectTransform& box = kit::Box(content.node(), name, {{0, 0.5f}, {}, {kCardW, kCardH}});
    box.pivot = {0.5f, 0.5f};  // punches swell it about its middle
    // With the pivot in the middle, the position is the card's centre: 122 for card 0, 344 for
    // card 1. Select depends on this, so a different pivot would throw its centring off.
    box.anchoredPosition = {kGap + static_cast<float>(i) * (kCardW + kGap) + kCardW / 2, 0};
    engine::Node& card = box.node();
    // A full count such as 3/3 gets the green card, green text and tick.
    const bool done = c.found == c.of;
    kit::Dress(card.AddComponent<engine::Image>(), kit::Piece::Card, done ? engine::Color{0.86f, 0.96f, 0.78f, 1} : kit::kWhite);
    kit::Icon(card, "Icon", c.emoji, {{0.5f, 1}, {0, -20}, {140, 140}});
    kit::Label(card, "Count", std::to_string(c.found) + "/" + std::to_string(c.of), {{0.5f, 0}, {0, 14}, {180, 56}}, 40,
               done ? engine::Color{0.2f, 0.55f, 0.15f, 1} : kit::kInk);
    if (done) kit::Icon(card, "Tick", "emoji:2705", {{1, 1}, {8, 8}, {64, 64}});
    engine::Node* cardNode = &card;
    // The pointer is held by a listener on the card's own button, so it is not kept beyond the
    // card it points to.
    OnClick(card.AddComponent<engine::Button>(), [&hud, cardNode] { hud.Select(*cardNode); });
  }
}

void BuildActions(engine::Node& canvas, ShowcaseHud& hud) {
  const float y = 370;
  // The three buttons are 300 wide and 340 apart, which leaves gaps of 40.
  OnClick(kit::TextButton(canvas, "btPunch", "Punch", {{0.5f, 0}, {-340, y}, {300, 132}}, kit::kOrange),
          [&hud] { hud.Punch(); });
  OnClick(kit::TextButton(canvas, "btShake", "Shake", {{0.5f, 0}, {0, y}, {300, 132}}, kit::kGreen),
          [&hud] { hud.Shake(); });
  OnClick(kit::TextButton(canvas, "btFade", "Fade", {{0.5f, 0}, {340, y}, {300, 132}}, kit::kBlue),
          [&hud] { hud.Fade(); });
}

}  // namespace

void BuildShowcaseUi(engine::Scene& scene, engine::Node& camera) {
  engine::Node& root = scene.CreateRoot("Canvas");
  root.AddComponent<engine::UiCanvas>().order = 10;
  // Added before the builders run because each of them writes its references into it and captures
  // it in listeners.
  auto& hud = root.AddComponent<ShowcaseHud>();
  hud.camera = camera;
  BuildTopBar(root, hud);
  BuildTip(root, hud);
  BuildBoosters(root, hud);
  BuildActions(root, hud);
  BuildStrip(root, hud);
}

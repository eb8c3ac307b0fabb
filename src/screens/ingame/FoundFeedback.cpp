/*
 * Shows the feedback at a tap: one reused popup node over a find, a pooled effect carrying the
 * item's sprite, a pooled mark at a wrong tap and a pooled toast. Spawn does nothing until
 * TakePopup has filled popup_. Spawn and HideObjSpawn share isShowingSpawn and hideTimer_, so the
 * popup can be hidden by its timer or by an earlier call. Popup, mark and toast get their place
 * from PlaceAtScreen, which turns a screen point into anchors.
 */
#include "screens/ingame/FoundFeedback.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "play/ItemFlight.h"
#include "play/ItemFoundPopup.h"
#include "play/ItemShowFX.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string CurrentLvName() {
  GameManager* gm = Game();
  if (!gm) return {};
  const std::optional<LevelMapData> entry = gm->CurrentLevel();
  return entry ? entry->lvName : std::string();
}

// An empty or unknown name gives a logged warning and null, and the callers then skip that effect;
// `what` only words the warning.
const engine::Template* FindTemplate(const std::string& name, std::string_view what) {
  const engine::Template* t = name.empty() ? nullptr : engine::Engine::Current().templates().Find(name);
  if (!t) engine::Log::Warning("UIManager: no " + std::string(what) + " template \"" + name + "\"");
  return t;
}

// Hangs `rect` from the screen point: its anchors at that point of its parent's rectangle.
bool PlaceAtScreen(engine::RectTransform& rect, engine::Vec2 screen) {
  engine::Node* parent = rect.node().parent();
  engine::UiFrame frame;
  engine::Vec2 local;
  if (!parent || !engine::FrameOf(*parent, frame) || !frame.ScreenToLocal(screen, local)) return false;
  const engine::Rect& r = frame.rect;
  if (r.width <= 0 || r.height <= 0) return false;
  // The anchors are fractions of the parent's rectangle: with r.x = -540, r.width = 1080 and
  // local.x = 270 the anchor is 0.75. The zero offset below then puts the pivot exactly on that
  // point. The size check above keeps the division from a zero width or height.
  rect.anchorMin = rect.anchorMax = {(local.x - r.x) / r.width, (local.y - r.y) / r.height};
  rect.anchoredPosition = {};
  return true;
}

std::optional<engine::Vec2> ScreenCentre(const engine::Node& node) {
  const auto* rect = node.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
}

// The pivot point moved just enough that the whole rectangle lies on the canvas: a find
// under the top bar or at an edge still shows its popup.
engine::Vec2 KeepOnCanvas(engine::Vec2 at, const engine::RectTransform& rect, engine::Vec2 canvas, float topMargin) {
  const engine::Vec2 size = rect.sizeDelta, pivot = rect.pivot;
  canvas.y -= topMargin;
  // For a popup 400 wide with pivot 0.5 on a canvas 1080 wide, x stays between 200 and 880. A
  // popup larger than the room would put the upper limit under the lower one, which std::clamp
  // does not allow, so the upper limit is raised to the lower.
  auto keep = [](float v, float below, float above, float room) {
    return std::clamp(v, below, std::max(below, room - above));
  };
  return {keep(at.x, size.x * pivot.x, size.x * (1 - pivot.x), canvas.x),
          keep(at.y, size.y * pivot.y, size.y * (1 - pivot.y), canvas.y)};
}

// Read as each mark shows: the setting changes on the home screen only.
bool ShapeMarks() { return GameManager::Exists() && GameManager::instance->Comfort().shapeMarks; }

// Falls back to the main camera when the effects camera is absent or switched off. Spawn still
// checks the result for null.
engine::Camera* EffectsCamera() {
  GameConfig* config = Config();
  engine::Camera* camera = config && config->cameraFX ? config->cameraFX->GetComponent<engine::Camera>() : nullptr;
  return camera && camera->isActiveAndEnabled() ? camera : engine::Camera::main();
}

}  // namespace

void FoundFeedback::TakePopup() {
  if (refs.objSpawn) popup_ = refs.objSpawn->GetComponent<ItemFoundPopup>();
}

void FoundFeedback::Spawn(engine::Vec2 screen, ItemGroup kind) {
  engine::Node* spawn = refs.objSpawn.get();
  // A kind that Setup turns down shows nothing at all, neither popup nor effect.
  if (!popup_ || !spawn || !popup_->Setup(kind)) return;
  // Taken from the tap itself, before the lift and the canvas limits, so the effect starts at the
  // find while the popup sits above it.
  const std::optional<engine::Vec3> world = item_flight::ScreenToEffectsWorld(screen, 0);

  // The lift is measured in the effects layer's world units, like the flying picture.
  engine::Vec2 lifted = screen;
  // The tap goes to world space, rises by alpha and comes back as a screen point. Without a camera
  // the popup stays at the tap's height.
  if (engine::Camera* camera = EffectsCamera()) {
    const engine::Vec3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    lifted = camera->WorldToScreenPoint(at + engine::Vec3{0, alpha, 0}).xy();
  }
  if (auto* rect = spawn->GetComponent<engine::RectTransform>()) {
    if (const engine::UiCanvas* canvas = engine::UiCanvas::Of(*spawn))
      lifted = canvas->CanvasToScreen(KeepOnCanvas(canvas->ScreenToCanvas(lifted), *rect, canvas->size(), topMargin));
    PlaceAtScreen(*rect, lifted);
  }
  SetActive(refs.imgFoundTick, ShapeMarks());
  spawn->SetActive(true);
  isShowingSpawn = true;
  // The popup node is reused, so the timer of an earlier find would hide this one too soon.
  if (hideTimer_) hideTimer_->Kill();
  const engine::Weak<FoundFeedback> self(this);
  hideTimer_ = &engine::Tweens()
                    .DelayedCall(kSpawnSeconds,
                                 [self] {
                                   if (self) self->HideObjSpawn();
                                 })
                    .SetLink(*this);

  // Dark mode, or a level whose lvName contains "dark" in lower case, gets the popup without the
  // flying effect.
  if (Mode() == GameMode::DARK || Contains(CurrentLvName(), "dark")) return;
  GameConfig* config = Config();
  if (!config || !world) return;
  const engine::Template* t = FindTemplate(config->GetFXItemFoundObj(), "found-effect");
  if (!t) return;
  engine::Node& fx = engine::Engine::Current().pool().Spawn(*t, {world->x, world->y, 0}, 0, config->canvasFX.get());
  fx.localPosition.z = 0;
  if (auto* show = fx.GetComponent<ItemShowFX>()) show->Setup(config->GetItemInfo(kind).itemSprite);
}

void FoundFeedback::HideObjSpawn() {
  // Hiding by a touch also ends the timer, and a repeated call stops at the flag below.
  if (hideTimer_) hideTimer_->Kill();
  if (!isShowingSpawn) return;
  SetActive(refs.objSpawn, false);
  isShowingSpawn = false;
}

void FoundFeedback::OnWrongClick(engine::Vec2 screen) {
  GameConfig* config = Config();
  UIManager* ui = Ui();
  engine::Node* parent = ui ? &ui->ScreenNode() : &node();
  const engine::Template* t = config ? FindTemplate(config->uiWrong, "wrong-mark") : nullptr;
  if (!t) return;
  engine::ObjectPool& pool = engine::Engine::Current().pool();
  engine::Node& mark = pool.Spawn(*t, parent->position(), 0, parent);
  mark.SetAsLastSibling();
  // Set on every use, since a mark from the pool can still carry the state of its last showing.
  if (engine::Node* outline = mark.Find("outline")) outline->SetActive(ShapeMarks());
  if (auto* rect = mark.GetComponent<engine::RectTransform>()) PlaceAtScreen(*rect, screen);
  // The mark can be destroyed before its punch ends, so the callback checks a weak handle before
  // giving it back to the pool.
  const engine::Weak<engine::Node> weak(mark);
  engine::Tweens().PunchScale(mark, {1.1f, 1.1f, 1.1f}, 0.5f, 10, 1).OnComplete([weak] {
    if (weak) engine::Engine::Current().pool().Despawn(*weak);
  });
}

void FoundFeedback::SpawnToast(engine::Node& parent, engine::Node& post) {
  GameConfig* config = Config();
  const engine::Template* t = config ? FindTemplate(config->ToasText, "toast") : nullptr;
  if (!t) return;
  engine::Node& toast = engine::Engine::Current().pool().Spawn(*t, post.position(), 0, &parent);
  toast.SetAsLastSibling();
  // Moves the toast to the centre of post's screen rectangle. If either node has no RectTransform,
  // it stays at the position given to Spawn.
  if (auto* rect = toast.GetComponent<engine::RectTransform>())
    if (const std::optional<engine::Vec2> at = ScreenCentre(post)) PlaceAtScreen(*rect, *at);
  const engine::Weak<engine::Node> weak(toast);
  engine::Tweens()
      .DelayedCall(kToastSeconds,
                   [weak] {
                     if (weak) engine::Engine::Current().pool().Despawn(*weak);
                   })
      .SetLink(toast);
}

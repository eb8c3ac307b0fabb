#pragma once
// Tweens: a value goes from where it is to where it should be over time. The
// TweenManager creates them, steps them once per frame (after routines) and runs their
// callbacks there, on the main thread.
//
//   Tweens().LocalMove(panel, target, 0.8f).SetEase(Ease::Linear).OnComplete([this] { Done(); });
//   Weak<Tween> timer = Tweens().DelayedCall(2.f, [] { ... }).SetLink(*this);
//
// Rules every tween follows:
// - Defaults: ease kDefaultEase (OutQuad; punches and shakes run linear), no delay, one
//   loop, no id, scaled game time.
// - A tween first moves in the frame after it was created; its start value is read then
//   (after its delay), not when it is created.
// - Ends are exact: a tween that ends leaves its end value, a punch or a shake its start
//   value, bit for bit.
// - A new tween on a target takes over from every tween on that target driving an
//   overlapping property: those are killed at once and never complete.
// - A tween whose target (or linked object) is destroyed ends silently, without callbacks.
// - Callbacks may create and kill tweens, the running one included.
//
// The reference the creators return lives until the tween ends; keep a Weak<Tween> to
// hold on to a tween beyond the statement. An ended tween reads !active() at once and its
// handle empties at the next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class Clock;
class Node;
class TweenManager;

// What a tween drives on its target, as a set of bits; two tweens on one target conflict
// when their sets overlap. 0 drives nothing and takes over from nothing.
using PropertyId = std::uint32_t;
namespace property {
inline constexpr PropertyId kPositionX = 1u << 0;
inline constexpr PropertyId kPositionY = 1u << 1;
inline constexpr PropertyId kPositionZ = 1u << 2;
inline constexpr PropertyId kPosition = kPositionX | kPositionY | kPositionZ;  // world or local
inline constexpr PropertyId kScale = 1u << 3;
// Properties of components, for To(): ids only need to differ on the same target.
inline constexpr PropertyId kAlpha = 1u << 8;
inline constexpr PropertyId kOrthographicSize = 1u << 9;
inline constexpr PropertyId kAnchoredPosition = 1u << 10;
inline constexpr PropertyId kColor = 1u << 11;
inline constexpr PropertyId kFillAmount = 1u << 12;
// Further ids for components that need more; n in 0..18.
constexpr PropertyId Custom(int n) { return 1u << (13 + n); }
}  // namespace property

enum class LoopType {
  Restart,      // every loop runs from start to end again
  Yoyo,         // loops alternate forwards and backwards
  Incremental,  // every loop continues from where the last one ended (punches and shakes restart)
};

class Tween : public Object {
public:
  ~Tween() override;

  // Chained setters.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);  // waited once, before the first loop
  // count loops in all; -1 runs until killed.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // A shared number to kill or query tweens by; 0 is no id.
  Tween& SetId(int id);
  // Runs on unscaled time: a time scale of 0 does not stop it.
  Tween& SetUnscaled(bool unscaled = true);
  // Ties the tween to another object as well (the component whose callbacks it runs): it
  // ends silently when that object is destroyed, and Kill/IsTweening on it find the tween.
  Tween& SetLink(const Object& owner);
  // Runs after every step that moved the value, the last one included.
  Tween& OnUpdate(std::function<void()> callback);
  // Runs once when the tween reaches its end or is completed; never when it is killed.
  Tween& OnComplete(std::function<void()> callback);

  // Jumps to the end, runs OnComplete and ends. An endless tween ends at the end of its
  // current loop.
  void Complete();
  // Ends the tween where it is; with `complete`, as Complete().
  void Kill(bool complete = false);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool active() const { return !dead_; }
  bool isPlaying() const { return !dead_ && !paused_; }
  int id() const { return id_; }
  float duration() const { return duration_; }

  struct Track;  // what the tween writes, per kind

private:
  friend class TweenManager;
  Tween(const Object* target, PropertyId property, float duration, std::unique_ptr<Track> track);

  bool Gone() const;
  void Advance(double dt);
  void Start();
  void ApplyAt(std::int64_t loop, float local);
  void ApplyNow();
  void Finish();
  void Die();

  const Object* target_;
  std::weak_ptr<Liveness> targetLife_;
  const Object* link_ = nullptr;
  std::weak_ptr<Liveness> linkLife_;
  PropertyId property_;
  std::unique_ptr<Track> track_;

  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  int id_ = 0;
  bool unscaled_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool dead_ = false;
  bool finishing_ = false;
  std::int64_t bornFrame_ = -1;
  double waited_ = 0;    // seconds of delay waited
  double position_ = 0;  // seconds run since the start, all loops together

  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
};

class TweenManager {
public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The player's motion preferences, set by the game: fades (tweens of alpha) play at
  // this share of their length, and with shakes off a shake keeps still for its length,
  // so whatever waits for it still follows on time.
  float fadeShare = 1;
  bool shakes = true;

  // Node transforms. The node is the target; moves drive kPosition (or one axis of it).
  Tween& Move(Node& node, Vec3 to, float duration);  // world position
  Tween& MoveX(Node& node, float x, float duration);
  Tween& MoveY(Node& node, float y, float duration);
  Tween& LocalMove(Node& node, Vec3 to, float duration);
  Tween& LocalMoveX(Node& node, float x, float duration);
  Tween& LocalMoveY(Node& node, float y, float duration);
  Tween& Scale(Node& node, Vec3 to, float duration);  // local scale
  Tween& Scale(Node& node, float to, float duration);

  // Swings the local scale (or local position) by `punch` and back, `vibrato` times over
  // the duration, each swing weaker than the last; `elasticity` 0..1 is how far the swings
  // go past the start on the way back.
  Tween& PunchScale(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween& PunchPosition(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  // Shakes the local position in the plane: `vibrato` jumps over the duration, each up to
  // `strength` away and turned half a turn, give or take `randomness` degrees (0..180),
  // from the last; with `fadeOut` the jumps shrink towards the end.
  Tween& ShakePosition(Node& node, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);

  // Any property of any object, through a getter and a setter.
  Tween& To(Object& target, PropertyId property, std::function<float()> get,
            std::function<void(float)> set, float to, float duration);
  Tween& To(Object& target, PropertyId property, std::function<Vec2()> get,
            std::function<void(Vec2)> set, Vec2 to, float duration);
  Tween& To(Object& target, PropertyId property, std::function<Vec3()> get,
            std::function<void(Vec3)> set, Vec3 to, float duration);
  Tween& To(Object& target, PropertyId property, std::function<Color()> get,
            std::function<void(Color)> set, Color to, float duration);

  // A number from `from` to `to`, handed to `onValue` at every step; with no target.
  Tween& Value(float from, float to, float duration, std::function<void(float)> onValue);
  // Runs `callback` once after `delay` seconds (as its OnComplete).
  Tween& DelayedCall(float delay, std::function<void()> callback);

  // Each returns how many tweens it ended.
  int Kill(const Object& target, bool complete = false);  // targets and links
  int KillById(int id, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object& target) const;
  bool IsTweeningById(int id) const;
  std::size_t activeCount() const;

  // Called by the engine once per frame.
  void Step(const Clock& clock);

private:
  Tween& Add(const Object* target, PropertyId property, float duration, std::unique_ptr<Tween::Track> track);
  template <class Match>
  int KillWhere(Match match, bool complete);

  std::vector<std::unique_ptr<Tween>> tweens_;
  std::minstd_rand rng_{20240611};  // shakes; fixed seed so runs repeat
};

}  // namespace engine

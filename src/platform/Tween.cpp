/*
 * Moves values over time and runs the callbacks tied to them. A creator such as Move builds a
 * track, which knows how to read and write the value, and hands it to Add, which ends overlapping
 * tweens and appends the new one. Step then passes frame time to Advance, which waits out the
 * delay, captures the start value and turns the running position into an eased progress for the
 * track. Finish writes the end value and runs the completion callback. Die only marks a tween;
 * Step erases marked tweens after its pass, so callbacks can create and kill tweens while the list
 * is being walked.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace engine {

// Writes the tween's value for an eased progress t (0 at the start, 1 at the end).
struct Tween::Track {
  // Virtual because a Tween owns its track through a pointer to this base.
  virtual ~Track() = default;
  // Called by Start after the delay and before the first Apply, so a track reads its start value
  // as late as possible.
  virtual void Capture() {}
  // t may lie outside 0..1: incremental loops add the loop number to it.
  virtual void Apply(float t) = 0;
  // Whether the track wobbles around a rest value (a punch, a shake): taken over midway it
  // puts the rest value back, so that punches in quick succession do not pile up.
  virtual bool ReturnsToRest() const { return false; }
};

namespace {

// Sums of frame times drift by a few ulps; an end this close counts as reached.
constexpr double kEpsilon = 1e-6;

// At t == 1 the end itself, never a rounding of it.
float Mix(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }
// Each component goes through the float version, so each one lands exactly on its end at t == 1.
Vec2 Mix(Vec2 a, Vec2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Interpolates from a start to a fixed end. With t above 1 it extrapolates, which is what carries
// an incremental loop past the end: from 0 to 10, t = 2.5 writes 25.
template <class T>
struct LerpTrack final : Tween::Track {
  std::function<T()> get;  // empty: `from` is fixed
  std::function<void(T)> set;
  T from{}, to{};
  void Capture() override {
    if (get) from = get();
  }
  void Apply(float t) override { set(Mix(from, to, t)); }
};

template <class T>
std::unique_ptr<Tween::Track> MakeLerp(std::function<T()> get, std::function<void(T)> set, T to) {
  assert(get && set && "a property tween needs a getter and a setter");
  auto track = std::make_unique<LerpTrack<T>>();
  track->get = std::move(get);
  track->set = std::move(set);
  track->to = to;
  return track;
}

// A damped swing: 2 × vibrato half-waves, alternately out and back, shrinking linearly.
float PunchWave(float t, int vibrato, float elasticity) {
  // With vibrato 10 there are 20 half-waves. t = 0.125 gives x = 2.5, so k = 2, the amplitude is
  // 0.9 and the sine is at its peak: the result is about 0.9. t = 0.075 falls in half-wave 1 and
  // gives about -0.95 times the elasticity.
  const int halves = 2 * std::max(1, vibrato);
  const float x = t * halves;
  // At t == 1 x equals halves; the cap keeps k in the last half-wave instead of one past it.
  const int k = std::min(static_cast<int>(x), halves - 1);
  const float amplitude = 1 - static_cast<float>(k) / halves;
  const float swing = std::sin(kPi * (x - k));
  return (k % 2 == 0 ? amplitude : -amplitude * elasticity) * swing;
}

// Adds the punch wave to one Vec3 field of a node, chosen by member pointer so that scale and
// position share the code.
struct PunchTrack final : Tween::Track {
  Node* node = nullptr;
  Vec3 Node::*field = nullptr;
  Vec3 start{}, punch{};
  int vibrato = 10;
  float elasticity = 1;
  void Capture() override { start = node->*field; }
  void Apply(float t) override {
    // Both ends write the captured start itself, since the sine at a whole half-wave is not
    // exactly zero in floating point.
    node->*field = (t <= 0 || t >= 1) ? start : start + punch * PunchWave(t, vibrato, elasticity);
    node->MarkMoved();
  }
  bool ReturnsToRest() const override { return true; }
};

// Walks in straight lines through a list of offsets prepared when the shake is created, leaving z
// at its start value. The list needs at least two entries, or the index arithmetic in Apply would
// wrap around.
struct ShakeTrack final : Tween::Track {
  Node* node = nullptr;
  Vec3 start{};
  std::vector<Vec2> offsets;  // at even times; the first and the last are zero
  void Capture() override { start = node->localPosition; }
  bool ReturnsToRest() const override { return true; }
  void Apply(float t) override {
    node->MarkMoved();
    if (t <= 0 || t >= 1) {
      node->localPosition = start;
      return;
    }
    // With 11 offsets, t = 0.25 gives x = 2.5: halfway between offsets 2 and 3.
    const float x = t * static_cast<float>(offsets.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(x), offsets.size() - 2);
    const float f = x - static_cast<float>(i);
    const Vec2 a = offsets[i], b = offsets[i + 1];
    node->localPosition = start + Vec3{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0};
  }
};

// Value tweens and delayed calls need no target.
std::int64_t CurrentFrame() { return Engine::HasCurrent() ? Engine::Current().clock().frameCount() : -1; }

}  // namespace

// ---- Tween -------------------------------------------------------------------------------

Tween::Tween(const Object* target, PropertyId property, float duration, std::unique_ptr<Track> track)
    : target_(target), property_(property), track_(std::move(track)), duration_(std::max(0.f, duration)) {
  // Without a target the handle stays empty, which reads as expired, so Gone tests the pointer
  // first.
  if (target_) targetLife_ = target_->life();
}

// Defined here, where Track is a complete type, because destroying the owned track needs its
// definition.
Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

// Read only until the tween has started; a later change has no effect. Negative delays count as
// none.
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.f, seconds);
  return *this;
}

// Any negative count means endless and is stored as -1; 0 becomes 1.
Tween& Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(1, count);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetId(int id) {
  id_ = id;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

// A tween holds one link; a second call replaces the first.
Tween& Tween::SetLink(const Object& owner) {
  link_ = &owner;
  linkLife_ = owner.life();
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

// Replaces an earlier callback rather than adding to it.
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

// Works on paused and still waiting tweens too, since Finish starts a tween that has not started.
// If the target or the link is gone it ends without writing or calling anything.
void Tween::Complete() {
  if (dead_) return;
  if (Gone()) return Die();
  Finish();
}

void Tween::Kill(bool complete) {
  if (complete) return Complete();
  if (!dead_) Die();
}

bool Tween::Gone() const {
  // Not expired means the object still exists, so reading its flag is safe.
  return (target_ && (targetLife_.expired() || target_->IsPendingDestroy())) ||
         (link_ && (linkLife_.expired() || link_->IsPendingDestroy()));
}

// Sets the flag that ends the delay phase, so the capture happens once, whether Advance or Finish
// gets here first.
void Tween::Start() {
  started_ = true;
  if (track_) track_->Capture();
}

// Moves the tween by one frame's time, first through the delay and then through the loops. With a
// delay of 0.5 and frames of 0.2, the third frame has waited 0.6, so the tween starts 0.1 seconds
// in.
void Tween::Advance(double dt) {
  if (!started_) {
    waited_ += dt;
    if (waited_ < delay_ - kEpsilon) return;
    dt = std::max(0.0, waited_ - delay_);  // the rest of this frame counts towards the tween
    Start();
  }
  position_ += dt;
  // The end is measured over all loops: 3 loops of 0.5 seconds finish at 1.5. A zero duration
  // finishes here on its first started step, unless it is endless.
  if (loops_ > 0 && position_ >= static_cast<double>(duration_) * loops_ - kEpsilon) return Finish();
  ApplyNow();
  if (onUpdate_ && !dead_) onUpdate_();
}

// Turns a loop number and a place in it, 0..1, into the track's progress. Odd yoyo loops run
// backwards, so a yoyo of 2 loops ends at its start value. An incremental tween in loop 2, halfway
// with linear ease, applies 2.5.
void Tween::ApplyAt(std::int64_t loop, float local) {
  if (!track_) return;
  const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  float t = EaseValue(ease_, backward ? 1 - local : local);
  if (loopType_ == LoopType::Incremental) t += static_cast<float>(loop);
  track_->Apply(t);
}

void Tween::ApplyNow() {
  // Avoids dividing by zero: an endless tween without length holds its end value.
  if (duration_ <= 0) return ApplyAt(0, 1);
  const auto loop = static_cast<std::int64_t>(position_ / duration_);
  const double local = (position_ - static_cast<double>(loop) * duration_) / duration_;
  // A position of 1.25 with a duration of 0.5 is loop 2 at 0.5. The cap stops rounding from
  // pushing the place beyond the loop's end.
  ApplyAt(loop, static_cast<float>(std::min(local, 1.0)));
}

void Tween::Finish() {
  if (finishing_) return;  // Complete() from its own last update
  finishing_ = true;
  // A tween completed during its delay has not captured a start value yet, and loops that end back
  // at the start need it.
  if (!started_) Start();
  std::int64_t lastLoop = loops_ - 1;
  // An endless tween ends with the loop it is in: position 1.25 over a duration of 0.5 ends loop
  // 2.
  if (loops_ < 0) lastLoop = duration_ > 0 ? static_cast<std::int64_t>(position_ / duration_) : 0;
  ApplyAt(lastLoop, 1);
  if (onUpdate_) onUpdate_();
  if (dead_) return;  // the update killed it
  // The update callback may have destroyed the target or the link, in which case completion must
  // stay silent.
  if (Gone()) return Die();
  // Ended before the callback runs, so the callback sees it gone and may start the next tween.
  auto done = std::move(onComplete_);
  Die();
  if (done) done();
}

// Writes no value and runs no callback. The object stays in the manager's list until Step erases
// it, so a tween killed from its own callback can still return through its own methods.
void Tween::Die() {
  dead_ = true;
  // Like a destroyed node: marked now, freed by the manager's next step (handles empty then).
  life()->pendingDestroy = true;
}

// ---- TweenManager ------------------------------------------------------------------------

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// Every creator comes through here. The returned reference stays valid while the list grows,
// because the list holds pointers, but not after the Step that erases the ended tween.
Tween& TweenManager::Add(const Object* target, PropertyId property, float duration,
                         std::unique_ptr<Tween::Track> track) {
  // Applies when alpha is the whole property set; a set combining alpha with other bits keeps its
  // length. A share of 0.5 turns 0.4 seconds into 0.2.
  if (property == property::kAlpha) duration *= Clamp(fadeShare, 0, 1);
  if (target && property)
    for (auto& t : tweens_)
      if (!t->dead_ && t->target_ == target && (t->property_ & property)) {
        // Must happen before the new tween captures its start, or it would take a value in
        // mid-swing as its rest value. A tween that has not started has captured nothing to put
        // back.
        if (t->started_ && t->track_ && t->track_->ReturnsToRest()) t->track_->Apply(1);
        t->Die();
      }
  // The constructor is private to Tween and its friend, so make_unique cannot call it.
  tweens_.push_back(std::unique_ptr<Tween>(new Tween(target, property, duration, std::move(track))));
  Tween& tween = *tweens_.back();
  // Lets Step skip the frame of creation. Without a current engine it is -1.
  tween.bornFrame_ = CurrentFrame();
  return tween;
}

Tween& TweenManager::Move(Node& node, Vec3 to, float duration) {
  Node* n = &node;
  return Add(n, property::kPosition, duration,
             MakeLerp<Vec3>([n] { return n->position(); }, [n](Vec3 v) { n->SetPosition(v); }, to));
}

// Reads the whole position again at each write and changes one axis, so a MoveY on the same node
// can run alongside; their property bits do not overlap.
Tween& TweenManager::MoveX(Node& node, float x, float duration) {
  Node* n = &node;
  return Add(n, property::kPositionX, duration, MakeLerp<float>([n] { return n->position().x; }, [n](float v) {
               Vec3 p = n->position();
               p.x = v;
               n->SetPosition(p);
             }, x));
}

Tween& TweenManager::MoveY(Node& node, float y, float duration) {
  Node* n = &node;
  return Add(n, property::kPositionY, duration, MakeLerp<float>([n] { return n->position().y; }, [n](float v) {
               Vec3 p = n->position();
               p.y = v;
               n->SetPosition(p);
             }, y));
}

// Uses the same property bits as Move, so a local and a world move on one node take over from each
// other.
Tween& TweenManager::LocalMove(Node& node, Vec3 to, float duration) {
  Node* n = &node;
  return Add(n, property::kPosition, duration,
             MakeLerp<Vec3>([n] { return n->localPosition; }, [n](Vec3 v) { n->localPosition = v, n->MarkMoved(); }, to));
}

Tween& TweenManager::LocalMoveX(Node& node, float x, float duration) {
  Node* n = &node;
  return Add(n, property::kPositionX, duration,
             MakeLerp<float>([n] { return n->localPosition.x; }, [n](float v) { n->localPosition.x = v, n->MarkMoved(); }, x));
}

Tween& TweenManager::LocalMoveY(Node& node, float y, float duration) {
  Node* n = &node;
  return Add(n, property::kPositionY, duration,
             MakeLerp<float>([n] { return n->localPosition.y; }, [n](float v) { n->localPosition.y = v, n->MarkMoved(); }, y));
}

Tween& TweenManager::Scale(Node& node, Vec3 to, float duration) {
  Node* n = &node;
  return Add(n, property::kScale, duration,
             MakeLerp<Vec3>([n] { return n->localScale; }, [n](Vec3 v) { n->localScale = v, n->MarkMoved(); }, to));
}

Tween& TweenManager::Scale(Node& node, float to, float duration) { return Scale(node, Vec3{to, to, to}, duration); }

Tween& TweenManager::PunchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
  auto track = std::make_unique<PunchTrack>();
  track->node = &node;
  track->field = &Node::localScale;
  track->punch = punch;
  track->vibrato = vibrato;
  track->elasticity = Clamp01(elasticity);
  // Set after Add because a new tween starts with the default ease, which would distort the timing
  // of the swings. The caller can still choose another.
  return Add(&node, property::kScale, duration, std::move(track)).SetEase(Ease::Linear);
}

Tween& TweenManager::PunchPosition(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
  auto track = std::make_unique<PunchTrack>();
  track->node = &node;
  track->field = &Node::localPosition;
  track->punch = punch;
  track->vibrato = vibrato;
  track->elasticity = Clamp01(elasticity);
  return Add(&node, property::kPosition, duration, std::move(track)).SetEase(Ease::Linear);
}

Tween& TweenManager::ShakePosition(Node& node, float duration, float strength, int vibrato, float randomness,
                                   bool fadeOut) {
  auto track = std::make_unique<ShakeTrack>();
  track->node = &node;
  // Two jumps at least, so that one offset lies between the zero first and last entries.
  const int jumps = std::max(2, vibrato);
  // Only the size goes to zero: the tween keeps its length and callbacks, and the generator is
  // drawn from as often as with shakes on.
  if (!shakes) strength = 0;
  const float spread = Clamp(randomness, 0, 180);
  std::uniform_real_distribution<float> turn(-spread, spread), first(0, 360);
  track->offsets.assign(static_cast<std::size_t>(jumps) + 1, Vec2{});
  float angle = first(rng_);
  for (int i = 1; i < jumps; ++i) {
    // With fading, strength 1 and 10 jumps, jump 5 reaches 0.5 away.
    const float size = strength * (fadeOut ? 1 - static_cast<float>(i) / jumps : 1);
    track->offsets[i] = Rotate({size, 0}, angle);
    angle += 180 + turn(rng_);
  }
  return Add(&node, property::kPosition, duration, std::move(track)).SetEase(Ease::Linear);
}

// The getter is read once when the tween starts, not here. Takeover goes by the property bits
// alone, so they must stand for what the setter writes.
Tween& TweenManager::To(Object& target, PropertyId property, std::function<float()> get,
                        std::function<void(float)> set, float to, float duration) {
  return Add(&target, property, duration, MakeLerp(std::move(get), std::move(set), to));
}

Tween& TweenManager::To(Object& target, PropertyId property, std::function<Vec2()> get,
                        std::function<void(Vec2)> set, Vec2 to, float duration) {
  return Add(&target, property, duration, MakeLerp(std::move(get), std::move(set), to));
}

Tween& TweenManager::To(Object& target, PropertyId property, std::function<Vec3()> get,
                        std::function<void(Vec3)> set, Vec3 to, float duration) {
  return Add(&target, property, duration, MakeLerp(std::move(get), std::move(set), to));
}

Tween& TweenManager::To(Object& target, PropertyId property, std::function<Color()> get,
                        std::function<void(Color)> set, Color to, float duration) {
  return Add(&target, property, duration, MakeLerp(std::move(get), std::move(set), to));
}

// There is no getter, so Capture leaves the given start alone. With no target and property 0,
// other tweens do not take it over.
Tween& TweenManager::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  assert(onValue && "a value tween needs somewhere to put its value");
  auto track = std::make_unique<LerpTrack<float>>();
  track->set = std::move(onValue);
  track->from = from;
  track->to = to;
  return Add(nullptr, 0, duration, std::move(track));
}

// The delay is the length of a tween without a track, so a SetDelay on the result adds to it, and
// loops multiply the wait but still give one call.
Tween& TweenManager::DelayedCall(float delay, std::function<void()> callback) {
  return Add(nullptr, 0, delay, nullptr).OnComplete(std::move(callback));
}

// Ends each live tween that matches and counts it, also when its target is already gone.
// Completion callbacks may grow the list, so it is walked by index.
template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
  // Only the tweens there are now: completions may start new ones, which stay.
  int ended = 0;
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead_ || !match(t)) continue;
    t.Kill(complete);
    ++ended;
  }
  return ended;
}

int TweenManager::Kill(const Object& target, bool complete) {
  const Object* o = &target;
  return KillWhere([o](const Tween& t) { return t.target_ == o || t.link_ == o; }, complete);
}

int TweenManager::KillById(int id, bool complete) {
  // 0 is the id of tweens that were given none; matching it would end all of those.
  if (id == 0) return 0;
  return KillWhere([id](const Tween& t) { return t.id_ == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}

// Paused and waiting tweens count. The Gone test also keeps out a tween whose destroyed target had
// the address this object has now.
bool TweenManager::IsTweening(const Object& target) const {
  const Object* o = &target;
  return std::any_of(tweens_.begin(), tweens_.end(), [o](const auto& t) {
    return !t->dead_ && !t->Gone() && (t->target_ == o || t->link_ == o);
  });
}

bool TweenManager::IsTweeningById(int id) const {
  if (id == 0) return false;
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [id](const auto& t) { return !t->dead_ && !t->Gone() && t->id_ == id; });
}

std::size_t TweenManager::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead_ && !t->Gone(); }));
}

void TweenManager::Step(const Clock& clock) {
  const std::int64_t frame = clock.frameCount();
  // Tweens created during the pass are appended and first move next frame.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];  // the tween itself stays put when the list grows
    if (t.dead_) continue;
    // Checked before the pause, so a paused tween does not outlive its target.
    if (t.Gone()) {
      t.Die();
      continue;
    }
    // A pause also holds the delay, which is counted inside Advance.
    if (t.paused_ || t.bornFrame_ == frame) continue;
    t.Advance(t.unscaled_ ? clock.unscaledDeltaTime() : clock.deltaTime());
  }
  // Erasing waits until the pass is over, since it shifts the indices and frees tweens whose
  // methods may have been running.
  std::erase_if(tweens_, [](const auto& t) { return t->dead_; });
}

}  // namespace engine

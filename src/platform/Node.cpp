/*
 * Keeps a tree of owned nodes, works out world placement by climbing parent links, and starts or
 * ends component lifecycles as the tree changes. Nothing about world placement is stored as truth:
 * it is derived from the local fields on request, with stamps telling outside caches when to look
 * again. Each node also carries counts of frame-called and indexed components in its subtree, so a
 * move can skip notifying the engine when they are zero. Tree edits follow one order: links and
 * counts first, then stamps and engine notices, and lifecycle callbacks last, so that callbacks
 * see a finished tree.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cassert>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace engine {
namespace {

// Counters that only grow, for the process (src/platform/README.md): a stamp or a round is
// only ever compared for equality with one handed out earlier.
std::uint64_t nextStamp = 1;
// Both counters start at 1 because a new node holds 0 as its stamp and its last round, and 0 must
// not match a real one.
std::uint64_t nextRound = 1;

}  // namespace

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
  // Children go first so that nothing below points at a half-destroyed parent.
  while (!children_.empty()) children_.pop_back();
  // Left to the compiler, members would go in reverse order of declaration, components before
  // children. Here a child being torn down still finds its parent's components in place.
  components_.clear();
}

// --- transform -------------------------------------------------------------

Vec3 Node::position() const {
  if (!parent_) return localPosition;
  const Vec2 xy = parent_->TransformPoint(localPosition.xy());
  // Depth simply adds up along the chain; rotation and scale do not touch it.
  return {xy.x, xy.y, parent_->position().z + localPosition.z};
}

void Node::SetPosition(Vec3 world) {
  MarkMoved();
  if (!parent_) {
    localPosition = world;
    return;
  }
  const Vec2 xy = parent_->InverseTransformPoint(world.xy());
  localPosition = {xy.x, xy.y, world.z - parent_->position().z};
}

float Node::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

Vec3 Node::lossyScale() const {
  if (!parent_) return localScale;
  // Multiplied axis by axis with no regard to rotation, so under a rotated, unevenly scaled chain
  // this is an approximation of the true shape.
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

SinCos Node::localTurn() const {
  if (localRotation != turnDegrees_) {
    turnDegrees_ = localRotation;
    turn_ = TurnOf(localRotation);
  }
  return turn_;
}

// Scale, then rotate, then translate, then the same in the parent. With position (10, 0), rotation
// 90 and scale 2, local (2, 0) becomes (4, 0), then (0, 4), then (10, 4).
Vec2 Node::TransformPoint(Vec2 local) const {
  const Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
  const Vec2 p = (localRotation == 0 ? scaled : Rotate(scaled, localTurn())) + localPosition.xy();
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, starting from the outermost ancestor: (10, 4) in that
// example goes to (0, 4), (4, 0) and back to (2, 0). An axis with zero scale cannot be undone and
// yields 0.
Vec2 Node::InverseTransformPoint(Vec2 world) const {
  const Vec2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec2 moved = inParent - localPosition.xy();
  // The turn back: the same cosine, the sine negated (the two are exactly even and odd).
  const SinCos back = localRotation == 0 ? SinCos{} : SinCos{-localTurn().sin, localTurn().cos};
  const Vec2 unrotated = localRotation == 0 ? moved : Rotate(moved, back);
  return {localScale.x != 0 ? unrotated.x / localScale.x : 0.f, localScale.y != 0 ? unrotated.y / localScale.y : 0.f};
}

std::uint64_t Node::NewTransformRound() { return nextRound++; }

std::uint64_t Node::WorldStamp(std::uint64_t round) const {
  // A second request in the same round returns at once, so a field written after the first one
  // shows up only in a later round.
  if (comparedIn_ == round) return worldStamp_;
  const std::uint64_t parentStamp = parent_ ? parent_->WorldStamp(round) : 0;
  const Seen now{localPosition, localRotation, localScale, parent_, parentStamp};
  // A moved ancestor reaches this node through parentStamp: the ancestor takes a new stamp, which
  // differs from the one seen here, and so on down the chain.
  if (worldStamp_ == 0 || !(now.position == seen_.position) || now.rotation != seen_.rotation ||
      !(now.scale == seen_.scale) || now.parent != seen_.parent || now.parentStamp != seen_.parentStamp) {
    seen_ = now;
    worldStamp_ = nextStamp++;
  }
  comparedIn_ = round;
  return worldStamp_;
}

// --- hierarchy -------------------------------------------------------------

Node& Node::AddChild(std::string childName) {
  auto owned = std::make_unique<Node>(std::move(childName));
  Node& n = *owned;
  n.parent_ = this;
  children_.push_back(std::move(owned));
  StructureChanged();
  // A new node has no components, so there are no counts to pass up.
  n.SyncLifecycle();
  return n;
}

Node& Node::AddChild(std::unique_ptr<Node> node) {
  assert(node && !node->parent_ && !node->scene_ && "only a detached node can be adopted");
  Node& n = *node;
  n.parent_ = this;
  children_.push_back(std::move(node));
  // Called on this node, not on n, because n's counts already include its own subtree.
  CountBelow(n.frameCallsBelow_, n.indexedBelow_);
  StructureChanged();
  n.FrameOrderChanged();
  n.SyncLifecycle();
  return n;
}

void Node::CountBelow(int frameCalls, int indexed) {
  if (frameCalls == 0 && indexed == 0) return;
  for (Node* n = this; n; n = n->parent_) {
    n->frameCallsBelow_ += frameCalls;
    n->indexedBelow_ += indexed;
  }
}

void Node::MarkMoved() const {
  if (indexedBelow_ > 0 && Engine::HasCurrent()) Engine::Current().physics().NodesMoved();
}

void Node::StructureChanged() {
  // One stamp serves the whole chain up to the root; it only has to differ from what each node had
  // before.
  const std::uint64_t stamp = nextStamp++;
  for (Node* n = this; n; n = n->parent_) n->structureStamp_ = stamp;
}

void Node::FrameOrderChanged() const {
  if (frameCallsBelow_ > 0 && Engine::HasCurrent()) Engine::Current().FrameListChanged();
}

std::unique_ptr<Node> Node::Detach() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    assert(it != siblings.end() && "a node is missing from its parent's children");
    // Ownership leaves the list before the erase; otherwise erasing the entry would delete this
    // node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // Counts and stamps need the old parent, so parent_ is cleared only afterwards.
    parent_->CountBelow(-frameCallsBelow_, -indexedBelow_);
    parent_->StructureChanged();
    FrameOrderChanged();
    parent_ = nullptr;
    return self;
  }
  if (scene_) {
    Scene* s = scene_;
    scene_ = nullptr;
    return s->TakeRoot(this);
  }
  return nullptr;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
  if (newParent == parent_ && (newParent || scene_)) return;
  MarkMoved();
  for (Node* p = newParent; p; p = p->parent_) assert(p != this && "a node cannot become its own descendant");
  // World placement and scene are read through the old ancestors, so all of it must be taken
  // before Detach cuts the link.
  const Vec3 world = position();
  const float worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  Scene* targetScene = newParent ? nullptr : scene();
  std::unique_ptr<Node> self = Detach();
  assert(self && "only nodes in a tree can be reparented");
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    newParent->CountBelow(frameCallsBelow_, indexedBelow_);
    newParent->StructureChanged();
    FrameOrderChanged();
  } else if (targetScene) {
    targetScene->AddRoot(std::move(self));
  }
  if (keepWorld) {
    // The order of these three does not matter, as each reads only the new parent. World rotation
    // 90 under a parent at 30 gives local 60; world scale 2 under a parent scale of 4 gives 0.5,
    // and a zero parent scale gives 0.
    SetPosition(world);
    const float parentRotation = parent_ ? parent_->rotation() : 0.f;
    localRotation = worldRotation - parentRotation;
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    localScale = {ps.x ? worldScale.x / ps.x : 0.f, ps.y ? worldScale.y / ps.y : 0.f, ps.z ? worldScale.z / ps.z : 0.f};
  }
  // The new ancestors may be inactive or in another scene, so liveness is settled again for the
  // subtree.
  SyncLifecycle();
}

int Node::siblingIndex() const {
  if (!parent_) {
    if (!scene_) return 0;
    auto& r = scene_->roots_;
    for (std::size_t i = 0; i < r.size(); ++i)
      if (r[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<Node>>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  const int from = siblingIndex();
  // The target is the index after removal: in A B C D, moving A to 2 gives B C A D. Out of range
  // values are clamped, so with four siblings 9 means 3, which SetAsLastSibling relies on.
  const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  auto self = std::move((*list)[static_cast<std::size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(self));
  if (from == to) return;
  if (parent_) parent_->StructureChanged();
  FrameOrderChanged();
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An empty path returns this node. Each step takes the first child of that name and never backs
// up, so "a/b" fails if the first "a" has no "b", even when a later "a" does.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : at->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

Node* Node::FindDeep(std::string_view nodeName) {
  if (name == nodeName) return this;
  for (auto& c : children_)
    if (Node* n = c->FindDeep(nodeName)) return n;
  return nullptr;
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

// --- activity and lifecycle ------------------------------------------------

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_) return false;
  return true;
}

bool Node::isLive() const {
  const Scene* s = scene();
  return s && s->isLive() && activeInHierarchy();
}

void Node::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  StructureChanged();
  SyncLifecycle();
}

void Node::SyncLifecycle() {
  // A node waiting for removal is skipped along with everything below it, so no callback can wake
  // it again.
  if (IsPendingDestroy()) return;
  // Indices for components (a callback may add more); a snapshot of children, since a
  // waking child may move itself elsewhere. Nothing is freed before the frame ends.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->SyncLifecycle(isLive());
  if (children_.empty()) return;
  std::vector<Node*> snapshot;
  snapshot.reserve(children_.size());
  for (auto& c : children_) snapshot.push_back(c.get());
  for (Node* c : snapshot) c->SyncLifecycle();
}

// Both flags must be final by now: they are counted here, and EraseComponent subtracts by the same
// flags.
void Node::Attach(std::unique_ptr<Component> c) {
  c->node_ = this;
  CountBelow(c->frameCalls_ ? 1 : 0, c->indexed_ ? 1 : 0);
  components_.push_back(std::move(c));
  StructureChanged();
  components_.back()->SyncLifecycle(isLive());
}

void Node::RunDestroy() {
  // Children end last to first, each with its own subtree, before this node's components end in
  // the order they were added.
  for (std::size_t i = children_.size(); i-- > 0;) children_[i]->RunDestroy();
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
}

void Node::EraseComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // The flags are read before the erase, which frees the component.
  CountBelow((*it)->frameCalls_ ? -1 : 0, (*it)->indexed_ ? -1 : 0);
  components_.erase(it);
  StructureChanged();
}

void Destroy(Node& node) { Engine::Current().QueueDestroy(node); }
void Destroy(Component& component) { Engine::Current().QueueDestroy(component); }

}  // namespace engine

/*
 * Keeps the root nodes of scenes and switches between scenes on request. The load calls only note
 * what is wanted; ApplyPending later builds the scene through its registered builder, ends the old
 * scene's objects and then wakes the new ones. Beside the active scene stands a persistent one,
 * live from the start, whose nodes survive a switch. A node belongs to one scene at a time, and
 * moving it passes its ownership along.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {

// Roots go one by one, the last added first; a vector left to itself promises no order.
Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

Node& Scene::CreateRoot(std::string nodeName) {
  AddRoot(std::make_unique<Node>(std::move(nodeName)));
  return *roots_.back();
}

void Scene::AddRoot(std::unique_ptr<Node> node) {
  assert(node && !node->parent_ && "a root has no parent");
  Node& n = *node;
  // The node knows its scene and stands in the root list before its lifecycle is synced, so code
  // that runs then can already find both.
  n.scene_ = this;
  roots_.push_back(std::move(node));
  n.FrameOrderChanged();
  n.SyncLifecycle();
}

// Hands ownership to the caller, or null when the node is not a root here. The pointer is moved
// out first, so the erase removes an empty slot and not the node.
std::unique_ptr<Node> Scene::TakeRoot(Node* node) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& r) { return r.get() == node; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  owned->FrameOrderChanged();
  return owned;
}

Node* Scene::FindRoot(std::string_view nodeName) const {
  for (auto& r : roots_)
    if (r->name == nodeName) return r.get();
  return nullptr;
}

Node* Scene::FindDeep(std::string_view nodeName) const {
  for (auto& r : roots_)
    if (Node* n = r->FindDeep(nodeName)) return n;
  return nullptr;
}

void Scene::SetLive() {
  live_ = true;
  // A snapshot: waking nodes may move themselves to the kept-alive scene.
  std::vector<Node*> snapshot;
  for (auto& r : roots_) snapshot.push_back(r.get());
  for (Node* r : snapshot) r->SyncLifecycle();
}

// --- SceneManager ----------------------------------------------------------

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
  persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  assert(!Find(buildIndex) && "a build index is registered twice");
  entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) const { return Find(buildIndex) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return e.buildIndex;
  return -1;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

void SceneManager::LoadScene(int buildIndex) {
  if (!Find(buildIndex)) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // A negative index means nothing is pending. The latest request wins: this one replaces an
  // earlier foreground load and cancels a waiting asynchronous one, as LoadSceneAsync does in
  // turn.
  pendingForeground_ = buildIndex;
  if (pendingAsync_) pendingAsync_->cancelled_ = true, pendingAsync_.reset();
}

void SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return;
  }
  LoadScene(index);
}

void SceneManager::ReloadActiveScene() {
  if (active_) LoadScene(active_->name());
}

// Never returns null: an unregistered index gives an operation that is already cancelled, and the
// pending load is left as it was.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  if (!Find(buildIndex)) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
    op->cancelled_ = true;
    return op;
  }
  if (pendingAsync_) pendingAsync_->cancelled_ = true;
  pendingAsync_ = op;
  pendingForeground_ = -1;
  return op;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
  // The whole tree moves, not just the given node, since a scene owns nothing but roots.
  Node& r = node.root();
  Scene* s = r.scene();
  if (s == persistent_.get() || !s) return;
  persistent_->AddRoot(s->TakeRoot(&r));
}

std::unique_ptr<Scene> SceneManager::Build(const Entry& entry) {
  auto scene = std::make_unique<Scene>(entry.buildIndex, entry.name);
  entry.builder(*scene);
  return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  if (active_) {
    // The old scene's objects end their lifecycle before the new scene wakes.
    std::unique_ptr<Scene> old = std::move(active_);
    // Counts down by testing before it decrements: three roots run as 2, 1, 0, and none ends at
    // once without the unsigned index wrapping round.
    for (std::size_t i = old->roots_.size(); i-- > 0;) old->roots_[i]->RunDestroy();
    old.reset();
  }
  active_ = std::move(scene);
  active_->SetLive();
}

bool SceneManager::ApplyPending() {
  bool switched = false;
  if (pendingForeground_ >= 0) {
    const Entry* e = Find(pendingForeground_);
    // Cleared before the switch, so a load asked for by an object that ends or wakes during it is
    // kept and not wiped afterwards.
    pendingForeground_ = -1;
    Activate(Build(*e));
    switched = true;
  }
  if (auto op = pendingAsync_) {
    // Built as it activates: what a scene is made from (the level chosen, the list to open)
    // is settled only by then, as it is for objects waking in a loaded scene.
    op->progress_ = 0.9f;
    // Until activation is allowed the operation stays pending at 0.9 and is looked at again on
    // each call. The local pointer keeps it alive once the member is reset, and it counts as done
    // only after the new scene is live.
    if (op->allowSceneActivation && !op->cancelled_) {
      pendingAsync_.reset();
      op->progress_ = 1.f;
      Activate(Build(*Find(op->buildIndex_)));
      op->done_ = true;
      switched = true;
    }
  }
  return switched;
}

void SceneManager::UnloadAll() {
  pendingAsync_.reset();
  // The objects of both scenes end their lifecycle before either scene is freed. A fresh
  // persistent scene follows, so the manager can be used again.
  for (Scene* s : {active_.get(), persistent_.get()})
    if (s)
      for (std::size_t i = s->roots_.size(); i-- > 0;) s->roots_[i]->RunDestroy();
  active_.reset();
  persistent_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
  persistent_->live_ = true;
}

}  // namespace engine

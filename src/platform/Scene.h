#pragma once
// Scenes are registered by build index as builder functions that author their node
// trees. Loads are applied at one point of the frame (Engine::Frame), never in the
// middle of an update.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Node.h"

namespace engine {

class Scene {
public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  // Running: its nodes get their lifecycle calls. A scene loading in the background is not.
  bool isLive() const { return live_; }

  Node& CreateRoot(std::string nodeName);
  void AddRoot(std::unique_ptr<Node> node);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  Node* FindRoot(std::string_view nodeName) const;
  // The first node of that name anywhere in the scene, depth first.
  Node* FindDeep(std::string_view nodeName) const;

private:
  friend class Node;
  friend class SceneManager;
  friend class Engine;
  void SetLive();
  std::unique_ptr<Node> TakeRoot(Node* node);

  int buildIndex_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<Node>> roots_;
};

// A background load. It waits at progress 0.9 from the frame after the request while
// activation is held; the scene is built when it activates, from the game's state then
// (building is quick, and what it is built from is settled only by then). isDone turns
// true once it is the active scene.
class AsyncOperation {
public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  int buildIndex() const { return buildIndex_; }

private:
  friend class SceneManager;
  int buildIndex_ = -1;
  float progress_ = 0;
  bool done_ = false;
  bool cancelled_ = false;
};

class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder builder);
  bool IsRegistered(int buildIndex) const;
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown

  // Foreground load: the scene replaces the active one on the next frame.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  // Loads the active scene afresh (nothing when no scene is active).
  void ReloadActiveScene();
  // Background load; hold it with `allowSceneActivation = false`. A later load of any
  // kind supersedes it.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene* activeScene() const { return active_.get(); }
  // Holds the nodes kept alive across loads. Always running.
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(Node& node);

  // The frame loop's one switch point: builds requested scenes and activates them; true
  // when a scene was activated.
  bool ApplyPending();
  // Destroys every scene at once (shutdown).
  void UnloadAll();

private:
  struct Entry {
    int buildIndex;
    std::string name;
    Builder builder;
  };
  const Entry* Find(int buildIndex) const;
  std::unique_ptr<Scene> Build(const Entry& entry);
  void Activate(std::unique_ptr<Scene> scene);

  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  int pendingForeground_ = -1;
  std::shared_ptr<AsyncOperation> pendingAsync_;
};

}  // namespace engine

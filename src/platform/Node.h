#pragma once
// A named node of a scene tree: a 2D transform (with a depth coordinate), an
// active flag, a layer, children in order and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class Scene;

class Node : public Object {
public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  std::string name;
  int layer = 0;  // collision layer, 0..31

  // Transform, relative to the parent. Rotation is in degrees about z.
  Vec3 localPosition{};
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  Vec3 lossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // The turn of localRotation, worked out again only when the rotation changes.
  SinCos localTurn() const;

  // For the engine's caches of world placement (the 2D queries, the drawing index). The
  // transform fields are plain members any code may write, so a cache asks instead: within
  // one comparison round (`round`, from NewTransformRound) each node compares its fields and
  // its parent's stamp with what it saw last, once; the stamp changes exactly when the
  // node's world placement may have.
  std::uint64_t WorldStamp(std::uint64_t round) const;
  static std::uint64_t NewTransformRound();
  // Changes whenever this subtree gains or loses a node or a component, or a node in it is
  // switched on or off or destroyed: what the first drawer below a node depends on.
  std::uint64_t structureStamp() const { return structureStamp_; }

  // Hierarchy
  Node* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Node& child(std::size_t i) const { return *children_.at(i); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node& AddChild(std::string childName);
  // Adopts a node built on its own (a template copy); its lifecycle starts here.
  Node& AddChild(std::unique_ptr<Node> node);
  // Moves this node under `newParent` (nullptr: a root of the same scene), keeping its
  // world position when `keepWorld`.
  void SetParent(Node* newParent, bool keepWorld = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'.
  Node* Find(std::string_view path) const;
  // The first node of that name in this subtree (depth first, this node included).
  Node* FindDeep(std::string_view nodeName);
  Node& root();
  Scene* scene() const;

  // Activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  // Active in hierarchy and part of a running scene.
  bool isLive() const;

  // Components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    owned->frameCalls_ = HasFrameCalls<T>();
    Attach(std::move(owned));
    return c;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Components below this node (itself included) that are called every frame.
  int frameCallsBelow() const { return frameCallsBelow_; }
  // Tells the engine's caches of world placement that this node was moved by writing its
  // transform fields, so that queries later in the same frame see it (they see it from the
  // next frame on anyway). SetPosition, SetParent and tweens call it themselves.
  void MarkMoved() const;

private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Component;
  // Whether the frame loop has to call T: only a type that overrides Update or LateUpdate
  // (or one whose overrides cannot be seen from here) is visited every frame.
  template <class T>
  static constexpr bool HasFrameCalls() {
    if constexpr (requires { &T::Update; } && requires { &T::LateUpdate; })
      return !std::is_same_v<decltype(&T::Update), void (Component::*)()> ||
             !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
      return true;
  }
  void Attach(std::unique_ptr<Component> c);
  // Adds frame-called and indexed components to this node and every node above it.
  void CountBelow(int frameCalls, int indexed);
  // The subtree changed shape: this node and every node above it get a new structure stamp.
  void StructureChanged();
  // A node of this subtree with frame-called components moved in the tree.
  void FrameOrderChanged() const;
  // Brings every component of this subtree in line with its node's activity.
  void SyncLifecycle();
  void RunDestroy();                  // lifecycle ends for the subtree, children first
  std::unique_ptr<Node> Detach();     // takes this node out of its parent or scene
  void EraseComponent(Component* c);

  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  bool activeSelf_ = true;
  int frameCallsBelow_ = 0;
  int indexedBelow_ = 0;  // colliders, which the 2D queries keep on a grid
  std::uint64_t structureStamp_ = 0;

  // What WorldStamp compared last, and the turn of the rotation it saw.
  struct Seen {
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    const Node* parent = nullptr;
    std::uint64_t parentStamp = 0;
  };
  mutable Seen seen_{};
  mutable std::uint64_t worldStamp_ = 0;  // 0: never compared
  mutable std::uint64_t comparedIn_ = 0;
  mutable float turnDegrees_ = 0;
  mutable SinCos turn_{};
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Removal happens at the end of the frame; until then the object still exists.
void Destroy(Node& node);
void Destroy(Component& component);

}  // namespace engine

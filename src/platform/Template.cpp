/*
 * Keeps templates by name and makes copies of them. A copy is built detached, given its place if
 * one was asked for, and then handed to a parent or the active scene, which owns it from there.
 */
#include "platform/Template.h"

#include <cassert>

#include "platform/Engine.h"

namespace engine {

const Template& Templates::Register(std::string name, std::function<void(Node& root)> build) {
  auto t = std::make_unique<Template>(Template{name, std::move(build)});
  // Registering a name again destroys the earlier template, ending references to it. Other entries
  // stay put, since the map holds pointers.
  auto& slot = byName_[std::move(name)];
  slot = std::move(t);
  return *slot;
}

const Template* Templates::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

namespace {

std::unique_ptr<Node> Build(const Template& t) {
  auto copy = std::make_unique<Node>(t.name);
  if (t.build) t.build(*copy);
  return copy;
}

Node& Adopt(std::unique_ptr<Node> copy, Node* parent) {
  Node* raw = copy.get();
  if (parent) {
    parent->AddChild(std::move(copy));
  } else {
    Scene* scene = Scenes().activeScene();
    assert(scene && "instantiating a template needs an active scene or a parent");
    scene->AddRoot(std::move(copy));
  }
  return *raw;
}

}  // namespace

Node& Instantiate(const Template& t, Node* parent) { return Adopt(Build(t), parent); }

Node& Instantiate(const Template& t, Vec3 position, float rotation, Node* parent) {
  auto copy = Build(t);
  // Placed before it joins the scene, so its Awake already sees where it is.
  const Vec2 local = parent ? parent->InverseTransformPoint(position.xy()) : position.xy();
  // The position and rotation asked for are in world terms: z 5 under a parent at z 2 is stored as
  // 3.
  copy->localPosition = {local.x, local.y, parent ? position.z - parent->position().z : position.z};
  copy->localRotation = rotation - (parent ? parent->rotation() : 0.f);
  return Adopt(std::move(copy), parent);
}

}  // namespace engine

#pragma once
// Templates are named node-tree factories: what a scene editor would call prefabs.
// A copy is built detached, with every field set, and only then joins the scene, so
// its components wake fully configured.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/Node.h"

namespace engine {

struct Template {
  std::string name;
  std::function<void(Node& root)> build;  // fills the copy's root, already named after the template
};

class Templates {
public:
  const Template& Register(std::string name, std::function<void(Node& root)> build);
  // nullptr when no template has that name.
  const Template* Find(std::string_view name) const;

private:
  std::unordered_map<std::string, std::unique_ptr<Template>> byName_;
};

// Builds a copy under `parent`, or as a root of the active scene when parent is null.
Node& Instantiate(const Template& t, Node* parent = nullptr);
Node& Instantiate(const Template& t, Vec3 position, float rotation, Node* parent = nullptr);

}  // namespace engine

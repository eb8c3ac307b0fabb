/*
 * Looks a template up by name and instantiates it under the given parent; callers must expect
 * null, since a missing template does not stop the game.
 */
#include "play/SpawnTemplate.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Template.h"

engine::Node* SpawnTemplate(std::string_view name, engine::Node& parent) {
  if (name.empty()) return nullptr;
  const engine::Template* t = engine::Engine::Current().templates().Find(name);
  if (!t) {
    engine::Log::Warning("no template named " + std::string(name));
    return nullptr;
  }
  return &engine::Instantiate(*t, &parent);
}

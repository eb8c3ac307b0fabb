#pragma once
// The base of every component other code reaches as "the" instance of its type.
// The newest instance to wake becomes `instance` (an older one is not destroyed);
// with `isDontDestroy` set in the scene, its node is kept when scenes change.
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace engine {

template <class T>
class SceneSingleton : public Component {
public:
  inline static Weak<T> instance;
  bool isDontDestroy = false;

  static bool Exists() { return static_cast<bool>(instance) && !instance->IsPendingDestroy(); }

protected:
  void OnBeforeAwake() override {
    instance = Weak<T>(static_cast<T*>(this));
    if (isDontDestroy) Scenes().DontDestroyOnLoad(node());
  }
};

}  // namespace engine

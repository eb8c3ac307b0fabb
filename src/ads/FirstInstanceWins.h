#pragma once
// The advert objects live for the whole run and the first one made wins: a later one (a
// boot scene built twice) destroys itself before it does anything.
#include "platform/Node.h"
#include "platform/SceneSingleton.h"

template <class T>
class FirstInstanceWins : public engine::SceneSingleton<T> {
public:
  FirstInstanceWins() { this->isDontDestroy = true; }

protected:
  // A later copy never registers, so `instance` stays the first.
  bool isDuplicate() const { return duplicate_; }

  void OnBeforeAwake() override {
    if (engine::SceneSingleton<T>::Exists() && engine::SceneSingleton<T>::instance.get() != this) {
      duplicate_ = true;
      engine::Destroy(this->node());
      return;
    }
    engine::SceneSingleton<T>::OnBeforeAwake();
  }

private:
  bool duplicate_ = false;
};

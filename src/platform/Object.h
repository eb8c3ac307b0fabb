#pragma once
// Liveness shared by nodes and components. Game code keeps `Weak` references to
// objects it does not own; they read as empty once the object is gone, the way a
// destroyed scene object compares equal to null in a scene editor's runtime.
#include <cassert>
#include <memory>

namespace engine {

struct Liveness {
  bool pendingDestroy = false;  // Destroy() was called; removal happens at the end of the frame
};

class Object {
public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // True between a Destroy() call and the end of the frame that removes the object.
  bool IsPendingDestroy() const { return life_->pendingDestroy; }
  const std::shared_ptr<Liveness>& life() const { return life_; }

private:
  std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
};

template <class T>
class Weak {
public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* object) : ptr_(object) {
    if (object) life_ = object->life();
  }
  Weak(T& object) : Weak(&object) {}
  template <class U>
  Weak(const Weak<U>& other) : ptr_(other.get()) {
    if (ptr_) life_ = ptr_->life();
  }

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a reference to an object that no longer exists");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Weak(); }

private:
  T* ptr_ = nullptr;
  std::weak_ptr<Liveness> life_;
};

}  // namespace engine

#pragma once
// A scene binding, as an editor would wire a button: on a click the button runs the target's
// commands in order, for as long as the target lives.
#include <initializer_list>

#include "platform/Object.h"
#include "platform/ui/Button.h"

template <class T>
engine::Button& Bind(engine::Button& button, T& target, std::initializer_list<void (T::*)()> commands) {
  const engine::Weak<T> weak(target);
  for (void (T::*command)() : commands)
    button.AddListener([weak, command] {
      if (weak) (weak.get()->*command)();
    });
  return button;
}

template <class T>
engine::Button& Bind(engine::Button& button, T& target, void (T::*command)()) {
  return Bind(button, target, {command});
}

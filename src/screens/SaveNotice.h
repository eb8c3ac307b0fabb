#pragma once
// What the player is told about the save, on the home and in-game screens: while the store
// cannot write, `toastSaveFailed` stays up ("Your progress can't be saved right now — free
// some space"); when the save found at launch could not be used and was kept aside, once a
// run, `toastSaveSetAside` says so for a few seconds. Neither takes a finger.
#include "platform/Announce.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"

class SaveNotice : public engine::Component {
public:
  struct Refs {
    engine::Weak<engine::Node> toastSaveFailed;
    engine::Weak<engine::Node> toastSaveSetAside;
  };
  Refs refs;

  static constexpr float kSetAsideSeconds = 6;

  void OnEnable() override;
  void OnDisable() override;

private:
  void ShowFailing(bool failing);
  engine::Listening listening_;
};

#pragma once
// The home screen's event panel: the daily event, or the seasonal event while one runs, or a
// no-internet view with a retry while the trusted time cannot be had. It sets the chosen view
// up each time the panel is opened, after a retry and when the daily event's day ends.
#include "platform/Announce.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Text.h"

class EventPanelManager : public engine::SceneSingleton<EventPanelManager> {
public:
  static constexpr int kTimeOut = 3;
  static constexpr int kPanelIndex = 1;  // the home screen's panel

  engine::Weak<engine::Node> lockPanel, unlockPanel, noInternetPanel, objWait, objNoInternet, conditionPanel;
  engine::Weak<engine::Text> conditionText;
  // A trusted time has been had since the home screen started.
  bool isCheckInternetReady = false;

  void OnEnable() override;
  void OnDisable() override;

  // Fetches the trusted time, then shows the view that belongs.
  void InitEventPanel();
  void OnClickRetryInternet();

private:
  void ShowView(bool timeReady);
  engine::Routine RetryLater();
  engine::Listening listening_;
};

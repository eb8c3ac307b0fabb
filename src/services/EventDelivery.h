#pragma once
// Keeps the run's reported events moving: once a frame it moves the collector forwarder on
// and logs an outlet's problem once; when the application pauses or quits it waits until
// the events log has every event written. One lives for the whole run, kept across scenes.
#include "platform/SceneSingleton.h"

class EventDelivery : public engine::SceneSingleton<EventDelivery> {
public:
  EventDelivery() { isDontDestroy = true; }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

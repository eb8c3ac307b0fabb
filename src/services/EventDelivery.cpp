/*
 * Passes the engine's per-frame, pause and quit calls to the shared outlets; resuming flushes
 * nothing.
 */
#include "services/EventDelivery.h"

#include "platform/EventOutlets.h"

void EventDelivery::Update() { engine::Outlets().Pump(); }

void EventDelivery::OnApplicationPause(bool paused) {
  if (paused) engine::Outlets().Flush();
}

void EventDelivery::OnApplicationQuit() { engine::Outlets().Flush(); }

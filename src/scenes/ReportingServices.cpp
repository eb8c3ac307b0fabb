/*
 * Puts each of the three reporting components on a root node of its own in the given scene,
 * starting with EventDelivery.
 */
#include "scenes/ReportingServices.h"

#include "platform/Node.h"
#include "services/AppsflyerEventRegister.h"
#include "services/EventDelivery.h"
#include "services/FirebaseManager.h"

void BuildReportingServices(engine::Scene& scene) {
  scene.CreateRoot("EventDelivery").AddComponent<EventDelivery>();
  scene.CreateRoot("FirebaseManager").AddComponent<FirebaseManager>();
  scene.CreateRoot("AppsflyerEventRegister").AddComponent<AppsflyerEventRegister>();
}

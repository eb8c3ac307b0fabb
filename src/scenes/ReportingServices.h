#pragma once
// The run's analytics and remote configuration, attribution and event delivery, made in the
// boot scene and kept for the whole run.
#include "platform/Scene.h"

void BuildReportingServices(engine::Scene& scene);

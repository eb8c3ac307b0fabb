#pragma once
// The advert services of the boot scene: the orchestrator with its covers, blocker, toast and
// wait-for-internet overlay, the network adapter and the app-open object, all kept for the
// run; and what the house adverts promote (the pack's maps and modes, with their pictures)
// and how tall their banner is (the room the screens leave for it).
#include "platform/Scene.h"

namespace engine {
class HouseAds;
}

void BuildAdvertServices(engine::Scene& scene);

// The pack's maps and modes, with the level cards' pictures where they are at hand.
void ProvideHousePromotions(engine::HouseAds& house);

#pragma once
// The found-item trails a player can own: the plain found picture's flight with a streak of
// fading copies behind it, one look per trail (the login reward's and each seasonal one's).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"

// Small pictures along the path the flying picture has just taken, spaced by distance so the
// streak shows at any speed, each smaller and fainter than the one before. It sits under the
// flight's visible part, so it runs only while the picture flies.
class FlightTrail : public engine::Component {
public:
  static constexpr float kLead = 0.4f;  // world units from the picture's centre to the first copy
  static constexpr float kGap = 0.22f;  // world units between two copies

  engine::Weak<engine::SpriteRenderer> source;  // the flying picture
  std::vector<engine::Weak<engine::SpriteRenderer>> ghosts;  // nearest the picture first

  void OnEnable() override;
  void LateUpdate() override;

private:
  std::vector<engine::Vec3> path_;  // the picture's world positions, newest first
};

// The template names of the owned-trail flights, for GameConfig's found-effect slots.
struct FoundTrailTemplates {
  std::string daily, christmas, newYear, ocean, zoo, newYork;
};

// Registers one trail template per look, each built over the already registered plain
// flight `plain` (an ItemShowFX template).
FoundTrailTemplates RegisterFoundTrailTemplates(engine::Templates& templates, const std::string& plain);

#pragma once
// The showcase's interface over the field: a top bar with a progress bar, round booster
// buttons with a badge and a cooldown sweep, a tip that fades, buttons that punch and
// shake, and a strip of item cards that scrolls sideways. Every widget has a name the
// driver's `press` and `node` reach.
namespace engine {
class Node;
class Scene;
}  // namespace engine

// `camera` is the node of the showcase's camera, which some buttons move and zoom.
void BuildShowcaseUi(engine::Scene& scene, engine::Node& camera);

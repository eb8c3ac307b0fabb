#pragma once
// The map document: everything a scene editor would have authored for one map template,
// as one JSON file under content/maps/. The game builds the map's scene objects from it;
// the content tools generate, bake and validate it. World units throughout, y up, the
// map's centre at the origin; rotations in degrees, counter-clockwise.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "records/Catalogues.h"
#include "records/GeometryFields.h"
#include "records/ItemInfo.h"

// The outline a tap or the blocking test hits, in the owner's local space (before its
// position, rotation and scale).
struct ColliderShape {
  std::string shape;          // "circle", "box", "polygon"; empty: no collider
  engine::Vec2 offset{};      // centre of the circle or box
  float radius = 0.5f;        // circle
  engine::Vec2 size{1, 1};    // box
  std::vector<engine::Vec2> points;  // polygon, in order around the outline

  bool HasCollider() const { return !shape.empty(); }
  static ColliderShape Circle(float radius) {
    ColliderShape c;
    c.shape = "circle";
    c.radius = radius;
    return c;
  }
};

template <class V>
void Fields(V&& v, ColliderShape& r) {
  v("shape", r.shape);
  v("offset", r.offset);
  v("radius", r.radius);
  v("size", r.size);
  v("points", r.points);
}

// One drawn scene object: scenery, a blocker, a cloud. Animated drawers stand for
// skeletal visuals (a looping sway, bob or pulse).
struct DrawerDoc {
  // The scene object's name. A name containing "Block" makes the object a blocker: an item
  // under its collider cannot be tapped and is left out of the booster searches.
  std::string name;
  std::string picture;           // picture name ("emoji:1f3e0", a glyph, or a file under content/)
  engine::Vec2 position{};
  engine::Vec2 scale{1, 1};
  float rotation = 0;
  engine::Vec2 size{};           // drawn size before scale; zero: the picture's own size
  int32_t sortingLayer = 0;      // drawing order: layer first, then order
  int32_t sortingOrder = 0;
  engine::Color color{};         // tint
  bool animated = false;         // an animated drawer (listed in `anims` when dark maps grey it)
  float period = 2;              // animated: seconds per loop
  float phase = 0;               // animated: 0..1 of a loop, to keep neighbours out of step
  float swayDegrees = 0;
  float bob = 0;                 // world units
  float pulse = 0;               // fraction of the size
  bool customMaterialOverride = false;  // carries the skeletal custom-material override
  ColliderShape collider;        // blockers need one so the tap test hits them
  int32_t physicsLayer = 0;      // layer of the collider

  bool IsBlocker() const { return name.find("Block") != std::string::npos; }
};

template <class V>
void Fields(V&& v, DrawerDoc& r) {
  v("name", r.name);
  v("picture", r.picture);
  v("position", r.position);
  v("scale", r.scale);
  v("rotation", r.rotation);
  v("size", r.size);
  v("sortingLayer", r.sortingLayer);
  v("sortingOrder", r.sortingOrder);
  v("color", r.color);
  v("animated", r.animated);
  v("period", r.period);
  v("phase", r.phase);
  v("swayDegrees", r.swayDegrees);
  v("bob", r.bob);
  v("pulse", r.pulse);
  v("customMaterialOverride", r.customMaterialOverride);
  v("collider", r.collider);
  v("physicsLayer", r.physicsLayer);
}

// A painted region of the ground, drawn over the base colour in list order.
struct GroundPatch {
  std::string shape;              // "rect", "ellipse", "polygon" or "path" (a stroked polyline)
  engine::Vec2 center{};          // rect, ellipse
  engine::Vec2 size{};            // rect, ellipse: full width and height
  float rotation = 0;             // rect, ellipse
  std::vector<engine::Vec2> points;  // polygon outline, or the path's centre line
  float width = 0;                // path: stroke width
  float feather = 0;              // soft edge, in world units
  engine::Color color{};
  // What a player would call this feature ("pond", "river", "pier"); empty for texture.
  // Clues name the labelled features near an item.
  std::string label;
};

template <class V>
void Fields(V&& v, GroundPatch& r) {
  v("shape", r.shape);
  v("center", r.center);
  v("size", r.size);
  v("rotation", r.rotation);
  v("points", r.points);
  v("width", r.width);
  v("feather", r.feather);
  v("color", r.color);
  v("label", r.label);
}

// What lies under everything: the ground and the collider the booster searches cast onto.
struct Backdrop {
  engine::Rect rect{};            // the map's extent; its box collider lies on `layerMap`
  engine::Color groundColor{};
  std::string groundPicture;      // optional picture stretched over `rect`
  std::vector<GroundPatch> patches;
  int32_t sortingLayer = 0;       // where the ground draws; scenery and items draw above it
  int32_t sortingOrder = 0;
};

template <class V>
void Fields(V&& v, Backdrop& r) {
  v("rect", r.rect);
  v("groundColor", r.groundColor);
  v("groundPicture", r.groundPicture);
  v("patches", r.patches);
  v("sortingLayer", r.sortingLayer);
  v("sortingOrder", r.sortingOrder);
}

// One hidden-item slot.
struct PointDoc {
  engine::Vec2 position{};
  engine::Vec2 scale{1, 1};
  float rotation = 0;
  ItemInfo itemInfo;             // kind, id ("point" + position in allPoints), found flag, layer
  engine::Vec2 size{};           // the item's drawn size before scale; zero: its picture's own size
  int32_t sortingLayer = 0;      // the item visual's sorting layer
  int32_t sortingOrder = 0;      // its order when itemInfo.layer is 0
  ColliderShape collider = ColliderShape::Circle(0.5f);  // on the item visual, hit by taps
  bool canFxFound = false;       // the kind's found effect, remembered when the item is placed
  std::string fxFound;
  // The picture of the visual the bake placed (when isGen); empty: none. The game places
  // visuals from the saved point table, so this is for previews and editors only.
  std::string placed;
  // Where to look, in a line for players ("Next to the fountain"); empty: none. Shown under
  // the kind's name when its find-list card is tapped.
  std::string clue;
};

template <class V>
void Fields(V&& v, PointDoc& r) {
  v("position", r.position);
  v("scale", r.scale);
  v("rotation", r.rotation);
  v("itemInfo", r.itemInfo);
  v("size", r.size);
  v("sortingLayer", r.sortingLayer);
  v("sortingOrder", r.sortingOrder);
  v("collider", r.collider);
  v("canFxFound", r.canFxFound);
  v("fxFound", r.fxFound);
  v("placed", r.placed);
  v("clue", r.clue);
}

// The clouds over one area; they fade away when the area opens.
struct CloudsDoc {
  DrawerDoc cloud1, cloud2, cloud3;
  std::vector<DrawerDoc> otherCloud;
};

template <class V>
void Fields(V&& v, CloudsDoc& r) {
  v("cloud1", r.cloud1);
  v("cloud2", r.cloud2);
  v("cloud3", r.cloud3);
  v("otherCloud", r.otherCloud);
}

struct MapDocument {
  std::string lvName;            // equals the lvName of the map's catalogue entries
  Backdrop backdrop;
  std::vector<DrawerDoc> scenery;  // in creation order: later ones win ties in drawing order
  std::vector<PointDoc> allPoints;  // saved point ids refer to this order
  ItemLevelInfo fileDataLevel;   // the requirements
  DataLevel dataLevel;           // the default point table (what a map without saved progress starts with)
  std::vector<std::string> areaImage;  // the new-area panel's picture per area
  // Playable rectangles at area progress 0, 1, 2, ...; the last covers the whole map.
  std::vector<engine::Rect> clamps;
  std::vector<engine::Vec3> camPost;  // camera position per area progress
  engine::Vec3 centerCampost{};  // the map's centre view
  float minCamSize = 3;          // zoom limits as orthographic half-heights
  float maxCamSize = 12;
  std::vector<CloudsDoc> clouds;  // index = area number
  std::vector<int32_t> lvsProgress;  // area thresholds: ascending, at least 4
  engine::Rect clampSpecial{};   // framing of a special map; zero size: none
  // Dark treatment: names of scenery drawers to grey (every drawer of the name counts).
  std::vector<std::string> allGrayScale;  // sprite drawers
  std::vector<std::string> anims;         // animated drawers
  std::vector<std::string> otherAnim;     // objects whose custom-material override goes off after a dark win
  bool isMap1Lv1 = false;        // the first classic map
  uint32_t layerMap = 1;         // layer mask of the backdrop collider
  // Baking settings.
  bool isGen = false;            // the bake places every point's visual
  bool isLog = false;            // the bake reports what it did
  bool isHardClear = false;      // clearing also drops each point's kind and found effect
  std::vector<int32_t> allRandomPoint;  // positions in allPoints that the next bake fills again

  bool HasClampSpecial() const { return clampSpecial.width > 0 && clampSpecial.height > 0; }
};

template <class V>
void Fields(V&& v, MapDocument& r) {
  v("lvName", r.lvName);
  v("backdrop", r.backdrop);
  v("scenery", r.scenery);
  v("allPoints", r.allPoints);
  v("fileDataLevel", r.fileDataLevel);
  v("dataLevel", r.dataLevel);
  v("areaImage", r.areaImage);
  v("clamps", r.clamps);
  v("camPost", r.camPost);
  v("centerCampost", r.centerCampost);
  v("minCamSize", r.minCamSize);
  v("maxCamSize", r.maxCamSize);
  v("clouds", r.clouds);
  v("lvsProgress", r.lvsProgress);
  v("clampSpecial", r.clampSpecial);
  v("allGrayScale", r.allGrayScale);
  v("anims", r.anims);
  v("otherAnim", r.otherAnim);
  v("isMap1Lv1", r.isMap1Lv1);
  v("layerMap", r.layerMap);
  v("isGen", r.isGen);
  v("isLog", r.isLog);
  v("isHardClear", r.isHardClear);
  v("allRandomPoint", r.allRandomPoint);
}

// The compact text for committing: members in declaration order, those holding their
// defaults left out. The reader takes this and the older pretty-printed form alike.
std::string ToJson(const MapDocument& map);
// False for malformed or too-deep text, or a value of the wrong shape; `out` is then left as
// it was and `*error` says why (with line and column for malformed text).
bool FromJson(std::string_view text, MapDocument& out, std::string* error = nullptr);

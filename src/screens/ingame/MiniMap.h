#pragma once
// A small overview of the open part of the map in a top corner of the in-game screen: the
// map's own thumbnail cropped to what is open, the view's rectangle over it, and (when the
// player asks for them) a dot for each item already found. A finger on it moves the camera
// there, inside the camera's own limits.
#include <filesystem>
#include <string>

#include "platform/Math.h"
#include "platform/Picture.h"
#include "platform/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Kit.h"

// Where the overview and the button of the top bar's short menu go: under the top bar, in
// the corner away from the booster column, clear of the clock of timed maps. Canvas units
// (the canvas is always at least the 1080 × 1920 reference, so these fit every shape).
struct MiniMapPlaces {
  engine::kit::Spot menuButton;
  engine::kit::Spot miniMap;
  engine::kit::Spot menuList;  // the menu's list, under its button
};
MiniMapPlaces PlaceMiniMap(bool boostersOnLeft);

class MiniMap : public engine::Graphic {
public:
  static constexpr float kTopBarCover = 274;  // the top bar's lower edge, from the canvas top
  static constexpr float kMenuSize = 104;
  static constexpr float kSideMargin = 32;
  static constexpr float kTimerLowerEdge = 414;  // the clock of timed maps, from the canvas top
  static constexpr engine::Vec2 kSize{340, 204};  // the maps' 5:3
  static constexpr float kFramePadding = 10;       // the frame's border around the overview
  static constexpr engine::Vec2 kMenuListSize{600, 372};

  bool showDots = false;
  engine::Picture picture;  // the whole map's thumbnail; none: a plain ground colour
  engine::Rect mapRect{};   // the world rectangle the thumbnail shows

  MiniMap() { raycastTarget = false; }  // the frame under it takes the fingers

  void Start() override;
  void Update() override;
  void DrawUi(engine::Canvas& canvas, const engine::UiFrame& frame, engine::Color tint, float pixelsPerUnit) override;

  // `world` fitted into `box` keeping its shape, centred.
  static engine::Rect Fit(engine::Rect world, engine::Rect box);
  // The part of the map the overview shows: the open part, else the whole map.
  engine::Rect Shown() const;
  void FitFrame(engine::Rect world);

private:
  engine::Routine DrawThumbnail(std::filesystem::path mapFile, std::string lvMap, bool grey);
};

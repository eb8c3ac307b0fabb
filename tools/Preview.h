#pragma once
// `spyglass content preview MAP.json FILE.png`: the map drawn by the game's own drawing code,
// whole across the top, and below it two phone screens at play zoom (the first area's camera
// position and the map's centre), so an author can judge the scene and how hidden the items are.
// Given several maps it writes a contact sheet instead: each map whole, side by side, so a
// pack's compositions can be compared at a glance.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "records/Catalogues.h"
#include "records/MapDocument.h"

struct PreviewOptions {
  int width = 1080;        // of the whole picture
  float playZoom = 8;      // orthographic half-height of the phone views
  bool clouds = false;     // draw the clouds over the locked areas
  bool phones = true;      // the two phone screens under the whole map
};

// The preview picture; empty with `error` set when nothing can be drawn.
engine::Bitmap RenderPreview(const MapDocument& map, const ItemGroupInfo* kinds, const std::filesystem::path& contentDir,
                             const PreviewOptions& options, std::string& error);

// Several maps whole, `columns` to a row, each `cellWidth` pixels wide, in the order given.
engine::Bitmap RenderSheet(const std::vector<MapDocument>& maps, const ItemGroupInfo* kinds, const std::filesystem::path& contentDir,
                           int cellWidth, int columns, std::string& error);

// preview MAP.json [MAP.json ...] FILE.png [--width N] [--columns N] [--clouds] [--content DIR]
int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

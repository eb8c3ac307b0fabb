/*
 * Draws map documents into a single picture by running the engine and capturing frames. RunPreview
 * reads the arguments, the maps and the content pack, then hands one map to RenderPreview or
 * several to RenderSheet, which calls RenderPreview for each and lays out the results.
 * RenderPreview builds the map's nodes once and reuses one camera for every view, so the screen
 * size, camera position and zoom must all be set before each RenderFrame. The screen size is
 * shared state, put to 1080 by 1920 when a preview is complete.
 */
#include "tools/Preview.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Png.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "play/MapBuilder.h"
#include "records/ContentLibrary.h"
#include "tools/ContentDir.h"

namespace {

// Copies `from` into `to` with its top left at x, y.
void Blit(const engine::Bitmap& from, engine::Bitmap& to, int x, int y) {
  // Plain copy without blending. Whatever passes the right or bottom edge is dropped, but x and y
  // must not be negative.
  for (int j = 0; j < from.height && y + j < to.height; ++j)
    for (int i = 0; i < from.width && x + i < to.width; ++i) to.at(x + i, y + j) = from.at(i, j);
}

}  // namespace

engine::Bitmap RenderPreview(const MapDocument& map, const ItemGroupInfo* kinds, const std::filesystem::path& contentDir,
                             const PreviewOptions& options, std::string& error) {
  engine::Engine engine;
  engine::Pictures().SetContentRoot(contentDir);
  engine.scenes().Register(0, "Preview", [](engine::Scene& s) { s.CreateRoot("Root"); });
  engine.scenes().LoadScene(0);
  engine.Frame();
  // The name has to match the root created in the callback registered above.
  engine::Node& root = *engine.scenes().activeScene()->FindRoot("Root");
  MapBuildOptions build;
  build.kinds = kinds;
  build.clouds = options.clouds;
  BuildMapNodes(map, root, build);
  engine::Node& cameraNode = root.AddChild("Camera");
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.backgroundColor = {0.1f, 0.1f, 0.12f, 1};
  engine.Frame();

  const engine::Rect r = map.backdrop.rect;
  const int width = options.width;
  // Keeps the backdrop's proportions: a width of 1080 and a 20 by 30 rect give 1620. The minimum
  // of 1 covers very flat maps.
  const int wholeHeight = std::max(1, static_cast<int>(width * r.height / r.width));
  // Two portrait 9:16 screens fit side by side: a width of 1080 gives 540 by 960 each. Multiplying
  // before dividing keeps the integer result from losing height early.
  const int phoneWidth = width / 2, phoneHeight = phoneWidth * 16 / 9;
  engine::Bitmap out(width, wholeHeight + (options.phones ? phoneHeight : 0), engine::Argb(255, 20, 20, 24));

  engine::Screen::SetSize(width, wholeHeight);
  cameraNode.localPosition = {r.center().x, r.center().y, -10};
  // The orthographic size is half the visible height, so the whole backdrop fills a screen of the
  // same proportions.
  camera.orthographicSize = r.height / 2;
  engine::Bitmap whole = engine::RenderFrame(error);
  if (whole.empty()) return {};
  Blit(whole, out, 0, 0);
  if (!options.phones) {
    engine::Screen::SetSize(1080, 1920);
    return out;
  }

  engine::Screen::SetSize(phoneWidth, phoneHeight);
  // The default zoom of 8 shows 16 units over the height; on a 960 pixel phone that is 60 pixels a
  // unit.
  camera.orthographicSize = options.playZoom;
  // Without any camera posts both phones show the map's centre.
  const engine::Vec3 views[2] = {map.camPost.empty() ? map.centerCampost : map.camPost.front(), map.centerCampost};
  for (int i = 0; i < 2; ++i) {
    cameraNode.localPosition = {views[i].x, views[i].y, -10};
    engine::Bitmap phone = engine::RenderFrame(error);
    if (phone.empty()) return {};
    Blit(phone, out, i * phoneWidth, wholeHeight);
  }
  engine::Screen::SetSize(1080, 1920);
  return out;
}

engine::Bitmap RenderSheet(const std::vector<MapDocument>& maps, const ItemGroupInfo* kinds, const std::filesystem::path& contentDir,
                           int cellWidth, int columns, std::string& error) {
  constexpr int kGap = 8;
  PreviewOptions options;
  options.width = cellWidth;
  // Without phones a cell is just the whole map, and its height follows the map's own proportions.
  options.phones = false;
  std::vector<engine::Bitmap> cells;
  int cellHeight = 1;
  for (const MapDocument& map : maps) {
    cells.push_back(RenderPreview(map, kinds, contentDir, options, error));
    // One map that cannot be drawn fails the sheet, with its error kept for the caller.
    if (cells.back().empty()) return {};
    cellHeight = std::max(cellHeight, cells.back().height);
  }
  // No more columns than maps, so a short list leaves no empty space at the right, and at least
  // one so the divisions below hold for an empty list.
  columns = std::max(1, std::min(columns, static_cast<int>(cells.size())));
  // Rounds up: 7 maps in 5 columns need 2 rows.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  // One gap before each cell and one after the last: 5 columns of 480 make 5 * 488 + 8 = 2448
  // pixels.
  engine::Bitmap sheet(columns * (cellWidth + kGap) + kGap, rows * (cellHeight + kGap) + kGap, engine::Argb(255, 20, 20, 24));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Blit(cells[i], sheet, kGap + col * (cellWidth + kGap), kGap + row * (cellHeight + kGap));
  }
  return sheet;
}

// Returns 2 for wrong usage and 1 when reading, drawing or writing fails.
int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* kUsage =
      "usage: spyglass content preview MAP.json [MAP.json ...] FILE.png [--width N] [--columns N] [--clouds] [--content DIR]\n";
  if (args.size() < 2) {
    err << kUsage;
    return 2;
  }
  PreviewOptions options;
  std::filesystem::path content = DefaultContentDir();
  std::vector<std::string> files;
  // A width of 0 means none was given, which lets a single map and a sheet have different
  // defaults.
  int columns = 5, width = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!args[i].starts_with("--")) {
      files.push_back(args[i]);
    } else if (args[i] == "--width" && i + 1 < args.size()) {
      // Text that is not a number reads as 0 and so ends up at the minimum of 200.
      width = std::max(200, std::atoi(args[++i].c_str()));
    } else if (args[i] == "--columns" && i + 1 < args.size()) {
      columns = std::max(1, std::atoi(args[++i].c_str()));
    } else if (args[i] == "--clouds") {
      options.clouds = true;
    } else if (args[i] == "--content" && i + 1 < args.size()) {
      content = args[++i];
    } else {
      err << "preview: unknown option " << args[i] << '\n' << kUsage;
      return 2;
    }
  }
  // The first check counted options as well; this one makes sure there is a map and a target.
  if (files.size() < 2) {
    err << kUsage;
    return 2;
  }
  const std::string target = files.back();
  files.pop_back();
  std::vector<MapDocument> maps;
  std::string error;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    MapDocument map;
    if (!in || !FromJson(text.str(), map, &error)) {
      err << "preview: cannot read " << file << (error.empty() ? "" : ": " + error) << '\n';
      return 1;
    }
    maps.push_back(std::move(map));
  }
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(content, issues, /*withMaps=*/false);
  if (width > 0) options.width = width;
  // The kinds are passed as a pointer into pack, which must stay alive until drawing is done.
  const engine::Bitmap picture = maps.size() == 1 ? RenderPreview(maps.front(), &pack.itemGroupInfo, content, options, error)
                                                  : RenderSheet(maps, &pack.itemGroupInfo, content, width > 0 ? width : 480, columns, error);
  if (picture.empty() || !engine::WritePng(picture, target, error)) {
    err << "preview: " << error << '\n';
    return 1;
  }
  out << "preview: " << target << ' ' << picture.width << 'x' << picture.height << '\n';
  return 0;
}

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
  const int wholeHeight = std::max(1, static_cast<int>(width * r.height / r.width));
  const int phoneWidth = width / 2, phoneHeight = phoneWidth * 16 / 9;
  engine::Bitmap out(width, wholeHeight + phoneHeight, engine::Argb(255, 20, 20, 24));

  engine::Screen::SetSize(width, wholeHeight);
  cameraNode.localPosition = {r.center().x, r.center().y, -10};
  camera.orthographicSize = r.height / 2;
  engine::Bitmap whole = engine::RenderFrame(error);
  if (whole.empty()) return {};
  Blit(whole, out, 0, 0);

  engine::Screen::SetSize(phoneWidth, phoneHeight);
  camera.orthographicSize = options.playZoom;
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

int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* kUsage = "usage: spyglass content preview MAP.json FILE.png [--width N] [--clouds] [--content DIR]\n";
  if (args.size() < 2) {
    err << kUsage;
    return 2;
  }
  PreviewOptions options;
  std::filesystem::path content = DefaultContentDir();
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--width" && i + 1 < args.size()) {
      options.width = std::max(200, std::atoi(args[++i].c_str()));
    } else if (args[i] == "--clouds") {
      options.clouds = true;
    } else if (args[i] == "--content" && i + 1 < args.size()) {
      content = args[++i];
    } else {
      err << "preview: unknown option " << args[i] << '\n' << kUsage;
      return 2;
    }
  }
  std::ifstream in(args[0], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  MapDocument map;
  std::string error;
  if (!in || !FromJson(text.str(), map, &error)) {
    err << "preview: cannot read " << args[0] << (error.empty() ? "" : ": " + error) << '\n';
    return 1;
  }
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(content, issues);
  const engine::Bitmap picture = RenderPreview(map, &pack.itemGroupInfo, content, options, error);
  if (picture.empty() || !engine::WritePng(picture, args[1], error)) {
    err << "preview: " << error << '\n';
    return 1;
  }
  out << "preview: " << args[1] << ' ' << picture.width << 'x' << picture.height << '\n';
  return 0;
}

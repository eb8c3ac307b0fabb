/*
 * Runs the game in a real window, from parsing the options to the exit status. RunPlay opens the
 * window first, because the Launch takes its screen size from it, then hooks touch polling and
 * rendering into the engine and loops until a quit is asked for. Each Frame polls the window and
 * draws through those hooks. The loop adds the pacing, and repaints without running frames while
 * focus is lost. Bad options end it with 2, a missing display, an unopened window or an unwritten
 * shot with 1.
 */
#include "app/PlayCommand.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/Launch.h"
#include "app/ScriptNumbers.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/OpenUrl.h"
#include "platform/Png.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/Window.h"
#include "scenes/FrameRateReadouts.h"

namespace {

// What the command line asked for. An empty content means the default folder, an empty save means
// DefaultStore. The width and height only size the window: the game's screen is the window's
// output size, which can differ from them.
struct PlayOptions {
  std::string content;
  std::string save;
  int width = 540, height = 960;
  bool showcase = false;
  bool fps = false;  // the frame-rate readouts
  long frames = 0;  // 0: until the window closes
  std::string shot;
};

// Fills `o` and returns an empty string, or returns the message for the first bad option; `o` may
// then be half filled, so the caller must not use it.
std::string Parse(const std::vector<std::string>& args, PlayOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but stands last matches no branch below and ends in the final
    // else, so a trailing `--save` is reported as incomplete.
    const bool hasValue = i + 1 < args.size();
    if (a == "--content" && hasValue) {
      o.content = args[++i];
    } else if (a == "--save" && hasValue) {
      o.save = args[++i];
    } else if (a == "--screen" && hasValue) {
      std::istringstream in(args[++i]);
      char x = 0;
      // For "540x960" the first read stops at the x, the char takes it and the second read gets
      // 960. Both sides must lie from 64 to 8192.
      if (!(in >> o.width >> x >> o.height) || x != 'x' || o.width < 64 || o.height < 64 || o.width > 8192 ||
          o.height > 8192)
        return "--screen needs a size such as 540x960";
    } else if (a == "--showcase") {
      o.showcase = true;
    } else if (a == "--fps") {
      o.fps = true;
    } else if (a == "--frames" && hasValue) {
      long long n = 0;
      if (!ParseWhole(args[++i], 1, 100'000'000, n)) return "--frames needs a number of frames from 1 to 100000000";
      o.frames = static_cast<decltype(o.frames)>(n);
    } else if (a == "--shot" && hasValue) {
      o.shot = args[++i];
    } else {
      return "unknown or incomplete option " + a;
    }
  }
  // Tested after the loop so that --shot and --frames may come in either order.
  if (!o.shot.empty() && o.frames == 0) return "--shot needs --frames";
  return {};
}

// $XDG_DATA_HOME/spyglass/store.db, else ~/.local/share/spyglass/store.db; empty when
// no folder can be made (the game then runs on an in-memory store).
// $XDG_STATE_HOME/spyglass, else ~/.local/state/spyglass: the events log and the
// installation's id; empty when there is no home.
std::filesystem::path DefaultServiceState() {
  // Only an absolute XDG path counts; a relative or empty one falls through to HOME.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "spyglass";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "state" / "spyglass";
  return {};
}

// Makes the spyglass folder but not the store file itself. With neither variable usable, or when
// the folder cannot be created, the result is empty and RunPlay warns that nothing will be saved.
std::string DefaultStore() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".local" / "share";
  else
    return {};
  std::error_code ec;
  std::filesystem::create_directories(base / "spyglass", ec);
  return ec ? std::string() : (base / "spyglass" / "store.db").string();
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
  PlayOptions o;
  if (std::string error = Parse(args, o); !error.empty()) {
    std::cerr << "spyglass play: " << error << '\n'
              << "usage: spyglass play [--content DIR] [--save FILE] [--screen WxH] [--showcase] [--fps] [--frames N [--shot FILE]]\n";
    return 2;
  }
  std::string reason;
  // Asked before opening anything, so that a machine without a display gets the hint about the
  // headless driver rather than a window error.
  if (!engine::Window::DisplayAvailable(reason)) {
    std::cerr << "spyglass play: there is no display to open a window on (" << reason << ").\n"
              << "The headless driver plays the game without one: spyglass sim SCRIPT (spyglass --help lists its options)\n";
    return 1;
  }

  std::string store = o.save.empty() ? DefaultStore() : o.save;
  if (store.empty()) std::cerr << "spyglass play: no data folder can be made; nothing will be saved\n";

  std::string error;
  auto window = engine::Window::Open("Spyglass", o.width, o.height, /*vsync=*/true, error);
  if (!window) {
    std::cerr << "spyglass play: cannot open the window: " << error << '\n';
    return 1;
  }
  // The screen is what is drawn: the renderer's output, in pixels.
  Launch launch({.clock = engine::Clock::Kind::Real,
                 .storePath = store,
                 .content = o.content,
                 .screenWidth = window->outputWidth(),
                 .screenHeight = window->outputHeight(),
                 .showcase = o.showcase,
                 .serviceState = DefaultServiceState(),
                 .remoteConfig = std::getenv("SPYGLASS_REMOTE_CONFIG") ? std::getenv("SPYGLASS_REMOTE_CONFIG") : "",
                 .askConsent = true});
  engine::Engine& engine = launch.engine();
  // Takes the folder the launch settled on, since o.content may be empty.
  engine::Sound().OpenDevice(launch.content().string());
  engine::Log::Info("Drawing through the " + window->rendererName() + " renderer" +
                    (window->vsync() ? " with vsync" : "") + ", " + std::to_string(engine::Screen::width()) + " x " +
                    std::to_string(engine::Screen::height()));

  // A player's press opens the browser; everywhere else (tests, the driver) links are only logged.
  engine::SetUrlOpener(engine::OpenInSystemBrowser);
  if (o.fps) BuildFrameRateReadouts(engine.scenes().persistentScene());
  launch.Start();

  engine::Canvas canvas(engine::Screen::width(), engine::Screen::height());
  bool paused = false;
  int status = 0;
  // Both polls go through here, the one during a frame and the one while paused. `paused` lets a
  // repeated focus event through without pausing or resuming twice, and the events are handed back
  // so the paused loop can see whether to repaint.
  auto handle = [&](const engine::WindowEvents& e) {
    if (e.quit && !engine.quitRequested()) engine.Quit();
    if (e.focusLost && !paused) {
      paused = true;
      engine.Pause(true);
    } else if (e.focusGained && paused) {
      paused = false;
      engine.Pause(false);
    }
    return e;
  };
  auto draw = [&] {
    // The window can be resized, so the canvas is fitted to the current screen size before each
    // drawing.
    canvas.Reset(engine::Screen::width(), engine::Screen::height());
    engine::DrawFrame(canvas);
    window->Draw(canvas);
  };
  // While frames run this callback is the only place the window is polled; without it neither a
  // close nor a loss of focus would be noticed.
  engine::AttachTouch(engine, [&] { handle(window->Poll()); });
  engine.onRender = [&] {
    draw();
    // The same test that ends the loop after Frame. The pixels are read after drawing and before
    // Present, so the picture is the frame just drawn. A failed write only sets the exit status.
    if (!o.shot.empty() && engine.clock().frameCount() >= o.frames) {
      std::string shotError;
      if (!engine::WritePng(window->ReadPixels(), o.shot, shotError)) {
        std::cerr << "spyglass play: cannot write " << o.shot << ": " << shotError << '\n';
        status = 1;
      }
    }
    window->Present();
  };

  using Clock = std::chrono::steady_clock;
  // The time the next frame is due. It advances by whole frame lengths instead of being measured
  // from each frame's end, so small delays do not add up.
  auto next = Clock::now();
  while (!engine.quitRequested()) {
    if (paused) {
      // No frames while the game is in the background; the window still repaints.
      const engine::WindowEvents e = handle(window->Poll(100));
      if (e.exposed || e.resized) {
        draw();
        window->Present();
      }
      // Time spent paused must not count as lateness, so the first frame after resuming is timed
      // from here.
      next = Clock::now();
      continue;
    }
    engine.Frame();
    if (o.frames > 0 && engine.clock().frameCount() >= o.frames && !engine.quitRequested()) engine.Quit();
    // A target of zero or less means 60, a step of about 16.7 ms.
    const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // The frame's spare time goes to work done ahead (pictures of maps a card shows), a step
    // at a time while a step still fits.
    while (Clock::now() + std::chrono::milliseconds(4) < next && engine.RunAhead()) {
    }
    // A frame 50 ms late keeps its deadline, so the sleep returns at once and the following frames
    // catch up; one 250 ms late moves the deadline to now.
    const auto now = Clock::now();
    if (next + std::chrono::milliseconds(100) < now)
      next = now;  // far behind (a stall): carry on from here rather than race to catch up
    else
      std::this_thread::sleep_until(next);
  }
  // The sound device and the link opener are undone by hand, while the launch still exists.
  engine::Sound().CloseDevice();
  engine::SetUrlOpener({});
  return status;
}

// The trusted clock's costs. Goals: GetTimeLocal within 1 µs (count-downs read it every
// second, several at once), and a frame with a time request under way on the real client no
// longer than an idle frame: the transfer is only moved on, never waited for.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/CurlHttp.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "state/GameManager.h"

namespace {

struct Rig {
  engine::Engine engine{{.clock = engine::Clock::Kind::Real, .storePath = {}}};
  GameManager* gm = nullptr;
  Rig() {
    engine.scenes().Register(0, "Bench", [this](engine::Scene& s) { gm = &s.CreateRoot("GameManager").AddComponent<GameManager>(); });
    engine.scenes().LoadScene(0);
    engine.Frame();
  }
};

void BM_GetTimeLocal(benchmark::State& state) {
  Rig rig;
  rig.gm->datetimeInternet = GameManager::kTicksAt1970;
  rig.gm->realtimeGetInternet = 1e-9;  // anchored
  for (auto _ : state) benchmark::DoNotOptimize(rig.gm->GetTimeLocal());
}
BENCHMARK(BM_GetTimeLocal);

// A loopback site that takes its time to answer, so every measured frame has the request open.
void Frames(benchmark::State& state, bool inFlight) {
  httplib::Server server;
  server.Get("/", [](const httplib::Request&, httplib::Response& r) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    r.set_header("Date", "Sun, 20 Dec 2026 03:31:28 GMT");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  {
    Rig rig;
    engine::SetHttpClient(std::make_unique<engine::CurlHttpClient>());
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    rig.gm->urlWebSite = origin + "/";
    rig.gm->urlWorldTime = origin + "/api/ip";
    if (inFlight) rig.gm->StartRoutine(rig.gm->GetTimeInternet(3, {}, {}));
    rig.engine.Frame();
    for (auto _ : state) rig.engine.Frame();
  }
  server.stop();
  serving.join();
}

void BM_FrameIdle(benchmark::State& state) { Frames(state, false); }
void BM_FrameWithTimeRequestInFlight(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameIdle)->Iterations(2000);
BENCHMARK(BM_FrameWithTimeRequestInFlight)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();

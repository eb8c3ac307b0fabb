#pragma once
// Sharper rasterisations of pictures drawn larger than their own pixels. A picture with a
// source (an SVG document, or a file holding the same picture at a higher resolution) is
// rasterised again at 2, 4, 8 … times its pixels — the step the drawn size needs, rounded
// up to a power of two — on worker threads, so no frame waits for one. Until a step is
// ready the sharpest one on hand draws. Steps live on atlas pages of their own, kept within
// a memory budget: pages no frame has drawn from lately go first.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Atlas.h"

namespace engine {

struct PictureData;

// Where a picture's sharper pixels come from.
struct DetailSource {
  std::string svg;             // an SVG document, drawn with its viewport in `place`; or
  std::filesystem::path twin;  // a file of the same picture at 2^maxStep times its pixels
  int width = 0, height = 0;   // the base picture's pixels
  float placeX = 0, placeY = 0, placeWidth = 0, placeHeight = 0;  // in base pixels
  int maxStep = 0;
};

// The pixels of one step of a source, edges bled (what a worker makes).
Bitmap RasteriseDetail(const DetailSource& source, int step, std::string& error);

class PictureDetails {
public:
  static constexpr int kMaxStep = 3;  // 8 times: an emoji cell at 1024 pixels tall (more breaks the memory goal)
  static constexpr int kPageSize = 1024;  // small pages, so the budget is spent finely
  static constexpr int kFirstFamily = 16;  // atlas families kFirstFamily + step
  static constexpr std::size_t kBudgetBytes = std::size_t{28} << 20;  // a renderer keeps a copy too
  // Packing copies pixels on the main thread; beyond this much a frame leaves the rest for
  // the next one. A picture too large to share a page is adopted whole, without a copy.
  static constexpr std::int64_t kPackPixelsPerFrame = 2'000'000;
  static constexpr int kWorkers = 1;  // each holds a large raster while it works
  // A step refused for want of memory is asked for again after this many frames.
  static constexpr std::int64_t kRetryFrames = 60;

  explicit PictureDetails(Atlas& atlas);
  ~PictureDetails();
  PictureDetails(const PictureDetails&) = delete;
  PictureDetails& operator=(const PictureDetails&) = delete;

  // The step drawing at `scale` screen pixels per base pixel needs (0: the base will do).
  static int StepFor(float scale, int maxStep);

  // `base` is the picture the source sharpens; it outlives the source (both go at Clear).
  int AddSource(DetailSource source, const PictureData& base);
  // The sharpest rasterisation of `base` on hand for `scale`, asking for the one it needs.
  const PictureData* ForScale(const PictureData& base, float scale);
  // Once a frame before anything is drawn: packs finished steps, frees what the budget
  // cannot keep, and counts the frame for the pages' last use.
  void BeginFrame();
  // Waits for every step asked for and packs them all (a screenshot shows the settled look).
  void FinishPending();
  // Forgets every source and step; the atlas was cleared.
  void Clear();

  std::size_t bytes() const;  // the pixels of the steps' pages
  // The memory the steps' pages may take (kBudgetBytes unless a test sets less).
  void SetBudget(std::size_t bytes) { budget_ = bytes; }
  int readyCount() const;     // steps packed and drawable
  int sharpestStep() const;   // of the steps packed (0: none)
  bool unsettled() const;     // a step was asked for and is not packed yet

private:
  struct Entry {
    std::unique_ptr<PictureData> data;  // once packed
    bool pending = false;
    std::int64_t retryFrame = 0;
  };
  struct Job {
    std::uint64_t key = 0;
    int generation = 0;
    std::shared_ptr<const DetailSource> source;
    int step = 0;
    int padding = 0;  // the atlas's: a picture too large to share a page is padded by the worker
  };
  struct Done {
    std::uint64_t key = 0;
    int generation = 0;
    Bitmap pixels;
    bool padded = false;  // a page of its own, ready to adopt
    std::string error;
  };
  static std::uint64_t Key(int source, int step) { return static_cast<std::uint64_t>(source) * 8 + static_cast<std::uint64_t>(step); }
  void Request(const PictureData& base, int step);
  void Pack(Done& done);
  bool MakeRoom(std::size_t bytes);
  void Evict(int page);
  void Work();

  Atlas& atlas_;
  std::vector<std::shared_ptr<const DetailSource>> sources_;
  std::vector<const PictureData*> baseOf_;  // by source, for the pictures' names
  std::unordered_map<std::uint64_t, Entry> entries_;
  struct PageUse {
    std::int64_t lastUsed = 0;
    std::vector<std::uint64_t> keys;
  };
  std::unordered_map<int, PageUse> pages_;
  std::int64_t frame_ = 0;
  int generation_ = 0;
  std::size_t budget_ = kBudgetBytes;

  // Shared with the workers.
  mutable std::mutex mutex_;
  std::condition_variable wake_, settled_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine

/*
 * Turns a larger drawing size into atlas pages holding sharper pixels. ForScale picks the best
 * step on hand and queues a missing one through Request. A worker in Work rasterises it with the
 * lock released and leaves it in done_, and BeginFrame or FinishPending passes it to Pack, which
 * places it in the atlas. The mutex guards the two queues, the busy count and the stop flag;
 * entries, pages, sources and the atlas belong to the one thread that calls the public methods.
 */
#include "platform/PictureDetail.h"

#include <algorithm>
#include <cmath>

#include "platform/Atlas.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SvgRaster.h"

namespace engine {

Bitmap RasteriseDetail(const DetailSource& source, int step, std::string& error) {
  const int w = source.width << step, h = source.height << step;
  Bitmap pixels;
  if (!source.svg.empty()) {
    // The placement is kept in base pixels, so it grows by the same factor as the bitmap: 2 at
    // step 1, 8 at step 3.
    const float k = static_cast<float>(1 << step);
    pixels = sdl::RasterSvg(source.svg, w, h, {source.placeX * k, source.placeY * k, source.placeWidth * k, source.placeHeight * k}, error);
  } else {
    // One twin serves every step up to its own. For a 200 × 100 base, step 1 needs 400 × 200, so
    // an 800 × 400 twin is shrunk to a longest side of 400.
    pixels = sdl::LoadImageFile(source.twin.string(), error);
    if (!pixels.empty() && (pixels.width < w || pixels.height < h)) {
      error = source.twin.string() + " has fewer pixels than step " + std::to_string(step) + " needs";
      return {};
    }
    if (!pixels.empty()) pixels = ShrinkToFit(pixels, std::max(w, h));
  }
  if (!pixels.empty()) BleedEdges(pixels);
  return pixels;
}

PictureDetails::PictureDetails(Atlas& atlas) : atlas_(atlas) {}

PictureDetails::~PictureDetails() {
  {
    // Set under the lock, so a worker about to sleep cannot miss it. Jobs still queued are
    // dropped, but join waits for a raster in progress.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

int PictureDetails::StepFor(float scale, int maxStep) {
  // A hair over a step still draws from it: filtering hides a 2% stretch, not a doubling.
  if (!(scale > 1.02f)) return 0;
  // A scale of 2.03 gives step 1 and 2.1 gives step 2, since the 2% tolerance applies at each
  // doubling.
  const int step = static_cast<int>(std::ceil(std::log2(scale / 1.02f)));
  return std::clamp(step, 0, std::min(maxStep, kMaxStep));
}

// The returned index goes into the entry keys and selects from both lists, so the two must grow
// together. The base is kept by address and must not move.
int PictureDetails::AddSource(DetailSource source, const PictureData& base) {
  sources_.push_back(std::make_shared<const DetailSource>(std::move(source)));
  baseOf_.push_back(&base);
  return static_cast<int>(sources_.size()) - 1;
}

const PictureData* PictureDetails::ForScale(const PictureData& picture, float scale) {
  // A sharper step passed in is led back to its base, so steps are not sharpened from one another.
  // With a step 2 picture at scale 0.75, toBase is 4, the scale against the base is 3, and step 2
  // is wanted again.
  const PictureData& base = picture.base ? *picture.base : picture;
  if (base.detailSource < 0) return &picture;
  const DetailSource& source = *sources_[static_cast<std::size_t>(base.detailSource)];
  // The scale was measured against `picture`'s own pixels.
  const float toBase = static_cast<float>(picture.region.rect.height) / static_cast<float>(std::max(1, base.region.rect.height));
  const int want = StepFor(scale * toBase, source.maxStep);
  if (want == 0) return &base;
  // The wanted step, else the nearest sharper one on hand, else the nearest softer one.
  const PictureData* best = nullptr;
  for (int step = want; step <= source.maxStep && !best; ++step) {
    const auto it = entries_.find(Key(base.detailSource, step));
    if (it != entries_.end() && it->second.data) best = it->second.data.get();
  }
  // Asked for even when a sharper step stands in. Request may add an entry and rehash the map, but
  // best stays valid because each entry owns its picture through a pointer.
  if (!best || best->detailStep != want) Request(base, want);
  for (int step = want - 1; step >= 1 && !best; --step) {
    const auto it = entries_.find(Key(base.detailSource, step));
    if (it != entries_.end() && it->second.data) best = it->second.data.get();
  }
  if (!best) return &base;
  // Marks the page as in use, which keeps MakeRoom from evicting it during this frame and the
  // next.
  pages_[best->region.page].lastUsed = frame_;
  return best;
}

void PictureDetails::Request(const PictureData& base, int step) {
  Entry& e = entries_[Key(base.detailSource, step)];
  // Drawing asks again each frame, so this is what keeps a step from being queued twice, or
  // retried before its waiting time is over.
  if (e.pending || e.data || frame_ < e.retryFrame) return;
  e.pending = true;
  {
    std::lock_guard lock(mutex_);
    // What was asked for last is what the view shows now: it goes first.
    jobs_.push_front(Job{Key(base.detailSource, step), generation_, sources_[static_cast<std::size_t>(base.detailSource)], step,
                         atlas_.padding()});
    if (workers_.empty()) sdl::PrepareImageReading();
    // Workers start with the first request, so a program that draws nothing enlarged has none. The
    // new thread blocks on the mutex until the job is in place.
    if (workers_.size() < static_cast<std::size_t>(kWorkers)) workers_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

void PictureDetails::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Counted before the lock is released; otherwise FinishPending could see an empty queue and
    // return while this job is still being rasterised.
    ++busy_;
    lock.unlock();
    Done done{job.key, job.generation, {}, false, {}};
    done.pixels = RasteriseDetail(*job.source, job.step, done.error);
    // Wider than half a page, a step would share its shelf with nothing and leave most of a
    // page unused: it takes a page of exactly its size.
    if (done.pixels.width + 2 * job.padding > kPageSize / 2 || done.pixels.height + 2 * job.padding > kPageSize) {
      done.pixels = PadForPage(done.pixels, job.padding);
      done.padded = true;
    }
    lock.lock();
    done_.push_back(std::move(done));
    --busy_;
    settled_.notify_all();
  }
}

void PictureDetails::BeginFrame() {
  ++frame_;
  std::vector<Done> finished;
  {
    std::lock_guard lock(mutex_);
    if (done_.empty()) return;
    // Packed in the order they finished; what the frame's allowance leaves waits.
    std::int64_t allowance = kPackPixelsPerFrame;
    std::size_t taken = 0;
    // The allowance is tested before each picture is charged, so at least one is taken however
    // large it is. Emoji at step 1 cost 69,632 pixels each, so 29 fit in a frame. Padded pages
    // cost nothing.
    while (taken < done_.size() && allowance > 0) {
      if (!done_[taken].padded) allowance -= static_cast<std::int64_t>(done_[taken].pixels.pixels.size());
      ++taken;
    }
    finished.assign(std::make_move_iterator(done_.begin()), std::make_move_iterator(done_.begin() + static_cast<std::ptrdiff_t>(taken)));
    done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(taken));
  }
  // Packing runs after the lock is released, so the worker can deliver while pixels are copied.
  for (Done& d : finished) Pack(d);
}

void PictureDetails::FinishPending() {
  std::vector<Done> finished;
  {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    finished = std::move(done_);
    done_.clear();
  }
  for (Done& d : finished) Pack(d);
}

void PictureDetails::Pack(Done& done) {
  // Checked before the key is used: after Clear the same key can belong to another source.
  if (done.generation != generation_) return;
  const auto it = entries_.find(done.key);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  e.pending = false;
  // Undoes Key: 19 is source 2, step 3. This holds only while steps stay below 8.
  const int sourceIndex = static_cast<int>(done.key / 8), step = static_cast<int>(done.key % 8);
  const PictureData& base = *baseOf_[static_cast<std::size_t>(sourceIndex)];
  if (done.pixels.empty()) {
    Log::Warning("Picture \"" + base.name + "\" has no sharper rasterisation (" + done.error + "); its base pixels draw");
    // A failed source is not asked for again until Clear drops its entry, so the warning is logged
    // once per step.
    e.retryFrame = INT64_MAX;
    return;
  }
  if (!MakeRoom(done.pixels.pixels.size() * sizeof(std::uint32_t))) {
    e.retryFrame = frame_ + kRetryFrames;
    return;
  }
  auto d = std::make_unique<PictureData>();
  d->name = base.name;
  // Each step has its own atlas family, so a page holds pictures of a single step.
  const AtlasRegion region =
      done.padded ? atlas_.AdoptPage(std::move(done.pixels), kFirstFamily + step) : atlas_.Add(done.pixels, kFirstFamily + step, true);
  SetRegion(*d, region, atlas_);
  d->pixelsPerUnit = base.pixelsPerUnit * static_cast<float>(1 << step);
  d->base = &base;
  d->detailStep = step;
  PageUse& use = pages_[d->region.page];
  // A new page counts as drawn from now, or it could be evicted before its first use.
  use.lastUsed = std::max(use.lastUsed, frame_);
  use.keys.push_back(done.key);
  e.data = std::move(d);
}

bool PictureDetails::MakeRoom(std::size_t needed) {
  // Evicts one page at a time until the new pixels fit. At frame 50, pages last used in frame 49
  // or 50 stay; if only those remain it returns false, and pages already evicted stay gone. Ties
  // go to the lower page number, so the choice does not depend on the map's order.
  while (bytes() + needed > budget_) {
    // The page drawn from longest ago, unless the last frame drew from it too.
    int oldest = -1;
    std::int64_t when = 0;
    for (const auto& [page, use] : pages_) {
      if (use.lastUsed >= frame_ - 1) continue;
      if (oldest < 0 || use.lastUsed < when || (use.lastUsed == when && page < oldest)) oldest = page, when = use.lastUsed;
    }
    if (oldest < 0) return false;
    Evict(oldest);
  }
  return true;
}

void PictureDetails::Evict(int page) {
  const auto it = pages_.find(page);
  if (it == pages_.end()) return;
  // Erasing an entry destroys the picture ForScale handed out, so its result must not be kept
  // across frames. The step can be requested afresh the next time it is wanted.
  for (std::uint64_t key : it->second.keys) entries_.erase(key);
  pages_.erase(it);
  atlas_.Release(page);
}

void PictureDetails::Clear() {
  {
    std::lock_guard lock(mutex_);
    jobs_.clear();
    done_.clear();
  }
  // A job in progress cannot be recalled. It holds its source by shared pointer and carries the
  // old generation, so Pack discards its result.
  ++generation_;
  entries_.clear();
  pages_.clear();
  sources_.clear();
  baseOf_.clear();
}

std::size_t PictureDetails::bytes() const {
  std::size_t total = 0;
  for (const auto& [page, use] : pages_) total += atlas_.PageBytes(page);
  return total;
}

int PictureDetails::sharpestStep() const {
  int step = 0;
  for (const auto& [key, e] : entries_)
    if (e.data) step = std::max(step, e.data->detailStep);
  return step;
}

bool PictureDetails::unsettled() const {
  for (const auto& [key, e] : entries_)
    if (e.pending) return true;
  return false;
}

int PictureDetails::readyCount() const {
  int n = 0;
  for (const auto& [key, e] : entries_) n += e.data ? 1 : 0;
  return n;
}

}  // namespace engine

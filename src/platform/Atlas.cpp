#include "platform/Atlas.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// The padding repeats the picture's edge, so filtering right at the edge stays inside: each
// row is copied whole with its first and last pixel repeated, and the first and last rows
// are repeated above and below.
void CopyPadded(const Bitmap& picture, int padding, Bitmap& to, int x, int y) {
  const int w = picture.width + 2 * padding, h = picture.height + 2 * padding;
  for (int row = 0; row < h; ++row) {
    const int sy = std::clamp(row - padding, 0, picture.height - 1);
    const std::uint32_t* from = picture.pixels.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width);
    std::uint32_t* out = &to.at(x, y + row);
    std::fill(out, out + padding, from[0]);
    std::copy(from, from + picture.width, out + padding);
    std::fill(out + padding + picture.width, out + w, from[picture.width - 1]);
  }
}

}  // namespace

PixelRect AtlasPage::ChangedSince(int since) const {
  PixelRect r{};
  for (std::size_t i = static_cast<std::size_t>(std::max(since, 0)); i < changes.size(); ++i) r = Union(r, changes[i]);
  return r;
}

const Bitmap& AtlasPage::grey() const {
  if (grey_.width != color.width || grey_.height != color.height) {
    grey_ = Bitmap(color.width, color.height);
    greyVersion_ = 0;
  }
  if (greyVersion_ < version()) {
    const PixelRect r = ChangedSince(greyVersion_);
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) grey_.at(x, y) = GreyOf(color.at(x, y));
    greyVersion_ = version();
  }
  return grey_;
}

Atlas::Atlas(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {
  assert(pageSize > 0 && pageSize <= kMaxPageSide && padding >= 0 && "an atlas page fits every renderer");
}

void Atlas::Clear() {
  pages_.clear();
  spaces_.clear();
}

void Atlas::SetFamilyPageSize(int family, int pageSize, Pages pages) {
  assert(pageSize > 0 && pageSize <= kMaxPageSide && "an atlas page fits every renderer");
  std::erase_if(familyPages_, [family](const FamilyPages& f) { return f.family == family; });
  familyPages_.push_back({.family = family, .side = pageSize, .pages = pages});
}

Atlas::FamilyPages Atlas::PagesOf(int family) const {
  for (const FamilyPages& f : familyPages_)
    if (f.family == family) return f;
  return {.family = family, .side = pageSize_, .pages = Pages::Fixed};
}

void Atlas::GrowToHold(int index, int rows) {
  Bitmap& color = pages_[static_cast<std::size_t>(index)]->color;
  if (rows <= color.height) return;
  // In eighths of the side: few growths while a map loads, little left unused.
  const int side = spaces_[static_cast<std::size_t>(index)].side, step = std::max(1, side / 8);
  const int height = std::min(side, (rows + step - 1) / step * step);
  // The width stays, so every pixel already packed keeps its place; the page's whole size was
  // reserved when it was made, so nothing is copied and only the rows in use are touched.
  color.pixels.resize(static_cast<std::size_t>(color.width) * static_cast<std::size_t>(height), 0);
  color.height = height;
  ++growths_;
}

int Atlas::NewPage(int w, int h, bool dedicated, int family) {
  static std::uint64_t nextId = 1;
  auto page = std::make_unique<AtlasPage>();
  page->id = nextId++;
  page->color = Bitmap(w, h);
  Space space{.shelves = {}, .nextY = 0, .dedicated = dedicated, .released = false, .family = family, .side = std::max(w, h)};
  for (std::size_t i = 0; i < spaces_.size(); ++i)
    if (spaces_[i].released) {
      pages_[i] = std::move(page);
      spaces_[i] = std::move(space);
      return static_cast<int>(i);
    }
  pages_.push_back(std::move(page));
  spaces_.push_back(std::move(space));
  return pageCount() - 1;
}

void Atlas::Release(int index) {
  static std::uint64_t nextId = 1ull << 62;  // apart from live pages' ids
  Space& space = spaces_.at(static_cast<std::size_t>(index));
  space = Space{.shelves = {}, .nextY = 0, .dedicated = true, .released = true, .family = space.family, .side = 0};
  auto empty = std::make_unique<AtlasPage>();
  empty->id = nextId++;
  pages_[static_cast<std::size_t>(index)] = std::move(empty);
}

std::size_t Atlas::PageBytes(int index) const {
  const Bitmap& b = page(index).color;
  return b.pixels.size() * sizeof(std::uint32_t);
}

bool Atlas::Place(Space& space, int w, int h, PixelRect& slot) const {
  // Best fit among the shelves tall enough; pictures of one kind (emoji cells) share a
  // height, so shelves fill almost without waste.
  const int side = space.side;
  Shelf* best = nullptr;
  for (Shelf& s : space.shelves)
    if (h <= s.height && s.x + w <= side && (!best || s.height < best->height)) best = &s;
  if (best && h * 2 >= best->height) {
    slot = {best->x, best->y, w, h};
    best->x += w;
    return true;
  }
  if (space.nextY + h > side || w > side) {
    if (!best) return false;
    slot = {best->x, best->y, w, h};  // a short picture in a tall shelf beats a new page
    best->x += w;
    return true;
  }
  space.shelves.push_back(Shelf{.y = space.nextY, .height = h, .x = w});
  slot = {0, space.nextY, w, h};
  space.nextY += h;
  return true;
}

AtlasRegion Atlas::AdoptPage(Bitmap&& padded, int family) {
  assert(padded.width > 2 * padding_ && padded.height > 2 * padding_ && padded.width <= kMaxPageSide && padded.height <= kMaxPageSide);
  const int w = padded.width, h = padded.height;
  const int index = NewPage(0, 0, true, family);
  AtlasPage& page = *pages_[static_cast<std::size_t>(index)];
  page.color = std::move(padded);
  spaces_[static_cast<std::size_t>(index)].side = std::max(w, h);
  page.changes.push_back({0, 0, w, h});
  return {index, {padding_, padding_, w - 2 * padding_, h - 2 * padding_}};
}

Bitmap PadForPage(const Bitmap& picture, int padding) {
  Bitmap out(picture.width + 2 * padding, picture.height + 2 * padding);
  CopyPadded(picture, padding, out, 0, 0);
  return out;
}

AtlasRegion Atlas::Add(const Bitmap& picture, int family, bool bled) {
  if (picture.empty()) return {};
  const int w = picture.width + 2 * padding_, h = picture.height + 2 * padding_;
  assert(w <= kMaxPageSide && h <= kMaxPageSide && "shrink a picture to the largest page before packing it");

  int pageIndex = -1;
  PixelRect slot{};
  const FamilyPages pages = PagesOf(family);
  const int side = pages.side;
  if (w > side || h > side || pages.pages == Pages::Own) {
    pageIndex = NewPage(w, h, true, family);
    slot = {0, 0, w, h};
  } else {
    for (int i = 0; i < pageCount() && pageIndex < 0; ++i) {
      Space& space = spaces_[static_cast<std::size_t>(i)];
      if (!space.dedicated && !space.released && space.family == family && Place(space, w, h, slot)) pageIndex = i;
    }
    if (pageIndex < 0) {
      // A new page may take a released page's place, not only the end.
      const bool grow = pages.pages == Pages::Growing;
      pageIndex = NewPage(side, grow ? 0 : side, false, family);
      if (grow) pages_[static_cast<std::size_t>(pageIndex)]->color.pixels.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
      Place(spaces_[static_cast<std::size_t>(pageIndex)], w, h, slot);
    }
    GrowToHold(pageIndex, slot.y + slot.height);
  }

  // Only a picture with transparent pixels needs its edges bled (a copy of a painted ground
  // would cost more than the rest of its packing).
  const bool clear = !bled && std::any_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) { return AlphaOf(p) == 0; });
  Bitmap bledCopy;
  if (clear) {
    bledCopy = picture;
    BleedEdges(bledCopy);
  }
  const Bitmap& edged = clear ? bledCopy : picture;
  AtlasPage& page = *pages_[static_cast<std::size_t>(pageIndex)];
  CopyPadded(edged, padding_, page.color, slot.x, slot.y);
  page.changes.push_back(slot);
  return {pageIndex, {slot.x + padding_, slot.y + padding_, picture.width, picture.height}};
}

void BleedEdges(Bitmap& b) {
  // Most large pictures (a painted ground) have nothing transparent to fill.
  if (std::none_of(b.pixels.begin(), b.pixels.end(), [](std::uint32_t p) { return AlphaOf(p) == 0; })) return;
  const Bitmap source = b;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      if (AlphaOf(source.at(x, y)) != 0) continue;
      unsigned r = 0, g = 0, bl = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
          const std::uint32_t p = source.at(nx, ny);
          if (AlphaOf(p) == 0) continue;
          r += RedOf(p);
          g += GreenOf(p);
          bl += BlueOf(p);
          ++n;
        }
      if (n > 0)
        b.at(x, y) = Argb(0, static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                          static_cast<std::uint8_t>(bl / n));
    }
}

Bitmap ShrinkToFit(const Bitmap& b, int maxSide) {
  const int longer = std::max(b.width, b.height);
  if (longer <= maxSide || b.empty()) return b;
  const double f = static_cast<double>(longer) / maxSide;
  const int w = std::max(1, static_cast<int>(b.width / f)), h = std::max(1, static_cast<int>(b.height / f));
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    const int y0 = static_cast<int>(y * f), y1 = std::max(y0 + 1, std::min(b.height, static_cast<int>((y + 1) * f)));
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(x * f), x1 = std::max(x0 + 1, std::min(b.width, static_cast<int>((x + 1) * f)));
      // Colour weighted by alpha, so transparent pixels do not darken the average.
      double a = 0, r = 0, g = 0, bl = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t p = b.at(sx, sy);
          const double pa = AlphaOf(p);
          a += pa;
          r += RedOf(p) * pa;
          g += GreenOf(p) * pa;
          bl += BlueOf(p) * pa;
        }
      const double n = static_cast<double>((x1 - x0) * (y1 - y0));
      auto c = [](double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
      out.at(x, y) = a > 0 ? Argb(c(a / n), c(r / a), c(g / a), c(bl / a)) : 0u;
    }
  }
  return out;
}

}  // namespace engine

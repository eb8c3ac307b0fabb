#pragma once
// Texture atlases: pictures are packed into a few large pages as they load, so a map
// with hundreds of kinds still draws with a handful of texture switches. Every page has
// a grey twin (the same pixels at full grayscale) for drawers that fade to grey.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"

namespace engine {

struct AtlasRegion {
  int page = -1;  // -1: nothing was packed
  PixelRect rect{};
  explicit operator bool() const { return page >= 0; }
};

struct AtlasPage {
  std::uint64_t id = 0;  // unique in the run, so a renderer notices a page that replaced another
  Bitmap color;
  // changes[v - 1] is what version v touched, so a renderer holding version u uploads
  // only the union of the later changes.
  std::vector<PixelRect> changes;
  int version() const { return static_cast<int>(changes.size()); }
  PixelRect ChangedSince(int version) const;
  // The grey twin, made when first asked for and brought up to date on each ask: most
  // pages (a large backdrop above all) are never drawn grey.
  const Bitmap& grey() const;

private:
  mutable Bitmap grey_;
  mutable int greyVersion_ = 0;
};

class Atlas {
public:
  static constexpr int kMaxPageSide = 8192;  // what every renderer we meet accepts

  explicit Atlas(int pageSize = 2048, int padding = 2);

  // How a family's pictures take their pages.
  enum class Pages {
    Fixed,    // shared pages of the whole side from the start
    Growing,  // shared pages as tall as their first shelf, adding rows as shelves open, up to
              // the side: a page half filled costs half. A growth changes the page's height,
              // and with it the texture coordinates of what lies on it (growths() counts them).
    Own       // every picture on a page of exactly its size (large pictures drawn alone, as
              // a map's ground: a shelf that tall would leave most of a shared page empty)
  };
  // Pictures of one family share pages only with each other, so what is drawn together (a
  // map's emoji) lies on as few pages as it can and draws with as few texture switches. A
  // family may have pages of its own size.
  void SetFamilyPageSize(int family, int pageSize, Pages pages = Pages::Fixed);

  // Packs a copy. A picture too large for a shared page gets a page of its own; one
  // beyond kMaxPageSide is the caller's to shrink (asserted).
  // `bled`: the caller has already bled its edges (BleedEdges), as a worker thread does.
  AtlasRegion Add(const Bitmap& picture, int family = 0, bool bled = false);
  // Takes `padded` (made by PadForPage with this atlas's padding) as a page of its own without
  // copying it: a large picture made on a worker thread costs the main thread nothing.
  AtlasRegion AdoptPage(Bitmap&& padded, int family);
  int padding() const { return padding_; }
  // Frees a page's pixels; nothing may draw its regions any more. Its slot takes the next
  // new page (with a new id, so a renderer drops the old texture).
  void Release(int page);
  // The bytes a page's pixels take (0 once released).
  std::size_t PageBytes(int page) const;
  const AtlasPage& page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int pageSize() const { return pageSize_; }
  // How many times a page has grown so far: a caller holding texture coordinates compares.
  int growths() const { return growths_; }
  void Clear();

private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Space {
    std::vector<Shelf> shelves;
    int nextY = 0;
    bool dedicated = false;
    bool released = false;
    int family = 0;
    int side = 0;
  };
  struct FamilyPages {
    int family = 0;
    int side = 0;
    Pages pages = Pages::Fixed;
  };
  bool Place(Space& space, int w, int h, PixelRect& slot) const;
  int NewPage(int w, int h, bool dedicated, int family);
  void GrowToHold(int page, int rows);
  FamilyPages PagesOf(int family) const;

  int pageSize_;
  std::vector<FamilyPages> familyPages_;
  int growths_ = 0;
  int padding_;
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::vector<Space> spaces_;
};

// Fully transparent pixels next to visible ones take their neighbours' colour, so
// filtering at an edge never pulls in black.
void BleedEdges(Bitmap& bitmap);

// `picture` with `padding` pixels around it repeating its edge, as the atlas packs pictures.
Bitmap PadForPage(const Bitmap& picture, int padding);

// A box-filtered copy whose longer side is at most `maxSide`.
Bitmap ShrinkToFit(const Bitmap& bitmap, int maxSide);

}  // namespace engine

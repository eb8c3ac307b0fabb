#pragma once
// `spyglass content kinds`: builds the kind catalogue (kinds.json) from the picture table
// kept in content (kind_pictures.json). Each kind gets its readable name and the emoji that
// fits it; a kind no emoji fits gets a composed picture, written under pictures/kinds/: a
// glyph recoloured, stretched or with a second glyph over it.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Math.h"
#include "records/ContentDocuments.h"
#include "records/GeometryFields.h"

struct KindPicture {
  std::string member;
  std::string emoji;                 // the glyph, as text
  std::string name;                  // the display name, when the naming rule's will not do
  engine::Color tint{};              // white: the glyph's own colours
  std::string overlay;               // a second glyph drawn over the first
  engine::Vec2 overlayOffset{};      // its centre from the cell's centre, in cells, y up
  float overlayScale = 0.5f;         // its size, in cells
  engine::Vec2 stretch{1, 1};        // the first glyph's size, in cells

  bool IsComposed() const {
    return !(tint == engine::Color{}) || !overlay.empty() || !(stretch == engine::Vec2{1, 1});
  }
};

template <class V>
void Fields(V&& v, KindPicture& r) {
  v("member", r.member);
  v("emoji", r.emoji);
  v("name", r.name);
  v("tint", r.tint);
  v("overlay", r.overlay);
  v("overlayOffset", r.overlayOffset);
  v("overlayScale", r.overlayScale);
  v("stretch", r.stretch);
}

struct KindPictureTable {
  std::vector<std::string> words;  // vocabulary for splitting run-together names
  std::vector<KindPicture> pictures;
};

template <class V>
void Fields(V&& v, KindPictureTable& r) {
  v("words", r.words);
  v("pictures", r.pictures);
}

// "emoji:1f431" for "🐱"; code points joined by '-'.
std::string EmojiPictureName(const std::string& glyph);
// The mean colour of the visible pixels, weighted by their alpha (alpha 0: nothing visible).
engine::Color AverageColor(const engine::Bitmap& bitmap);
// The composed picture of `picture` at 2^step times the emoji cell's pixels, from the glyphs'
// vector sources under `contentDir` (the font's bitmaps where one has none); empty with
// `error` set when a glyph cannot be drawn.
engine::Bitmap ComposePicture(const KindPicture& picture, const std::filesystem::path& contentDir, int step, std::string& error);

// Reads the table from `contentDir`, writes kinds.json and the composed pictures there.
// Returns the exit status; faults go to `err`.
int RunKinds(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

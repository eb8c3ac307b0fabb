/*
 * Keeps painted pictures by name and runs a painter only for a name it does not hold, forgetting
 * them all when the picture library's generation changes.
 */
#include "platform/ui/MadePictures.h"

#include <unordered_map>

namespace engine {
namespace {

struct Cache {
  int generation = -1;
  std::unordered_map<std::string, Picture> pictures;
};

}  // namespace

Picture MadePicture(const std::string& name, const std::function<Bitmap()>& paint, float pixelsPerUnit) {
  static Cache* cache = new Cache;
  const int generation = Pictures().generation();
  // Must come before the lookup, or a picture from the emptied library could be returned.
  if (generation != cache->generation) {
    cache->pictures.clear();
    cache->generation = generation;
  }
  if (auto it = cache->pictures.find(name); it != cache->pictures.end()) return it->second;
  const Bitmap pixels = paint();
  const Picture picture = pixels.empty() ? Picture() : Pictures().Add(name, pixels, pixelsPerUnit);
  cache->pictures.emplace(name, picture);
  return picture;
}

}  // namespace engine

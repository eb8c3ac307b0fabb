#include "platform/PicturePixels.h"

#include "platform/sdl/SdlImage.h"

namespace engine {

Bitmap RenderEmojiPixels(const std::string& utf8, std::string& error) { return sdl::RenderEmoji(utf8, error); }

Bitmap ReadPictureFile(const std::filesystem::path& path, std::string& error) {
  return sdl::LoadImageFile(path.string(), error);
}

}  // namespace engine

/*
 * Stores a bitmap as a 12-byte header (four tag bytes, then width and height as 32-bit integers)
 * followed by its 32-bit pixels, and loads it back. Both directions copy memory as it stands, so
 * the numbers are in the machine's own byte order. The reader checks the header before it
 * allocates and the length afterwards.
 */
#include "platform/RawPixels.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace engine {
namespace {
constexpr char kMagic[4] = {'S', 'G', 'T', '1'};
}  // namespace

bool WriteRawPixels(const Bitmap& pixels, const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path partial = file.string() + ".part";
  std::error_code ec;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::int32_t size[2] = {pixels.width, pixels.height};
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    out.write(reinterpret_cast<const char*>(pixels.pixels.data()),
              static_cast<std::streamsize>(pixels.pixels.size() * sizeof(std::uint32_t)));
    out.close();  // the last of the buffer reaches the disk here, or fails here
    if (!out) {
      error = "cannot write " + partial.string();
      std::filesystem::remove(partial, ec);  // a failed write (a full disk) takes its partial file with it
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    // The message is taken first, because the removal below overwrites `ec`.
    error = ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

Bitmap ReadRawPixels(const std::filesystem::path& file, int maxSide) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  std::int32_t size[2] = {0, 0};
  in.read(magic, sizeof magic);
  in.read(reinterpret_cast<char*>(size), sizeof size);
  if (!in || !std::equal(magic, magic + 4, kMagic) || size[0] <= 0 || size[1] <= 0 || size[0] > maxSide || size[1] > maxSide)
    return {};
  Bitmap pixels(size[0], size[1]);
  in.read(reinterpret_cast<char*>(pixels.pixels.data()), static_cast<std::streamsize>(pixels.pixels.size() * sizeof(std::uint32_t)));
  // The file must end exactly where the pixels do: a 2 × 3 picture takes 12 + 24 = 36 bytes, and
  // one byte fewer or more reads as empty.
  if (!in || in.peek() != std::char_traits<char>::eof()) return {};
  return pixels;
}

}  // namespace engine

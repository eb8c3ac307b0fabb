#pragma once
// Pictures kept on disk as their raw pixels, for caches of what is slow to make (map pictures,
// painted grounds): reading them back is a plain copy, several times quicker than decoding
// a PNG. A file is written beside its place and renamed into it whole, so a process killed
// midway never leaves half a picture; one that is damaged or of another kind reads as empty.
#include <filesystem>
#include <string>

#include "platform/Bitmap.h"

namespace engine {

bool WriteRawPixels(const Bitmap& pixels, const std::filesystem::path& file, std::string& error);
// Empty when the file is missing, damaged, or larger than `maxSide` on a side.
Bitmap ReadRawPixels(const std::filesystem::path& file, int maxSide);

}  // namespace engine

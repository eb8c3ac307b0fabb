#pragma once
// Pictures painted in code (texts, the kit's shapes), painted once and then found by
// name. When the picture library is emptied (tests do), this cache forgets them too.
#include <functional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Picture.h"

namespace engine {

// The picture kept under `name`, or the one `paint` makes now (none when it makes no
// pixels; that is remembered too, so a failure is not repeated every frame).
Picture MadePicture(const std::string& name, const std::function<Bitmap()>& paint, float pixelsPerUnit);

}  // namespace engine

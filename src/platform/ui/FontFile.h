#pragma once
// Font files by name. A name is a packaged font's file name without ".ttf" ("Quicksand-Bold",
// "DejaVuSans") or a path to a font file. A font that is not installed falls back to the
// next packaged one that is (logged once per name).
#include <string>
#include <string_view>

namespace engine {

// The file to open for `name`; empty (logged once) when no font at all can be found.
std::string FontFile(std::string_view name);
// The first packaged font that opens, other than `notThis`; empty when there is none.
std::string FallbackFontFile(std::string_view notThis = {});

}  // namespace engine

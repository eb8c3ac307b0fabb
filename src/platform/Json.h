#pragma once

#include <string_view>

namespace engine {

// Stored texts can be tampered with, and the packaged JSON library recurses when it prints a
// value, so every reader refuses input nested deeper than this.
constexpr int kMaxJsonDepth = 64;

// True when no array or object in `text` is nested deeper than `maxDepth`. A linear scan that
// skips string contents (honouring escapes); it does not check that the text is well formed.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine

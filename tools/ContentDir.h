#pragma once
// Where the content tools look when no folder is named: content/ under the working folder,
// else the source tree's content/ found from where the binary lies (build/<flavour>/).
#include <filesystem>

std::filesystem::path DefaultContentDir();

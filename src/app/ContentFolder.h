#pragma once
#include <filesystem>

// The in-tree content folder when run from the source tree or its build folder.
std::filesystem::path DefaultContentFolder();

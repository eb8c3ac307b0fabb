#pragma once
// The catalogues and settings a scene editor would have placed on the game manager,
// read from the content folder when the boot scene is built.
#include <filesystem>

class GameManager;
struct ContentPack;

// Reads the catalogues and settings (not the maps) from `dir`. A folder that cannot be
// read logs one error and leaves the game manager's catalogues empty.
void AuthorGameManager(GameManager& gm, const std::filesystem::path& dir);
// The pack's catalogues and settings (not its maps) in the content folder the pictures are
// read from; read once and kept while that folder stays the same. Empty when unreadable.
const ContentPack& LoadedContent();

// The same from a pack already read.
void AuthorGameManager(GameManager& gm, const ContentPack& pack);

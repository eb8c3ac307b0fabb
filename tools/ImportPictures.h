#pragma once
// `spyglass content import-pictures PACKAGE_DIR [CONTENT_DIR]`: copies the vector pictures the
// content uses out of an Iconify JSON emoji package (icons.json, chars.json, info.json) into
// CONTENT_DIR/pictures/emoji/<code>.svg, with the set's licence beside them. Only what is used
// is written: every "emoji:" name in the content and in the game's own code (src/ beside the
// content folder), and the glyphs the composed kind pictures are made from.
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

// The emoji codes (as in "emoji:CODE", lower case) named in `text`.
std::set<std::string> EmojiCodesIn(const std::string& text);

// One SVG document for the icon `name` of an Iconify JSON icon set (aliases followed, their
// flips and turns applied); empty with `error` set when the set has no such icon.
std::string IconifySvg(const std::string& iconSetJson, const std::string& name, std::string& error);

int RunImportPictures(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

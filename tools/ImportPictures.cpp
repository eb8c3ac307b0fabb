/*
 * Gathers the emoji codes in use, looks each up in an unpacked icon package and writes it as a
 * standalone SVG, then puts a licence file beside them. RunImportPictures drives it all:
 * CollectCodes and EmojiCodesIn build the set of codes, FileCode reduces a code to the key shared
 * by the package table and the output file names, and IconifySvg makes the document. The table
 * from chars.json must be complete before the codes are looked up in it.
 */
#include "tools/ImportPictures.h"

#include <fstream>
#include <cctype>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/Picture.h"
#include "tools/ContentDir.h"
#include "tools/KindCatalogue.h"

namespace {

using nlohmann::json;

// False means the file could not be opened or read, and a failed open leaves text untouched, which
// the licence search relies on. An empty file counts as success with empty text.
bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return static_cast<bool>(in) || in.eof();
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// "2601-fe0f" and "2601" draw the same; files and the package's table are keyed without it.
std::string FileCode(const std::string& code) {
  const std::string file = engine::EmojiVectorFile(code);
  if (file.empty()) return {};
  const auto slash = file.rfind('/');
  // Keeps what follows the last slash, less a four-character extension: "a/2601.svg" gives "2601".
  // Without a slash the unsigned arithmetic wraps round and still gives the bare name.
  return file.substr(slash + 1, file.size() - slash - 1 - 4);
}

// Every text file under `dir` whose name ends in one of `extensions`.
void CollectCodes(const std::filesystem::path& dir, std::initializer_list<const char*> extensions, std::set<std::string>& codes) {
  // With the error code a missing folder gives no codes instead of an exception, and an error
  // while advancing ends the walk with what was found so far.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string ext = it->path().extension().string();
    bool wanted = false;
    for (const char* e : extensions) wanted = wanted || ext == e;
    std::string text;
    if (!wanted || !ReadText(it->path(), text)) continue;
    for (const std::string& code : EmojiCodesIn(text)) codes.insert(code);
  }
}

std::string Number(const json& v) {
  std::ostringstream s;
  // Default stream format prints 16.0 as "16" and keeps six significant digits. get<double> throws
  // when v is not a number.
  s << v.get<double>();
  return s.str();
}

}  // namespace

// Scanned by hand: the sanitizer build's compiler warns inside std::regex.
std::set<std::string> EmojiCodesIn(const std::string& text) {
  constexpr std::string_view kPrefix = "emoji:";
  // Returns the first position past the hex digits, or `at` itself when there are none; callers
  // test for that.
  const auto hexRun = [&](std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end;
  };
  std::set<std::string> codes;
  for (std::size_t at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at)) {
    const std::size_t start = at + kPrefix.size();
    std::size_t end = hexRun(start);
    at = start;
    if (end == start) continue;
    // Further code points joined by '-', each with at least one digit.
    while (end < text.size() && text[end] == '-' && hexRun(end + 1) > end + 1) end = hexRun(end + 1);
    // "emoji:1F468-200D-" gives "1f468-200d": the last '-' has no digit after it and stays out.
    // Lower case makes both spellings one entry in the set.
    std::string code = text.substr(start, end - start);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!engine::EmojiText(code).empty()) codes.insert(code);
    at = end;
  }
  return codes;
}

std::string IconifySvg(const std::string& iconSetJson, const std::string& name, std::string& error) {
  // Parsing without exceptions turns bad JSON into a discarded value, which fails the is_object
  // test below.
  const json set = json::parse(iconSetJson, nullptr, false);
  if (!set.is_object() || !set.contains("icons")) {
    error = "not an Iconify icon set";
    return {};
  }
  const json& icons = set["icons"];
  const json aliases = set.value("aliases", json::object());
  // An alias names a parent and may flip or turn it; flips of a chain cancel pairwise.
  std::string at = name;
  bool hFlip = false, vFlip = false;
  int rotate = 0;
  // Follows parents until a real icon is reached. The depth limit allows nine hops, so aliases
  // that point at each other end in an error and not an endless loop.
  for (int depth = 0; !icons.contains(at); ++depth) {
    if (depth > 8 || !aliases.contains(at)) {
      error = "the set has no icon \"" + name + "\"";
      return {};
    }
    const json& alias = aliases[at];
    hFlip ^= alias.value("hFlip", false);
    vFlip ^= alias.value("vFlip", false);
    rotate += alias.value("rotate", 0);
    at = alias.value("parent", "");
  }
  const json& icon = icons[at];
  // The icon's own size wins, then the set's, then 16.
  const json width = icon.value("width", set.value("width", json(16))), height = icon.value("height", set.value("height", json(16)));
  const json left = icon.value("left", set.value("left", json(0))), top = icon.value("top", set.value("top", json(0)));
  std::string body = icon.value("body", "");
  std::string transform;
  const std::string w = Number(width), h = Number(height);
  // Mirroring moves the drawing to negative x, and the translate brings it back: with a left edge
  // of 0 and width 16, x = 3 goes to -3 and then 13. SVG applies the rightmost transform first, so
  // any turn comes before the flips.
  if (hFlip) transform += "translate(" + w + " 0) scale(-1 1) ";
  if (vFlip) transform += "translate(0 " + h + ") scale(1 -1) ";
  // Turns count in quarters and add up along the chain: 5 leaves 1, a turn of 90 degrees, about "8
  // 8" for a 16 by 16 icon.
  if (rotate % 4 != 0) transform += "rotate(" + std::to_string(90 * (rotate % 4)) + " " + Number(width.get<double>() / 2) + " " + Number(height.get<double>() / 2) + ")";
  if (!transform.empty()) body = "<g transform=\"" + transform + "\">" + body + "</g>";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"" + Number(left) + " " +
         Number(top) + " " + w + " " + h + "\">" + body + "</svg>\n";
}

int RunImportPictures(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args.size() > 2) {
    err << "usage: spyglass content import-pictures PACKAGE_DIR [CONTENT_DIR]\n";
    return 2;
  }
  const std::filesystem::path package = args[0];
  const std::filesystem::path content = args.size() > 1 ? std::filesystem::path(args[1]) : DefaultContentDir();
  std::string iconsText, charsText, infoText;
  if (!ReadText(package / "icons.json", iconsText) || !ReadText(package / "chars.json", charsText)) {
    err << package.string() << ": no icons.json and chars.json (an Iconify JSON package, unpacked)\n";
    return 1;
  }
  const json chars = json::parse(charsText, nullptr, false);
  if (!chars.is_object()) {
    err << (package / "chars.json").string() << ": not a JSON object\n";
    return 1;
  }
  std::map<std::string, std::string> nameOf;  // file code -> icon name
  // emplace keeps the first entry when several codes reduce to one key. Keys come in sorted order,
  // so "2601" is seen before "2601-fe0f".
  for (const auto& [code, icon] : chars.items())
    if (icon.is_string()) nameOf.emplace(FileCode(code), icon.get<std::string>());

  std::set<std::string> codes;
  CollectCodes(content, {".json", ".sim"}, codes);
  if (std::filesystem::is_directory(content.parent_path() / "src")) CollectCodes(content.parent_path() / "src", {".cpp", ".h"}, codes);
  // The composed kind pictures name their glyphs as text.
  std::string table;
  if (ReadText(content / "kind_pictures.json", table)) {
    const json doc = json::parse(table, nullptr, false);
    if (doc.is_object() && doc.contains("pictures") && doc["pictures"].is_array())
      for (const json& p : doc["pictures"])
        for (const char* field : {"emoji", "overlay"}) {
          const std::string glyph = p.is_object() ? p.value(field, "") : "";
          // substr(6) drops the length of "emoji:", so the set holds bare codes like those from
          // EmojiCodesIn.
          if (!glyph.empty()) codes.insert(EmojiPictureName(glyph).substr(6));
        }
  }

  const std::filesystem::path folder = content / "pictures" / "emoji";
  std::filesystem::create_directories(folder);
  std::set<std::string> written, missing;
  for (const std::string& code : codes) {
    const std::string file = FileCode(code);
    // Codes that share a file are written once. A code without a vector file is passed over and
    // not reported as missing.
    if (file.empty() || written.count(file)) continue;
    const auto it = nameOf.find(file);
    std::string error;
    const std::string svg = it == nameOf.end() ? std::string() : IconifySvg(iconsText, it->second, error);
    if (svg.empty()) {
      // A picture the package lacks does not stop the run; it is listed at the end and the exit
      // code stays 0.
      missing.insert(code);
      continue;
    }
    if (!WriteText(folder / (file + ".svg"), svg)) {
      err << (folder / (file + ".svg")).string() << ": cannot write the file\n";
      return 1;
    }
    written.insert(file);
  }

  // The licence travels with the pictures: the package's own file when it has one, else a
  // notice from its info.json with the licence text Debian ships.
  std::string licence;
  // The first non-empty file in this order is used; an empty one lets the search go on.
  for (const char* name : {"LICENSE", "LICENSE.txt", "LICENSE.md", "license"})
    if (licence.empty()) ReadText(package / name, licence);
  if (licence.empty() && ReadText(package / "info.json", infoText)) {
    const json info = json::parse(infoText, nullptr, false);
    if (info.is_object()) {
      const json author = info.value("author", json::object()), lic = info.value("license", json::object());
      const std::string spdx = lic.value("spdx", "");
      licence = info.value("name", "") + " by " + author.value("name", "") + " (" + author.value("url", "") + ")\nLicence: " +
                lic.value("title", spdx) + " (" + lic.value("url", "") + ")\n";
      std::string text;
      // The identifier doubles as the file name, as in /usr/share/common-licenses/Apache-2.0.
      // Where the system has no such file, the short notice stands alone.
      if (!spdx.empty() && ReadText(std::filesystem::path("/usr/share/common-licenses") / spdx, text)) licence += "\n" + text;
    }
  }
  if (licence.empty()) {
    err << package.string() << ": the package carries no licence; nothing may be imported without one\n";
    return 1;
  }
  if (!WriteText(folder / "LICENSE.txt", licence)) {
    err << (folder / "LICENSE.txt").string() << ": cannot write the file\n";
    return 1;
  }
  out << "import-pictures: " << written.size() << " pictures written to " << folder.string() << '\n';
  for (const std::string& code : missing) err << "import-pictures: the package has no picture for emoji:" << code << " (the font draws it)\n";
  return 0;
}

/*
 * Covers the import of emoji pictures from an icon package into the content folder. Emoji codes
 * are collected from the content's text, each is looked up as an icon name, and that icon or alias
 * is turned into a standalone SVG. The last test runs the whole command on a small package and
 * content tree built in a temporary folder.
 */
#include "tools/ImportPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The aliases form a chain: cat-again flips cat-left, which flips cat. The tall icon overrides
// height and left but inherits the width, hence its view box of 2 0 128 64.
constexpr const char* kIcons = R"({"prefix":"t","width":128,"height":128,
  "icons":{"cat":{"body":"<path d='M0 0h128v128z'/>"},"tall":{"body":"<g/>","height":64,"left":2}},
  "aliases":{"cat-left":{"parent":"cat","hFlip":true},"cat-again":{"parent":"cat-left","hFlip":true}}})";

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ImportPictures, EmojiNamesAreFoundInAnyTextAndKeptInLowerCase) {
  // "zz" isn't hexadecimal and is left out, while 1F431 comes back in lower case.
  const auto codes = EmojiCodesIn(R"({"a":"emoji:1F431","b":"emoji:2601-fe0f", "c":"emoji:zz", "d":"emoji:1f468-200d-1f373"})");
  EXPECT_EQ(codes, (std::set<std::string>{"1f431", "2601-fe0f", "1f468-200d-1f373"}));
}

TEST(ImportPictures, AnIconBecomesOneDocumentWithItsAliasFlipsApplied) {
  struct Case {
    const char* name;
    const char* has;
  };
  for (const Case& c : {Case{"cat", "viewBox=\"0 0 128 128\"><path"}, Case{"cat-left", "translate(128 0) scale(-1 1)"},
                        Case{"tall", "viewBox=\"2 0 128 64\""}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::string svg = IconifySvg(kIcons, c.name, error);
    EXPECT_NE(svg.find(c.has), std::string::npos) << svg;
    EXPECT_TRUE(error.empty());
  }
  std::string error;
  // Two flips cancel; an unknown name is a fault, not an empty picture.
  EXPECT_EQ(IconifySvg(kIcons, "cat-again", error).find("scale(-1 1)"), std::string::npos);
  EXPECT_TRUE(IconifySvg(kIcons, "dog", error).empty());
  EXPECT_NE(error.find("dog"), std::string::npos);
}

TEST(ImportPictures, OnlyTheUsedPicturesAreWrittenWithTheLicenceAndTheMissingOnesAreNamed) {
  const fs::path root = fs::temp_directory_path() / ("spyglass-import-" + std::to_string(getpid()));
  const fs::path package = root / "package", content = root / "content";
  fs::create_directories(package);
  fs::create_directories(content / "maps");
  // Each temporary stream closes at the end of its statement, so the files are complete before the
  // import reads them.
  std::ofstream(package / "icons.json") << kIcons;
  std::ofstream(package / "chars.json") << R"({"1f431":"cat","1f3e0":"tall","2601-fe0f":"cat-left"})";
  std::ofstream(package / "LICENSE") << "the licence text";
  std::ofstream(content / "maps" / "m.json") << R"({"picture":"emoji:2601-fe0f","other":"emoji:1f999"})";
  // Here the emoji is the character itself, not an "emoji:" name, and it must still count as used.
  std::ofstream(content / "kind_pictures.json") << "{\"pictures\":[{\"emoji\":\"\U0001F431\"}]}";

  std::ostringstream out, err;
  // A picture the package lacks is reported on the error stream, but the command still succeeds.
  EXPECT_EQ(RunImportPictures({package.string(), content.string()}, out, err), 0) << err.str();
  const fs::path folder = content / "pictures" / "emoji";
  EXPECT_TRUE(fs::exists(folder / "1f431.svg"));
  // The file name drops the fe0f variation selector that the content's name carries.
  EXPECT_TRUE(fs::exists(folder / "2601.svg"));
  EXPECT_FALSE(fs::exists(folder / "1f3e0.svg")) << "nothing names the house";
  EXPECT_EQ(Read(folder / "LICENSE.txt"), "the licence text");
  EXPECT_NE(err.str().find("emoji:1f999"), std::string::npos);

  // A folder that is no package changes nothing.
  std::ostringstream out2, err2;
  EXPECT_EQ(RunImportPictures({(root / "nothing").string(), content.string()}, out2, err2), 1);
  EXPECT_FALSE(err2.str().empty());
  fs::remove_all(root);
}

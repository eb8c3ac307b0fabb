#include "tools/KindNames.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

std::string_view DropSetPrefix(std::string_view member) {
  for (std::string_view prefix : {"Spec_", "HPNY_", "OC_", "Oc_", "NY_", "TK_", "LD_"}) {
    if (member.starts_with(prefix)) {
      member.remove_prefix(prefix.size());
      // A picture meant for the interface is still the same thing.
      if (member.starts_with("UI_")) member.remove_prefix(3);
      return member;
    }
  }
  return member;
}

// "BBQSkewer" → BBQ, Skewer; "Cat1" → Cat, 1; "3leafclover" → 3, leafclover.
void SplitSegment(std::string_view s, std::vector<std::string>& words) {
  std::size_t start = 0;
  for (std::size_t i = 1; i <= s.size(); ++i) {
    bool cut = i == s.size();
    if (!cut) {
      const char a = s[i - 1], b = s[i];
      cut = (IsLower(a) && IsUpper(b)) || (IsDigit(a) != IsDigit(b)) ||
            (IsUpper(a) && IsUpper(b) && i + 1 < s.size() && IsLower(s[i + 1]));
    }
    if (cut) {
      if (i > start) words.emplace_back(s.substr(start, i - start));
      start = i;
    }
  }
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The fewest vocabulary words that spell `word` exactly (ties: the longer first word);
// the word itself when no split covers it.
std::vector<std::string> SplitRunTogether(const std::string& word, const std::vector<std::string>& vocabulary) {
  const std::size_t n = word.size();
  if (n == 0 || vocabulary.empty()) return {word};
  constexpr int kNone = std::numeric_limits<int>::max();
  std::vector<int> pieces(n + 1, kNone);  // pieces[i]: fewest words spelling word[i..]
  std::vector<std::size_t> next(n + 1, 0);
  pieces[n] = 0;
  for (std::size_t i = n; i-- > 0;) {
    for (const std::string& v : vocabulary) {
      if (v.empty() || i + v.size() > n || word.compare(i, v.size(), v) != 0) continue;
      const std::size_t j = i + v.size();
      if (pieces[j] == kNone) continue;
      if (pieces[j] + 1 < pieces[i] || (pieces[j] + 1 == pieces[i] && j > next[i])) {
        pieces[i] = pieces[j] + 1;
        next[i] = j;
      }
    }
  }
  if (pieces[0] == kNone) return {word};
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n; i = next[i]) out.push_back(word.substr(i, next[i] - i));
  return out;
}

bool IsMinorWord(const std::string& w) { return w == "of" || w == "and" || w == "the" || w == "with" || w == "in"; }

}  // namespace

std::string ReadableKindName(std::string_view member, const std::vector<std::string>& vocabulary) {
  std::string_view rest = DropSetPrefix(member);
  std::vector<std::string> tokens;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == '_') {
      SplitSegment(rest.substr(start, i - start), tokens);
      start = i + 1;
    }
  }
  // A trailing number tells variants apart; it is not part of the name.
  while (tokens.size() > 1 && std::all_of(tokens.back().begin(), tokens.back().end(), IsDigit)) tokens.pop_back();

  std::vector<std::string> words;
  for (const std::string& token : tokens) {
    // Only words written wholly in lower case run together; "BBQ" or "Skewer" stand alone.
    const bool allLower = std::all_of(token.begin(), token.end(), IsLower);
    const std::string lowered = Lower(token);
    if (allLower || (token.size() > 1 && IsUpper(token[0]) && std::all_of(token.begin() + 1, token.end(), IsLower))) {
      for (std::string& w : SplitRunTogether(lowered, vocabulary)) words.push_back(std::move(w));
    } else {
      words.push_back(token);
    }
  }
  std::string name;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string w = words[i];
    if (i == 0 || !IsMinorWord(w)) w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    if (!name.empty()) name += ' ';
    name += w;
  }
  return name;
}

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Whether `word` stands in `text` as a word of its own (no letter either side).
bool HasWord(const std::string& text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && IsLetter(text[at - 1]);
    const bool after = at + word.size() < text.size() && IsLetter(text[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

}  // namespace

std::string UnfitDisplayName(std::string_view name) {
  static constexpr std::string_view kBlocked[] = {
      "shit", "crap", "damn", "poop",  // rude
      "totoro", "kaonashi", "no face", "noface", "gudetama", "wall-e", "walle", "incredibles", "cinderella",
      "pikachu", "pokemon", "mickey", "minion", "hello kitty", "disney", "doraemon",  // other companies' characters
      "beer", "wine", "cocktail", "champagne", "sake", "vodka", "whisky", "whiskey", "cigar", "cigarette", "tobacco",
      "marijuana", "weed"};  // grown-ups' things
  const std::string lower = Lower(name);
  for (std::string_view word : kBlocked)
    if (HasWord(lower, word)) return "\"" + std::string(word) + "\" is not a name for every age or is someone else's";
  for (char c : name)
    if (c == '_' || c == '(' || c == ')') return "an internal suffix (an underscore or a bracketed note) is left in the name";
  // A number standing as a word of its own is a variant number ("Thief 2"); in a word it is
  // part of it ("3D Glasses", "MP3 Player").
  for (std::size_t i = 0; i < lower.size();) {
    std::size_t j = i;
    while (j < lower.size() && lower[j] != ' ') ++j;
    const std::string_view word = std::string_view(lower).substr(i, j - i);
    if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
      return "an internal suffix (a variant number) is left in the name";
    i = j + 1;
  }
  if (HasWord(lower, "no bag") || HasWord(lower, "nobag")) return "an internal suffix (\"No Bag\") is left in the name";
  return {};
}

std::string DisplayNameKey(std::string_view name) {
  std::string key;
  for (char c : Lower(name))
    if (IsLetter(c) || std::isdigit(static_cast<unsigned char>(c))) key += c;
  return key;
}

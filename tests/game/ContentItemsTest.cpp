// Every name the game code looks up in a registry must be in the game scene,
// in both interface sets, or the rule that needs it silently does nothing.
// The names are read from the game's own sources, so a look-up is checked
// the day it is written; names the code builds at run time come from small
// tables below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/PLController.h"
#include "game/presentation/TextController.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TestWorld.h"

namespace {

// ------------------------------------------------------------ the scan

enum class Registry {
  // The order of the enumerators matters. The orientation test treats SetItem to UiChild as one
  // unbroken range, so a new registry that belongs to a set must go between those two, and a
  // shared one outside them.
  ManagerItem,  // GameManager_0::Items
  ManagerSprite,
  ManagerVoice,
  ManagerNumber,  // GetintNumber / GetfloatNumber (a missing one reads as 1)
  ManagerMaterial,
  // The shown set's own registries, SetItem to UiChild:
  SetItem,  // Vice_GameManager::Items
  SetNumber,
  SetPack,  // Vice_GameManager::objectsPacksGroup
  SetPackObject,
  UiItem,  // UiController::UiPacks of the shown set
  UiSprite,
  UiItemsPack,
  UiChild,  // a descendant of a UiPacks item
  Child,    // a descendant of some other object: somewhere in the scene
  Text,
};

// These words appear in failure reports and also in the expected strings of the scanner tests, so
// a change here must be made there too.
const char* NameOf(Registry r) {
  switch (r) {
    case Registry::ManagerItem:
      return "manager item";
    case Registry::ManagerSprite:
      return "manager sprite";
    case Registry::ManagerVoice:
      return "manager voice";
    case Registry::ManagerNumber:
      return "manager number";
    case Registry::ManagerMaterial:
      return "manager material";
    case Registry::SetItem:
      return "set item";
    case Registry::SetNumber:
      return "set number";
    case Registry::SetPack:
      return "set object pack";
    case Registry::SetPackObject:
      return "set pack object";
    case Registry::UiItem:
      return "ui item";
    case Registry::UiSprite:
      return "ui sprite";
    case Registry::UiItemsPack:
      return "ui items pack";
    case Registry::UiChild:
      return "ui child";
    case Registry::Child:
      return "child";
    case Registry::Text:
      return "text";
  }
  // Reached only for a value outside the enum. Having no default case lets the compiler warn when
  // a new enumerator is not listed.
  return "?";
}

// One looked-up name: `owner` is the pack, the parent item or the text group
// when the look-up has two parts.
struct Lookup {
  Registry registry;
  std::string owner, name;
  std::string where;  // file:line
  // The place is left out of the order on purpose. The same name looked up in two files then
  // compares as equal, and GameLookups keeps one entry for it.
  bool operator<(const Lookup& o) const {
    return std::tie(registry, owner, name) < std::tie(o.registry, o.owner, o.name);
  }
};

// Comments blanked out (line breaks kept), string literals left alone.
std::string WithoutComments(const std::string& s) {
  // The copy keeps the length of the input as well as its line breaks, so a position found in the
  // result gives the right line number for the source file.
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    // Quoted text is stepped over before comments are looked for, otherwise a "//" inside a string
    // would blank the rest of its line.
    if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      // A backslash skips the character after it, so an escaped quote does not end the literal.
      // The loop stops on the closing quote and the outer loop steps past it.
      for (++i; i < out.size() && out[i] != quote; ++i)
        if (out[i] == '\\') ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      for (; i < out.size() && out.compare(i, 2, "*/") != 0; ++i)
        if (out[i] != '\n') out[i] = ' ';
      // The closing mark is two characters long. Both are blanked, and this extra step together
      // with the outer loop's own moves past them. The bound covers a comment that is never
      // closed.
      if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
      ++i;
    }
  }
  return out;
}

bool IsWord(char c) {
  // The cast is needed because isalnum is undefined for negative values, which bytes of non-ASCII
  // text can be where char is signed.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  // Blank input has to leave here, since substr would throw when given npos as its start.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The top-level arguments of the call whose "(" is at `open`.
std::vector<std::string> Arguments(const std::string& s, size_t open) {
  // Splits on commas outside nested brackets. For f("a", g(b, c)) the first comma is at depth 0
  // and ends "a", the second is at depth 1 and stays, so the result is "a" and g(b, c).
  std::vector<std::string> args;
  std::string current;
  int depth = 0;
  for (size_t i = open + 1; i < s.size(); ++i) {
    const char c = s[i];
    // A string is copied whole, so commas and brackets inside it neither split an argument nor
    // change the depth.
    if (c == '"') {
      const size_t start = i;
      for (++i; i < s.size() && s[i] != '"'; ++i)
        if (s[i] == '\\') ++i;
      current += s.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    // A closing bracket at depth 0 belongs to the call itself and ends the scan. At a greater
    // depth the test fails, but it still lowers the depth by one.
    if ((c == ')' || c == '}' || c == ']') && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      args.push_back(Trim(current));
      current.clear();
      continue;
    }
    current += c;
  }
  // The last argument has no comma after it and is added here. This also means the result is never
  // empty: f() gives one empty string, so callers can use args[0] and back() without a check.
  args.push_back(Trim(current));
  return args;
}

// The names an argument stands for: a literal, or both arms of a choice
// between two literals; an argument built at run time gives none.
std::vector<std::string> Literals(const std::string& arg) {
  auto literal = [](const std::string& a, std::string* name) {
    if (a.size() < 2 || a.front() != '"' || a.back() != '"') return false;
    // An inner quote means more than one literal. Text such as "a" + x + "b" also starts and ends
    // with a quote, but it is built at run time and must give no name.
    if (a.find('"', 1) != a.size() - 1) return false;
    *name = a.substr(1, a.size() - 2);
    return true;
  };
  std::string one, two;
  if (literal(arg, &one)) return {one};
  // Takes the first question mark and the last colon. For on ? "UnMute" : "Mute" they are at 3 and
  // 14, and the trimmed parts on either side of the colon are the two names. In a chain of choices
  // the middle part holds several quotes, so literal refuses it and no name is given.
  const size_t ask = arg.find('?'), colon = arg.rfind(':');
  if (ask != std::string::npos && colon != std::string::npos && colon > ask &&
      literal(Trim(arg.substr(ask + 1, colon - ask - 1)), &one) &&
      literal(Trim(arg.substr(colon + 1)), &two))
    return {one, two};
  return {};
}

// The expression before a member call: words joined by ".", "->" and "::",
// with call parentheses, read backwards from `end`.
std::string Receiver(const std::string& s, size_t end) {
  // Moves i back while the text can still belong to the expression. For x = a->b(c).d it passes d,
  // the dot, the bracketed (c), b, the arrow and a, then stops at the space and returns a->b(c).d.
  size_t i = end;
  while (i > 0) {
    const char c = s[i - 1];
    if (IsWord(c) || c == '.' || c == ':' || c == '*') {
      --i;
    } else if (c == '>' && i >= 2 && s[i - 2] == '-') {
      // The arrow is taken as a pair. A lone ">" falls through to the break, so a comparison is
      // not read as part of the receiver.
      i -= 2;
    } else if (c == ')') {
      // Steps back over a whole bracketed group, counting nested pairs, so that spaces and commas
      // between the brackets do not end the expression early.
      int depth = 0;
      while (i > 0) {
        const char d = s[--i];
        if (d == ')') ++depth;
        if (d == '(' && --depth == 0) break;
      }
    } else {
      break;
    }
  }
  return s.substr(i, end - i);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

enum class Owner { None, Manager, Set, SetPacks, Ui };

// Whose registry a receiver expression names.
Owner OwnerOf(const std::string& receiver) {
  // Matching by ending lets longer paths through, such as manager->vice_GameManager->Items, while
  // the short local names must match in full. Case matters: the manager's test below looks for a
  // small "m", so vice_GameManager->Items could not pass for the manager's registry.
  if (EndsWith(receiver, "vice_GameManager->Items") || receiver == "from->Items" ||
      receiver == "to->Items" || receiver == "set->Items")
    return Owner::Set;
  if (EndsWith(receiver, "objectsPacksGroup")) return Owner::SetPacks;
  // `ui` is the manager's name for the shown set's UiPacks.
  if (EndsWith(receiver, "UiPacks") || receiver == "ui") return Owner::Ui;
  // The hub answers item look-ups from the manager's registry.
  if (receiver == "Items" || EndsWith(receiver, "manager->Items") ||
      EndsWith(receiver, "Instance->Items") || receiver == "hub" || receiver == "publicController")
    return Owner::Manager;
  // An unknown receiver such as x->Items, or an empty one, fits no row of the method table, so its
  // names are dropped and not charged to the wrong registry.
  return Owner::None;
}

struct Source {
  std::string file, text;
  std::string Where(size_t at) const {
    return file + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
  }
};

// Every "<word>(" in the text that is not part of a longer word, with the
// position of its "(" (template arguments between word and "(" allowed).
template <class Fn>
void ForEachCall(const std::string& text, const std::string& word, Fn&& fn) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    size_t open = at + word.size();
    // Both neighbours are checked. Searching for GetItem skips GetItemsPack because an "s"
    // follows, and searching for Text skips GetText because a "t" comes before. The size check
    // also keeps text[open] within the text.
    if ((at > 0 && IsWord(text[at - 1])) || open >= text.size() || IsWord(text[open])) continue;
    // Jumps past the first ">" only, which is enough for GetItem<engine::Image>(...). With nested
    // template arguments another ">" comes next and the call is not reported.
    if (text[open] == '<') open = text.find('>', open) + 1;
    // When no ">" follows, find returns npos and adding one wraps to 0. There is nowhere left to
    // continue from, so the search ends.
    if (open == 0) return;
    while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
    // A declaration gets through as well as a call. It adds no look-up as long as its parameters
    // are not plain literals.
    if (open < text.size() && text[open] == '(') fn(at, open);
  }
}

// Variables assigned from one interface item ("auto* endPanel =
// UiItem("EndPanel")") or items pack, per file; a name given two items
// in one file is left out.
std::map<std::string, std::string> ItemVariables(const std::string& text, const std::string& from) {
  std::map<std::string, std::string> found;
  std::set<std::string> clashing;
  ForEachCall(text, from, [&](size_t at, size_t open) {
    // The statement starts after the nearest semicolon or brace before the call, and the first "="
    // from there is taken as the assignment.
    const size_t statement = text.find_last_of(";{}", at);
    const size_t equals = text.find('=', statement == std::string::npos ? 0 : statement);
    // Leaves out calls with no "=" before them and those in an == comparison. A != gets past this
    // line, but then no word stands directly before the "=", and the empty name is refused further
    // down.
    if (equals == std::string::npos || equals > at || text[equals + 1] == '=') return;
    size_t nameEnd = equals;
    while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(text[nameEnd - 1]))) --nameEnd;
    size_t nameBegin = nameEnd;
    while (nameBegin > 0 && IsWord(text[nameBegin - 1])) --nameBegin;
    const std::vector<std::string> args = Arguments(text, open);
    // The item name is the last argument in both UiItem("X") and UiItem(*manager, "X"), so the
    // back of the list serves either form.
    const std::vector<std::string> item = Literals(args.back());
    if (item.size() != 1 || nameBegin == nameEnd) return;
    const std::string variable = text.substr(nameBegin, nameEnd - nameBegin);
    auto [it, added] = found.emplace(variable, item[0]);
    // A clash is only noted here and removed after the scan. If the entry were erased at once, a
    // third assignment in the same file would add the variable again and hide the clash.
    if (!added && it->second != item[0]) clashing.insert(variable);
  });
  for (const std::string& v : clashing) found.erase(v);
  return found;
}

// The receiver of the member call whose name starts at `at`, or "" when the
// call is not a member call.
std::string ReceiverOfCall(const std::string& text, size_t at) {
  // For manager->Items.GetItem the character before the name is the dot, so Receiver reads back
  // from there and gives manager->Items.
  if (at >= 1 && text[at - 1] == '.') return Receiver(text, at - 1);
  if (at >= 2 && text.compare(at - 2, 2, "->") == 0) return Receiver(text, at - 2);
  return "";
}

// The interface item a root argument names: UiItem(..., "X"), a
// UiPacks.GetItem("X") or a variable holding one.
std::string UiRoot(const std::string& arg, const std::map<std::string, std::string>& variables) {
  // Looks for a call written inside the argument first, and treats the argument as a variable only
  // when neither call is there.
  for (const char* call : {"UiItem(", "GetItem("}) {
    const size_t at = arg.find(call);
    if (at == std::string::npos) continue;
    // GetItem is also a method of the manager's and the set's registries, so it names an interface
    // item only when its receiver is the interface one.
    if (std::string(call) == "GetItem(" && OwnerOf(ReceiverOfCall(arg, at)) != Owner::Ui) continue;
    // The call text includes its bracket, so its length minus one is the offset of "(", which is
    // where Arguments has to start.
    const std::vector<std::string> name =
        Literals(Arguments(arg, at + std::string(call).size() - 1).back());
    // A call whose name is not one fixed literal gives "", and the caller then records the child
    // without a parent item.
    return name.size() == 1 ? name[0] : "";
  }
  // The argument must be the bare variable name. A longer expression that only contains it is not
  // found.
  auto it = variables.find(arg);
  return it == variables.end() ? "" : it->second;
}

void ScanMemberCalls(const Source& src, std::vector<Lookup>& out) {
  struct Method {
    const char* name;
    Owner owner;
    Registry registry;
  };
  // Several method names occur under more than one owner, so the pair of method and owner picks
  // the registry. No pair is listed twice, which keeps one call from being recorded by two rows.
  static const Method kMethods[] = {
      {"GetItem", Owner::Manager, Registry::ManagerItem},
      {"GetSprite", Owner::Manager, Registry::ManagerSprite},
      {"GetVoice", Owner::Manager, Registry::ManagerVoice},
      {"GetintNumber", Owner::Manager, Registry::ManagerNumber},
      {"GetfloatNumber", Owner::Manager, Registry::ManagerNumber},
      {"GetMaterial", Owner::Manager, Registry::ManagerMaterial},
      {"GetItem", Owner::Set, Registry::SetItem},
      {"GetintNumber", Owner::Set, Registry::SetNumber},
      {"GetfloatNumber", Owner::Set, Registry::SetNumber},
      {"GetPack", Owner::SetPacks, Registry::SetPack},
      {"GetObjectByIndex", Owner::SetPacks, Registry::SetPack},
      {"GetObjectByName", Owner::SetPacks, Registry::SetPackObject},
      {"GetItem", Owner::Ui, Registry::UiItem},
      {"GetSprite", Owner::Ui, Registry::UiSprite},
      {"GetItemsPack", Owner::Ui, Registry::UiItemsPack},
  };
  // GetNumber is left out on purpose: it creates its entry on first use.
  const std::string& text = src.text;
  for (const Method& m : kMethods) {
    ForEachCall(text, m.name, [&](size_t at, size_t open) {
      if (OwnerOf(ReceiverOfCall(text, at)) != m.owner) return;
      const std::vector<std::string> args = Arguments(text, open);
      if (m.registry == Registry::SetPackObject) {
        const std::vector<std::string> pack = Literals(args[0]);
        const std::vector<std::string> object = args.size() > 1 ? Literals(args[1]) : pack;
        // The pack has to be a single fixed name, because an object can only be checked within a
        // known pack. The object itself may still be a choice between two names.
        if (pack.size() == 1)
          for (const std::string& name : object)
            out.push_back({m.registry, pack[0], name, src.Where(at)});
        return;
      }
      // Only the first argument is read. For GetObjectByIndex("MapButtons", i) that is the pack
      // name, and the index is not checked.
      for (const std::string& name : Literals(args[0]))
        out.push_back({m.registry, "", name, src.Where(at)});
    });
  }
}

// UiItem(..., "X") and descendants found under an interface item with
// GetChild / Child / ImageIn / SetText("A", <item>).
void ScanInterfaceCalls(const Source& src, std::vector<Lookup>& out) {
  const std::string& text = src.text;
  ForEachCall(text, "UiItem", [&](size_t at, size_t open) {
    for (const std::string& name : Literals(Arguments(text, open).back()))
      out.push_back({Registry::UiItem, "", name, src.Where(at)});
  });
  const std::map<std::string, std::string> variables = ItemVariables(text, "UiItem");
  // These helpers take the child's name first and the object to search under second, so a call
  // with fewer than two arguments is passed over.
  for (const char* helper : {"GetChild", "Child", "ImageIn", "SetText"}) {
    ForEachCall(text, helper, [&](size_t at, size_t open) {
      const std::vector<std::string> args = Arguments(text, open);
      if (args.size() < 2) return;
      // With endPanel assigned from UiItem(*manager, "EndPanel"), the call SetText("Rank_Text",
      // endPanel, text) is recorded as a child of EndPanel. When the root is unknown, the name is
      // recorded as Child, which is a looser check.
      const std::string root = UiRoot(args[1], variables);
      for (const std::string& name : Literals(args[0]))
        out.push_back(
            {root.empty() ? Registry::Child : Registry::UiChild, root, name, src.Where(at)});
    });
  }
  const std::map<std::string, std::string> packs = ItemVariables(text, "GetItemsPack");
  ForEachCall(text, "GetItem", [&](size_t at, size_t open) {
    // ScanMemberCalls drops these calls because a local variable such as panel has no known owner.
    // Here the variable leads to its pack, so panel->GetItem("Rec_Image") is recorded under
    // PublicPanel.
    auto pack = packs.find(ReceiverOfCall(text, at));
    if (pack == packs.end()) return;
    for (const std::string& name : Literals(Arguments(text, open)[0]))
      out.push_back({Registry::UiItemsPack, pack->second, name, src.Where(at)});
  });
}

// Texts asked for by group and key, directly or through the game's helpers.
void ScanTexts(const Source& src, std::vector<Lookup>& out) {
  for (const char* call : {"GetText", "Text", "LocalText"}) {
    ForEachCall(src.text, call, [&](size_t at, size_t open) {
      const std::vector<std::string> args = Arguments(src.text, open);
      // Only the form with a group and a key is read. The group must be one fixed name, while the
      // key may be a choice between two.
      if (args.size() != 2) return;
      const std::vector<std::string> group = Literals(args[0]);
      if (group.size() != 1) return;
      for (const std::string& key : Literals(args[1]))
        out.push_back({Registry::Text, group[0], key, src.Where(at)});
    });
  }
}

std::vector<Lookup> Scan(const Source& src) {
  // Comments are removed once, before the three scans, so none of them can pick up a name from
  // code that is commented out.
  const Source clean{src.file, WithoutComments(src.text)};
  std::vector<Lookup> out;
  ScanMemberCalls(clean, out);
  ScanInterfaceCalls(clean, out);
  ScanTexts(clean, out);
  return out;
}

// Every look-up in the game's sources, each name once.
const std::vector<Lookup>& GameLookups() {
  // The folder is read on the first call and the list is then shared by the tests in this process,
  // so callers that want to add names must work on a copy.
  static const std::vector<Lookup> all = [] {
    std::vector<Lookup> found;
    const std::filesystem::path root = std::filesystem::path(RB_SOURCE_DIR) / "game";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string file = std::filesystem::relative(entry.path(), RB_SOURCE_DIR).string();
      for (Lookup& l : Scan({file, text.str()})) found.push_back(std::move(l));
    }
    // Sorting has to come first because unique only removes neighbours. Two entries are equal when
    // neither is less than the other, and the one kept shows just one of the places that use the
    // name.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Lookup& a, const Lookup& b) { return !(a < b) && !(b < a); }),
                found.end());
    return found;
  }();
  return all;
}

// ------------------------------------------------------------ the scanner itself

struct ScanCase {
  const char* what;
  const char* source;
  std::vector<std::string> expected;  // "<registry>|<owner>|<name>"
};

std::vector<std::string> Flat(const std::vector<Lookup>& lookups) {
  std::vector<std::string> out;
  for (const Lookup& l : lookups)
    out.push_back(std::string(NameOf(l.registry)) + "|" + l.owner + "|" + l.name);
  // Sorted so that the scanner tests do not depend on the order of the scans, and because the
  // check of known forms uses binary_search on this result.
  std::sort(out.begin(), out.end());
  return out;
}

class ScannerReads : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScannerReads, TheLookUpsOfASnippet) {
  std::vector<std::string> expected = GetParam().expected;
  std::sort(expected.begin(), expected.end());
  // Scan keeps duplicates, so a snippet whose name is recorded twice fails here just as a missing
  // one does.
  EXPECT_EQ(Flat(Scan({"snippet.cpp", GetParam().source})), expected);
}

// An empty owner leaves two bars together, as in "manager item||Knife". A name that appears in a
// snippet but not in its list, such as "Other" under x->Items, must be ignored by the scan.
INSTANTIATE_TEST_SUITE_P(
    Forms, ScannerReads,
    ::testing::Values(
        ScanCase{"manager item", R"(auto* o = Items.GetItem("Knife");)", {"manager item||Knife"}},
        ScanCase{"template argument and line break",
                 "auto* s = manager->Items.GetItem<engine::ParticleSystem>(\n  \"Sand\");",
                 {"manager item||Sand"}},
        ScanCase{
            "the set's registries are not the manager's",
            R"(vice_GameManager->Items.GetfloatNumber("MenuCamera"); x->Items.GetItem("Other");)",
            {"set number||MenuCamera"}},
        ScanCase{"both arms of a choice",
                 R"(image->sprite = ui.GetSprite(on ? "UnMute" : "Mute");)",
                 {"ui sprite||Mute", "ui sprite||UnMute"}},
        ScanCase{"a name built at run time is skipped",
                 R"(Items.GetSprite(std::to_string(n) + "_RankPic"); Items.GetVoice(name);)",
                 {}},
        ScanCase{"comments are not code",
                 "// Items.GetItem(\"Gone\")\n/* UiItem(\"Old\") */ UiItem(\"New\");",
                 {"ui item||New"}},
        ScanCase{
            "pack and object",
            "vice_GameManager->objectsPacksGroup.GetObjectByName(\n \"StripCaseButtons\", "
            "\"RecordingButton\"); set->objectsPacksGroup.GetObjectByIndex(\"MapButtons\", i);",
            {"set pack object|StripCaseButtons|RecordingButton", "set object pack||MapButtons"}},
        ScanCase{"children under an item, directly and through a variable",
                 R"(SetActive(PublicController::GetChild("StripCase", UiItem("OptionPanel")), true);
                    engine::SceneObject* endPanel = UiItem(*manager, "EndPanel");
                    SetText("Rank_Text", endPanel, text);)",
                 {"ui item||OptionPanel", "ui child|OptionPanel|StripCase", "ui item||EndPanel",
                  "ui child|EndPanel|Rank_Text"}},
        ScanCase{"a variable given two items is only looked for in the scene",
                 R"(auto* p = UiItem("A"); Child("x", p); p = UiItem("B");)",
                 {"ui item||A", "ui item||B", "child||x"}},
        ScanCase{"an items pack through a variable",
                 R"(ItemsPack* panel = ok ? UiPacks.GetItemsPack("PublicPanel") : nullptr;
                    auto* mark = panel ? panel->GetItem<engine::Image>("Rec_Image") : nullptr;)",
                 {"ui items pack||PublicPanel", "ui items pack|PublicPanel|Rec_Image"}},
        ScanCase{
            "texts by group and key",
            R"(TextManager::Instance->GetText("MenuPanel", "TapToStart"); Text("EndPanel", k);)",
            {"text|MenuPanel|TapToStart"}}));

// ------------------------------------------------------------ the scene

// Names the code builds at run time.
std::vector<Lookup> BuiltNames(const GameManager_0& manager) {
  // These ranges are kept by hand. A name the game starts to build outside them is not checked
  // until it is added here. The last field holds a short reason in place of a file and line, for
  // the failure report.
  std::vector<Lookup> out;
  for (int tier = 0; tier <= 10; ++tier)  // RankTier::Icon
    out.push_back({Registry::ManagerSprite, "", std::to_string(tier) + "_RankPic", "tier icon"});
  for (int streak = 0; streak <= 4; ++streak)  // the kill notice's banner
    out.push_back(
        {Registry::ManagerSprite, "", "KillHint_" + std::to_string(streak), "kill notice"});
  for (const char* name : {"AddKnife_Button", "AddKnife_Pic", "AddLength_Button", "AddLength_Pic"})
    out.push_back({Registry::ManagerSprite, "", name, "buff offer"});
  for (const char* name : {"Win", "Lose"})  // the round end's music
    out.push_back({Registry::ManagerVoice, "", name, "round end"});
  // These names come from the loaded catalogue: a look whose Class is "X" needs the voices
  // "AttackX" and "KillX". Looks that share a Class repeat the names, so a missing voice is
  // reported for each such look.
  for (const UnitDataPack& look : manager.UnitDataPacks)  // the sound family of each look
    for (const char* sound : {"Attack", "Kill"})
      out.push_back({Registry::ManagerVoice, "", sound + look.Class, "look " + look.Name});
  for (int level = 1; level <= 15; ++level)  // level badges
    out.push_back({Registry::UiSprite, "", std::to_string(level), "level badge"});
  for (const char* name : {"1OptionButtonPic", "-1OptionButtonPic", "UpperStrong_On",
                           "UpperStrong_Off", "Ad_Pic_0", "Upper_Pic"})
    out.push_back({Registry::UiSprite, "", name, "option strip and upgrade buttons"});
  // Gives DaySignInButtons_0 to DaySignInButtons_2. They are packs of the shown set, so they are
  // checked in both orientations.
  for (int page = 0; page < 3; ++page)
    out.push_back({Registry::SetPack, "", "DaySignInButtons_" + std::to_string(page),
                   "sign-in calendar page"});
  return out;
}

// Texts whose keys the code builds at run time or keeps in tables.
std::vector<Lookup> BuiltTexts() {
  std::vector<Lookup> out;
  for (int tier = 0; tier <= 10; ++tier)
    out.push_back({Registry::Text, "EndPanel", std::to_string(tier) + "_RankName", "tier name"});
  // The captions are used as keys exactly as written, so their spelling has to match the text
  // table.
  for (const char* caption : {"slain", "double_kill", "triple_kill", "quadra_kill", "penta_kill",
                              "god_like", "lengendary", "shut_down"})
    out.push_back({Registry::Text, "GamingPanel", caption, "kill notice"});
  for (const char* offer : {"Length", "Weapon"})
    out.push_back({Registry::Text, "MenuPanel", offer, "buff offer"});
  return out;
}

// A report line per entry.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

class ContentItems : public GameSceneTest {
 protected:
  // Whether the scene answers the look-up in the set shown now.
  bool Has(const Lookup& l) const {
    // Read again on each call, because the orientation test switches the shown set between checks
    // and a stored pointer could still lead to the earlier one.
    Vice_GameManager* set = manager->vice_GameManager;
    // Stays null when there is no set or it has no interface controller. The interface cases then
    // answer false, and the names are reported as missing instead of crashing the test.
    PackGroup* ui = set && set->uiController ? &set->uiController->UiPacks : nullptr;
    switch (l.registry) {
      case Registry::ManagerItem:
        return manager->Items.GetItem(l.name) != nullptr;
      case Registry::ManagerSprite:
        return manager->Items.GetSprite(l.name) != nullptr;
      case Registry::ManagerVoice:
        return manager->Items.GetVoice(l.name).has_value();
      case Registry::ManagerNumber:
        return HasNumber(manager->Items, l.name);
      case Registry::ManagerMaterial:
        return manager->Items.GetMaterial(l.name) != nullptr;
      case Registry::SetItem:
        return set && set->Items.GetItem(l.name) != nullptr;
      case Registry::SetNumber:
        return set && HasNumber(set->Items, l.name);
      case Registry::SetPack: {
        ObjectsPack* pack = set ? set->objectsPacksGroup.GetPack(l.name) : nullptr;
        // A pack that exists but is empty counts as missing, since a look-up by index would find
        // nothing in it.
        return pack && !pack->objectPack.empty();
      }
      case Registry::SetPackObject:
        return set && set->objectsPacksGroup.GetObjectByName(l.owner, l.name) != nullptr;
      case Registry::UiItem:
        return ui && ui->GetItem(l.name) != nullptr;
      case Registry::UiSprite:
        return ui && ui->GetSprite(l.name) != nullptr;
      case Registry::UiItemsPack: {
        // Serves two kinds of look-up. With no owner the name is the pack itself, as for
        // PublicPanel. With an owner the owner is the pack and the name is an item that must be in
        // it.
        ItemsPack* pack = ui ? ui->GetItemsPack(l.owner.empty() ? l.name : l.owner) : nullptr;
        return pack && (l.owner.empty() || pack->GetItem(l.name) != nullptr);
      }
      case Registry::UiChild:
        return ui && PublicController::GetChild(l.name, ui->GetItem(l.owner)) != nullptr;
      case Registry::Child:
        // The parent is not known for these names, so an object of that name found through the
        // scene is enough.
        return manager->gameObject()->scene()->Find(l.name) != nullptr;
      case Registry::Text:
        return true;  // checked per language below
    }
    return false;
  }

  static bool HasNumber(const PackGroup& group, const std::string& name) {
    // Searches the entries directly, because the getters return a number for a missing name too
    // and could not show that it is absent.
    return std::any_of(group.NumberPacks.begin(), group.NumberPacks.end(),
                       [&](const NumberPack& n) { return n.Name == name; });
  }

  // One line per look-up the shown set cannot answer.
  std::vector<std::string> Missing(const std::vector<Lookup>& lookups) const {
    std::vector<std::string> out;
    for (const Lookup& l : lookups) {
      if (Has(l)) continue;
      // Builds lines such as "ui child OptionPanel/StripCase (file:line)", leaving out the owner
      // and its slash when there is none.
      out.push_back(std::string(NameOf(l.registry)) + " " + (l.owner.empty() ? "" : l.owner + "/") +
                    l.name + " (" + l.where + ")");
    }
    return out;
  }
};

TEST_F(ContentItems, TheScanFindsEachFormInTheGameSources) {
  // One well-known look-up of each form; if one goes missing the scan has
  // stopped reading that form and the check below would pass by reading nothing.
  const std::vector<std::string> found = Flat(GameLookups());
  // The list names real look-ups of the game. When the game stops using one of them, put another
  // of the same form in its place so that the form stays covered.
  for (const char* expected :
       {"manager item||InformationCase", "manager voice||Button_Click",
        "manager number||ShakeState", "set number||GamingCamera", "set item||UserNameInputeField",
        "set pack object|StripCaseButtons|RecordingButton", "set object pack||MapButtons",
        "ui item||MenuPanel", "ui item||Black", "ui sprite||Mute", "ui child|OptionPanel|StripCase",
        "ui child|EndPanel|RelifeCase", "ui items pack|PublicPanel|HintCase", "text|EndPanel|Win"})
    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), expected)) << expected;
}

TEST_F(ContentItems, EveryNameTheCodeLooksUpIsInTheSceneInBothOrientations) {
  // A copy, because the shared list must stay as scanned while the names built at run time are
  // added.
  std::vector<Lookup> lookups = GameLookups();
  for (Lookup& l : BuiltNames(*manager)) lookups.push_back(std::move(l));
  // The manager's registries and the scene are shared; each set has its own.
  auto ofASet = [](const Lookup& l) {
    // Relies on the order of the Registry enumerators.
    return l.registry >= Registry::SetItem && l.registry <= Registry::UiChild;
  };
  std::vector<Lookup> shared, perSet;
  // Entries for which ofASet is true go to the first output, perSet, and the others to shared.
  // Texts end up in shared, where Has accepts them.
  std::partition_copy(lookups.begin(), lookups.end(), std::back_inserter(perSet),
                      std::back_inserter(shared), ofASet);
  const std::vector<std::string> missing = Missing(shared);
  EXPECT_TRUE(missing.empty()) << "the scene lacks:" << Lines(missing);
  ASSERT_NE(PLController::Instance, nullptr);
  for (int32_t orientation : {3, 1}) {  // landscape left, portrait
    PLController::Instance->ChangeScreenOrientation(orientation);
    const std::string shown = PLController::OrientationName(orientation);
    ASSERT_NE(manager->vice_GameManager, nullptr) << shown;
    // Makes sure the switch really took place. Without it the loop could check the same set twice
    // and pass while the other one lacks names.
    ASSERT_EQ(manager->vice_GameManager->Name, shown);
    const std::vector<std::string> lacking = Missing(perSet);
    EXPECT_TRUE(lacking.empty()) << shown << " lacks:" << Lines(lacking);
  }
}

TEST_F(ContentItems, ThePlayersSandTrailFollowsTheSand) {
  auto* sand = manager->Items.GetItem<engine::ParticleSystem>("SandParticleEffect");
  ASSERT_NE(sand, nullptr);
  UnitController* player = manager->playerController;
  ASSERT_TRUE(sand->gameObject()->transform()->parent() != nullptr);
  // Either place is accepted: beside the player under the same parent, or below the player itself.
  EXPECT_TRUE(sand->gameObject()->IsChildOf(player->gameObject()->parent()) ||
              sand->gameObject()->IsChildOf(player->gameObject()))
      << "the trail moves with the player";
  manager->Event("TouchSand", player, player);
  EXPECT_FLOAT_EQ(sand->rateOverDistance, 1.5f);
  // The rate has to return to zero after leaving, otherwise the trail would go on being drawn away
  // from the sand.
  manager->Event("LeaveSand", player, player);
  EXPECT_FLOAT_EQ(sand->rateOverDistance, 0);
}

class ContentTexts : public ::testing::TestWithParam<int> {};

TEST_P(ContentTexts, EveryTextTheCodeAsksForExistsInTheLanguage) {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  // The language is part of the options and must be set before the world is built, so this test
  // makes its own world for each language.
  options.language = GetParam();
  TestWorld t(options, &RegisterGameComponents);
  ASSERT_TRUE(t.LoadScene("Main"));
  ASSERT_NE(TextManager::Instance, nullptr);
  std::vector<Lookup> lookups = GameLookups();
  for (Lookup& l : BuiltTexts()) lookups.push_back(std::move(l));
  // The labels of the scene ask for theirs by group and key too.
  const size_t fromCode = lookups.size();
  for (engine::SceneObject* root : t.scene().roots()) {
    std::vector<TextController*> labels;
    root->GetComponentsInChildren<TextController>(labels, true);
    for (const TextController* label : labels)
      lookups.push_back(
          {Registry::Text, label->Class, label->Key, "label " + label->gameObject()->name()});
  }
  // Guards against a silent pass: if no labels were collected, the check below would cover only
  // the texts asked for by code.
  ASSERT_GT(lookups.size(), fromCode) << "the scene has labels";
  const TextManager& texts = *TextManager::Instance;
  std::vector<std::string> missing;
  // An entry with no group, such as a label whose Class is empty, is looked up by its key alone.
  // An empty result counts as missing, so a key that exists with no text fails as well.
  for (const Lookup& l : lookups)
    if (l.registry == Registry::Text &&
        (l.owner.empty() ? texts.GetText(l.name) : texts.GetText(l.owner, l.name)).empty())
      missing.push_back(l.owner + "/" + l.name + " (" + l.where + ")");
  EXPECT_TRUE(missing.empty()) << "missing texts:" << Lines(missing);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ContentTexts,
                         ::testing::Values(engine::language::kEnglish,
                                           engine::language::kChineseSimplified));

}  // namespace

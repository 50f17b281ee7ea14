// The help's table names a topic for every help context and a popup for every control help
// id the programs use: read from the resource headers (HID_ and HIDC_ names) and from every
// call that asks for help, so that a new context or id without its topic fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "help_topics.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below the program's sources whose name ends in one of the suffixes.
std::map<std::string, std::string> Sources(const std::set<std::string>& suffixes) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(TARNW_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    for (const std::string& suffix : suffixes)
      if (entry.is_regular_file() && name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        files[entry.path().string()] = ReadFile(entry.path());
  }
  return files;
}

struct Names {
  std::map<std::string, unsigned long> contexts, controls;  // HID_ and HIDC_ defines
};

Names HeaderNames() {
  Names names;
  const std::regex define(R"(#define\s+(HIDC?_\w+)\s+(0[xX][0-9A-Fa-f]+|\d+))");
  for (const auto& [path, text] : Sources({"resource.h"})) {
    for (std::sregex_iterator it(text.begin(), text.end(), define), end; it != end; ++it) {
      const std::string name = (*it)[1];
      const unsigned long value = std::stoul((*it)[2], nullptr, 0);
      (name.rfind("HIDC_", 0) == 0 ? names.controls : names.contexts)[name] = value;
    }
  }
  return names;
}

TEST(HelpTable, NamesATopicForEveryContextAndAPopupForEveryControlHelpIdOfTheHeaders) {
  const Names names = HeaderNames();
  // The windows' contexts and the format dialogs' control ids are all there to be read.
  EXPECT_GE(names.contexts.size(), 6u);
  EXPECT_GE(names.controls.size(), 9u);
  for (const auto& [name, id] : names.contexts) {
    const HelpTopic* topic = HelpTopicOfContext(id);
    ASSERT_NE(topic, nullptr) << name << " " << id << " has no topic";
    EXPECT_NE(topic, &kHelpTopics[kHelpContentsTopic]) << name << " opens only the contents";
  }
  for (const auto& [name, id] : names.controls) {
    const char* popup = HelpPopupOfControl(id);
    ASSERT_NE(popup, nullptr) << name << " " << id << " has no popup";
    EXPECT_GT(std::string(popup).size(), 10u) << name;
  }
  // And the table holds nothing the programs no longer ask for.
  std::set<unsigned long> contexts, controls;
  for (const auto& [name, id] : names.contexts) contexts.insert(id);
  for (const auto& [name, id] : names.controls) controls.insert(id);
  for (size_t i = 0; i < kHelpContextCount; ++i)
    EXPECT_TRUE(contexts.count(kHelpContexts[i].id)) << "stale context " << kHelpContexts[i].id;
  for (size_t i = 0; i < kHelpControlCount; ++i)
    EXPECT_TRUE(controls.count(kHelpControls[i].id)) << "stale help id " << kHelpControls[i].id;
}

// A literal number in a call would escape the table: every context asked for with
// HELP_CONTEXT or given to a message box, and every help id of a GetHelpIds table, is a
// name of the headers.
TEST(HelpTable, TheProgramsAskForHelpOnlyWithTheHeadersNames) {
  const Names names = HeaderNames();
  const std::regex context(R"(HELP_CONTEXT,\s*([^)\s]+)\))");
  const std::regex messageBoxContext(R"(AppMessageBox\([^;]*,\s*(\w+)\);)");
  const std::regex idsTable(R"(GetHelpIds\(\) const \{\s*static const DWORD ids\[\] = \{([^}]*)\})");
  int contexts = 0, tables = 0;
  for (const auto& [path, text] : Sources({".cpp", ".h"})) {
    for (std::sregex_iterator it(text.begin(), text.end(), context), end; it != end; ++it, ++contexts)
      EXPECT_TRUE(names.contexts.count((*it)[1])) << path << ": HELP_CONTEXT with " << (*it)[1];
    for (std::sregex_iterator it(text.begin(), text.end(), messageBoxContext), end; it != end; ++it) {
      const std::string last = (*it)[1];
      if (last.rfind("HID", 0) == 0 || (last != "0" && std::isdigit(static_cast<unsigned char>(last[0]))))
        EXPECT_TRUE(names.contexts.count(last)) << path << ": a message box with context " << last;
    }
    for (std::sregex_iterator it(text.begin(), text.end(), idsTable), end; it != end; ++it, ++tables) {
      std::istringstream items(std::regex_replace(std::string((*it)[1]), std::regex(","), " "));
      std::vector<std::string> words;
      for (std::string w; items >> w;) words.push_back(w);
      ASSERT_EQ(words.size() % 2, 0u) << path;
      for (size_t i = 1; i + 2 < words.size(); i += 2)
        EXPECT_TRUE(names.controls.count(words[i])) << path << ": help id " << words[i];
      EXPECT_EQ(words.back(), "0") << path << ": the table ends with (0, 0)";
    }
  }
  EXPECT_GE(contexts, 6) << "the calls asking for help were not found";
  EXPECT_EQ(tables, 2) << "the Paragraph and Tabs dialogs' tables were not found";
}

// The built file holds every heading as its topic's heading and once more in the contents.
TEST(HelpTable, TheBuiltFileHasEveryTopicAndTheContentsListsThem) {
  const std::string rtf = ReadFile(TARNW_HELP_FILE);
  ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << TARNW_HELP_FILE;
  ASSERT_GT(kHelpTopicCount, 10u);
  auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = rtf.find(text); at != std::string::npos; at = rtf.find(text, at + 1)) ++n;
    return n;
  };
  for (size_t i = 0; i < kHelpTopicCount; ++i) {
    const std::string heading = kHelpTopics[i].heading;
    EXPECT_EQ(count("\\b\\fs32 " + heading + "\\b0"), 1u) << heading;
    EXPECT_EQ(count(" " + heading + "\\fs20\\par"), i == kHelpContentsTopic ? 0u : 1u)
        << heading << " in the contents";
  }
  EXPECT_EQ(kHelpContentsTopic, 0u);
}

}  // namespace

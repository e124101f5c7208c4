/*
 * Parses a text map of help topics into a table for one help file, and checks a help window's
 * state against an entry of that table. A map that cannot be opened gives an empty table, which
 * ExpectGuidePlace then reports as a missing topic.
 */
#include "platform/ui/testing/GuideTopics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace uitest {

std::map<UINT, GuidePlace> GuideTopics(const std::string& mapPath, const std::string& helpFile, UINT form) {
  std::map<UINT, GuidePlace> topics, formsOwn;
  std::ifstream map(mapPath);
  std::string line;
  while (std::getline(map, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string file, number, page, section;
    in >> file >> number >> page;
    // The section is the rest of the line, blanks included; it stays empty when nothing follows
    // the page.
    std::getline(in >> std::ws, section);
    if (file != helpFile) continue;
    const size_t slash = number.find('/');
    // "12/345" is topic 12 for form 345, while "12" holds for any form. The number must start with
    // digits, or stoul throws.
    const UINT topic = static_cast<UINT>(std::stoul(number.substr(0, slash)));
    if (slash == std::string::npos) topics[topic] = {page, section};
    else if (form != 0 && static_cast<UINT>(std::stoul(number.substr(slash + 1))) == form) formsOwn[topic] = {page, section};
  }
  // Merged last, so a form's own line wins wherever it stands in the map.
  for (const auto& [topic, place] : formsOwn) topics[topic] = place;
  return topics;
}

void ExpectGuidePlace(const HelpState& st, UINT topic, const std::map<UINT, GuidePlace>& topics,
                      const std::string& guideFolder, const std::string& window) {
  const auto place = topics.find(topic);
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_NE(place, topics.end()) << "the map has no line for topic " << topic;
  EXPECT_TRUE(st.visible) << window;
  EXPECT_EQ(st.topic, topic) << window;
  EXPECT_EQ(std::string(st.page.GetString()), guideFolder + "/" + place->second.page) << window;
  EXPECT_EQ(std::string(st.section.GetString()), place->second.section) << window;
}

}  // namespace uitest

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/model/logicaldb/CompareNaturalNames.h"

namespace {

int Sign(int n) { return (n > 0) - (n < 0); }

TEST(CompareNaturalNames, OrdersNamesByTheirNumbers) {
  struct Case {
    const char* first;
    const char* second;
    int sign;
  };
  const std::string forty(40, '9');
  const std::string longRun = "Frame " + forty;
  const std::string shorter = "Frame " + std::string(39, '9');
  const std::string longer = longRun + "0";
  const std::string padded = "Frame 000000000000000000000000000000000000001";
  const Case cases[] = {
      {"Frame 2", "Frame 10", -1},
      {"Frame 10", "Frame 9", 1},
      {"Frame 10", "Frame 10", 0},
      {"A1x", "A1y", 0},  // same prefix, same number
      {"A01", "A1", 0},
      {"B", "A1", 1},  // only one has a digit: plain text order
      {"Card2", "Panel1", -1},  // the prefixes decide first
      {"VTR", "vtr", -1},
      {"a1", "B1", 1},  // case-sensitive prefixes
      {"L", "L1", -1},
      {"\xE9" "1", "e1", 1},  // Latin-1 bytes compare unsigned
      {nullptr, "", 0},
      {"", "1", -1},
      // The three that make the order circular.
      {"1", " 1", -1},
      {" 1", " A", -1},
      {" A", "1", -1},
      // Digit runs beyond any machine integer.
      {longRun.c_str(), shorter.c_str(), 1},
      {padded.c_str(), "Frame 1", 0},
      {longRun.c_str(), longer.c_str(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first ? c.first : "(null)") + " vs " + c.second);
    EXPECT_EQ(Sign(CompareNaturalNames(c.first, c.second)), c.sign);
    EXPECT_EQ(Sign(CompareNaturalNames(c.second, c.first)), -c.sign);
  }
}

TEST(CompareNaturalNames, SortingPutsNumbersInOrderAndKeepsEqualNamesInPlace) {
  std::vector<std::pair<std::string, int>> items;
  for (int n : {10, 2, 1, 33, 9}) items.emplace_back("Frame " + std::to_string(n), n);
  items.emplace_back("Frame 02", 100);  // equal to "Frame 2", added after it
  SortByNaturalNames(items, [](const auto& item) { return item.first.c_str(); });
  std::vector<int> order;
  for (const auto& item : items) order.push_back(item.second);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 100, 9, 10, 33}));
}

TEST(CompareNaturalNames, SortingCircularNamesStaysInsideTheArray) {
  // Names built from the pieces of the circular triple: the sort must only
  // permute them, whatever the comparison answers.
  std::mt19937 random(32);
  const char* pieces[] = {"1", " ", "A", "0", " 1", "A1"};
  for (int size : {2, 3, 7, 64, 1000}) {
    std::vector<std::string> names;
    for (int i = 0; i < size; ++i) {
      std::string name;
      for (int k = 0, parts = 1 + static_cast<int>(random() % 3); k < parts; ++k) name += pieces[random() % 6];
      names.push_back(name);
    }
    std::vector<std::string> sorted = names;
    SortByNaturalNames(sorted, [](const std::string& s) { return s.c_str(); });
    std::sort(names.begin(), names.end());
    std::vector<std::string> again = sorted;
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, names) << size;
  }
}

}  // namespace

// The sequencer's event list: which pairs of the panel file become events,
// where reading stops, and the wrap back to the first event.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "control/EventList.h"
#include "platform/testing/TestEnv.h"

namespace {

using Events = std::vector<std::pair<int, int>>;  // (ms, salvo)

// Writes the pairs into a fresh panel file and walks the list once. The index is checked ahead of
// each read, so a list that skips or repeats an event fails here.
Events ReadAll(const std::string& eventSection) {
  const std::string path = testenv::MakeTempDir("events") + "/Seq.pan";
  std::ofstream(path, std::ios::trunc) << "[Preferences]\nPanelStyle=SalvoSequencer\n[EventList]\n" << eventSection;
  CEventList list(path.c_str());
  Events out;
  // An empty list skips this loop and must still stand at index 0 below.
  for (int i = 0; i < list.GetCount(); ++i) {
    EXPECT_EQ(list.GetCurrentIndex(), i);
    out.emplace_back(list.GetTimeMs(), list.GetSalvo());
    list.Advance();
  }
  // After the last event the list starts again at the first.
  EXPECT_EQ(list.GetCurrentIndex(), 0);
  return out;
}

TEST(EventListTest, PairsAreReadInKeyOrderUntilTheFirstMissingOrOutOfRangeValue) {
  struct Case {
    const char* name;
    std::string section;
    Events expected;
  };
  // A complete pair after the bad spot, such as EventTime3 with EventSalvo3, tells stopping from
  // skipping: a reader that skipped would return it too. Time 0 and salvo 254 are accepted, while
  // 255 is refused for either.
  const std::vector<Case> cases = {
      {"times in seconds become milliseconds", "EventTime1=5\nEventSalvo1=3\nEventTime2=0\nEventSalvo2=254\n",
       {{5000, 3}, {0, 254}}},
      {"a missing salvo ends the list", "EventTime1=2\nEventSalvo1=1\nEventTime2=4\nEventTime3=1\nEventSalvo3=2\n",
       {{2000, 1}}},
      {"a missing time ends the list", "EventSalvo1=1\nEventTime2=4\nEventSalvo2=2\n", {}},
      {"a gap in the numbering ends the list", "EventTime1=1\nEventSalvo1=7\nEventTime3=1\nEventSalvo3=8\n",
       {{1000, 7}}},
      {"a salvo above 254 ends the list", "EventTime1=1\nEventSalvo1=0\nEventTime2=1\nEventSalvo2=255\n",
       {{1000, 0}}},
      {"a time above 254 ends the list", "EventTime1=255\nEventSalvo1=0\n", {}},
      {"a negative value ends the list", "EventTime1=3\nEventSalvo1=-1\n", {}},
      {"no section, no events", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(c.section), c.expected);
  }
}

TEST(EventListTest, HoldsAtMost255EventsAndWrapsAfterTheLast) {
  std::string section;
  // The remainders keep times below 200 and salvos below 250, so no value ends the list early and
  // only the count can.
  for (int k = 1; k <= 300; ++k)
    section += "EventTime" + std::to_string(k) + "=" + std::to_string(k % 200) + "\nEventSalvo" +
               std::to_string(k) + "=" + std::to_string(k % 250) + "\n";
  const Events events = ReadAll(section);
  ASSERT_EQ(events.size(), 255u);
  EXPECT_EQ(events.front(), std::make_pair(1000, 1));
  // Pair 255 is the last one kept: 255 % 200 is 55 seconds, and 255 % 250 is salvo 5.
  EXPECT_EQ(events.back(), std::make_pair(55000, 5));
}

TEST(EventListTest, WithoutEventsThereIsNoCurrentEvent) {
  CEventList list("/nonexistent/folder/none.pan");
  EXPECT_EQ(list.GetCount(), 0);
  // Advancing an empty list must not move the index. Salvo -1 cannot be mistaken for an event,
  // since 0 is a valid salvo.
  list.Advance();
  EXPECT_EQ(list.GetCurrentIndex(), 0);
  EXPECT_EQ(list.GetSalvo(), -1);
  EXPECT_EQ(list.GetTimeMs(), 0);
}

}  // namespace

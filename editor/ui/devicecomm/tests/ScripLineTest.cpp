// The shell script run before a Stravel frame's resource cards are
// upgraded: its lines for redundant and single cards, and which replies
// answer them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/ui/devicecomm/ScripLine.h"

namespace {

struct Line {
  std::string command, expected;
  int pause, reconnect;
  bool operator==(const Line& o) const {
    return command == o.command && expected == o.expected && pause == o.pause && reconnect == o.reconnect;
  }
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << l.command << " | " << l.expected << " | " << l.pause << " | " << l.reconnect;
}

std::vector<Line> Script(BOOL bRedundant) {
  std::vector<std::unique_ptr<CScripLine>> lines;
  CScripLine::BuildPreResourceScript(bRedundant, lines);
  std::vector<Line> out;
  for (const auto& l : lines) {
    out.push_back({l->GetCommand().GetString(), l->GetExpectedReply().GetString(), l->GetPause(), l->GetReconnect()});
  }
  return out;
}

const std::vector<Line> kDetaches = {{"~#ipDetach 0,\"motscc\"", "value = ", 0, 0},
                                     {"~#ipDetach 1,\"motscc\"", "value = ", 0, 0},
                                     {"~#ipDetach 2,\"motscc\"", "value = ", 0, 0},
                                     {"~#ipDetach 3,\"motscc\"", "value = ", 0, 0}};

TEST(ScripLineTest, OneResourceCardRunsTheFourDetachesAlone) { EXPECT_EQ(Script(FALSE), kDetaches); }

TEST(ScripLineTest, RedundantCardsSwitchTheSlotBetweenTheTwoRoundsOfDetaches) {
  std::vector<Line> expected = {{"~#setFrameParameterInt(18,1,1)", "value = ", 30000, 1},
                                {"~#sysSlidGet", "value = 0 = 0x0", 0, 0}};
  expected.insert(expected.end(), kDetaches.begin(), kDetaches.end());
  expected.push_back({"~#setFrameParameterInt(18,1,2)", "value = ", 30000, 1});
  expected.push_back({"~#sysSlidGet", "value = 1 = 0x1", 0, 0});
  expected.insert(expected.end(), kDetaches.begin(), kDetaches.end());
  EXPECT_EQ(Script(TRUE), expected);
}

TEST(ScripLineTest, AReplyAnswersALineWhenItHoldsTheExpectedText) {
  const CScripLine firstSlot("~#sysSlidGet", "value = 0 = 0x0");
  const CScripLine detach("~#ipDetach 0,\"motscc\"", "value = ");
  struct Case {
    const CScripLine* line;
    const char* reply;
    BOOL answered;
  } cases[] = {{&firstSlot, "value = 0 = 0x0", TRUE},
               {&firstSlot, "~#sysSlidGet value = 0 = 0x0\r", TRUE},
               {&firstSlot, "value = 1 = 0x1", FALSE},
               {&detach, "value = 12 = 0xc", TRUE},
               {&detach, "value=0", FALSE},
               {&detach, nullptr, FALSE}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.line->IsAnsweredBy(c.reply), c.answered) << (c.reply ? c.reply : "(none)");
  }
}

}  // namespace

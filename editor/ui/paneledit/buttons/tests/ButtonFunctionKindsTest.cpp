// The kind table of the button-function dialog and the rules of a new
// Page key, without windows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/ui/paneledit/buttons/ButtonFunctionKinds.h"

namespace {

using K = CButtonFunctionKinds;

// The tag has 40 bits, one for each code from 0 to 39; a code that is not listed stays clear and
// so counts as not allowed.
CNXTag KindsAllowed(std::initializer_list<int> codes) {
  CNXTag tag;
  tag.Create(40);
  for (int c : codes) tag.SetBit(c);
  return tag;
}

// Walks the kinds in numeric order, so comparing the result checks the order of the names as well
// as which ones are offered.
std::vector<std::string> Offered(const CNXTag& allowed) {
  std::vector<std::string> out;
  for (int k = 0; k < K::kKindCount; ++k)
    if (K::IsOffered(k, allowed)) out.emplace_back(K::GetName(k));
  return out;
}

TEST(ButtonFunctionKindsTest, OfferedKindsFollowTheAllowedCodes) {
  EXPECT_EQ(Offered(KindsAllowed({0, 2})), (std::vector<std::string>{"None", "Destination"}));
  EXPECT_EQ(Offered(KindsAllowed({0, 15})), (std::vector<std::string>{"None", "Breakaway\\Follow"}));
  EXPECT_EQ(Offered(KindsAllowed({17})), (std::vector<std::string>{"Source"}));
  CNXTag all;
  all.Create(40);
  all.SetAll();
  EXPECT_EQ(Offered(all), (std::vector<std::string>{
                              "None", "Source", "Destination", "Crosspoint", "Category", "Salvo", "Command",
                              "Function Button", "Panel Status", "Breakaway\\Follow", "Page", "On-Air Swap",
                              "Locks", "Protects", "Alarm", "Source Alarm", "Destination Alarm", "Parametric",
                              "Chop"}));
}

TEST(ButtonFunctionKindsTest, CodesOpenOnTheirKind) {
  struct Case {
    int code;
    int kind;
  };
  // Several codes may share a kind, as 17 and 19 both open on Source. Codes without a kind (5, 38)
  // and codes outside the 40 bits (40, -1) must fall back to None instead of failing.
  const Case cases[] = {{0, K::kNone},         {5, K::kNone},           {38, K::kNone},
                        {40, K::kNone},        {-1, K::kNone},          {17, K::kSource},
                        {19, K::kSource},      {20, K::kCrosspoint},    {4, K::kSalvo},
                        {37, K::kFunctionButton}, {15, K::kBreakawayFollow}, {28, K::kLocks},
                        {10, K::kProtects},    {33, K::kParametric},    {39, K::kChop}};
  for (const Case& c : cases) EXPECT_EQ(K::KindOfCode(c.code), c.kind) << "code " << c.code;
}

TEST(ButtonFunctionKindsTest, NewCodesAndHelpContexts) {
  // With both breakaway codes allowed 14 wins over 15, and with neither allowed the new key gets
  // 0. Locks behaves differently: it starts on 9 even when only 28 is allowed.
  EXPECT_EQ(K::NewCode(K::kBreakawayFollow, KindsAllowed({14, 15})), 14);
  EXPECT_EQ(K::NewCode(K::kBreakawayFollow, KindsAllowed({15})), 15);
  EXPECT_EQ(K::NewCode(K::kBreakawayFollow, KindsAllowed({0})), 0);
  EXPECT_EQ(K::NewCode(K::kLocks, KindsAllowed({28})), 9);
  // Indexed by kind number, so a kind inserted in the middle shifts every later entry. An index
  // without a kind, such as -1, falls back to topic 403.
  const unsigned help[K::kKindCount] = {430, 480, 481, 482, 484, 485, 492, 497, 498, 796,
                                        500, 503, 817, 818, 830, 835, 841, 880, 76};
  for (int k = 0; k < K::kKindCount; ++k) EXPECT_EQ(K::GetHelpContext(k), help[k]) << "kind " << k;
  EXPECT_EQ(K::GetHelpContext(-1), 403u);
}

TEST(ButtonFunctionKindsTest, NewPageKeyRules) {
  struct Case {
    int pages, keys, max, count, page;
  };
  // In these cases the new key gets the page numbered by the Page keys that already exist, counted
  // from 0. The odd page counts 1, 3 and 9 gain one page, while 2 and 10 stay: 3 pages with 2 keys
  // become 4 pages and the key opens page 2.
  const Case cases[] = {
      {1, 0, 10, 2, 0}, {2, 1, 10, 2, 1}, {3, 2, 10, 4, 2}, {10, 3, 10, 10, 3},
      // A maximum below 1 (missing or broken) keeps the default of 10.
      {3, 2, 0, 4, 2},  {10, 4, -5, 10, 4}, {9, 4, 0, 10, 4},
  };
  for (const Case& c : cases) {
    const K::PageResult r = K::NewPageKey(c.pages, c.keys, c.max, 0);
    EXPECT_EQ(r.nPageCount, c.count) << c.pages << "," << c.keys << "," << c.max;
    EXPECT_EQ(r.nPage, c.page) << c.pages << "," << c.keys << "," << c.max;
  }
}

}  // namespace

// The time-zone list: its walk order, the reads that fail half way, and the
// shipped list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/model/families/pindral/documents/TimeZoneInformation.h"
#include "editor/model/families/pindral/documents/tests/PindralDocumentsTestSupport.h"

namespace {

// Collects the ids in walk order. The loop ends because GetNextTimeZone moves the position on and
// leaves it null after the last zone.
std::vector<int> WalkIds(const CTimeZoneInformation& zones) {
  std::vector<int> ids;
  POSITION pos = zones.GetStartPosition();
  while (pos) {
    CTimeZone zone;
    zones.GetNextTimeZone(pos, zone);
    ids.push_back(zone.GetId());
  }
  return ids;
}

// The attributes go in as they are, so the caller supplies the quotes and can leave one out to
// make a bad zone.
std::string Zone(int nId, const std::string& attributes) {
  return "<TimeZone ID=\"" + std::to_string(nId) + "\" " + attributes + "/>";
}

// The bucket is the id shifted right by four bits, modulo 17. Ids 0 to 15 therefore share bucket 0
// and 16 to 20 share bucket 1, and within a bucket the last one added comes first.
TEST(TimeZoneInformation, ZonesWalkBucketByBucketNewestFirst) {
  CTimeZoneInformation zones;
  EXPECT_EQ(zones.GetStartPosition(), nullptr);
  for (int nId = 0; nId <= 20; ++nId) {
    CTimeZone zone;
    zone.SetId(nId);
    // A null name has to be accepted here.
    zone.SetName(nullptr);
    zones.AddTimeZone(zone);
  }
  EXPECT_EQ(WalkIds(zones),
            (std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 20, 19, 18, 17, 16}));
  // Negative ids hash as unsigned numbers: -1 lands in bucket 0xFFFFFFF mod 17 = 15.
  CTimeZone last;
  // Bucket 15 comes after the two in use, so -1 is the 22nd zone of the walk, at index 21.
  last.SetId(-1);
  zones.AddTimeZone(last);
  EXPECT_EQ(WalkIds(zones).at(21), -1);
}

// The ids are listed in walk order, newest first, and not in the order of the text.
struct LoadCase {
  const char* name;
  std::string text;
  bool expected;
  std::vector<int> ids;
};

// A failed load keeps the zones it read before the bad one. In the second case zone 4 lacks its
// minutes, so 3, 2 and 1 remain and zone 5 is not reached.
TEST(TimeZoneInformation, LoadReadsTheListOrStopsAtTheFirstBadZone) {
  const std::string a = Zone(1, "Name=\"One\" Minutes=\"60\"");
  const LoadCase cases[] = {
      {"empty root", "<TimeZoneInformation/>", true, {}},
      {"three then one without Minutes",
       "<TimeZoneInformation>" + a + Zone(2, "Name=\"Two\" Minutes=\"120\"") +
           Zone(3, "Name=\"Three\" Minutes=\"180\"") + Zone(4, "Name=\"Four\"") +
           Zone(5, "Name=\"Five\" Minutes=\"300\"") + "</TimeZoneInformation>",
       false,
       {3, 2, 1}},
      {"root of another case", "<timezoneinformation>" + a + "</timezoneinformation>", false, {}},
      {"other children passed over",
       "<TimeZoneInformation><!-- x -->text<Zone ID=\"9\"/>" + a + "</TimeZoneInformation>",
       true,
       {1}},
      {"a later zone of the same id replaces it",
       "<TimeZoneInformation>" + a + Zone(1, "Name=\"Again\" Minutes=\"-60\"") + "</TimeZoneInformation>",
       true,
       {1}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTimeZoneInformation zones;
    EXPECT_EQ(zones.Load(pindral_test::WriteTemp("tz.xml", c.text).c_str()), c.expected);
    EXPECT_EQ(WalkIds(zones), c.ids);
  }
  // A "Minutes" that is there but not a number does not fail the load, unlike a missing one. The
  // second zone 1 still replaces the first, name and offset together.
  CTimeZoneInformation zones;
  ASSERT_TRUE(zones.Load(
      pindral_test::WriteTemp(
          "tz.xml", "<TimeZoneInformation>" + a + Zone(1, "Name=\"Again\" Minutes=\"x\"") + "</TimeZoneInformation>")
          .c_str()));
  CTimeZone zone;
  ASSERT_TRUE(zones.FindById(1, zone));
  EXPECT_EQ(zone.GetName(), "Again");
  EXPECT_EQ(zone.GetMinutes(), 0) << "a text that is no number reads as 0";
}

TEST(TimeZoneInformation, ZonesAreValues) {
  CTimeZone a;
  a.SetId(4);
  a.SetName("Pacific");
  a.SetMinutes(-480);
  CTimeZone b(a);
  EXPECT_EQ(a, b);
  // Names compare with their case.
  b.SetName("pacific");
  EXPECT_NE(a, b);
  b = a;
  b.Clear();
  EXPECT_EQ(b, CTimeZone());
}

// The shipped list holds the gateway's default zone 8 with an offset of its
// own, and two zones that share an offset, of which the walk meets the
// newer first.
TEST(TimeZoneInformation, TheShippedListHasTheDefaultZoneAndASharedOffset) {
  CTimeZoneInformation zones;
  ASSERT_TRUE(zones.Load(pindral_test::Shipped("TimeZoneInformation.xml").c_str()));
  CTimeZone zone;
  ASSERT_TRUE(zones.FindById(8, zone));
  CTimeZone first;
  // The search by offset leads back to zone 8 itself, so no other zone with that offset comes
  // before it in the walk.
  ASSERT_TRUE(zones.FindByMinutes(zone.GetMinutes(), first));
  EXPECT_EQ(first.GetId(), 8);
  std::map<int, int> byMinutes;
  POSITION pos = zones.GetStartPosition();
  while (pos) {
    zones.GetNextTimeZone(pos, zone);
    ++byMinutes[zone.GetMinutes()];
  }
  int nShared = 0;
  // Counts the offsets that more than one zone has, not the zones that share them.
  for (const auto& [minutes, count] : byMinutes) nShared += count > 1 ? 1 : 0;
  EXPECT_GE(nShared, 1);
  ASSERT_TRUE(zones.FindByMinutes(-420, first));
  EXPECT_EQ(first.GetId(), 6) << "Arizona, added after Mountain time";
}

}  // namespace

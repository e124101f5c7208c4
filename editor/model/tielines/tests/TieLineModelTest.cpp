// The tie-line connection model, its loop search and the connections file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/TLM_TieLineConnectionsManager.h"
#include "editor/model/tielines/TLM_TieLineFrameIDs.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/testing/TestEnv.h"

namespace {

// Little-endian byte builder for the expected layouts.
using Bytes = stored_test::ByteBuilder;

using stored_test::Store;
using stored_test::Load;

// Both ends get the same level, and whatever isn't set here keeps its default. The tests pass the
// result to AddConnection and never delete it.
TLM_TieLineConnection* NewConnection(int nSource, int nDestination, int nLevel = 0) {
  auto* p = new TLM_TieLineConnection;
  p->SetSourceFrameID(nSource);
  p->SetDestinationFrameID(nDestination);
  p->SetSourceLevel(nLevel);
  p->SetDestinationLevel(nLevel);
  return p;
}

TEST(TieLineModel, EmptyModelIsFourteenBytes) {
  TLM_TieLineConnectionsManager model;
  // The two bytes of the version and three counts of four bytes, for connections, frames and
  // combiner systems, make 2 + 3 * 4 = 14.
  EXPECT_EQ(Store(model), Bytes().W16(3).I32(0).I32(0).I32(0).Get());
}

// Two frames, one connection from frame 1 (output 8, level 0) to frame 2
// (input 16, level 0) reaching inputs 3 and 5 of frame 1 level 0, carried by
// output connector 2 and input connector 6.
TEST(TieLineModel, TwoFrameFileByteForByte) {
  TLM_TieLineConnectionsManager model;
  TLM_TieLineConnection* p = NewConnection(1, 2);
  p->SetConnectionNumber(0);
  p->SetOutputNumber(8);
  p->SetOutputSignalType(12);
  p->SetInputNumber(16);
  p->SetInputSignalType(13);
  p->SetThreadTimeout(45);
  // Added as 5 and then 3, but expected in the file as 3, 5: the list keeps its inputs in
  // ascending order whatever the order of the calls.
  p->GetRemoteInputs().AddInput(1, 0, 5);
  p->GetRemoteInputs().AddInput(1, 0, 3);
  p->GetConnectors().AddOutputConnector(2);
  p->GetConnectors().AddInputConnector(6);
  ASSERT_EQ(model.AddConnection(p), 0);
  EXPECT_EQ(model.AddFrameInfo(1, -1, 1, "Studio A"), 0);
  EXPECT_EQ(model.AddFrameInfo(2, -1, 1, ""), 1);
  // A frame ID already in the table gives back its position, 0, and the new system, type and name
  // are dropped. The expected bytes below still have "Studio A".
  EXPECT_EQ(model.AddFrameInfo(1, 7, 3, "again"), 0);  // held: nothing changes

  Bytes expected;
  expected.W16(3).I32(1);
  // The connection starts with its own record version, 2, apart from the model's 3. Numbers take
  // four bytes but signal types only two, so mixing up the widths would shift all that follows.
  expected.W16(2).I32(0 /*ID*/).I32(0 /*number*/).I32(1).I32(0).I32(8).W16(12);
  expected.I32(2).I32(0).I32(16).W16(13).I32(45).I32(-1);
  // The list and its entry each have a version of their own. After them come frame 1, level 0, the
  // count 2 and the inputs.
  expected.W16(1).I32(1).W16(1).I32(1).I32(0).I32(2).I32(3).I32(5);  // remote inputs
  // Input connectors are stored before output connectors, although the output connector was added
  // first.
  expected.W16(1).I32(-1).I32(1).I32(6).I32(1).I32(2);              // connectors
  expected.I32(2);
  expected.W16(2).I32(1).I32(-1).W16(1).Text32("Studio A");
  // An empty name is stored as empty; the name that GetName makes up from the frame ID must not
  // get into the file.
  expected.W16(2).I32(2).I32(-1).W16(1).Text32("");
  expected.I32(0);
  EXPECT_EQ(Store(model), expected.Get()) << stored_test::HexBytes(Store(model), 400);

  // Written to a path, the file holds the same bytes.
  const std::string dir = testenv::MakeTempDir("tlm");
  const std::string path = dir + "/sample.mln";
  ASSERT_EQ(model.WriteToFile(path.c_str()), 1);
  StoredBytes fromFile;
  // Reading byte by byte until Read returns nothing collects the file whatever its length, so
  // surplus bytes at the end would show in the comparison.
  ASSERT_EQ(ReadStoredFile(path.c_str(), [&](CArchive& ar) {
              BYTE b = 0;
              while (ar.Read(&b, 1) == 1) fromFile.push_back(b);
            }, 1 << 20), kStoredFileOk);
  EXPECT_EQ(fromFile, expected.Get());
  // The folder does not exist: the call reports 0 and is not expected to create it.
  EXPECT_EQ(model.WriteToFile((dir + "/missing/sample.mln").c_str()), 0);

  // Read back by the test reader: the same model.
  TLM_TieLineConnectionsManager back;
  // Load returns the number of bytes used, so a match with the full size means the reader stopped
  // exactly at the end.
  EXPECT_EQ(Load(back, expected.Get(), TRUE), static_cast<LONGLONG>(expected.Get().size()));
  EXPECT_TRUE(back == model);
  EXPECT_EQ(back.GetConnectionAt(0)->GetIndex(), 0);
  TLM_TieLineConnection* pNext = NewConnection(2, 1);
  EXPECT_EQ(back.AddConnection(pNext), 1);
  EXPECT_EQ(pNext->GetConnectionID(), 1);  // ID 0 was reserved by the read
}

TEST(TieLineModel, CombinerSystemRecord) {
  TLM_CombinerSystem system;
  system.SetSystemID(512);
  system.SetLevel(1);
  system.SetNumSources(64);
  system.SetNumDests(32);
  system.SetFirstSource(0);
  system.SetFirstDest(0);
  system.SetMinCost(1);
  system.SetStartingSourceOffset(4);
  system.SetStartingDestOffset(5);
  EXPECT_EQ(system.SetName(nullptr), 0);
  // The name is cut after 20 characters, which ends it inside "long", and the call still counts as
  // a success. A null name is turned down with 0.
  EXPECT_EQ(system.SetName("A combiner with a long name"), 1);
  EXPECT_EQ(system.GetName(), CString("A combiner with a lo"));
  EXPECT_EQ(system.AddPrimaryFrame(3), 0);
  EXPECT_EQ(system.AddPrimaryFrame(4), 1);
  // A frame that is already listed gives its old position instead of a second entry, so the count
  // stored below is 2.
  EXPECT_EQ(system.AddPrimaryFrame(3), 0);
  EXPECT_EQ(system.AddCombinerFrame(9), 0);
  Bytes expected;
  expected.W16(1).I32(512).I32(1).I32(64).I32(32).I32(0).I32(0);
  // The 7 and the 30 are not set in this test, so they pin the defaults of a new system. The two
  // offsets follow, and then the name as it was cut.
  expected.W16(7).W16(30).W16(1).W16(0).W16(0).I32(4).I32(5).Text32("A combiner with a lo");
  // Each list is stored as its count and then the IDs, primary frames before combiner frames.
  expected.I32(2).I32(3).I32(4).I32(1).I32(9);
  EXPECT_EQ(Store(system), expected.Get());
  EXPECT_TRUE(StoredRoundTrip(system));

  TLM_CombinerSystem other(system);
  EXPECT_TRUE(other == system);
  other.AddCombinerFrame(10);
  EXPECT_TRUE(other != system);  // differ only in the combiner frames

  TLM_CombinerSystem unnamed;
  // Without a name, GetName builds one from the ID, or gives a general one while no ID is set.
  // Frame entries do the same below.
  EXPECT_EQ(unnamed.GetName(), CString("New System"));
  unnamed.SetSystemID(520);
  EXPECT_EQ(unnamed.GetName(), CString("System 520"));
  TLM_TieLineFrameInfo frame(4, -1, 0, "");
  EXPECT_EQ(frame.GetName(), CString("Altrivon 4"));
  EXPECT_EQ(TLM_TieLineFrameInfo().GetName(), CString("Altrivon"));

  TLM_CombinerSystem full;
  // The table takes 128 primary frames, at positions 0 to 127, and the next new one is refused
  // with -1.
  for (int i = 0; i < 128; ++i) ASSERT_EQ(full.AddPrimaryFrame(i), i);
  EXPECT_EQ(full.AddPrimaryFrame(500), -1);
}

TEST(TieLineModel, RemovalMovesTheLastConnectionAndFreesTheID) {
  TLM_TieLineConnectionsManager model;
  // Positions and connection IDs start out equal, 0 to 2, with destinations 2 to 4. The removal
  // below pulls them apart.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(model.AddConnection(NewConnection(1, 2 + i)), i);
  EXPECT_EQ(model.GetConnectionAt(0)->GetConnectionID(), 0);
  // The last connection, to frame 4, fills the gap at position 0. Its index has to follow to 0,
  // but its connection ID stays 2, so code that keeps a position across a removal ends up at
  // another connection.
  EXPECT_TRUE(model.RemoveConnectionAt(0));
  ASSERT_EQ(model.GetConnectionCount(), 2);
  EXPECT_EQ(model.GetConnectionAt(0)->GetDestinationFrameID(), 4);
  EXPECT_EQ(model.GetConnectionAt(0)->GetIndex(), 0);
  EXPECT_EQ(model.GetConnectionAt(0)->GetConnectionID(), 2);
  TLM_TieLineConnection* p = NewConnection(1, 9);
  // The new connection goes to the end, position 2, but takes ID 0, which the removal had freed.
  EXPECT_EQ(model.AddConnection(p), 2);
  EXPECT_EQ(p->GetConnectionID(), 0);
  // Removal by ID takes out the connection to frame 3; the ID must then find nothing, whatever has
  // moved into its position.
  EXPECT_TRUE(model.RemoveConnectionByID(1));
  EXPECT_EQ(model.FindConnectionByID(1), nullptr);
  EXPECT_EQ(model.AddConnection(nullptr), -1);
}

TEST(TieLineModel, CombinerSystemsAreUniqueByID) {
  TLM_TieLineConnectionsManager model;
  auto make = [](int nID, int nLevel) {
    auto* p = new TLM_CombinerSystem;
    p->SetSystemID(nID);
    p->SetLevel(nLevel);
    return p;
  };
  EXPECT_EQ(model.AddCombinerSystem(make(512, 0)), 0);
  EXPECT_EQ(model.AddCombinerSystem(make(513, 0)), 1);
  // The second system with ID 512 does not add an entry: it returns position 0, the count stays 2
  // and the level becomes 3.
  EXPECT_EQ(model.AddCombinerSystem(make(512, 3)), 0);  // replaces the values
  EXPECT_EQ(model.GetCombinerSystemCount(), 2);
  EXPECT_EQ(model.FindCombinerSystem(512)->GetLevel(), 3);
  // IDs 514 to 519 fill the table up to its eight entries, so the new ID 600 after them is
  // refused.
  for (int i = 2; i < 8; ++i) ASSERT_EQ(model.AddCombinerSystem(make(512 + i, 0)), i);
  EXPECT_EQ(model.AddCombinerSystem(make(600, 0)), -1);
  EXPECT_TRUE(model.RemoveCombinerSystemAt(0));
  // The same rule as for connections: the last system, 519, moves into position 0.
  EXPECT_EQ(model.GetCombinerSystemAt(0)->GetSystemID(), 519);
}

TEST(TieLineModel, OlderModelVersionsAndDamagedCounts) {
  // The model gets one connection, one frame and one system, so that the copies loaded below have
  // old content that must go.
  TLM_TieLineConnectionsManager model;
  model.AddConnection(NewConnection(1, 2));
  model.AddFrameInfo(1, -1, 1, "A");
  auto* pSystem = new TLM_CombinerSystem;
  pSystem->SetSystemID(512);
  model.AddCombinerSystem(pSystem);

  // Version 2: connections and frame entries, no systems; version 1: only
  // connections (and a version-1 connection has no connectors).
  Bytes v2;
  v2.W16(2).I32(0).I32(1).W16(2).I32(7).I32(-1).W16(2).Text32("B");
  // Loading into a filled copy proves that the read replaces the model. The system has to vanish
  // although a version 2 file has no part for systems that could say so.
  TLM_TieLineConnectionsManager loaded(model);
  EXPECT_EQ(Load(loaded, v2.Get(), TRUE), static_cast<LONGLONG>(v2.Get().size()));
  EXPECT_EQ(loaded.GetConnectionCount(), 0);
  EXPECT_EQ(loaded.GetFrameInfoCount(), 1);
  EXPECT_EQ(loaded.GetCombinerSystemCount(), 0);

  Bytes v1;
  v1.W16(1).I32(1);
  v1.W16(1).I32(4).I32(4).I32(1).I32(0).I32(8).W16(30).I32(2).I32(0).I32(16).W16(30).I32(60).I32(-1);
  // The remote inputs are empty and the record ends there. A reader expecting connectors, as in a
  // version 2 connection, would run past the end.
  v1.W16(1).I32(0);
  TLM_TieLineConnectionsManager old(model);
  EXPECT_EQ(Load(old, v1.Get(), TRUE), static_cast<LONGLONG>(v1.Get().size()));
  ASSERT_EQ(old.GetConnectionCount(), 1);
  // The ID comes from the file and is not dealt out again, although the connection sits at
  // position 0.
  EXPECT_EQ(old.GetConnectionAt(0)->GetConnectionID(), 4);
  EXPECT_EQ(old.GetConnectionAt(0)->GetConnectors().GetInputConnectorCount(), 0);
  EXPECT_EQ(old.GetFrameInfoCount(), 0);
  EXPECT_EQ(old.GetCombinerSystemCount(), 0);

  // Another model version leaves the model as it was.
  TLM_TieLineConnectionsManager kept(model);
  // The 2 bytes used are the version alone: the reader must decide on it before it clears or reads
  // anything, or the model would not stay equal.
  EXPECT_EQ(Load(kept, Bytes().W16(4).I32(0).Get()), 2);
  EXPECT_TRUE(kept == model);

  // Counts beyond the tables are refused, with the bytes behind them there.
  struct Damaged {
    const char* name;
    Bytes bytes;
  };
  std::vector<Damaged> damaged;
  damaged.push_back({"connections", Bytes().W16(3).I32(5121)});
  damaged.push_back({"frames", Bytes().W16(3).I32(0).I32(513)});
  damaged.push_back({"systems", Bytes().W16(3).I32(0).I32(0).I32(9)});
  Bytes conn;
  // A sound connection up to its remote inputs, shared by the next three cases, so that in each of
  // them only the count at the end is bad.
  conn.W16(3).I32(1).W16(2).I32(0).I32(0).I32(1).I32(0).I32(8).W16(30).I32(2).I32(0).I32(16).W16(30).I32(60).I32(-1);
  damaged.push_back({"remote entries", Bytes(conn).W16(1).I32(65)});
  damaged.push_back({"inputs", Bytes(conn).W16(1).I32(1).W16(1).I32(1).I32(0).I32(513)});
  damaged.push_back({"connectors", Bytes(conn).W16(1).I32(0).W16(1).I32(-1).I32(9)});
  // The combiner system is filled up to its primary frames and then claims 129 of them, one more
  // than the table holds.
  damaged.push_back({"primary IDs", Bytes().W16(3).I32(0).I32(0).I32(1).W16(1).I32(1).I32(1).I32(1).I32(1).I32(1).I32(1)
                                        .W16(1).W16(1).W16(1).W16(1).W16(1).I32(0).I32(0).Text32("").I32(129)});
  for (Damaged& d : damaged) {
    SCOPED_TRACE(d.name);
    StoredBytes bytes = d.bytes.Get();
    // The padding makes sure that the refusal comes from checking the count and not from running
    // out of data: 513 inputs, for example, would need only 2052 bytes.
    bytes.resize(bytes.size() + 40000, 0);
    TLM_TieLineConnectionsManager target;
    EXPECT_THROW(Load(target, bytes), CArchiveException);
  }

  // A name longer than 20 is read whole and cut.
  Bytes longName;
  // The zero after the name is the count of systems. If just 20 characters were read, the rest of
  // the name would be taken for that count, and the size check below would fail.
  longName.W16(3).I32(0).I32(1).W16(2).I32(3).I32(-1).W16(0).Text32("a frame name far longer than twenty").I32(0);
  TLM_TieLineConnectionsManager named;
  EXPECT_EQ(Load(named, longName.Get(), TRUE), static_cast<LONGLONG>(longName.Get().size()));
  EXPECT_EQ(named.GetFrameInfoAt(0)->GetName(), CString("a frame name far lon"));
}

TEST(TieLineModel, EqualityCopyAndQueries) {
  TLM_TieLineConnectionsManager model;
  // Positions 0, 1 and 3 run from frame 1 to 2, with position 1 on level 1; position 2 comes from
  // frame 3. The searches below depend on this order.
  for (auto [s, d, l] : {std::tuple{1, 2, 0}, {1, 2, 1}, {3, 2, 0}, {1, 2, 0}}) model.AddConnection(NewConnection(s, d, l));
  model.GetConnectionAt(2)->SetCombinerSystemID(512);
  TLM_TieLineConnectionsManager copy(model);
  EXPECT_TRUE(copy == model);
  // Changing the copy must not reach the model, so the copy needs connections of its own; sharing
  // them would keep the two equal.
  copy.GetConnectionAt(1)->SetThreadTimeout(5);
  EXPECT_TRUE(copy != model);

  int pos = -1;
  std::vector<int> found;
  // The search goes on from pos and updates it on each call, so it must be -1 at the start.
  while (TLM_TieLineConnection* p = model.FindNextBetweenFrames(1, 2, pos)) {
    found.push_back(p->GetIndex());
    // With the last match, pos is already back at -1 while the connection is still returned.
    // Without this check the next call would begin again at the first match and the loop would
    // never end.
    if (pos < 0) break;
  }
  EXPECT_EQ(found, (std::vector<int>{0, 1, 3}));
  pos = -1;
  // A frame ID of -1 matches nothing here, unlike in the pattern search further down.
  EXPECT_EQ(model.FindNextBetweenFrames(-1, 2, pos), nullptr);
  EXPECT_EQ(pos, -1);
  pos = -1;
  EXPECT_EQ(model.FindNextBetweenFramesOnLevel(1, 2, 1, pos)->GetIndex(), 1);
  EXPECT_EQ(pos, -1);
  pos = -1;
  EXPECT_EQ(model.FindNextOfCombinerSystem(512, pos)->GetIndex(), 2);

  // Fields left at their defaults are not compared: source frame 3 alone is enough to find
  // position 2. Adding level 1 rules it out, since that connection is on level 0.
  TLM_TieLineConnection pattern;
  pattern.SetSourceFrameID(3);
  EXPECT_EQ(model.FindConnection(pattern), model.GetConnectionAt(2));
  pattern.SetSourceLevel(1);
  EXPECT_EQ(model.FindConnection(pattern), nullptr);
  EXPECT_TRUE(model.HasDestinationFrame(2));
  EXPECT_FALSE(model.HasDestinationFrame(1));

  TLM_TieLineFrameIDs heads;
  // Connections 0 and 3 both start at frame 1, yet it is listed once; frame 2 is only a
  // destination and stays out.
  model.CollectHeadFrames(heads, 0);
  EXPECT_EQ(heads.GetCount(), 2);
  EXPECT_EQ(heads.GetAt(0), 1);
  EXPECT_EQ(heads.GetAt(1), 3);
  EXPECT_EQ(heads.GetValue(), -2);
  EXPECT_TRUE(StoredRoundTrip(heads));

  model.AddFrameInfo(10, 512, 2, "");
  model.AddFrameInfo(11, 512, 3, "");
  model.AddFrameInfo(12, 512, 2, "");
  int primaries[4] = {};
  // Frames 10 and 12 were added with type 2 and count as primary, while frame 11 with type 3 is
  // passed over.
  EXPECT_EQ(model.GetPrimaryFrames(primaries, 4, 512), 2);
  EXPECT_EQ(primaries[1], 12);
  // The second argument limits how many IDs are written, and the result is the number written, not
  // the number there are.
  EXPECT_EQ(model.GetPrimaryFrames(primaries, 1, 512), 1);
  EXPECT_TRUE(model.HasFrameOfCombinerSystem(512));
  EXPECT_FALSE(model.HasFrameOfCombinerSystem(513));
}

TEST(TieLineModel, ThreeFrameLoopGivesOneLoopPerStartFrame) {
  TLM_TieLineConnectionsManager model;
  // A=1, B=2, C=3, D=4: A->B, B->C, C->A and C->D on level 0.
  for (auto [s, d] : {std::pair{1, 2}, {2, 3}, {3, 1}, {3, 4}}) {
    model.AddConnection(NewConnection(s, d));
    // Frames come up several times over the four links; adding one that is already held changes
    // nothing, so no check is needed.
    model.AddFrameInfo(s, -1, 1, "");
    model.AddFrameInfo(d, -1, 1, "");
  }
  TLM_TieLineLoopsManager* pLoops = model.FindLoops();
  // Frame 4 has no connection going out, so the link to it can't be part of a loop and is dropped
  // from the search.
  EXPECT_EQ(model.GetLinkCount(), 3);  // C->D pruned
  // The one ring is reported from each of its frames: 1-2-3-1, 2-3-1-2 and 3-1-2-3, in order of
  // the start frame.
  ASSERT_EQ(pLoops->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const TLM_TieLineLoop* pLoop = pLoops->GetAt(i);
    EXPECT_EQ(pLoop->GetStartFrameID(), i + 1);
    ASSERT_EQ(pLoop->GetLinkCount(), 3);
    EXPECT_EQ(pLoop->GetLinkAt(0).nFromFrameID, i + 1);
    for (int k = 0; k < 3; ++k) EXPECT_NE(pLoop->GetLinkAt(k).nToFrameID, 4);
  }
  EXPECT_TRUE(StoredRoundTrip(*pLoops));

  // A loop entering a frame twice is refused; the same route is found.
  TLM_TieLineLoop twice(1, 0);
  // Both links lead into frame 2, which a loop may enter only once.
  twice.AddLink({1, 2, 0});
  twice.AddLink({3, 2, 0});
  EXPECT_EQ(pLoops->AddLoop(&twice), -1);
  // A route that is already held gives its position, here 1, instead of being stored again.
  EXPECT_EQ(pLoops->AddLoop(pLoops->GetAt(1)), 1);
  EXPECT_EQ(pLoops->AddLoop(nullptr), -1);
}

}  // namespace

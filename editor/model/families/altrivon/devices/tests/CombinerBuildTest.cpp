// Building a combiner system's member frames and their tie lines from the
// layout, with the installed rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSet.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineOutList.h"

namespace {

// Frame IDs 0-511, some taken.
class CIDs : public CNX_FrameIDSet {
 public:
  // Forwards to the base class's reservation call, so a test can occupy IDs before a build.
  // GetTaken counts these along with the IDs that the build itself reserves.
  void Take(int nFrameID) { ReserveFrameID(nFrameID); }
};

// Fixture that gives each test an editor context and a ready-made combiner system. The tests call
// BuildSystemFrames on that system with an ID set and two empty managers, then read the frames,
// matrix sizes and tie lines back out of the managers.
class CombinerBuildTest : public ::testing::Test {
 protected:
  CombinerBuildTest() : m_scope(m_context) {
    // The program folder becomes the directory of the running test binary, so the installed rules
    // are looked up relative to the executable and not to the working directory. read_symlink
    // throws if the link cannot be read, which ties this fixture to systems that have /proc.
    m_context.SetProgramFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  }
  // The fixed values matter to the checks: level 1 is the level Info() searches for, system ID 3
  // is expected back on the combiner frames, and frame IDs are handed out from 10 upwards.
  static CNX_AltrivonCombinerSystem System(int nType, int nSources, int nDests) {
    CNX_AltrivonCombinerSystem s;
    s.SetSystemID(3);
    s.SetCombFrameType(nType);
    s.SetCombNumSources(nSources);
    s.SetCombNumDests(nDests);
    s.SetCombLevel(1);
    s.SetCombStartingFrameID(10);
    return s;
  }
  // Follows the pointers without null checks, so it is meant only for frames that a successful
  // build has given a configured matrix.
  static int Logical(const CNX_AltrivonFrame& f) {
    return f.GetConfiguredMatrixManager()->GetMatrix(0)->GetMatrixSize()->GetLogicalSizeCode();
  }
  // Returns null when the frame has no tie line manager. The level must match the one set in
  // System().
  static const CNX_AltrivonTieLineInformation* Info(const CNX_AltrivonFrame& f) {
    const CNX_AltrivonTieLineInformationManager* m = f.GetTieLineInformationManager();
    return m ? m->FindByLevel(1) : nullptr;
  }

  // Members are constructed in declaration order and m_scope takes m_context, so m_context has to
  // stay first. Destruction runs in reverse, which ends the scope while its context still exists.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
};

TEST_F(CombinerBuildTest, The576By120LayoutTiesEveryPrimaryToAllFive) {
  CNX_AltrivonCombinerSystem s = System(9, 576, 120);
  s.SetCombInputSignalType(46);
  CIDs ids;
  CNX_AltrivonManager primary, combiner;
  ASSERT_TRUE(s.BuildSystemFrames(ids, primary, combiner));
  ASSERT_EQ(primary.GetFrameCount(), 5);
  ASSERT_EQ(combiner.GetFrameCount(), 5);
  std::vector<int> logical;
  for (int k = 0; k < 5; ++k) logical.push_back(Logical(*primary.GetFrame(k)));
  // The first four primaries share one size code and only the last one differs, so the order of
  // the frames matters here.
  EXPECT_EQ(logical, (std::vector<int>{336, 336, 336, 336, 222}));
  for (int a = 0; a < 5; ++a) {
    EXPECT_EQ(Logical(*combiner.GetFrame(a)), 314);
    EXPECT_EQ(combiner.GetFrame(a)->GetFrameSize(), 5);
    EXPECT_EQ(combiner.GetFrame(a)->GetTieLineMode(), 3);
    EXPECT_EQ(combiner.GetFrame(a)->GetCombinerSystemID(), 3);
  }
  // Frame IDs from 10 on, primaries first.
  EXPECT_EQ(s.GetPrimFrameID(0), 10);
  // Five primaries take 10 to 14 and the five combiners follow with 15 to 19, so combiner 4 has ID
  // 19.
  EXPECT_EQ(s.GetCombFrameID(4), 19);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const CNX_AltrivonTieLineInformation* info = Info(*primary.GetFrame(k));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetLinkedFrameCount(), 5);
    const CNX_TieLineOutList& outs = *info->GetOutList();
    const int n = primary.GetFrame(k)->GetConfiguredMatrixManager()->GetMatrix(0)->GetMatrixSize()->GetLogicalOutputs();
    // A primary never ties more outputs than the system's 120 destinations, even if its matrix has
    // more. The block check below reads index 119, so it also needs all 120 entries: outputs 0 and
    // 23 go to combiner 0, 24 to combiner 1 and 119 to combiner 4 (119 / 24 = 4).
    ASSERT_EQ(info->GetOutputCount(), std::min(n, 120));
    // Blocks of 24 outputs per combiner frame.
    for (int i : {0, 23, 24, 119})
      EXPECT_EQ(outs.GetAt(i)->GetDestinationFrameID(), s.GetCombFrameID(i / 24)) << i;
  }
  const CNX_AltrivonTieLineInformation* first = Info(*combiner.GetFrame(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetLinkedFrameCount(), 5);
  // Each of the five primaries brings one block of 24 outputs to this combiner, which gives 120
  // inputs.
  EXPECT_EQ(first->GetInputCount(), 5 * 24);
  EXPECT_EQ(first->GetInList()->GetAt(0)->GetSignalType(), 46);
}

TEST_F(CombinerBuildTest, ATypeFourSystemPairsItsTieLinesByConnection) {
  CNX_AltrivonCombinerSystem s = System(4, 256, 256);
  CIDs ids;
  // ID 11 lies inside the range the build is about to use: primary 0 gets 10, and primary 1 has to
  // move on to 12.
  ids.Take(11);
  CNX_AltrivonManager primary, combiner;
  ASSERT_TRUE(s.BuildSystemFrames(ids, primary, combiner));
  ASSERT_EQ(primary.GetFrameCount(), 8);
  ASSERT_EQ(combiner.GetFrameCount(), 4);
  EXPECT_EQ(s.GetPrimFrameID(1), 12) << "a taken ID is skipped";
  // One ID taken beforehand plus 8 primaries and 4 combiners makes 13.
  EXPECT_EQ(ids.GetTaken().size(), 13u);
  // Every output of a primary frame meets an input of its combiner frame
  // with the same connection number, and both ports are marked.
  int pairs = 0;
  for (int k = 0; k < primary.GetFrameCount(); ++k) {
    const CNX_AltrivonFrame& p = *primary.GetFrame(k);
    const CNX_AltrivonTieLineInformation& out = *Info(p);
    for (int i = 0; i < out.GetOutputCount(); ++i) {
      const CNX_TieLineOUT& o = *out.GetOutList()->GetAt(i);
      const CNX_AltrivonFrame* c = nullptr;
      // Tie lines name their far end by frame ID, not by index, so the combiner has to be searched
      // for. It stays null if no combiner has that ID, and the assertion below stops the test
      // before it is dereferenced.
      for (int a = 0; a < combiner.GetFrameCount(); ++a)
        if (combiner.GetFrame(a)->GetFrameID() == o.GetDestinationFrameID()) c = combiner.GetFrame(a);
      ASSERT_NE(c, nullptr);
      const CNX_AltrivonTieLineInformation& in = *Info(*c);
      bool paired = false;
      for (int j = 0; j < in.GetInputCount(); ++j) {
        const CNX_TieLineIN& r = *in.GetInList()->GetAt(j);
        // Both the source frame and the connection number must agree, because the number by itself
        // does not say which primary the line comes from. The loop does not stop at a match, so
        // the input port is checked for each matching entry.
        if (r.GetSourceFrameID() == p.GetFrameID() && r.GetConnectionNumber() == o.GetConnectionNumber()) {
          paired = true;
          EXPECT_EQ(c->GetConfiguredMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputPortState(r.GetInputNumber()), 1);
        }
      }
      EXPECT_TRUE(paired) << k << " " << i;
      EXPECT_EQ(p.GetConfiguredMatrixManager()->GetMatrix(0)->GetComponent(0)->GetOutputPortState(o.GetOutputNumber()), 1);
      ++pairs;
    }
  }
  // Guards against the loops passing because they had nothing to visit: 8 primaries with 64 tied
  // outputs each give 512 pairs.
  EXPECT_EQ(pairs, 8 * 64);
}

TEST_F(CombinerBuildTest, WhatBuildsNothing) {
  struct Case {
    const char* what;
    int type, sources;
    int freeIDs;
    bool built;
    int primaries, combiners;
  } cases[] = {
      {"128 sources: primaries only", 4, 128, 512, true, 4, 0},
      {"type 12 names no matrix type", 12, 256, 512, false, 0, 0},
      {"type 7 is not in the rules", 7, 256, 512, false, 0, 0},
      {"too few free frame IDs", 4, 256, 5, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNX_AltrivonCombinerSystem s = System(c.type, c.sources, 256);
    CIDs ids;
    // Leaves IDs 0 to freeIDs - 1 free. With 512 the loop body never runs; with 5 only IDs 0 to 4
    // remain, while a type 4 system of 256 x 256 needs 12.
    for (int id = c.freeIDs; id < 512; ++id) ids.Take(id);
    // Counted after the setup and before the build, so that a failed build can be shown to leave
    // the set as it found it.
    const std::size_t before = ids.GetTaken().size();
    CNX_AltrivonManager primary, combiner;
    // BuildSystemFrames gives a BOOL; comparing it with FALSE turns it into a bool that can be
    // matched with the table.
    EXPECT_EQ(s.BuildSystemFrames(ids, primary, combiner) != FALSE, c.built);
    EXPECT_EQ(primary.GetFrameCount(), c.primaries);
    EXPECT_EQ(combiner.GetFrameCount(), c.combiners);
    if (!c.built) {
      EXPECT_EQ(ids.GetTaken().size(), before) << "no ID reserved";
    }
  }
}

}  // namespace

// The rebuild of the remote inputs against a plain rebuild written here the
// slow way (every reach scanned out of the connection list, every entry
// copied in and cleaned up afterwards), on a system large enough to fill
// reach tables and lists, with bundles, loops, frames without the level and
// lines between levels; and again after the database is edited. Also the
// connections built from the frames: the source frame is the device the
// list's own search by number finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/tests/TieLineDeviceListFixture.h"
#include "platform/testing/TestEnv.h"

namespace {

using tieline_test::Devices;

struct PlainReachEntry {
  int nFrameID;
  int nLevel;
  const CNX_Component* pComp;  // null while not tied to its frame
  bool bVisited;
};

// The first router frame of the ID in list order, as the rebuild finds it.
const CNX_RouterFrame* PlainFrame(const CNX_DeviceList& devices, int nFrameID) {
  for (POSITION pos = devices.GetHeadPosition(); pos != nullptr;) {
    CNX_DownloadableDevice* pDevice = devices.GetNextDevice(pos);
    const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(pDevice);
    if (pFrame != nullptr && pDevice->IsRouterFrame() && nFrameID >= 0 && pFrame->GetFrameID() == nFrameID) {
      return pFrame;
    }
  }
  return nullptr;
}

const CNX_Component* PlainFirstComponent(const CNX_RouterFrame* pFrame, int nLevel) {
  if (pFrame == nullptr) return nullptr;
  const CNX_MatrixManager* pMatrices = pFrame->GetMatrixManager();
  for (int m = 0; m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int c = 0; pMatrix != nullptr && c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComp = pMatrix->GetComponent(c);
      if (pComp != nullptr && pComp->GetLevel() == nLevel) return pComp;
    }
  }
  return nullptr;
}

// The reach of one connection: the table of at most 100 entries grows by
// rounds, each tying its new entries to their frames (or dropping them, the
// last entry taking the place) and then following every connection that
// arrives at an entry not yet followed, until a round adds nothing or the
// table is full.
std::vector<PlainReachEntry> PlainReach(const CNX_TieLineConnectionsManager& manager, const CNX_DeviceList& devices,
                                        const CNX_TieLineConnectionInfo& connection) {
  std::vector<PlainReachEntry> reach{{connection.GetSourceFrameID(), connection.GetSourceLevel(), nullptr, false}};
  auto holds = [&reach](int nFrameID, int nLevel) {
    return std::any_of(reach.begin(), reach.end(),
                       [&](const PlainReachEntry& e) { return e.nFrameID == nFrameID && e.nLevel == nLevel; });
  };
  for (;;) {
    for (std::size_t i = 0; i < reach.size();) {
      if (reach[i].pComp != nullptr) {
        ++i;
        continue;
      }
      reach[i].pComp = PlainFirstComponent(PlainFrame(devices, reach[i].nFrameID), reach[i].nLevel);
      if (reach[i].pComp != nullptr) {
        ++i;
      } else {
        reach[i] = reach.back();
        reach.pop_back();
      }
    }
    bool bAdded = false;
    for (std::size_t i = 0; i < reach.size(); ++i) {
      if (reach[i].pComp == nullptr || reach[i].bVisited) continue;
      for (int c = 0; c < manager.GetConnectionCount(); ++c) {
        const CNX_TieLineConnectionInfo* p = manager.GetConnection(c);
        if (p->GetDestinationFrameID() != reach[i].nFrameID) continue;
        if (holds(p->GetSourceFrameID(), p->GetSourceLevel())) continue;
        if (reach.size() >= 100) return reach;
        reach.push_back({p->GetSourceFrameID(), p->GetSourceLevel(), nullptr, false});
        bAdded = true;
      }
      reach[i].bVisited = true;
    }
    if (!bAdded) return reach;
  }
}

// What the rebuild must leave in the list of one connection, from the list
// it holds before.
CNX_TieLineRemoteInputsList PlainRebuiltList(const CNX_TieLineConnectionsManager& manager,
                                             const CNX_DeviceList& devices, const CNX_TieLineConnectionInfo& connection) {
  CNX_TieLineRemoteInputsList list(connection.GetRemoteInputsList());
  const std::vector<PlainReachEntry> reach = PlainReach(manager, devices, connection);
  for (const PlainReachEntry& entry : reach) {
    if (!entry.bVisited) continue;
    if (CNX_TieLineRemoteInputs* pHeld = list.FindEntry(entry.nFrameID, entry.nLevel)) {
      pHeld->RemoveClosedInputs(entry.nFrameID, entry.pComp);
    } else {
      auto pNew = std::make_unique<CNX_TieLineRemoteInputs>();
      pNew->FillFromComponent(entry.nFrameID, entry.pComp);
      if (list.Add(pNew.get()) >= 0) pNew.release();
    }
  }
  for (int e = 0; e < list.GetCount();) {
    const CNX_TieLineRemoteInputs* pEntry = list.GetAt(e);
    const bool bReached = std::any_of(reach.begin(), reach.end(), [&](const PlainReachEntry& r) {
      return r.nFrameID == pEntry->GetFrameID() && r.nLevel == pEntry->GetLevel();
    });
    if (!bReached || pEntry->GetLevel() != connection.GetSourceLevel() ||
        pEntry->GetLevel() != connection.GetDestinationLevel()) {
      list.RemoveAt(e);
    } else {
      ++e;
    }
  }
  return list;
}

std::string Describe(const CNX_TieLineRemoteInputsList& list) {
  std::string out;
  for (int e = 0; e < list.GetCount(); ++e) {
    const CNX_TieLineRemoteInputs* p = list.GetAt(e);
    out += std::to_string(p->GetFrameID()) + ":" + std::to_string(p->GetLevel()) + "[";
    for (int i = 0; i < p->GetInputCount(); ++i) out += (i > 0 ? "," : "") + std::to_string(p->GetInputAt(i));
    out += "] ";
  }
  return out;
}

CNX_TieLineConnectionInfo* MakeTie(int nSrc, int nSrcLevel, int nOutput, int nDst, int nDstLevel, int nInput) {
  auto* p = new CNX_TieLineConnectionInfo;
  p->SetSourceFrameID(nSrc);
  p->SetSourceLevel(nSrcLevel);
  p->SetOutputNumber(nOutput);
  p->SetDestinationFrameID(nDst);
  p->SetDestinationLevel(nDstLevel);
  p->SetInputNumber(nInput);
  return p;
}

class RemoteInputsRebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("tlrebuild");
    m_ctx.SetDatabasePath(m_dir + "/Studio.da4");
  }

  // Every connection's list after the rebuild against the plain rebuild of
  // the list it held before.
  void ExpectRebuildAsPlain(CNX_TieLineConnectionsManager& manager, const CNX_DeviceList& devices,
                            const char* when) {
    std::vector<CNX_TieLineRemoteInputsList> expected;
    for (int c = 0; c < manager.GetConnectionCount(); ++c) {
      expected.push_back(PlainRebuiltList(manager, devices, *manager.GetConnection(c)));
    }
    manager.RebuildRemoteInputs();
    int nFull = 0;
    for (int c = 0; c < manager.GetConnectionCount(); ++c) {
      const CNX_TieLineConnectionInfo* p = manager.GetConnection(c);
      EXPECT_EQ(Describe(p->GetRemoteInputsList()), Describe(expected[static_cast<std::size_t>(c)]))
          << when << ", connection " << c << ": " << p->GetSourceFrameID() << "/" << p->GetSourceLevel() << " > "
          << p->GetDestinationFrameID() << "/" << p->GetDestinationLevel();
      if (p->GetRemoteInputsList().GetCount() >= 32) ++nFull;
    }
    // The system is meant to reach far: many lists hold dozens of entries.
    EXPECT_GT(nFull, 0) << when;
  }

  std::string m_dir;
  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
};

TEST_F(RemoteInputsRebuild, EveryListAsThePlainRebuildBeforeAndAfterEdits) {
  Devices devices;
  // 60 frames on levels 0 and 1; every fifth frame lacks level 1, frame 37
  // exists twice (the first counts) and frame 200 is only named by lines.
  std::vector<CNX_AltrivonFrame*> frames;
  for (int id = 0; id < 60; ++id) {
    frames.push_back(id % 5 == 4 ? devices.AddAltrivon(id, {0}) : devices.AddAltrivon(id, {0, 1}));
  }
  devices.AddAltrivon(37, {1});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  // A chain on each level with bundles of two lines, lines back across
  // the chain that close loops, lines that change level, lines from a frame
  // without the level and from the missing frame.
  unsigned nSeed = 12345;
  auto next = [&nSeed](unsigned nRange) {
    nSeed = nSeed * 1103515245u + 12345u;
    return static_cast<int>((nSeed >> 16) % nRange);
  };
  int nPort = 0;
  for (int f = 0; f + 1 < 60; ++f) {
    for (int nLevel = 0; nLevel < 2; ++nLevel) {
      for (int b = 0; b < 2; ++b, ++nPort) manager.AddConnection(MakeTie(f, nLevel, nPort % 16, f + 1, nLevel, nPort % 16));
    }
  }
  for (int n = 0; n < 80; ++n, ++nPort) {
    const int nFrom = next(60);
    const int nTo = next(60);
    const int nFromLevel = next(2);
    const int nToLevel = next(5) == 0 ? 1 - nFromLevel : nFromLevel;
    manager.AddConnection(MakeTie(nFrom, nFromLevel, nPort % 16, nTo, nToLevel, nPort % 16));
  }
  manager.AddConnection(MakeTie(200, 0, 1, 3, 0, 1));
  manager.AddConnection(MakeTie(9, 1, 2, 10, 1, 2));
  // Some inputs carry tie lines already; some lists hold entries from before,
  // one for a frame the line no longer reaches.
  for (int f = 0; f < 60; f += 7) frames[static_cast<std::size_t>(f)]->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetInputPortState(3, 1);
  for (int c = 0; c < manager.GetConnectionCount(); c += 11) {
    CNX_TieLineRemoteInputsList& list = manager.GetConnection(c)->GetRemoteInputsList();
    list.AddInput(manager.GetConnection(c)->GetSourceFrameID(), manager.GetConnection(c)->GetSourceLevel(), 5);
    list.AddInput(59, 0, 4);
  }
  ExpectRebuildAsPlain(manager, devices, "built");

  // The rebuild keeps entries from its first run: a second one on the same
  // database must agree too, then edits of the frames and of the lines.
  ExpectRebuildAsPlain(manager, devices, "rebuilt unchanged");
  for (int f = 0; f < 60; f += 3) {
    CNX_Component* pComp = frames[static_cast<std::size_t>(f)]->GetMatrixManager()->GetMatrix(0)->GetComponent(0);
    pComp->SetInputPortState(f % 16, 2);
    pComp->SetInputPortState(3, 0);
  }
  frames[40]->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetLevel(5);
  for (int c = manager.GetConnectionCount() - 1; c >= 0; c -= 9) manager.RemoveConnectionAt(c);
  for (int n = 0; n < 20; ++n, ++nPort) manager.AddConnection(MakeTie(next(60), 1, nPort % 16, next(60), 1, nPort % 16));
  ExpectRebuildAsPlain(manager, devices, "after edits");
}

// A combiner system carrying the number of a frame and listed before it is
// what the list's search finds for that number: the connections leaving
// the frame get no output record from it, the others do.
TEST_F(RemoteInputsRebuild, ConnectionsBuiltFindTheSourceAsTheListSearches) {
  Devices devices;
  devices.AddSystem(2, {}, {});
  devices.AddAltrivon(1, {0});
  devices.AddAltrivon(2, {0});
  devices.AddAltrivon(3, {0});
  {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&devices, FALSE);
    manager.AddConnection(MakeTie(1, 0, 4, 2, 0, 5));
    manager.AddConnection(MakeTie(2, 0, 6, 3, 0, 7));
    manager.AddConnection(MakeTie(3, 0, 8, 1, 0, 9));
    manager.CommitConnections();
  }
  CNX_TieLineConnectionsManager manager;
  ASSERT_EQ(manager.BuildConnections(&devices, TRUE), 3);
  std::vector<std::string> built;
  for (int c = 0; c < manager.GetConnectionCount(); ++c) {
    const CNX_TieLineConnectionInfo* p = manager.GetConnection(c);
    built.push_back(std::to_string(p->GetSourceFrameID()) + ">" + std::to_string(p->GetDestinationFrameID()) + " out " +
                    std::to_string(p->GetOutputNumber()));
  }
  std::sort(built.begin(), built.end());
  // Frame 2's output records are never read: the connection leaving it
  // keeps the destination and output of a new connection.
  const CNX_TieLineConnectionInfo plain;
  const std::string unread = std::to_string(plain.GetDestinationFrameID()) + " out " + std::to_string(plain.GetOutputNumber());
  EXPECT_EQ(built, std::vector<std::string>({"1>2 out 4", "2>" + unread, "3>1 out 8"}));
}

}  // namespace

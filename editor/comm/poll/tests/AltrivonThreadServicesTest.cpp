// The Altrivon family's thread services as the poll sees them: the frame's
// thread-file name and combiner record, the builders, and no system from a
// file that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/poll/NX_AltrivonThreadServices.h"
#include "editor/comm/poll/NX_PollThreadServices.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"

namespace {

TEST(AltrivonThreadServices, RecordsBuildersAndFiles) {
  // The working order matters: the program folder is set on the fixture first, then the scope is
  // opened on it, and only after that are services registered and used.
  CNX_EditorContextFixture context;
  // Reads the running test binary's path from the Linux proc file system, so this step needs
  // Linux. Without that entry, read_symlink throws and the test ends before any service is called.
  context.SetProgramFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  CNX_EditorContextScope scope(context);
  // The services are the program's: the other tests find them as before.
  struct Restore {
    // The member initializer runs when the object is declared, so it captures the pointer before
    // registration replaces it. The destructor puts it back on every way out of the test,
    // including the early return of a failed ASSERT.
    CNX_PollThreadServices* previous = GetPollThreadServices();
    ~Restore() { SetPollThreadServices(previous); }
  } restore;
  RegisterAltrivonThreadServices();
  CNX_PollThreadServices* services = GetPollThreadServices();
  ASSERT_NE(services, nullptr);

  CNX_AltrivonFrame frame;
  CNX_CombinerRecord record;
  // The same record object is passed again below, so the second call has to fill in every value
  // compared there.
  EXPECT_FALSE(services->GetCombinerRecord(frame, record)) << "a frame of no system";
  EXPECT_EQ(services->GetThreadSwitch(frame), 0);
  frame.SetCombinerSystemID(4);
  // The record shows the order of these arguments: 256 sources, 128 destinations, minimum cost 1
  // and starting frame 20.
  frame.SetSystemValues(256, 128, 1, 20);
  frame.SetCombinerLevel(2);
  frame.SetReportedCounts(2, 1);
  frame.AddPrimaryFrameID(3);
  frame.AddPrimaryFrameID(7);
  frame.AddCombinerFrameID(9);
  // The first source and destination are not set on the frame itself. They come from the component
  // inside the configured matrix, input 64 and output 32, so the record needs this matrix in
  // place.
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(4);
  auto* component = new CNX_Component;
  component->SetFirstInput(64);
  component->SetFirstOutput(32);
  matrix->GetComponentManager()->AddComponent(component);
  frame.GetConfiguredMatrixManager()->AddMatrix(matrix);
  ASSERT_TRUE(services->GetCombinerRecord(frame, record));
  EXPECT_EQ((std::vector<int>{record.nSystemID, record.nLevel, record.nSources, record.nDests, record.nMinCost,
                              record.nStartingFrameID, record.nFirstSource, record.nFirstDest}),
            (std::vector<int>{4, 2, 256, 128, 1, 20, 64, 32}));
  EXPECT_EQ(record.primaryIDs, (std::vector<int>{3, 7}));
  EXPECT_EQ(record.combinerIDs, (std::vector<int>{9}));

  CNX_AltrivonCombinerSystem system;
  system.SetSystemID(4);
  system.SetCombFrameType(4);
  CNX_AltrivonManager primary, combiner;
  // With frame type 4 and everything else left as constructed, the system yields eight primary and
  // four combiner frames, sorted into the two managers passed in.
  ASSERT_TRUE(services->BuildFramesPrimaryCombiner(system, primary, combiner));
  EXPECT_EQ(primary.GetFrameCount(), 8);
  EXPECT_EQ(combiner.GetFrameCount(), 4);
  // A path that leads to no file gives a null result, not a system with default values.
  EXPECT_EQ(services->ParseCombinerSystem("/nonexistent/none.T5"), nullptr);
}

}  // namespace

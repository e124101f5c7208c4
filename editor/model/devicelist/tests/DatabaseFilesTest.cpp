// The database's device file and companion files: whole-file reads that
// hand over only a complete object, writes that keep the old file on
// failure, damaged files, and the frame list text.
#include "editor/model/devicelist/DatabaseFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/panels/ControlPanelList.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "platform/core/Archive.h"
#include "platform/testing/TestEnv.h"

namespace {

// A file that cannot be opened gives an empty result and no error, so callers compare the bytes or
// assert that there are some.
StoredBytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return StoredBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncation matters because the damage tests write one path again and again, and a shorter
// content must leave no tail of the last. The stream closes on return, so a reader opened next
// sees all the bytes.
void WriteBytes(const std::string& path, const StoredBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DatabaseFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = testenv::MakeTempDir("dbfiles"); }
  std::string Path(const char* name) const { return m_dir + "/" + name; }

  // A small device list: two frames and an XY panel.
  static void FillList(CNX_DeviceList& list) {
    // The cast is unchecked, so the code given to CreateDevice must be one whose class derives
    // from CNX_RouterFrame. The pointer goes to AddDevice and is not deleted here.
    auto* pFrame = static_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x27));
    pFrame->SetFrameID(4);
    pFrame->SetFrameName(CString("Studio A"));
    list.AddDevice(pFrame);
    auto* pPanel = static_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x03));
    pPanel->SetPanelId(9);
    pPanel->SetPanelName("Desk");
    list.AddDevice(pPanel);
    auto* pOther = static_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x29));
    pOther->SetFrameID(5);
    list.AddDevice(pOther);
  }

  // m_scope is built from m_context and must stay declared after it: members are constructed in
  // this order and destroyed in reverse, which keeps the context alive as long as the scope.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  std::string m_dir;
};

// Checks the loaded list by its lookups first, then by storing it again and comparing every byte
// with the file, which also catches a field the lookups do not show.
TEST_F(DatabaseFilesTest, ADeviceFileWrittenReadsBackTheSameList) {
  CNX_DeviceList list;
  FillList(list);
  const std::string path = Path("system.dev");
  ASSERT_EQ(kStoredFileOk, WriteDeviceFile(path.c_str(), list));
  // The frames' logins are in it: a new one is the user's alone.
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::unique_ptr<CNX_DeviceList> pLoaded;
  CString error;
  ASSERT_EQ(kStoredFileOk, ReadDeviceFile(path.c_str(), pLoaded, &error)) << static_cast<LPCTSTR>(error);
  ASSERT_NE(nullptr, pLoaded);
  EXPECT_EQ(3, pLoaded->GetCount());
  // Frame ID 4 and panel address 9 must be reserved again by the load, or a new device could be
  // given a number already taken.
  EXPECT_TRUE(pLoaded->IsFrameIDUsed(4));
  EXPECT_TRUE(pLoaded->IsPanelAddressUsed(9));
  EXPECT_EQ(ReadBytes(path), StoreToBytes([&](CArchive& ar) { pLoaded->Serialize(ar); }));
}

TEST_F(DatabaseFilesTest, MissingAndUnwritableFilesFailClearly) {
  std::unique_ptr<CNX_DeviceList> pList;
  EXPECT_EQ(kStoredFileOpenFailed, ReadDeviceFile(Path("none.dev").c_str(), pList));
  EXPECT_EQ(nullptr, pList);
  std::unique_ptr<CNX_CommandList> pCommands;
  EXPECT_EQ(kStoredFileOpenFailed, ReadCommandFile(Path("none.CMN").c_str(), pCommands));

  CNX_DeviceList list;
  FillList(list);
  const std::string blocked = Path("no-such-folder") + "/system.dev";
  EXPECT_EQ(kStoredFileOpenFailed, WriteDeviceFile(blocked.c_str(), list));
  EXPECT_EQ(kStoredFileOpenFailed, WriteFrameListFile(blocked.c_str(), list));
  // WriteFrameListText returns 0 here and after a successful write alike, so the status of
  // WriteFrameListFile is the one that tells a failure.
  EXPECT_EQ(0, list.WriteFrameListText(blocked.c_str()));
  EXPECT_FALSE(std::ifstream(blocked).good());
}

// The reader is given a list that is already filled, so a failed load that replaced or emptied it
// would show: the pointer must be the same and the count still 3.
TEST_F(DatabaseFilesTest, ACodeWithoutAClassIsNamedAndTheListGivenIsKept) {
  for (int nCode : {0x1B, 0x1E, 0x52}) {
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
      // Schema 3, one device, its code, then a word where the record would start: 3, 1, 0x1B, 7
      // for the first code. The reader has to stop at the code, as it has no class to read the
      // record with.
      ar << WORD(3) << WORD(1) << static_cast<WORD>(nCode) << WORD(7);
    });
    const std::string path = Path("bad.dev");
    WriteBytes(path, bytes);
    auto pList = std::make_unique<CNX_DeviceList>();
    FillList(*pList);
    const CNX_DeviceList* pBefore = pList.get();
    CString error;
    EXPECT_EQ(kStoredFileDamaged, ReadDeviceFile(path.c_str(), pList, &error));
    EXPECT_EQ(pBefore, pList.get());
    EXPECT_EQ(3, pList->GetCount());
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", nCode);
    EXPECT_NE(nullptr, std::strstr(error, code)) << static_cast<LPCTSTR>(error);
    EXPECT_NE(nullptr, std::strstr(error, "CNX_DeviceList")) << static_cast<LPCTSTR>(error);
  }
}

// One small file of each kind, as the writers make them, and its reader.
struct CompanionFile {
  const char* name;
  std::function<int(const char*)> write;
  std::function<int(const char*, CString*)> read;
};

// system.CPL must stay last, because AnOldPanelListBecomesDevicesOfTheList takes its file with
// back().
std::vector<CompanionFile> CompanionFiles() {
  return {
      {"system.dev",
       [](const char* path) {
         CNX_DeviceList list;
         auto* pFrame = static_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x28));
         pFrame->SetFrameID(2);
         list.AddDevice(pFrame);
         auto* pPanel = static_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x25));
         pPanel->SetPanelId(3);
         list.AddDevice(pPanel);
         // Gives the tree a stored expanded state, so that cuts and flips also reach that part of
         // the file.
         list.GetDeviceTree().SetExpandedState("Routers", 1);
         return WriteDeviceFile(path, list);
       },
       [](const char* path, CString* pError) {
         std::unique_ptr<CNX_DeviceList> p;
         return ReadDeviceFile(path, p, pError);
       }},
      {"system.nms",
       [](const char* path) {
         CNX_DownloadNameManager names;
         names.AddName("CAM 1");
         names.AddName("VTR 12");
         return WriteDownloadNamesFile(path, names);
       },
       [](const char* path, CString* pError) {
         std::unique_ptr<CNX_DownloadNameManager> p;
         return ReadDownloadNamesFile(path, p, pError);
       }},
      {"system.CMN",
       [](const char* path) {
         CNX_CommandList commands;
         auto* pCommand = new CNX_CommandString;
         pCommand->SetText("Reset");
         pCommand->SetHexText("0A0B");
         pCommand->SetCommandId(3);
         commands.Add(pCommand);
         return WriteCommandFile(path, commands);
       },
       [](const char* path, CString* pError) {
         std::unique_ptr<CNX_CommandList> p;
         return ReadCommandFile(path, p, pError);
       }},
      {"butncolr.dat",
       [](const char* path) {
         CNX_ButtonColor colors;
         colors.SetKeyColor(3, 0x123456);
         return colors.SaveFile(path);
       },
       [](const char* path, CString* pError) {
         CNX_ButtonColor colors;
         return colors.LoadFile(path, pError);
       }},
      {"system.CPL",
       [](const char* path) {
         // No list writer is used: three header words and then the panel's own record are put
         // together by hand. The unique_ptr frees the panel, which no list takes.
         std::unique_ptr<CControlPanel> pPanel(CControlPanelList::CreatePanel(1));
         pPanel->SetPanelId(6);
         const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
           ar << WORD(2) << WORD(1) << WORD(1);
           pPanel->SerializePanel(ar);
         });
         WriteBytes(path, bytes);
         return static_cast<int>(kStoredFileOk);
       },
       [](const char* path, CString* pError) {
         std::unique_ptr<CControlPanelList> p;
         return ReadOldPanelListFile(path, p, pError);
       }},
  };
}

// Each file is first read whole, since a file that never loads would make the refusals below
// meaningless. Then come its proper prefixes, from 0 bytes to one short of the end, and then each
// byte inverted with the length unchanged.
TEST_F(DatabaseFilesTest, EveryTruncationFailsClearlyAndEveryFlippedByteLoadsOrFails) {
  for (const CompanionFile& file : CompanionFiles()) {
    const std::string path = Path(file.name);
    ASSERT_EQ(kStoredFileOk, file.write(path.c_str())) << file.name;
    const StoredBytes whole = ReadBytes(path);
    ASSERT_FALSE(whole.empty());
    CString error;
    ASSERT_EQ(kStoredFileOk, file.read(path.c_str(), &error)) << file.name << ": " << static_cast<LPCTSTR>(error);

    const std::string damaged = Path("damaged.bin");
    for (std::size_t n = 0; n < whole.size(); ++n) {
      WriteBytes(damaged, StoredBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
      // Without this a message left by the previous cut would pass for this one's.
      error.Empty();
      EXPECT_EQ(kStoredFileDamaged, file.read(damaged.c_str(), &error)) << file.name << " cut at " << n;
      EXPECT_FALSE(error.IsEmpty()) << file.name << " cut at " << n;
    }
    // Every byte turned over: counts and schema words become huge, IDs and
    // kinds leave their tables.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      StoredBytes flipped = whole;
      // With a count of 2 stored as 02 00, flipping the first byte gives 0x00FD, or 253, and
      // flipping the second gives 0xFF02, or 65282.
      flipped[n] ^= 0xFF;
      WriteBytes(damaged, flipped);
      const int rc = file.read(damaged.c_str(), &error);
      // A flipped byte in a name or colour can still be valid data, so a successful load counts
      // too; a failure must be reported as damage and as nothing else.
      EXPECT_TRUE(rc == kStoredFileOk || rc == kStoredFileDamaged) << file.name << " byte " << n << ": " << rc;
    }
  }
}

// Each count field of a device file, one more or one fewer than the items
// that follow it: the file is refused as damaged, never read as a shorter
// or longer list with the rest of the bytes taken for something else.
TEST_F(DatabaseFilesTest, ACountThatDoesNotMatchWhatFollowsIsRefused) {
  CNX_DeviceList list;
  FillList(list);
  list.GetDeviceTree().SetExpandedState("Routers", 1);
  list.GetDeviceTree().SetExpandedState("Panels", 0);
  const StoredBytes whole = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  // The tree closes the file and the poll results come right before it, so each start is found by
  // storing that part alone and taking its size off. The offsets hold as long as the parts are
  // stored in this order.
  const std::size_t tree =
      whole.size() - StoreToBytes([&](CArchive& ar) { list.GetDeviceTree().Serialize(ar); }).size();
  const std::size_t polls =
      tree - StoreToBytes([&](CArchive& ar) { list.GetPollResults()->Serialize(ar); }).size();
  // The expanded states close the file: "Routers" and "Panels" with their
  // length bytes and states.
  const std::size_t expanded = whole.size() - 2 * 4 - (1 + 7) - (1 + 6) - 4;
  std::unique_ptr<CNX_DeviceList> pLoaded;
  ASSERT_EQ(kStoredFileOk, ReadDeviceBytes(whole.data(), whole.size(), pLoaded));
  const struct {
    const char* field;
    // The first three counts have two bytes before them in their part, hence the + 2. The
    // expanded-state count is reached from the end: 8 bytes of states, 8 and 7 of text and 4 of
    // the count itself put it 27 bytes before the end.
    std::size_t at;  // the count's low byte
    int change;
  } rows[] = {
      {"device count", 2, +1},         {"device count", 2, -1},
      {"poll result count", polls + 2, +1}, {"poll result count", polls + 2, -1},
      {"tree node count", tree + 2, +1},    {"tree node count", tree + 2, -1},
      {"expanded-state count", expanded, +1}, {"expanded-state count", expanded, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.field) + (r.change > 0 ? " +1" : " -1"));
    ASSERT_LT(r.at, whole.size());
    StoredBytes changed = whole;
    // The 3 devices become 4 or 2. One more makes the reader take poll results for a device; one
    // fewer leaves the third device to be read as poll results. The cast keeps the sum in one
    // byte.
    changed[r.at] = static_cast<BYTE>(changed[r.at] + r.change);
    std::unique_ptr<CNX_DeviceList> pList;
    CString error;
    EXPECT_EQ(kStoredFileDamaged, ReadDeviceBytes(changed.data(), changed.size(), pList, &error))
        << (pList ? pList->GetCount() : -1) << " devices";
    EXPECT_FALSE(pList);
    EXPECT_FALSE(error.IsEmpty());
  }
}

TEST_F(DatabaseFilesTest, AnOldPanelListBecomesDevicesOfTheList) {
  const CompanionFile file = CompanionFiles().back();
  const std::string path = Path(file.name);
  file.write(path.c_str());
  std::unique_ptr<CControlPanelList> pPanels;
  ASSERT_EQ(kStoredFileOk, ReadOldPanelListFile(path.c_str(), pPanels));
  CNX_DeviceList list;
  FillList(list);
  // FillList has used device IDs 0 to 2, so the panel becomes ID 3 while keeping its address 6.
  EXPECT_EQ(1, AddOldPanelsToDeviceList(*pPanels, list));
  ASSERT_EQ(4, list.GetCount());
  const CControlPanel* pPanel = list.FindPanelByAddress(6);
  ASSERT_NE(nullptr, pPanel);
  EXPECT_EQ(3, pPanel->GetDeviceID());
  EXPECT_EQ(0x00, pPanel->GetDeviceType());
}

TEST_F(DatabaseFilesTest, TheFrameListOfTwoMasterControlFrames) {
  // Each table is read, changed and set back as a whole, so the entries not named here keep their
  // values.
  auto frame = [](const char* pszName, std::uint32_t address, int nEffects) {
    auto* p = static_cast<CNX_MasterControlFrame*>(CNX_DownloadableDevice::CreateDevice(0x33));
    McNetworkTable table;
    p->GetConfiguration().GetNetworkTable(table);
    // The address is held low byte first: 0xD20A10AC has the bytes AC 10 0A D2, which read as
    // 172.16.10.210.
    table.entries[0].address = address;
    std::memset(table.entries[0].hostName, 0, sizeof table.entries[0].hostName);
    std::strcpy(table.entries[0].hostName, pszName);
    p->GetConfiguration().SetNetworkTable(table);
    p->GetConfiguration().SetEffectsEnabled(nEffects);
    McEffect effects[CCfgMasterControl::kEffects];
    p->GetConfiguration().GetEffects(effects);
    // Clears the names and flags a new frame may carry, so that just the effects set below can
    // show in the text.
    for (McEffect& e : effects) {
      std::memset(e.name, 0, sizeof e.name);
      e.channelA.enabled = 0;
    }
    std::memcpy(effects[0].name, "Squeeze", 7);
    effects[0].channelA.enabled = 1;
    std::memcpy(effects[2].name, "TenLetters", 10);  // fills the name field
    effects[2].channelA.enabled = 1;
    std::memcpy(effects[3].name, "Unused", 6);
    p->GetConfiguration().SetEffects(effects);
    return p;
  };
  CNX_DeviceList list;
  list.AddDevice(frame("MCF-1", 0xD20A10AC, 0));  // 172.16.10.210
  list.AddDevice(CNX_DownloadableDevice::CreateDevice(0x27));
  list.AddDevice(frame("MCF-2", 0x0100000A, 1));  // 10.0.0.1
  const std::string path = Path("system.ofx");
  EXPECT_EQ(0, list.WriteFrameListText(path.c_str()));
  // MCF-1 has the same effects but with effects switched off, so it ends after its address. MCF-2
  // gets a line for each effect: Squeeze, a blank, TenLetters, then a blank for "Unused", whose
  // channel A is off. The router frame between them leaves no trace.
  const std::string expected =
      "Version=1\n"
      "[Frame]\nMCF-1\n172.16.10.210\n"
      "[Frame]\nMCF-2\n10.0.0.1\n"
      "Squeeze\n\nTenLetters\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
  const StoredBytes written = ReadBytes(path);
  EXPECT_EQ(expected, std::string(written.begin(), written.end()));
  ASSERT_EQ(kStoredFileOk, WriteFrameListFile(Path("again.ofx").c_str(), list));
  EXPECT_EQ(written, ReadBytes(Path("again.ofx")));
}

}  // namespace

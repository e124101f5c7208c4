// The database's files on the demo as Linux keeps them: the demo copied as a
// Windows machine or a FAT stick spells it ("DEMO.DA4", "DEMO.DEV", ...)
// opens with its whole device tree and is saved into the files it has; the
// running database opened through a linked folder is the running one.
#include <gtest/gtest.h>

#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "engine/RouterEngine.h"
#include "platform/core/KernelObjects.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

constexpr UINT kFileOpen = 57601;
constexpr UINT kFileSave = 57603;
constexpr UINT kFileNew = 57600;
constexpr UINT kFileSaveAs = 57604;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The names of a folder's entries, grouped by their spelling in capitals:
// one name a group when every file has one spelling.
std::map<std::string, std::vector<std::string>> NamesByCase(const std::string& folder) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    out[Upper(name)].push_back(name);
  }
  return out;
}

class DatabaseFilesJourneys : public JourneyTest {
 protected:
  CSadiraDoc& Doc() { return Editor().Document(); }
  CWnd& Frame() { return Editor().MainFrame(); }
  // File > Open of the path; the boxes it showed.
  std::vector<std::string> Open(const std::string& path) { return ChooseFileCommand(kFileOpen, path); }
  // File > Save; the boxes it showed.
  std::vector<std::string> Save() {
    Doc().SetModifiedFlag(TRUE);
    return ChooseFileCommand(kFileSave);
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

TEST_F(DatabaseFilesJourneys, TheDemoInCapitalsOpensWholeAndIsSavedIntoItsOwnFiles) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  const std::vector<std::string> outline = Editor().Outline();
  ASSERT_GT(outline.size(), 10u);

  // Every file of the set, and the database's folder, in capitals.
  const fs::path from = fs::path(demo).parent_path();
  const std::string title = fs::path(demo).stem().string();
  const std::string folder = testenv::MakeTempDir("capitals");
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (name != title && name.rfind(title + ".", 0) != 0) continue;
    fs::copy(e.path(), fs::path(folder) / Upper(name), fs::copy_options::recursive);
  }
  const std::string copy = folder + "/" + Upper(title) + ".DA4";
  ASSERT_TRUE(fs::exists(copy));
  const auto before = NamesByCase(folder);

  EXPECT_EQ(Joined(Open(copy)), "");
  EXPECT_EQ(Doc().GetPathName(), CString(copy.c_str()));
  EXPECT_EQ(Joined(Editor().Outline()), Joined(outline));
  uitest::Screenshot(Frame(), testenv::ArtifactPath("journey-capitals-opened.png").c_str());

  // A plain save: no question, and no second spelling of any file.
  EXPECT_EQ(Joined(Save()), "");
  EXPECT_FALSE(Doc().IsModified());
  for (const auto& [upper, names] : NamesByCase(folder)) {
    EXPECT_EQ(names.size(), 1u) << upper << " is spelt " << names.size() << " ways";
    if (before.count(upper)) {
      EXPECT_EQ(names, before.at(upper)) << upper;
    }
  }
  EXPECT_FALSE(fs::exists(folder + "/" + Upper(title) + ".da4"));
}

TEST_F(DatabaseFilesJourneys, TheRunningDatabaseThroughALinkedFolderAsksNothing) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  // Another program of the suite on the same database.
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, "Other program", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(OpenEngineSession(nullptr, other.GetSafeHwnd()));
  ASSERT_EQ(GetClientCount(other.GetSafeHwnd()), 2);

  const std::string links = testenv::MakeTempDir("links");
  const std::string link = links + "/studio-link";
  ASSERT_EQ(::symlink(fs::path(demo).parent_path().c_str(), link.c_str()), 0);
  const std::string through = link + "/" + fs::path(demo).filename().string();
  EXPECT_EQ(Joined(Open(through)), "");
  EXPECT_EQ(GetClientCount(other.GetSafeHwnd()), 2);
  // A plain save through the link: no offer to update the panel files.
  EXPECT_EQ(Joined(Save()), "");
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(GetClientCount(other.GetSafeHwnd()), 2);
  char inUse[MAX_PATH * 2] = "";
  GetDatabasePath(inUse);
  EXPECT_EQ(std::string(inUse), demo);

  CloseEngineSession(other.GetSafeHwnd());
  other.DestroyWindow();
}

// The files below a folder, as paths relative to it, with their bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) out[fs::relative(it->path(), folder).string()] = testenv::ReadFile(it->path().string());
  return out;
}

// Save As takes the whole work folder, as a backup of the database packs
// it: what the panels' and the gateways' transfers left there too, not only
// what the devices write anew.
TEST_F(DatabaseFilesJourneys, SaveAsCarriesTheWorkFolderTheBackupCarries) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  const fs::path work = fs::path(demo).parent_path() / fs::path(demo).stem();
  // As the transfers of the panels and gateways leave them.
  const std::map<std::string, std::string> left = {
      {"Panel_001E/sysconfig.xml", "<sysconfig panel=\"1E\"/>"},
      {"Panel_001F/sysconfig.xml", "<sysconfig panel=\"1F\"/>"},
      {"Pindral_13/snapshot.xml", "<snapshot/>"},
      {"Pindral_13/sysconfig.xml", "<sysconfig/>"},
      {"Pindral_13/users.sent", ""},
  };
  for (const auto& [name, bytes] : left) {
    fs::create_directories((work / name).parent_path());
    testenv::WriteFile((work / name).string(), bytes);
  }
  const std::map<std::string, std::string> before = FilesBelow(work.string());
  ASSERT_TRUE(before.count("studio.css") && before.count("studio.html"));

  const std::string copy = testenv::MakeTempDir("saved-as") + "/carried.da4";
  ChooseFileCommand(kFileSaveAs, copy);
  ASSERT_EQ(Doc().GetPathName(), CString(copy.c_str()));
  const std::map<std::string, std::string> after = FilesBelow(fs::path(copy).replace_extension().string());
  for (const auto& [name, bytes] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name)) << "Save As left it behind";
    if (left.count(name) || name.rfind("studio.", 0) == 0) {
      EXPECT_EQ(after.at(name), bytes);
    }
  }
  for (const auto& [name, bytes] : left) fs::remove_all(work / fs::path(name).begin()->string());
}

struct FileAsFound {
  ino_t inode = 0;
  std::string bytes;
  // One rewritten in place of the old (another inode) is not the same file.
  bool operator==(const FileAsFound&) const = default;
};

// The regular files of a folder (not below it), as found.
std::map<std::string, FileAsFound> FilesIn(const std::string& folder) {
  std::map<std::string, FileAsFound> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    out[e.path().filename().string()] = {st.st_ino, testenv::ReadFile(e.path().string())};
  }
  return out;
}

// The engine host killed alone while File > Save waits for it, before it
// wrote anything (it is held still from the save's start and killed once
// the editor's part of the set is staged): no file of the set is replaced,
// the box says the engine ended, the document stays modified with its
// edit, and the next save, on the host the editor starts anew, writes it.
TEST_F(DatabaseFilesJourneys, AnEngineHostKilledDuringASaveKeepsTheOldFilesAndTheEdit) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  const fs::path from = fs::path(demo).parent_path();
  const std::string title = fs::path(demo).stem().string();
  const std::string folder = testenv::MakeTempDir("host-killed");
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (name == title || name.rfind(title + ".", 0) == 0)
      fs::copy(e.path(), fs::path(folder) / name, fs::copy_options::recursive);
  }
  const std::string copy = folder + "/" + title + ".da4";
  ASSERT_EQ(Joined(Open(copy)), "");
  CString name;
  ASSERT_TRUE(Doc().GetSourceName(2, name));
  const std::string unsavedName = "CAM 2 (unsaved)";
  ASSERT_NE(std::string(name.GetString()), unsavedName);
  ASSERT_TRUE(Doc().SetSourceName(2, unsavedName.c_str()));
  Doc().PushDefinitions();
  Doc().SetModifiedFlag(TRUE);
  const auto before = FilesIn(folder);

  const int host = EngineHostPid();
  ASSERT_GT(host, 0);
  // The write-state mutex, held here from before the save, keeps the host
  // from writing anything once it is asked; it is killed as soon as the
  // editor's journal is in place, which comes before the editor asks it.
  const std::string journal = fs::path(copy).replace_extension(".savejournal").string();
  std::atomic<bool> held{false}, journalSeen{false};
  std::thread killer([&] {
    HANDLE mutex = CreateMutex(nullptr, FALSE, "TEDBWriteStateAccess");
    held = mutex && WaitForSingleObject(mutex, INFINITE) == WAIT_OBJECT_0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!fs::exists(journal) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    journalSeen = fs::exists(journal);
    ::kill(host, SIGKILL);
    if (held) ReleaseMutex(mutex);
    if (mutex) CloseHandle(mutex);
  });
  ASSERT_TRUE(uitest::WaitFor([&] { return held.load(); }, kModalBoundMs));
  std::vector<std::string> boxes;
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.MessageBoxContaining("", IDOK);
    EXPECT_TRUE(uitest::ChooseMenu(Frame(), kFileSave));
    uitest::Drain();
    for (const CString& text : user.MessageBoxTexts()) boxes.emplace_back(text.GetString());
  }
  killer.join();
  ASSERT_TRUE(journalSeen) << "the save staged nothing before it asked the engine";
  EXPECT_EQ(Joined(boxes), "An error occurred while trying to save the database\n\n" + copy +
                               "\n\nThe router engine ended during the save, before it wrote the database file.\n"
                               "The files are as they were before this save, and the changes are not saved.\n");
  EXPECT_TRUE(Doc().IsModified());
  const auto after = FilesIn(folder);
  for (const auto& [file, found] : before) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(after.count(file)) << "gone after the failed save";
    EXPECT_EQ(after.at(file).inode, found.inode) << "replaced by the failed save";
    EXPECT_TRUE(after.at(file).bytes == found.bytes) << "changed by the failed save";
  }
  for (const auto& [file, found] : after) EXPECT_TRUE(before.count(file)) << file << " left by the failed save";

  // The editor attaches to a new host of its own; the edit goes with it.
  ASSERT_TRUE(uitest::WaitFor([&] { return EngineHostPid() != 0 && EngineHostPid() != host; }, kModalBoundMs))
      << "the editor started no new engine host";
  ASSERT_TRUE(uitest::WaitFor([&] { return GetClientCount() == 1; }, kModalBoundMs));
  uitest::Drain();
  ASSERT_TRUE(Doc().GetSourceName(2, name));
  EXPECT_EQ(std::string(name.GetString()), unsavedName);
  EXPECT_EQ(Joined(ChooseFileCommand(kFileSave)), "");
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_NE(FilesIn(folder).at(title + ".da4").inode, before.at(title + ".da4").inode);
  // Opened again from its files, the database has the edit.
  ASSERT_EQ(Joined(Open(demo)), "");
  ASSERT_EQ(Joined(Open(copy)), "");
  ASSERT_TRUE(Doc().GetSourceName(2, name));
  EXPECT_EQ(std::string(name.GetString()), unsavedName);
  ASSERT_EQ(Joined(Open(demo)), "");
}

// The caption names the document the user works on after each command
// that changes it.
TEST_F(DatabaseFilesJourneys, TheTitleFollowsTheDocumentThroughSaveAsNewAndOpen) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  const auto caption = [&] {
    CString text;
    Frame().GetWindowText(text);
    return std::string(text.GetString());
  };
  const std::string opened = caption();
  const std::string program = opened.substr(opened.find(" - "));
  EXPECT_EQ(opened, "demo.da4" + program);
  EXPECT_NE(program, " - ");

  const std::string copy = testenv::MakeTempDir("titled") + "/renamed.da4";
  // (The question about the control program's panel files is answered No.)
  ChooseFileCommand(kFileSaveAs, copy);
  ASSERT_EQ(Doc().GetPathName(), CString(copy.c_str()));
  EXPECT_EQ(caption(), "renamed.da4" + program);

  EXPECT_EQ(Joined(ChooseFileCommand(kFileNew)), "");
  EXPECT_EQ(caption(), "untitled.da4" + program);

  EXPECT_EQ(Joined(Open(demo)), "");
  EXPECT_EQ(caption(), "demo.da4" + program);
}

// The set of the demo copied into a folder under another title, spelt by
// the function given (a name is kept when it returns an empty string).
void CopyDemoSet(const std::string& demo, const std::string& folder,
                 const std::function<std::string(const std::string& extension)>& nameOf) {
  const fs::path from = fs::path(demo).parent_path();
  const std::string title = fs::path(demo).stem().string();
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name.rfind(title + ".", 0) != 0) continue;
    const std::string copy = nameOf(name.substr(title.size()));
    if (!copy.empty()) fs::copy_file(e.path(), fs::path(folder) / copy);
  }
}

// Save As as a user does it: the folder opened in the real dialog, the name
// typed, the question about an existing file answered, a refusal taken
// note of; every other question No. The boxes' texts.
std::vector<std::string> SaveAsTyped(CWnd& frame, const std::string& folder, const std::string& name,
                                     int replaceAnswer = IDNO) {
  uitest::ModalAnswers user(JourneyTest::kModalBoundMs);
  user.FileDialogTyped(folder.c_str(), name.c_str());
  user.Dialog(0);
  user.MessageBoxContaining("already exists", replaceAnswer);
  user.MessageBoxContaining("cannot save", IDOK);
  user.MessageBoxContaining("", IDNO);
  EXPECT_TRUE(uitest::ChooseMenu(frame, kFileSaveAs));
  uitest::Drain();
  std::vector<std::string> boxes;
  for (const CString& text : user.MessageBoxTexts()) boxes.emplace_back(text.GetString());
  return boxes;
}

// A name typed in Save As that differs from a database of the folder only in
// case is that database's "already exists": No leaves every file of it
// as it was and the document as it was; Yes replaces it under the name it
// has.
TEST_F(DatabaseFilesJourneys, SaveAsToAnotherCaseOfADatabaseAsksBeforeReplacingIt) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  const std::string folder = testenv::MakeTempDir("other-case");
  CopyDemoSet(demo, folder, [](const std::string& ext) { return "STUDIO" + Upper(ext); });
  ASSERT_TRUE(fs::exists(folder + "/STUDIO.DA4"));
  const auto before = FilesIn(folder);

  const std::vector<std::string> asked = SaveAsTyped(Frame(), folder, "studio.da4");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), "STUDIO.DA4 already exists.\nDo you want to replace it?");
  EXPECT_EQ(Doc().GetPathName(), CString(demo.c_str()));
  EXPECT_EQ(FilesIn(folder), before) << "the other database was written unasked";

  SaveAsTyped(Frame(), folder, "studio.da4", IDYES);
  EXPECT_EQ(Doc().GetPathName(), CString((folder + "/STUDIO.DA4").c_str()));
  for (const auto& [upper, names] : NamesByCase(folder)) {
    EXPECT_EQ(names.size(), 1u) << upper << " is spelt " << names.size() << " ways";
  }
}

// Two databases of one folder whose names differ only in case: a save of
// one writes its own companions and leaves the other's as they are.
TEST_F(DatabaseFilesJourneys, ADatabaseBesideAnotherOfItsNameInAnotherCaseKeepsToItsOwnFiles) {
  const std::string demo = Demo().Database();
  const std::string folder = testenv::MakeTempDir("two-cases");
  CopyDemoSet(demo, folder, [](const std::string& ext) {
    const std::string upper = Upper(ext);
    return upper == ".ICS" || upper == ".MLN" ? std::string() : "studio" + ext;
  });
  testenv::WriteFile(folder + "/Studio.ics", "the icons of Studio");
  testenv::WriteFile(folder + "/Studio.mln", "the tie lines of Studio");
  fs::copy_file(folder + "/studio.da4", folder + "/Studio.da4");
  const std::string studio = folder + "/studio.da4";
  EXPECT_EQ(Joined(Open(studio)), "");
  EXPECT_EQ(Joined(Save()), "");
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(testenv::ReadFile(folder + "/Studio.ics"), "the icons of Studio");
  EXPECT_EQ(testenv::ReadFile(folder + "/Studio.mln"), "the tie lines of Studio");
  EXPECT_TRUE(fs::exists(folder + "/studio.ics"));
  EXPECT_TRUE(fs::exists(folder + "/studio.mln"));
}

// A folder whose path the engine cannot keep is refused by Save As before a
// file is written, with the reason the open gives; the document keeps its
// name and its edits.
TEST_F(DatabaseFilesJourneys, SaveAsToAPathTheEngineCannotKeepIsRefusedBeforeAnythingIsWritten) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  std::string folder = testenv::MakeTempDir("long");
  while (folder.size() < 320) {
    folder += "/" + std::string(60, 'd');
    ASSERT_TRUE(fs::create_directory(folder));
  }
  CString caption;
  Frame().GetWindowText(caption);
  Doc().SetModifiedFlag(TRUE);
  const std::vector<std::string> boxes = SaveAsTyped(Frame(), folder, "long.da4");
  EXPECT_EQ(Joined(boxes), "Tessaline cannot save the database\n\n" + folder +
                               "/long.da4\n\nThe path is longer than the 259 characters the router engine keeps.\n");
  EXPECT_TRUE(fs::is_empty(folder)) << "written: " << fs::directory_iterator(folder)->path().string();
  EXPECT_EQ(Doc().GetPathName(), CString(demo.c_str()));
  EXPECT_TRUE(Doc().IsModified());
  CString after;
  Frame().GetWindowText(after);
  EXPECT_EQ(after, caption);
}

// The name typed in Save As is the file's name, double quotes and all.
TEST_F(DatabaseFilesJourneys, SaveAsTakesATypedNameWithQuotesWhole) {
  const std::string demo = Demo().Database();
  ASSERT_TRUE(Open(demo).empty());
  const std::string folder = testenv::MakeTempDir("quoted");
  SaveAsTyped(Frame(), folder, "bob's \"A\" db.da4");
  const std::string saved = folder + "/bob's \"A\" db.da4";
  EXPECT_EQ(Doc().GetPathName(), CString(saved.c_str()));
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_FALSE(fs::exists(folder + "/A.da4"));
}

}  // namespace
}  // namespace journeys

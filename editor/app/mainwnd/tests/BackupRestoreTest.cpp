// Backing up and restoring the open database through the two dialogs, as a
// user drives them, with real file sets and archives on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/app/mainwnd/NX_BackupDatabase.h"
#include "editor/app/mainwnd/NX_RestoreDatabase.h"
#include "editor/app/mainwnd/tests/EditorTestSetUp.h"
#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/link/tests/TestArchives.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Set = CNX_DatabaseFileSet;
using B = CNX_BackupDatabase;
using R = CNX_RestoreDatabase;

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::string MakeDatabase(const std::string& dir, const std::string& title, const std::string& content,
                         const char* leaveOut = "") {
  CreateFolderPath(dir.c_str());
  for (int i = 0; i < Set::kExtensionCount; ++i)
    if (std::string(Set::Extension(i)) != leaveOut) Write(dir + "/" + title + Set::Extension(i), content + Set::Extension(i));
  CreateFolderPath((dir + "/" + title + "/maps").c_str());
  Write(dir + "/" + title + "/maps/m1", content + " map");
  return dir + "/" + title + ".da4";
}

class BackupRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router_window::StartEditorTest();
    m_app = std::make_unique<CSadiraApp>();
    m_doc = std::make_unique<CSadiraDoc>();
    m_dir = testenv::MakeTempDir("backup");
  }
  void OpenDatabase(const std::string& path) { m_doc->CDocument::SetPathName(path.c_str(), FALSE); }

  // Runs the backup dialog: the action drives it; the boxes that follow
  // are answered in order.
  INT_PTR RunBackup(const std::function<void(CDialog&)>& act,
                    std::vector<std::pair<std::string, int>> boxes = {}, const char* picture = nullptr) {
    B dlg(nullptr, m_doc.get());
    uitest::ModalScript script;
    script.Dialog(B::IDD, [&](CDialog& d) {
      if (picture) uitest::Screenshot(d, testenv::ArtifactPath(picture).c_str());
      for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
      act(d);
    });
    for (const auto& b : boxes) script.MessageBox("", b.first.c_str(), b.second);
    return dlg.DoModal();
  }

  std::unique_ptr<CSadiraApp> m_app;
  std::unique_ptr<CSadiraDoc> m_doc;
  std::string m_dir;
};

// Types the target and presses OK; a failure leaves the dialog open, and
// Cancel then closes it.
std::function<void(CDialog&)> BackupTo(const std::string& target, bool stays) {
  return [target, stays](CDialog& d) {
    uitest::Retype(d, B::IDC_TARGET, target.c_str());
    uitest::Click(d, B::IDC_OK);
    if (stays) {
      EXPECT_TRUE(uitest::Enabled(d, B::IDC_OK));
      EXPECT_TRUE(uitest::Enabled(d, IDCANCEL));
      uitest::Click(d, IDCANCEL);
    }
  };
}

const std::string kDone = "The backup completed successfully.";

TEST_F(BackupRestoreTest, BackupToThePC) {
  struct Row {
    const char* what;
    const char* leaveOut;
    std::string target;  // relative to the test folder
    std::string box;
    bool stays;
    std::function<void(const std::string& dir)> check;
  };
  const Row rows[] = {
      {"copy to a new name", "", "copy/B.da4", kDone, false,
       [](const std::string& dir) {
         for (int i = 0; i < Set::kExtensionCount; ++i)
           EXPECT_EQ(Read(dir + "/copy/B" + Set::Extension(i)), std::string("A") + Set::Extension(i));
         EXPECT_EQ(Read(dir + "/copy/B/maps/m1"), "A map");
       }},
      {"zip without extension is an archive", "", "arch/zip", kDone, false,
       [](const std::string& dir) {
         EXPECT_TRUE(devicecomm_test::UnzipTestPasses(dir + "/arch/zip"));
         EXPECT_FALSE(Exists(dir + "/db/Backup.zip"));
       }},
      {"archive in its own folder as Backup.zip", "", "db/Backup.zip", kDone, false,
       [](const std::string& dir) { EXPECT_TRUE(devicecomm_test::UnzipTestPasses(dir + "/db/Backup.zip")); }},
      {"other extension", "", "t.txt",
       "Invalid target database name.  Backup operation only valid with Tessaline \nDB files (\".da4\") and \".zip\".",
       true, [](const std::string& dir) { EXPECT_FALSE(Exists(dir + "/t.txt")); }},
      {"same file through ./", "", "db/./A.da4",
       "The reference and target database names are the same.  No backup performed.", false,
       [](const std::string& dir) { EXPECT_EQ(Read(dir + "/db/A.da4"), "A.da4"); }},
      {"archive without .slv", ".slv", "n.zip", "The Backup has failed.", true,
       [](const std::string& dir) { EXPECT_FALSE(Exists(dir + "/n.zip")); }},
      {"copy without .slv", ".slv", "c/C.da4", kDone, false,
       [](const std::string& dir) { EXPECT_EQ(Read(dir + "/c/C.da4"), "A.da4"); }},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string dir = m_dir + "/" + std::to_string(n++);
    OpenDatabase(MakeDatabase(dir + "/db", "A", "A", r.leaveOut));
    CreateFolderPath((dir + "/copy").c_str());
    CreateFolderPath((dir + "/arch").c_str());
    CreateFolderPath((dir + "/c").c_str());
    RunBackup(BackupTo(dir + "/" + r.target, r.stays), {{r.box, IDOK}}, n == 1 ? "backup-pc.png" : nullptr);
    r.check(dir);
  }
}

TEST_F(BackupRestoreTest, ExistingArchiveIsReplaced) {
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  Write(m_dir + "/old.zip", "not an archive");
  RunBackup(BackupTo(m_dir + "/old.zip", false), {{kDone, IDOK}});
  EXPECT_TRUE(devicecomm_test::UnzipTestPasses(m_dir + "/old.zip"));
}

TEST_F(BackupRestoreTest, UnsavedDatabaseAsksFirst) {
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  m_doc->SetModifiedFlag(TRUE);
  B dlg(nullptr, m_doc.get());
  uitest::ModalScript script;
  script.MessageBoxContaining("The database must be saved\nprior to performing a backup.", IDNO);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(Exists(m_dir + "/db/DBBackup.zip"));
}

// Yes at the save question runs the save; when it fails (it says so) the
// files on disk are not the database the user sees: the dialog does not
// open and nothing is backed up. The command file cannot be replaced: a
// folder holds its name.
TEST_F(BackupRestoreTest, AFailedSaveStopsTheBackup) {
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  ASSERT_EQ(std::remove((m_dir + "/db/A.cmn").c_str()), 0);
  ASSERT_TRUE(CreateFolderPath((m_dir + "/db/A.cmn").c_str()));
  m_doc->SetModifiedFlag(TRUE);
  B dlg(nullptr, m_doc.get());
  uitest::ModalScript script;
  script.MessageBoxContaining("The database must be saved\nprior to performing a backup.", IDYES);
  script.MessageBoxContaining("An error occurred while trying to save the database", IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(Exists(m_dir + "/db/DBBackup.zip"));
  EXPECT_FALSE(Exists(m_dir + "/db/Backup.zip"));
}

TEST_F(BackupRestoreTest, RouterServerLayoutsAndNameFilter) {
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  RunBackup(
      [](CDialog& d) {
        // No router server in the list: the typed address is offered.
        uitest::Click(d, B::IDC_ROUTER_SERVER);
        EXPECT_TRUE(uitest::Checked(d, B::IDC_SPECIFY_ADDRESS));
        EXPECT_TRUE(uitest::Visible(d, B::IDC_ADDRESS));
        EXPECT_FALSE(uitest::Visible(d, B::IDC_TARGET));
        uitest::Screenshot(d, testenv::ArtifactPath("backup-typed-address.png").c_str());
        for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
        uitest::Type(d, B::IDC_USER, "ab/c");
        EXPECT_EQ(std::string(uitest::Text(d, B::IDC_USER).GetString()), "abc");
        uitest::Tick(d, B::IDC_SPECIFY_ADDRESS, false);
        EXPECT_TRUE(uitest::Visible(d, B::IDC_SERVER_LIST));
        uitest::Screenshot(d, testenv::ArtifactPath("backup-router-server.png").c_str());
        uitest::Click(d, IDCANCEL);
      },
      {{"Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\nor any "
        "non-printable ASCII characters.",
        IDOK}});
}

// The dialog's foot follows its layout: the buttons 10 dialog units below
// the lowest shown control (`above`), the dialog 34 units below that.
void ExpectFootUnder(CDialog& d, int above, const char* what) {
  SCOPED_TRACE(what);
  CRect units(0, 10, 0, 34);
  d.MapDialogRect(&units);
  auto rectOf = [&d](int id) {
    CRect r;
    d.GetDlgItem(id)->GetWindowRect(&r);
    d.ScreenToClient(&r);
    return r;
  };
  const CRect lowest = rectOf(above);
  for (int id : {B::IDC_OK, IDCANCEL, B::IDC_HELP_BUTTON}) EXPECT_NEAR(rectOf(id).top, lowest.bottom + units.top, 1) << id;
  CRect client;
  d.GetClientRect(&client);
  EXPECT_NEAR(client.Height(), lowest.bottom + units.bottom, 1);
  for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
}

TEST_F(BackupRestoreTest, ButtonsAndHeightFollowTheLayout) {
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  RunBackup([](CDialog& d) {
    ExpectFootUnder(d, B::IDC_TARGET_GROUP, "backup to the PC");
    uitest::Click(d, B::IDC_ROUTER_SERVER);
    ExpectFootUnder(d, B::IDC_SERVER_GROUP, "backup to a typed address");
    uitest::Tick(d, B::IDC_SPECIFY_ADDRESS, false);
    ExpectFootUnder(d, B::IDC_SERVER_GROUP, "backup to a listed server");
    uitest::Click(d, B::IDC_PC);
    ExpectFootUnder(d, B::IDC_TARGET_GROUP, "back to the PC");
    uitest::Screenshot(d, testenv::ArtifactPath("backup-pc-foot.png").c_str());
    uitest::Click(d, IDCANCEL);
  });
  R dlg(nullptr, m_doc.get());
  uitest::ModalScript script;
  script.Dialog(R::IDD, [](CDialog& d) {
    CRect units(0, 7, 0, 0);
    d.MapDialogRect(&units);
    auto rectOf = [&d](int id) {
      CRect r;
      d.GetDlgItem(id)->GetWindowRect(&r);
      d.ScreenToClient(&r);
      return r;
    };
    // The target stays shown, 7 units under the lowest group.
    EXPECT_NEAR(rectOf(R::IDC_TARGET_LABEL).top, rectOf(R::IDC_REFERENCE_GROUP).bottom + units.top, 1);
    ExpectFootUnder(d, R::IDC_TARGET, "restore from the PC");
    uitest::Screenshot(d, testenv::ArtifactPath("restore-pc-foot.png").c_str());
    uitest::Click(d, R::IDC_ROUTER_SERVER);
    EXPECT_NEAR(rectOf(R::IDC_TARGET_LABEL).top, rectOf(R::IDC_SERVER_GROUP).bottom + units.top, 1);
    ExpectFootUnder(d, R::IDC_TARGET, "restore from a typed address");
    uitest::Tick(d, R::IDC_SPECIFY_ADDRESS, false);
    ExpectFootUnder(d, R::IDC_TARGET, "restore from a listed server");
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The password edits take what a password holds; the user name keeps the
// names' filter.
TEST_F(BackupRestoreTest, PasswordsTakeAnyPrintableCharacter) {
  const char* const password = "p.w!d@#$&%^*()=+<>;:,~?{}[]|'` \\/x";
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  RunBackup([password](CDialog& d) {
    uitest::Click(d, B::IDC_ROUTER_SERVER);
    uitest::Type(d, B::IDC_PASSWORD, password);
    EXPECT_STREQ(uitest::Text(d, B::IDC_PASSWORD), password);
    uitest::Click(d, IDCANCEL);
  });
  R dlg(nullptr, m_doc.get());
  uitest::ModalScript script;
  script.Dialog(R::IDD, [password](CDialog& d) {
    uitest::Click(d, R::IDC_ROUTER_SERVER);
    uitest::Type(d, R::IDC_PASSWORD, password);
    EXPECT_STREQ(uitest::Text(d, R::IDC_PASSWORD), password);
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Runs the restore dialog with the reference typed in.
INT_PTR RunRestore(CSadiraDoc* doc, const std::string& reference, std::vector<std::pair<std::string, int>> boxes,
                   bool stays, const char* picture = nullptr) {
  R dlg(nullptr, doc);
  uitest::ModalScript script;
  script.Dialog(R::IDD, [&](CDialog& d) {
    if (picture) uitest::Screenshot(d, testenv::ArtifactPath(picture).c_str());
    for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
    uitest::Retype(d, R::IDC_REFERENCE, reference.c_str());
    uitest::Click(d, R::IDC_OK);
    if (stays) {
      EXPECT_TRUE(uitest::Enabled(d, R::IDC_OK));
      EXPECT_TRUE(uitest::Enabled(d, IDCANCEL));
      uitest::Click(d, IDCANCEL);
    }
  });
  for (const auto& b : boxes) script.MessageBox("", b.first.c_str(), b.second);
  const INT_PTR result = dlg.DoModal();
  EXPECT_EQ(dlg.GetResult(), stays ? 0 : 1);
  return result;
}

TEST_F(BackupRestoreTest, RestoreLayouts) {
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  R dlg(nullptr, m_doc.get());
  uitest::ModalScript script;
  script.Dialog(R::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, R::IDC_ORIGINAL), "Original Database");
    uitest::Click(d, R::IDC_ROUTER_SERVER);
    EXPECT_TRUE(uitest::Checked(d, R::IDC_SPECIFY_ADDRESS));
    EXPECT_TRUE(uitest::Visible(d, R::IDC_ADDRESS));
    EXPECT_TRUE(uitest::Visible(d, R::IDC_TARGET));
    EXPECT_FALSE(uitest::Visible(d, R::IDC_REFERENCE));
    for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
    uitest::Screenshot(d, testenv::ArtifactPath("restore-typed-address.png").c_str());
    uitest::Tick(d, R::IDC_SPECIFY_ADDRESS, false);
    EXPECT_TRUE(uitest::Visible(d, R::IDC_SERVER_LIST));
    for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
    uitest::Screenshot(d, testenv::ArtifactPath("restore-router-server.png").c_str());
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetResult(), 0);
}

const std::string kReplace = "Restore operation will replace the current database.\n\rDo you wish to continue?";

TEST_F(BackupRestoreTest, RestoreFromThePC) {
  // A backup of A, restored while B is open, gives B's set with A's content.
  const std::string a = MakeDatabase(m_dir + "/a", "A", "A");
  OpenDatabase(a);
  RunBackup(BackupTo(m_dir + "/A.zip", false), {{kDone, IDOK}});
  const std::string b = MakeDatabase(m_dir + "/b", "B", "B");
  OpenDatabase(b);
  RunRestore(m_doc.get(), m_dir + "/A.zip", {{kReplace, IDYES}}, false, "restore-pc.png");
  for (int i = 0; i < Set::kExtensionCount; ++i)
    EXPECT_EQ(Read(m_dir + "/b/B" + Set::Extension(i)), std::string("A") + Set::Extension(i));
  EXPECT_EQ(Read(m_dir + "/b/B/maps/m1"), "A map");
  EXPECT_FALSE(Exists(m_dir + "/b/A.da4"));

  // A file set onto its own path copies nothing and succeeds.
  RunRestore(m_doc.get(), m_dir + "/b/./B.da4", {{kReplace, IDYES}}, false);
  EXPECT_EQ(Read(m_dir + "/b/B.da4"), "A.da4");

  // A file set under another name.
  MakeDatabase(m_dir + "/c", "C", "C");
  RunRestore(m_doc.get(), m_dir + "/c/C.da4", {{kReplace, IDYES}}, false);
  EXPECT_EQ(Read(m_dir + "/b/B.cmn"), "C.cmn");

  // No keeps the dialog open and the database as it was.
  RunRestore(m_doc.get(), m_dir + "/A.zip", {{kReplace, IDNO}}, true);
  EXPECT_EQ(Read(m_dir + "/b/B.cmn"), "C.cmn");

  // An archive reaching outside its folder is refused whole.
  ASSERT_TRUE(devicecomm_test::MakeZip(m_dir + "/evil.zip", {{"A.da4", "evil"}, {"../x", "bad"}}));
  RunRestore(m_doc.get(), m_dir + "/evil.zip", {{kReplace, IDYES}, {"Unable to uncompress, " + m_dir + "/evil.zip", IDOK}},
             true);
  EXPECT_EQ(Read(m_dir + "/b/B.da4"), "C.da4");
  EXPECT_FALSE(Exists(m_dir + "/x"));
}

// Workstation mode: the target shows the configuration's name and the
// question names the configuration. An archive is unpacked in a private
// temporary folder, removed afterwards, and its set replaces the working
// database's files; a file set is copied over them. The success box
// follows and the document is marked modified.
TEST_F(BackupRestoreTest, RestoreInWorkstationMode) {
  OpenDatabase(MakeDatabase(m_dir + "/a", "A", "A"));
  RunBackup(BackupTo(m_dir + "/A.zip", false), {{kDone, IDOK}});
  MakeDatabase(m_dir + "/c", "C", "C");
  OpenDatabase(MakeDatabase(m_dir + "/b", "B", "B"));
  const std::string tmp = testenv::MakeTempDir("tmp");
  setenv("TMPDIR", tmp.c_str(), 1);
  m_app->m_nTrvOperation = 1;
  m_app->m_strTrvConfigName = "Studio Config";
  const struct {
    std::string reference;
    const char* content;
  } rows[] = {{m_dir + "/A.zip", "A"}, {m_dir + "/c/C.da4", "C"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reference);
    m_doc->SetModifiedFlag(FALSE);
    R dlg(nullptr, m_doc.get());
    uitest::ModalScript script;
    script.Dialog(R::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, R::IDC_TARGET), "Studio Config");
      uitest::Retype(d, R::IDC_REFERENCE, r.reference.c_str());
      uitest::Click(d, R::IDC_OK);
    });
    script.MessageBox("", "Restore operation will replace the current configuration.\n\rDo you wish to continue?", IDYES);
    script.MessageBox("", "The database was successfully restored.", IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetResult(), 1);
    EXPECT_STREQ(dlg.GetTargetPath(), (m_dir + "/b/B.da4").c_str());
    for (int i = 0; i < Set::kExtensionCount; ++i)
      EXPECT_EQ(Read(m_dir + "/b/B" + Set::Extension(i)), r.content + std::string(Set::Extension(i)));
    EXPECT_EQ(Read(m_dir + "/b/B/maps/m1"), r.content + std::string(" map"));
    EXPECT_TRUE(m_doc->IsModified());
    // Nothing unpacked beside the database, nothing left in the
    // temporary folder.
    EXPECT_FALSE(Exists(m_dir + "/b/A.da4"));
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
  }
  m_doc->SetModifiedFlag(FALSE);
  m_app->m_nTrvOperation = 0;
  unsetenv("TMPDIR");
}

}  // namespace

namespace {

// The router server: tools/ftpserver on loopback, its root holding the
// folders a test asks for; the editor reaches it through the profile's port.
class RouterServerTest : public BackupRestoreTest {
 protected:
  void StartServer(bool withFlash) {
    ASSERT_TRUE(m_server.Start());
    if (withFlash) {
      ASSERT_TRUE(CreateFolderPath((m_server.Root() + "/vflash:/backsys").c_str()));
    }
    WriteProfileInt("DeviceNetwork", "FtpPort", m_server.Port());
  }
  // Picks Router Server with a typed address and login, presses OK, and
  // closes the dialog when it stays open.
  std::function<void(CDialog&)> TypedServer(const char* password, bool stays, int addressId, int userId,
                                            int passwordId, int routerId, int okId) {
    return [=](CDialog& d) {
      uitest::Click(d, routerId);
      dynamic_cast<CIPAddressCtrl*>(d.GetDlgItem(addressId))->SetAddress(127, 0, 0, 1);
      uitest::Type(d, userId, "dev");
      uitest::Type(d, passwordId, password);
      uitest::Click(d, okId);
      if (stays) uitest::Click(d, IDCANCEL);
    };
  }
  devicecomm_test::FtpServer m_server;
};

// The server's log lines that name the folders and the archive.
std::string FolderSteps(const std::string& log) {
  std::string steps;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    for (const char* verb : {"CWD", "STOR", "RETR"})
      if (line.find(verb) != std::string::npos) steps += line.substr(line.find(verb)) + "\n";
  return steps;
}

TEST_F(RouterServerTest, BackupGoesToTheFlashFolderFirst) {
  for (bool withFlash : {true, false}) {
    SCOPED_TRACE(withFlash ? "flash folder" : "device folder");
    m_server.Stop();
    StartServer(withFlash);
    OpenDatabase(MakeDatabase(m_dir + (withFlash ? "/f" : "/d"), "A", "A"));
    B dlg(nullptr, m_doc.get());
    uitest::ModalScript script;
    script.Dialog(B::IDD, TypedServer("secret", false, B::IDC_ADDRESS, B::IDC_USER, B::IDC_PASSWORD,
                                      B::IDC_ROUTER_SERVER, B::IDC_OK));
    script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    if (!withFlash) script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    script.MessageBox("", kDone.c_str(), IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::string stored = m_server.Root() + (withFlash ? "/vflash:/backsys" : "/devfs:") + "/Backup.zip";
    EXPECT_TRUE(devicecomm_test::UnzipTestPasses(stored));
    EXPECT_FALSE(Exists(m_dir + (withFlash ? "/f" : "/d") + "/Backup.zip"));
    const std::string steps = FolderSteps(m_server.Commands());
    if (withFlash) {
      EXPECT_NE(steps.find("CWD vflash:\nCWD backsys\nSTOR Backup.zip\n"), std::string::npos) << steps;
    } else {
      // The missing flash folder, then the device folder.
      EXPECT_NE(steps.find("CWD vflash:\nCWD /\nCWD devfs:\nSTOR Backup.zip\n"), std::string::npos) << steps;
    }
  }
}

TEST_F(RouterServerTest, LoginFailuresKeepTheDialogOpen) {
  StartServer(true);
  OpenDatabase(MakeDatabase(m_dir + "/db", "A", "A"));
  RunBackup(TypedServer("wrong", true, B::IDC_ADDRESS, B::IDC_USER, B::IDC_PASSWORD, B::IDC_ROUTER_SERVER, B::IDC_OK),
            {{"Router Server authentication not defined correctly for this frame.", IDOK}});
  m_server.Stop();
  RunBackup(TypedServer("secret", true, B::IDC_ADDRESS, B::IDC_USER, B::IDC_PASSWORD, B::IDC_ROUTER_SERVER, B::IDC_OK),
            {{"Cannot contact specified router server.", IDOK}});
  EXPECT_FALSE(Exists(m_dir + "/db/Backup.zip"));
}

TEST_F(RouterServerTest, RestoreFetchesTheArchiveFromTheFlashFolder) {
  StartServer(true);
  OpenDatabase(MakeDatabase(m_dir + "/a", "A", "A"));
  RunBackup(BackupTo(m_server.Root() + "/vflash:/backsys/Backup.zip", false), {{kDone, IDOK}});
  OpenDatabase(MakeDatabase(m_dir + "/b", "B", "B"));
  R dlg(nullptr, m_doc.get());
  uitest::ModalScript script;
  script.Dialog(R::IDD, TypedServer("secret", false, R::IDC_ADDRESS, R::IDC_USER, R::IDC_PASSWORD,
                                    R::IDC_ROUTER_SERVER, R::IDC_OK));
  script.MessageBox("", kReplace.c_str(), IDYES);
  script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetResult(), 1);
  EXPECT_EQ(Read(m_dir + "/b/B.cmn"), "A.cmn");
  EXPECT_EQ(Read(m_dir + "/b/B/maps/m1"), "A map");
  EXPECT_FALSE(Exists(m_dir + "/b/Backup.zip"));
  EXPECT_NE(FolderSteps(m_server.Commands()).find("CWD vflash:\nCWD backsys\nRETR Backup.zip"), std::string::npos);
}

}  // namespace

#include "editor/app/mainwnd/MainWindows.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"

namespace {

using FileMenuTest = router_window::RouterWindowTest;

TEST_F(FileMenuTest, BackupRestoreAndPrinterSetupWorkUnlessBusy) {
  InstallDatabaseBackupCommands();
  Open();
  for (UINT id : {ID_BACKUP_DATABASE, ID_RESTORE_DATABASE, ID_FILE_PRINT_SETUP})
    EXPECT_TRUE(uitest::MenuItem(*m_frame, id).enabled) << id;
  {
    uitest::ModalScript script;
    script.Dialog(B::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
    script.Dialog(R::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
    script.PrintDialog(false);
    EXPECT_TRUE(uitest::ChooseMenu(*m_frame, ID_BACKUP_DATABASE));
    EXPECT_TRUE(uitest::ChooseMenu(*m_frame, ID_RESTORE_DATABASE));
    EXPECT_TRUE(uitest::ChooseMenu(*m_frame, ID_FILE_PRINT_SETUP));
    uitest::Drain();
  }
  m_app->m_bBusy = TRUE;
  for (UINT id : {ID_BACKUP_DATABASE, ID_RESTORE_DATABASE, ID_FILE_PRINT_SETUP})
    EXPECT_FALSE(uitest::MenuItem(*m_frame, id).enabled) << id;
  m_app->m_bBusy = FALSE;
}

}  // namespace

#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"

namespace {

// Router servers picked from the list: a Stravel frame with its login and
// its port's FTP address, a Morvessa frame in advanced control with its
// card's address and the site's administrator word.
TEST_F(FileMenuTest, BackupToRouterServersOfTheList) {
  devicecomm_test::FtpServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(CreateFolderPath((server.Root() + "/vflash:/backsys").c_str()));
  WriteProfileInt("DeviceNetwork", "FtpPort", server.Port());
  WriteProfileString("Preferences", "RouterServerPassword", "secret");
  const std::string dir = testenv::MakeTempDir("servers");
  const std::string db = MakeDatabase(dir, "A", "A");
  m_doc->CDocument::SetPathName(db.c_str(), FALSE);
  Add<CStravelRouter>(0x4B, [](CStravelRouter& f) {
    f.SetFrameName(CString("Studio Stravel"));
    f.SetFrameID(6);
    f.SetFtpUserName("dev");
    f.SetFtpPassword("secret");
    f.GetNetworkPorts()->GetPorts().resize(1);
    f.GetNetworkPorts()->SetFtpAddress(0, "127.0.0.1");
  });
  Add<CNX_MorvessaRouter>(0x41, [](CNX_MorvessaRouter& f) {
    f.SetFrameName(CString("Morvessa 5"));
    f.SetFrameID(5);
    f.SetControlStyle(2);
    f.SetFtpLogin("dev");
    auto* card = new CNX_ControlCard;
    const BYTE ip[4] = {127, 0, 0, 1};
    card->SetIPAddressBytes(ip, FALSE);
    f.GetControlCardManager()->SetControlCard(0, card);
  });
  const struct {
    const char* frame;
    const char* stored;
  } rows[] = {{"Studio Stravel", "/vflash:/backsys/Backup.zip"}, {"Morvessa 5", "/devfs:/Backup.zip"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.frame);
    B dlg(nullptr, m_doc.get());
    uitest::ModalScript script;
    script.Dialog(B::IDD, [&](CDialog& d) {
      uitest::Click(d, B::IDC_ROUTER_SERVER);
      EXPECT_FALSE(uitest::Checked(d, B::IDC_SPECIFY_ADDRESS));
      EXPECT_TRUE(uitest::Visible(d, B::IDC_SERVER_LIST));
      uitest::PickCombo(d, B::IDC_SERVER_LIST, r.frame);
      uitest::Click(d, B::IDC_OK);
    });
    script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    script.MessageBox("", kDone.c_str(), IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(devicecomm_test::UnzipTestPasses(server.Root() + r.stored));
    ASSERT_EQ(::unlink((server.Root() + r.stored).c_str()), 0);
  }
  EXPECT_EQ(FolderSteps(server.Commands()), "CWD /\nCWD vflash:\nCWD backsys\nSTOR Backup.zip\nCWD /\nCWD devfs:\nSTOR Backup.zip\n");
}

}  // namespace

// The database's journeys on the demo: Backup to a zip and Restore over the
// database, Print Logical Database into a PDF, and an edit (a source
// renamed on the Sources grid, a frame on Edit Frame) saved and opened
// again. Each reads what the editor wrote: the database folder's files,
// the printed PDF, the saved database opened from disk.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/NX_BackupDatabase.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/mainwnd/NX_PrintQuillonDatabase.h"
#include "editor/app/mainwnd/NX_RestoreDatabase.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/NX_DeviceListMatrixPartitioningInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"
#include "editor/ui/logicaldb/EditLevelsDialog.h"
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditTieLines.h"
#include "editor/ui/logicaldb/NX_SortByDialog.h"
#include "editor/ui/logicaldb/tests/LogicalGridTestSupport.h"
#include "editor/ui/devicecomm/NX_CommSettingMain.h"
#include "editor/ui/devices/SelectLevelSizeDlg.h"
#include "editor/ui/tielines/NX_EditTieLineDlg.h"
#include "platform/ui/ListCtrl.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

using W = CNX_TessalineMainWnd;

constexpr UINT kFileOpen = 57601;
constexpr UINT kFileSave = 57603;
constexpr UINT kPrintLogicalDatabase = 57607;
constexpr UINT kBackupDatabase = 32824;
constexpr UINT kRestoreDatabase = 32823;

// Every file below a folder (relative path -> bytes) and every folder
// (relative path -> "/").
void ReadTree(const std::string& root, const std::string& rel, std::map<std::string, std::string>& tree) {
  DIR* dir = ::opendir((root + rel).c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = rel + "/" + name;
    struct stat st {};
    if (::lstat((root + path).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      tree[path] = "/";
      ReadTree(root, path, tree);
    } else if (S_ISREG(st.st_mode)) {
      tree[path] = testenv::ReadFile(root + path);
    }
  }
  ::closedir(dir);
}

// The database's own files: the set beside it ("demo.*") and its folder
// ("demo/" and below).
std::map<std::string, std::string> DatabaseTree(const std::string& database) {
  const size_t slash = database.rfind('/');
  const std::string folder = database.substr(0, slash);
  std::string title = database.substr(slash + 1);
  title = title.substr(0, title.rfind('.'));
  std::map<std::string, std::string> all, own;
  ReadTree(folder, "", all);
  for (const auto& [path, bytes] : all)
    if (path.rfind("/" + title + ".", 0) == 0 || path == "/" + title || path.rfind("/" + title + "/", 0) == 0)
      own[path] = bytes;
  return own;
}

std::string Names(const std::map<std::string, std::string>& tree) {
  std::string text;
  for (const auto& [path, bytes] : tree) text += path + (bytes == "/" ? "/" : " (" + std::to_string(bytes.size()) + ")") + "\n";
  return text;
}

class DocumentJourneys : public JourneyTest {
 protected:
  CSadiraDoc& Doc() { return Editor().Document(); }
  CWnd& Frame() { return Editor().MainFrame(); }
  void BackupAndRestore();
  // File > Print Logical Database into a PDF, the order as offered: the
  // PDF's words, each blank run made one blank (pdftotext -layout).
  std::string PrintedText();
};

// File > Backup into a zip, a file of the database's folder removed, then
// File > Restore from the zip: the folder's tree is as it was, names and
// bytes.
void DocumentJourneys::BackupAndRestore() {
  const std::string database = Demo().Database();
  const auto before = DatabaseTree(database);
  ASSERT_GT(before.size(), 1u);
  const std::string zip = testenv::MakeTempDir("backup") + "/demo-backup.zip";
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(CNX_BackupDatabase::IDD, [&](CDialog& d) {
      uitest::Retype(d, CNX_BackupDatabase::IDC_TARGET, zip.c_str());
      uitest::Click(d, CNX_BackupDatabase::IDC_OK);
      // A failed backup keeps the dialog open.
      if (d.GetSafeHwnd() && d.IsWindowVisible()) uitest::Click(d, IDCANCEL);
    });
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    ASSERT_TRUE(uitest::ChooseMenu(Frame(), kBackupDatabase));
    ASSERT_EQ(user.MessageBoxTexts().size(), 1u);
    ASSERT_EQ(std::string(user.MessageBoxTexts()[0].GetString()), "The backup completed successfully.");
  }
  // What a restore must bring back: a file of the folder changed, one of
  // its subfolder gone.
  std::string removed;
  for (const auto& [path, bytes] : before)
    if (bytes != "/" && path.find('/', 1) != std::string::npos) removed = path;
  const size_t slash = database.rfind('/');
  const std::string folder = database.substr(0, slash);
  ASSERT_FALSE(removed.empty()) << "the database folder has no subfolder file:\n" << Names(before);
  ASSERT_EQ(std::remove((folder + removed).c_str()), 0);
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(CNX_RestoreDatabase::IDD, [&](CDialog& d) {
      uitest::Retype(d, CNX_RestoreDatabase::IDC_REFERENCE, zip.c_str());
      uitest::Click(d, CNX_RestoreDatabase::IDC_OK);
      if (d.GetSafeHwnd() && d.IsWindowVisible()) uitest::Click(d, IDCANCEL);
    });
    user.Dialog(0);
    user.MessageBoxContaining("Restore operation will replace the current database.\n\rDo you wish to continue?", IDYES);
    user.MessageBoxContaining("", IDOK);
    ASSERT_TRUE(uitest::ChooseMenu(Frame(), kRestoreDatabase));
    // The question only: a restore on the PC ends without a box.
    ASSERT_EQ(user.MessageBoxTexts().size(), 1u) << user.MessageBoxTexts().back().GetString();
  }
  const auto after = DatabaseTree(database);
  EXPECT_EQ(Names(after), Names(before));
  for (const auto& [path, bytes] : before) {
    const auto it = after.find(path);
    if (it != after.end()) {
      EXPECT_TRUE(it->second == bytes) << path << " differs after the restore";
    }
  }
}

// The demo as tools/demodb writes it, never saved in the editor: it holds
// every file a backup archive needs, as a database the editor saved does.
// Before any poll, every device of the demo reads "Unknown", in its kind's
// folder and in the folders that link it alike.
TEST_F(DocumentJourneys, BeforeAnyPollEveryDeviceReadsUnknown) {
  const std::string outline = [] {
    std::string all;
    for (const std::string& line : Editor().Outline()) all += line + "\n";
    return all;
  }();
  for (const char* label : {"Altrivon 1", "Morvessa 5", "Sundral", "Studio Stravel", "Pindral 13"}) {
    const HTREEITEM item = Editor().FindItem(label);
    ASSERT_NE(item, nullptr) << label << "\n" << outline;
    EXPECT_EQ(Editor().Column(item, 3), "Unknown") << label << "\n" << outline;
  }
}

TEST_F(DocumentJourneys, BackupOfTheDemoAsWrittenAndRestoreGiveBackTheDatabaseFolder) { BackupAndRestore(); }

TEST_F(DocumentJourneys, BackupAfterSaveAndRestoreGiveBackTheDatabaseFolder) {
  {
    // Save is there to take while the database has changes.
    Doc().SetModifiedFlag(TRUE);
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(0);
    ASSERT_TRUE(uitest::ChooseMenu(Frame(), kFileSave));
  }
  BackupAndRestore();
}

std::string DocumentJourneys::PrintedText() {
  const std::string pdf = testenv::MakeTempDir("print") + "/demo.pdf";
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(CNX_SortByDialog::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    user.When([](const ModalInfo& i) { return i.kind == ModalKind::PrintDialog; },
              [pdf](ModalInfo& i) {
                i.answer(pdf.c_str());
                i.end(IDOK);
              });
    user.Dialog(CNX_PrintQuillonDatabase::IDD);
    EXPECT_TRUE(uitest::ChooseMenu(Frame(), kPrintLogicalDatabase));
    EXPECT_TRUE(user.MessageBoxTexts().empty());
  }
  const std::string txt = pdf + ".txt";
  CProcess pdftotext;
  EXPECT_TRUE(pdftotext.Start({"pdftotext", "-layout", CString(pdf.c_str()), CString(txt.c_str())}));
  EXPECT_TRUE(pdftotext.WaitForExit(60000));
  EXPECT_EQ(pdftotext.GetExitCode(), 0u);
  // The printed text stays with the test's pictures.
  {
    std::ofstream(testenv::ArtifactPath("journey-print.txt")) << testenv::ReadFile(txt);
  }
  // The words, whitespace made single blanks.
  std::string text;
  {
    std::istringstream words(testenv::ReadFile(txt));
    for (std::string w; words >> w;) text += (text.empty() ? "" : " ") + w;
  }
  return text;
}

TEST_F(DocumentJourneys, PrintLogicalDatabaseToAPdfHoldsEveryNameAndLevel) {
  const std::string text = PrintedText();
  const CRouterImage& image = *Doc().GetRouterImage();
  for (int level = 0; level < image.GetLevelCount(); ++level) {
    if (!image.GetLevelEnableMask().TestBit(level)) continue;
    const std::string line = "L" + std::to_string(level) + " " + image.GetLevelName(level) + " " +
                             std::to_string(image.GetPhysicalSourceCount(level)) + " " +
                             std::to_string(image.GetPhysicalDestinationCount(level));
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  for (int i = 0; i < image.GetSourceCount(); ++i)
    EXPECT_NE(text.find(image.GetLogicalSource(i)->GetName()), std::string::npos) << image.GetLogicalSource(i)->GetName();
  for (int i = 0; i < image.GetDestinationCount(); ++i)
    EXPECT_NE(text.find(image.GetLogicalDestination(i)->GetName()), std::string::npos)
        << image.GetLogicalDestination(i)->GetName();
}

// The split levels' rows print each component's port of the physical
// number, "---" where it maps none (a device file once read unmapped ports
// back as port 65535, printed 65536). A Stravel frame's ports print as the
// frame numbers them by its configured cards (the demo's video level reads
// ports 9-16 and 33-40 of Studio Stravel's cards there).
TEST_F(DocumentJourneys, PrintLogicalDatabaseToAPdfHoldsNoNumberTheDatabaseDoesNot) {
  const std::string text = PrintedText();
  const CRouterImage& image = *Doc().GetRouterImage();
  // The numbers the database holds: its logical numbers, its levels'
  // physical counts and numbers, and those in its names and path.
  std::set<std::string> held;
  const auto addNumbers = [&](const std::string& s) {
    std::string n;
    for (char c : s + " ") {
      if (c >= '0' && c <= '9') n += c;
      else if (!n.empty()) {
        held.insert(n);
        n.clear();
      }
    }
  };
  addNumbers(Demo().Database());
  const int objects = std::max(image.GetSourceCount(), image.GetDestinationCount());
  for (int i = 1; i <= objects; ++i) held.insert(std::to_string(i));
  for (int level = 0; level < image.GetLevelCount(); ++level) {
    if (!image.GetLevelEnableMask().TestBit(level)) continue;
    const std::string name = image.GetLevelName(level);
    const std::string counts = std::to_string(image.GetPhysicalSourceCount(level)) + " " +
                               std::to_string(image.GetPhysicalDestinationCount(level));
    addNumbers(name + " " + counts);
  }
  const auto expectObject = [&](const CLogicalRouterObject& o) {
    addNumbers(o.GetName());
    for (int level = 0; level < image.GetLevelCount(); ++level) {
      if (!image.GetLevelEnableMask().TestBit(level) || !o.IsValidOnLevel(level)) continue;
      const std::string physical = std::to_string(o.GetPhysicalIndex(level) + 1);
      held.insert(physical);
    }
  };
  for (int i = 0; i < image.GetSourceCount(); ++i) {
    expectObject(*image.GetLogicalSource(i));
    for (int level = 0; level < image.GetLevelCount(); ++level)
      if (image.GetLogicalSource(i)->IsValidOnLevel(level))
        addNumbers(image.GetStatusNames().GetName(level, image.GetLogicalSource(i)->GetPhysicalIndex(level)));
  }
  for (int i = 0; i < image.GetDestinationCount(); ++i) expectObject(*image.GetLogicalDestination(i));
  // The ports of the components that share a level, which its rows show
  // (a stereo half's counted from its own first port; a Stravel frame's by
  // its cards).
  CNX_DeviceList devices(*Doc().GetDeviceList());
  devices.ForEachStravelRouter(1);
  const CNX_DeviceListMatrixPartitioningInfo partitioning(&devices);
  for (int level = 0; level < image.GetLevelCount(); ++level) {
    for (int j = 0; j < partitioning.GetComponentCountOfLevel(level); ++j) {
      const CNX_Component* component = partitioning.GetComponent(level, j);
      const CNX_Matrix* matrix = partitioning.GetMatrix(level, j);
      if (!component) continue;
      const auto add = [&](int port, int half) {
        if (port < 0) return;
        held.insert(std::to_string(port + 1));
        if (half > 0) held.insert(std::to_string(port - half + 1));
      };
      const bool second = partitioning.GetStereoHalf(level, j) == 2 && matrix && matrix->GetMatrixSize();
      for (int p = 0; p < image.GetPhysicalSourceCount(level); ++p)
        add(component->MapInput(p), second ? matrix->GetMatrixSize()->GetLogicalInputs() : 0);
      for (int p = 0; p < image.GetPhysicalDestinationCount(level); ++p)
        add(component->MapOutput(p), second ? matrix->GetMatrixSize()->GetLogicalOutputs() : 0);
    }
  }
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (w.find_first_not_of("0123456789") != std::string::npos) continue;
    EXPECT_EQ(held.count(w), 1u) << "the PDF holds " << w << ", a number the database does not hold";
  }
}

// What a user opens and leaves without a change leaves the document as it
// was: Backup would otherwise say "The database was modified since the
// last save" after nothing but looking.
TEST_F(DocumentJourneys, OpeningAndLeavingWithoutAChangeKeepsTheDocumentUnmodified) {
  const std::string scratch = testenv::MakeTempDir("unchanged");
  // The sheet on the Meshline page, its first thread opened in "Edit
  // Meshline Thread" and left with the button given, then the sheet left
  // with its own.
  const auto meshline = [this](int threadButton, int sheetButton) {
    uitest::ModalAnswers user(kModalBoundMs);
    user.MessageBoxContaining(logicalsheet::kLoseChanges, IDYES);
    bool opened = false;
    user.Dialog(CNX_EditTieLineDlg::IDD, [threadButton, &opened](CDialog& d) {
      opened = true;
      uitest::Click(d, threadButton);
    });
    user.Sheet("Edit Logical Database", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CNX_EditLogicalDatabase&>(wnd);
      sheet.SetActivePage(&sheet.GetTieLinesPage());
      uitest::Drain();
      CNX_EditTieLines& page = sheet.GetTieLinesPage();
      auto* threads = static_cast<CListCtrl*>(page.GetDlgItem(CNX_EditTieLines::IDC_THREADS));
      ASSERT_NE(threads, nullptr);
      ASSERT_GT(threads->GetItemCount(), 0) << "the demo has no Meshline thread";
      threads->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      uitest::Click(page, CNX_EditTieLines::IDC_EDIT);
      uitest::Click(sheet, sheetButton);
    });
    Editor().ClickButton(W::IDC_MESHLINE);
    EXPECT_TRUE(opened) << "Edit Meshline Thread did not open";
  };
  const auto levels = [this](int button) {
    uitest::ModalAnswers user(kModalBoundMs);
    user.MessageBoxContaining("Note that changing the level size information", IDOK);
    user.Dialog(CEditLevelsDialog::IDD, [button](CDialog& d) { uitest::Click(d, button); });
    Editor().ClickButton(W::IDC_DEFINE_LEVELS);
  };
  const auto sheet = [this](int id, int button) {
    uitest::ModalAnswers user(kModalBoundMs);
    user.MessageBoxContaining(logicalsheet::kLoseChanges, IDYES);
    user.Sheet("Edit Logical Database", [button](CWnd& wnd) {
      uitest::Drain();
      uitest::Click(wnd, button);
    });
    Editor().ClickButton(id);
  };
  const auto commSettings = [this](int button) {
    uitest::ModalAnswers user(kModalBoundMs);
    user.MessageBoxContaining("Changing the communication settings", IDYES);
    user.Dialog(CNX_CommSettingMain::IDD, [button](CDialog& d) { uitest::Click(d, button); });
    EXPECT_TRUE(uitest::ChooseMenu(Frame(), ID_COMM_SETTINGS));
  };
  const struct {
    const char* action;
    std::function<void()> run;
  } rows[] = {
      {"Define Levels, Cancel", [&] { levels(IDCANCEL); }},
      {"Define Levels, OK", [&] { levels(IDOK); }},
      {"Sources, Cancel", [&] { sheet(W::IDC_SOURCES, IDCANCEL); }},
      {"Sources, OK", [&] { sheet(W::IDC_SOURCES, IDOK); }},
      {"Destinations, OK", [&] { sheet(W::IDC_DESTINATIONS, IDOK); }},
      {"Meshline, Edit Meshline Thread Cancel, sheet Cancel", [&] { meshline(IDCANCEL, IDCANCEL); }},
      {"Meshline, Edit Meshline Thread Cancel, sheet OK", [&] { meshline(IDCANCEL, IDOK); }},
      {"Meshline, Edit Meshline Thread OK, sheet OK", [&] { meshline(IDOK, IDOK); }},
      {"Comm Settings, Cancel", [&] { commSettings(IDCANCEL); }},
      {"Comm Settings, OK", [&] { commSettings(IDOK); }},
      {"Export Logical Database",
       [&] {
         const std::string target = scratch + "/export.txt";
         uitest::ModalAnswers user(kModalBoundMs);
         user.FileDialog(target.c_str());
         user.Dialog(CSelectLevelSizeDlg::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
         user.Dialog(CExportToCadrelDlg::IDD, [](CDialog& d) {
           // The export runs once the dialog's loop takes its first
           // message; then the user closes it.
           uitest::Drain();
           uitest::Click(d, IDCANCEL);
         });
         user.MessageBoxContaining("", IDOK);
         EXPECT_TRUE(uitest::ChooseMenu(Frame(), ID_EXPORT_LOGICAL_DATABASE));
         EXPECT_FALSE(testenv::ReadFile(target).empty()) << "nothing exported";
       }},
      {"Update Panel Files, Yes",
       [&] {
         uitest::ModalAnswers user(kModalBoundMs);
         user.MessageBoxContaining("", IDYES);
         EXPECT_TRUE(uitest::ChooseMenu(Frame(), ID_UPDATE_PANEL_FILES));
       }},
      {"Print Logical Database", [&] { PrintedText(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.action);
    Doc().SetModifiedFlag(FALSE);
    row.run();
    uitest::Drain();
    EXPECT_FALSE(Doc().IsModified()) << row.action << " marked the document modified";
  }
}

TEST_F(DocumentJourneys, ARenamedSourceAndFrameAreInTheDatabaseOpenedAgain) {
  // Eight characters at most, as the grid takes them.
  constexpr const char* kSource = "CAM X";
  constexpr const char* kFrame = "Altrivon East";
  // The Sources grid: the first source's name typed over.
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Sheet("Edit Logical Database", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CNX_EditLogicalDatabase&>(wnd);
      CNX_EditLogicalGrid* grid = sheet.GetSourcesPage().GetGrid();
      ASSERT_NE(grid, nullptr);
      gridtest::ClickCell(*grid, 0, 0);
      gridtest::TypeAndEnter(*grid, kSource);
      // A real click gives OK the focus first, which ends the open edit.
      sheet.GetDlgItem(IDOK)->SetFocus();
      uitest::Click(sheet, IDOK);
    });
    Editor().ClickButton(W::IDC_SOURCES);
  }

  // Edit Frame: the frame's name on the page that shows it.
  const HTREEITEM item = Editor().FindItem("Altrivon 4");
  ASSERT_NE(item, nullptr);
  Editor().Tree().ClearSelection();
  Editor().ClickItem(item);
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Sheet("Edit Frame", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CPropertySheet&>(wnd);
      bool renamed = false;
      for (int i = 0; i < sheet.GetPageCount() && !renamed; ++i) {
        sheet.SetActivePage(i);
        uitest::Drain();
        CPropertyPage* page = sheet.GetActivePage();
        if (page && page->GetDlgItem(659) && page->GetDlgItem(659)->IsWindowVisible()) {
          uitest::Retype(*page, 659, kFrame);
          renamed = true;
        }
      }
      EXPECT_TRUE(renamed) << "no page shows the frame's name";
      uitest::Click(sheet, IDOK);
    });
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    Editor().ClickButton(W::IDC_EDIT);
  }

  // File > Save, then File > Open of the saved file.
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(0);
    ASSERT_TRUE(uitest::ChooseMenu(Frame(), kFileSave));
  }
  EXPECT_FALSE(Doc().IsModified());
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.FileDialog(Demo().Database().c_str());
    user.Dialog(0);
    ASSERT_TRUE(uitest::ChooseMenu(Frame(), kFileOpen));
  }
  uitest::Drain();
  EXPECT_STREQ(Doc().GetRouterImage()->GetLogicalSource(0)->GetName(), kSource);
  std::string outline;
  for (const std::string& line : Editor().Outline()) outline += line + "\n";
  EXPECT_NE(Editor().FindItem(kFrame), nullptr) << outline;
  uitest::Screenshot(Frame(), testenv::ArtifactPath("journey-reopened.png").c_str());
}

}  // namespace
}  // namespace journeys

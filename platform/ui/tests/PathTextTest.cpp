// Paths as a user in a folder such as "Studio Ü" meets them: what is typed
// into a path box and what the file dialogs give back are the bytes that
// name the file, while other boxes keep the router's code page; and numbers
// typed into a dialog are read in the "C" form under a comma locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

#include <fstream>
#include <string>

#include "platform/core/Paths.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Static.h"
#include "platform/ui/Wnd.h"
#include "platform/testing/CommaLocale.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

enum : int { IDC_PATHBOX = 100, IDC_NAMEBOX, IDC_GAINBOX };

const char kStudioFolder[] = "Studio \xc3\x9c";  // "Studio Ü" in UTF-8

class CPathDialog : public CDialog {
 public:
  CString m_path, m_name;
  double m_gain = 0;

  void Open() {
    static const DialogTemplate t{0,
                                  "Paths",
                                  220,
                                  80,
                                  WS_POPUP | WS_CAPTION,
                                  {EDITTEXT(IDC_PATHBOX, 7, 7, 200, 14), EDITTEXT(IDC_NAMEBOX, 7, 27, 200, 14),
                                   EDITTEXT(IDC_GAINBOX, 7, 47, 60, 14)}};
    ASSERT_TRUE(CreateIndirect(t));
    SetPathEntry(GetDlgItem(IDC_PATHBOX));
    ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_PATHBOX, m_path);
    DDX_Text(pDX, IDC_NAMEBOX, m_name);
    DDX_Text(pDX, IDC_GAINBOX, m_gain);
  }
};

class PathText : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

TEST_F(PathText, APathBoxGivesTheFileSystemsBytesAndANameBoxTheCodePage) {
  CPathDialog d;
  d.Open();
  const std::string typed = std::string("/home/u/") + kStudioFolder + "/demo.da4";
  uitest::RetypeUtf8(d, IDC_PATHBOX, typed.c_str());
  uitest::RetypeUtf8(d, IDC_NAMEBOX, "CAM \xc3\x9c");
  ASSERT_TRUE(d.UpdateData(TRUE));
  EXPECT_STREQ(d.m_path, typed.c_str());
  EXPECT_STREQ(d.m_name, "CAM \xdc");  // the router's names stay Latin-1
  // And back: a path set by code shows as the user's characters.
  d.m_path = (std::string("/x/") + kStudioFolder).c_str();
  d.UpdateData(FALSE);
  EXPECT_STREQ(uitest::Text(d, IDC_PATHBOX), (std::string("/x/") + kStudioFolder).c_str());
  d.DestroyWindow();
}

TEST_F(PathText, TheFileDialogGivesBackTheBytesThatNameTheFile) {
  const std::string dir = testenv::MakeTempDir("dlg") + "/" + kStudioFolder;
  ASSERT_TRUE(CreateFolderPath(dir.c_str()));
  const std::string file = dir + "/demo.da4";
  std::ofstream(file) << "x";
  CFileDialog open(TRUE, "da4", nullptr, OFN_HIDEREADONLY, "Databases (*.da4)|*.da4||");
  open.m_ofn.lpstrInitialDir = dir.c_str();
  uitest::ModalScript script;
  script.Any([&](ModalInfo& info) {
    ASSERT_EQ(info.kind, ModalKind::FileDialog);
    auto* qt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(qt, nullptr);
    // The dialog opened on the folder the caller named.
    EXPECT_EQ(qt->directory().absolutePath(), QString::fromUtf8(dir.c_str()));
    qt->selectFile(QString::fromUtf8(file.c_str()));
    static_cast<QDialog*>(qt)->accept();
  });
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_STREQ(open.GetPathName(), file.c_str());
}

// A caption or a label that names a file shows the characters of its UTF-8
// name, while the text read back keeps the bytes that name the file.
TEST_F(PathText, ACaptionAndALabelShowAPathsCharacters) {
  const std::string name = "\xc3\xb1" "ame.da4 - Tessaline";  // "ñame.da4" in UTF-8
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, name.c_str(), WS_POPUP | WS_CAPTION, CRect(0, 0, 300, 100), nullptr, 0));
  EXPECT_EQ(frame.GetWidget()->windowTitle(), QString::fromUtf8(name.c_str()));
  const std::string path = std::string("/home/u/") + kStudioFolder + "/demo.da4";
  frame.SetWindowText(path.c_str());
  EXPECT_EQ(frame.GetWidget()->windowTitle(), QString::fromUtf8(path.c_str()));
  CString back;
  frame.GetWindowText(back);
  EXPECT_STREQ(back, path.c_str());

  CStatic label;
  ASSERT_TRUE(label.Create(path.c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 20), &frame, 1));
  EXPECT_EQ(label.GetWidget()->accessibleName(), QString::fromUtf8(path.c_str()));
  label.GetWindowText(back);
  EXPECT_STREQ(back, path.c_str());
  frame.DestroyWindow();
}

TEST_F(PathText, ANumberTypedUnderACommaLocaleIsReadInTheCForm) {
  testenv::CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no de_DE locale could be made here";
  CPathDialog d;
  d.Open();
  uitest::Retype(d, IDC_GAINBOX, "-6.5");
  ASSERT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(d.m_gain, -6.5);
  d.m_gain = -5.89;
  d.UpdateData(FALSE);
  EXPECT_STREQ(uitest::Text(d, IDC_GAINBOX), "-5.89");
  d.DestroyWindow();
}

}  // namespace

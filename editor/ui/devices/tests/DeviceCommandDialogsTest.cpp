// The questions of the router window's device commands, driven as a user
// does: which kind of device to add (remembered in the profile), the frame
// model (remembered in "addframe.ini", chosen through the picture's
// hot-spot notifications), the unknown frame's real type and the warning
// before configured matrices are replaced. Each leaves its picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/devices/FrameTypeHotSpotPicture.h"
#include "editor/ui/devices/NXEditUnknownRouterFrame3.h"
#include "editor/ui/devices/NX_AddNewDevice.h"
#include "editor/ui/devices/NX_WarnBeforeCopy.h"
#include "editor/ui/devices/RouterFrameSelDlg.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// What every dialog of these tests must be: whole on a 1366 x 768 screen,
// nothing cut, and its picture in the artifacts.
void Picture(CDialog& d, const char* name) {
  EXPECT_TRUE(uitest::LayoutFaults(d).empty()) << name;
  CRect r;
  d.GetWindowRect(&r);
  EXPECT_LE(r.Width(), 1366) << name;
  EXPECT_LE(r.Height(), 768) << name;
  EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath(std::string(name) + ".png").c_str())) << name;
}

// With no entry selected the index is -1 and the text stays empty, which tells a combo box without
// a selection from one that shows entry 0.
CString SelectedText(CDialog& d, int id) {
  auto* combo = static_cast<CComboBox*>(uitest::Item(d, id));
  const int at = combo->GetCurSel();
  CString text;
  if (at >= 0) combo->GetLBText(at, text);
  return text;
}

class DeviceDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // Folders made anew for this test hold the profile and the files the dialogs remember, so a
    // test starts with nothing stored.
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    setenv("XDG_DATA_HOME", testenv::MakeTempDir("data").c_str(), 1);
    SetProfileFileName("sadira.ini");
  }
  void TearDown() override {
    // Both are static and outlive a test: a flow left set would change what the add dialog offers,
    // and a factory left set would still refer to a log on a finished test's stack.
    CNX_RouterWindowFlows::Get().Reset();
    CRouterFrameSelDlg::SetPictureFactory(nullptr);
  }
};

// ---------------------------------------------------------------- add device

// Opens the dialog, notes the selected entry, picks an entry (none: leaves
// it) and presses OK; the kind chosen.
int RunAddDevice(const char* pick, CString& shown, const char* picture = nullptr) {
  CNX_AddNewDevice dlg;
  uitest::ModalScript script;
  // The script is registered before DoModal, which does not return until the dialog ends; the
  // lambda runs in between, while the controls exist.
  script.Dialog(CNX_AddNewDevice::IDD, [&](CDialog& d) {
    shown = SelectedText(d, CNX_AddNewDevice::IDC_KINDS);
    if (pick) uitest::PickCombo(d, CNX_AddNewDevice::IDC_KINDS, pick);
    if (picture) Picture(d, picture);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  return dlg.GetSelectedKind();
}

// Three dialog objects in a row share nothing but the profile. The first finds no entry and shows
// kind 0, the second picks Pindral and stores 6, and the third shows Pindral without a pick, so
// the value was read back.
TEST_F(DeviceDialogsTest, TheAddDeviceDialogRemembersTheKind) {
  CString shown;
  EXPECT_EQ(RunAddDevice(nullptr, shown, "add-new-device"), 0);
  EXPECT_EQ(shown, "Router Frame");
  EXPECT_EQ(RunAddDevice("Pindral", shown), 6);
  EXPECT_EQ(::GetProfileInt("AddNewDeviceDialog", "LastSelectedEntry", 0), 6u);
  EXPECT_EQ(RunAddDevice(nullptr, shown), 6);
  EXPECT_EQ(shown, "Pindral");
}

// Kind 5 can be selected only while a master-control flow is set. Without one the dialog opens
// with nothing selected, OK gives -1, and that -1 replaces the stored 5, which is why 5 is written
// again before the second run.
TEST_F(DeviceDialogsTest, AStoredMasterControlKindNeedsItsFlow) {
  ::WriteProfileInt("AddNewDeviceDialog", "LastSelectedEntry", 5);
  CString shown;
  EXPECT_EQ(RunAddDevice(nullptr, shown), -1) << "no master-control flow: nothing selected";
  EXPECT_EQ(shown, "");
  // The profile call returns an unsigned number, so the stored -1 comes back as a huge value and
  // is cast before the comparison.
  EXPECT_EQ(static_cast<int>(::GetProfileInt("AddNewDeviceDialog", "LastSelectedEntry", 0)), -1);

  ::WriteProfileInt("AddNewDeviceDialog", "LastSelectedEntry", 5);
  CNX_RouterWindowFlows::Get().addMasterControl = [](CWnd*) { return 1; };
  EXPECT_EQ(RunAddDevice(nullptr, shown), 5);
  EXPECT_EQ(shown, "Master Control");
}

// ---------------------------------------------------------------- frame type

// The picture in small: the hot spot selected, and the layout record (a
// word) read and written.
class CStandInPicture : public IFrameTypePicture {
 public:
  // Kept apart from the picture because the dialog owns and destroys that; the log belongs to the
  // caller and is read after the dialog closed.
  struct Log {
    std::vector<std::string> selected;
    bool defaults = false;
    int loaded = -1;
  };
  explicit CStandInPicture(Log& log) : m_log(log) {}
  BOOL Create(CWnd*, const CRect&, UINT) override { return TRUE; }
  void ResetToolTips() override {}
  // Only the word 7 is taken as a whole layout. The answer for another word, such as 5, is FALSE,
  // and the dialog is then expected to call SetDrawingDefaults, which the log notes.
  BOOL Load(CArchive& ar) override {
    WORD w = 0;
    ar >> w;
    m_log.loaded = w;
    return w == 7 ? TRUE : FALSE;
  }
  // The word goes out low byte first, as 07 00, the two bytes the layout test looks for in the
  // file.
  void Store(CArchive& ar) override { ar << static_cast<WORD>(7); }
  void SetBackgroundImage(LPCTSTR) override {}
  void SetDrawingDefaults() override { m_log.defaults = true; }
  void SetEditMode(BOOL) override {}
  void SelectHotSpotByName(LPCTSTR name, BOOL) override { m_log.selected.emplace_back(name); }

 private:
  Log& m_log;
};

struct FrameTypeRun {
  int result = 0;
  int type = 0;
  std::string selected;
};

// Stores the type (unless -1), opens the dialog and lets the action end it.
FrameTypeRun RunFrameType(int stored, const std::function<void(CDialog&)>& act, const char* picture = nullptr) {
  // With -1 the settings file stays as an earlier run in the same test left it, so a case that
  // needs no file has to come first.
  if (stored >= 0) {
    ::WritePrivateProfileString("PreviousFrameConfiguration", "FrameType", std::to_string(stored).c_str(),
                                CRouterFrameSelDlg::GetSettingsFilePath());
  }
  // Declared before the dialog and so destroyed after it: the picture the factory makes keeps a
  // reference to this log.
  CStandInPicture::Log log;
  CRouterFrameSelDlg::SetPictureFactory([&log] { return std::make_unique<CStandInPicture>(log); });
  CRouterFrameSelDlg dlg;
  uitest::ModalScript script;
  script.Dialog(CRouterFrameSelDlg::IDD, [&](CDialog& d) {
    if (picture) Picture(d, picture);
    act(d);
  });
  FrameTypeRun run;
  run.result = static_cast<int>(dlg.DoModal());
  run.type = dlg.GetSelectedType();
  // The last name the dialog itself passed to the picture, which is the preselection. Clicked
  // below notifies the dialog without touching the picture, so a click is not expected to change
  // this.
  run.selected = log.selected.empty() ? "" : log.selected.back();
  return run;
}

// The hot-spot window's notice of a new selection.
void Clicked(CDialog& d, const char* name) {
  // The record may live on the stack because SendMessage returns only after the dialog has handled
  // it.
  HotSpotSelectRecord record{};
  std::snprintf(record.szName, sizeof record.szName, "%s", name);
  d.SendMessage(CRouterFrameSelDlg::WM_HOTSPOT_SELECTED, CRouterFrameSelDlg::IDC_PICTURE,
                reinterpret_cast<LPARAM>(&record));
}

// Stored numbers are decimal and expected types hexadecimal: 65 is 0x41, 72 is 0x48, 38 is 0x26.
// Stored 72 comes through an untouched OK as 0x48, while a click on the Morvessa Lite spot gives
// 0x26. 99 belongs to no model offered and falls back to 0x26 with Altrivon selected. Cancel keeps
// a clicked choice too: Combiner gives 0x37.
TEST_F(DeviceDialogsTest, TheFrameTypeDialogChoosesByHotSpot) {
  struct Case {
    const char* what;
    int stored;
    std::function<void(CDialog&)> act;
    int result;
    int type;
    const char* preselected;
  } cases[] = {
      {"no file, OK", -1, [](CDialog& d) { uitest::Click(d, IDOK); }, IDOK, 0x26, "Altrivon"},
      {"Morvessa, OK", 65, [](CDialog& d) { uitest::Click(d, IDOK); }, IDOK, 0x41, "Morvessa"},
      {"Morvessa Lite, OK", 72, [](CDialog& d) { uitest::Click(d, IDOK); }, IDOK, 0x48, "Morvessa Lite"},
      {"Morvessa Lite clicked", 72,
       [](CDialog& d) {
         Clicked(d, "Morvessa Lite");
         uitest::Click(d, IDOK);
       },
       IDOK, 0x26, "Morvessa Lite"},
      {"Combiner, Cancel", 38,
       [](CDialog& d) {
         Clicked(d, "Combiner");
         uitest::Click(d, IDCANCEL);
       },
       IDCANCEL, 0x37, "Altrivon"},
      {"Stravel double-clicked", 38,
       [](CDialog& d) {
         Clicked(d, "Stravel");
         d.SendMessage(CRouterFrameSelDlg::WM_HOTSPOT_DOUBLE_CLICKED, CRouterFrameSelDlg::IDC_PICTURE, 0);
       },
       IDOK, 0x4B, "Altrivon"},
      {"a stored code not offered", 99, [](CDialog& d) { uitest::Click(d, IDOK); }, IDOK, 0x26, "Altrivon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FrameTypeRun run = RunFrameType(c.stored, c.act, c.stored == 65 ? "select-router-type" : nullptr);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.type, c.type);
    EXPECT_EQ(run.selected, c.preselected);
    // However it ended, the choice is kept.
    EXPECT_EQ(::GetPrivateProfileInt("PreviousFrameConfiguration", "FrameType", 0,
                                     CRouterFrameSelDlg::GetSettingsFilePath()),
              static_cast<UINT>(c.type));
  }
}

// The length counts the closing null: 9 leaves room for the eight letters of Morvessa, and the
// rest of the 22-character name is dropped.
TEST_F(DeviceDialogsTest, TheToolTipIsTheHotSpotsNameCutToTheBuffer) {
  RunFrameType(-1, [](CDialog& d) {
    HotSpotToolTipRecord record{};
    std::snprintf(record.szName, sizeof record.szName, "%s", "Morvessa Lite with LCP");
    record.nMaxLength = 9;
    d.SendMessage(CRouterFrameSelDlg::WM_HOTSPOT_TEXT, CRouterFrameSelDlg::IDC_PICTURE,
                  reinterpret_cast<LPARAM>(&record));
    ASSERT_NE(record.pszText, nullptr);
    EXPECT_STREQ(record.pszText, "Morvessa");
    // The dialog allocates the text and the receiver releases it with free, so the handler has to
    // take it from malloc or a relative such as strdup.
    std::free(record.pszText);
    uitest::Click(d, IDCANCEL);
  });
}

TEST_F(DeviceDialogsTest, ALayoutThatDoesNotReadBackWholeIsIgnoredAndWrittenAnew) {
  const CString layout = CRouterFrameSelDlg::GetLayoutFilePath();
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file
    bool defaults;
  } cases[] = {
      {"no file", "", true},
      {"cut short", std::string("\x07", 1), true},
      {"another record", std::string("\x05\x00", 2), true},
      {"whole", std::string("\x07\x00", 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog of the case before wrote a layout when it closed, so the file is removed first;
    // otherwise the case without a file would depend on its place in the table.
    std::remove(layout);
    if (!c.bytes.empty()) {
      CFile f;
      ASSERT_TRUE(f.Open(layout, CFile::modeCreate | CFile::modeWrite));
      f.Write(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
      f.Close();
    }
    CStandInPicture::Log log;
    CRouterFrameSelDlg::SetPictureFactory([&log] { return std::make_unique<CStandInPicture>(log); });
    {
      CRouterFrameSelDlg dlg;
      uitest::ModalScript script;
      script.Dialog(CRouterFrameSelDlg::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
      dlg.DoModal();
    }
    EXPECT_EQ(log.defaults, c.defaults);
    CFile f;
    ASSERT_TRUE(f.Open(layout, CFile::modeRead));
    // Room for four bytes, so that a count of 2 also proves that nothing follows the word.
    char back[4] = {};
    EXPECT_EQ(f.Read(back, sizeof back), 2u);
    EXPECT_EQ(std::string(back, 2), std::string("\x07\x00", 2)) << "written anew at close";
  }
}

// ------------------------------------------------ the frame type picture

// The real picture: the hot-spot window over "frametype.bmp" with the
// layout shipped beside the program ("choosetype.prf").
constexpr const char* kShippedModels[] = {
    "Altrivon", "Marl16",  "Sundral", "Corda", "Tornel",        "Kelvasta",               "Omenral", "Combiner",
    "Vestra",   "Morvessa", "Generic", "Lumo",  "Morvessa Lite", "Morvessa Lite with LCP", "Stravel",
};

CNX_HotSpotManager& PictureWindow(CRouterFrameSelDlg& dlg) {
  auto* picture = dynamic_cast<CFrameTypeHotSpotPicture*>(dlg.GetPicture());
  EXPECT_NE(picture, nullptr);
  return picture->GetWindow();
}

// The centre of the named hot spot in the window's pixels.
CPoint CentreOf(CNX_HotSpotManager& window, const char* name) {
  const CNX_HotSpotList& list = window.GetHotSpotList();
  // The whole name has to match, so Morvessa does not find Morvessa Lite. An unknown name marks
  // the test as failed and yields 0, 0, which lets the script go on and close the dialog.
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetAt(i)->GetName() == name) {
      CRect rc;
      window.RelativeToClientRect(list.GetAt(i)->GetRect(), rc);
      return rc.CenterPoint();
    }
  ADD_FAILURE() << "no hot spot " << name;
  return CPoint(0, 0);
}

CString SelectedName(CNX_HotSpotManager& window) {
  return window.GetSelectedHotSpot() ? window.GetSelectedHotSpot()->GetName() : CString();
}

TEST_F(DeviceDialogsTest, TheShippedPictureShowsEveryModelAsAHotSpot) {
  InstallFrameTypePicture();
  CRouterFrameSelDlg dlg;
  uitest::ModalScript script;
  script.Dialog(CRouterFrameSelDlg::IDD, [&](CDialog& d) {
    CNX_HotSpotManager& window = PictureWindow(dlg);
    ASSERT_EQ(window.GetHotSpotList().GetCount(), static_cast<int>(std::size(kShippedModels)));
    for (int i = 0; i < window.GetHotSpotList().GetCount(); ++i) {
      // Compared by position, so the names in kShippedModels have to stand in the order in which
      // the layout stores the spots.
      EXPECT_EQ(window.GetHotSpotList().GetAt(i)->GetName(), kShippedModels[i]);
      CRect rc;
      window.RelativeToClientRect(window.GetHotSpotList().GetAt(i)->GetRect(), rc);
      CRect client;
      window.GetClientRect(&client);
      // The spot has to overlap the client area and be more than 40 pixels each way; it need not
      // lie wholly inside.
      EXPECT_TRUE(CRect().IntersectRect(&rc, &client) && rc.Width() > 40 && rc.Height() > 40) << kShippedModels[i];
    }
    EXPECT_TRUE(window.HasBackgroundPicture());
    EXPECT_FALSE(window.IsEditMode());
    EXPECT_EQ(SelectedName(window), "Altrivon") << "no stored type";
    Picture(d, "select-router-type-picture");
    uitest::Click(d, IDCANCEL);
  });
  dlg.DoModal();
  // The layout came into the data folder and is written back at close.
  CFile f;
  ASSERT_TRUE(f.Open(CRouterFrameSelDlg::GetLayoutFilePath(), CFile::modeRead));
  EXPECT_GT(f.GetLength(), 100u);
}

TEST_F(DeviceDialogsTest, AClickOnAModelsHotSpotChoosesIt) {
  InstallFrameTypePicture();
  struct Case {
    const char* what;
    int stored;
    const char* click;  // nullptr: none
    bool doubleClick;
    int button;  // 0: the double click ends it
    int result;
    int type;
  } cases[] = {
      {"stored Morvessa, OK", 65, nullptr, false, IDOK, IDOK, 0x41},
      {"Stravel clicked, OK", 65, "Stravel", false, IDOK, IDOK, 0x4B},
      {"Morvessa Lite clicked, OK", 72, "Morvessa Lite", false, IDOK, IDOK, 0x26},
      {"Lumo double-clicked", 38, "Lumo", true, 0, IDOK, 0x45},
      {"Combiner clicked, Cancel", 38, "Combiner", false, IDCANCEL, IDCANCEL, 0x37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::WritePrivateProfileString("PreviousFrameConfiguration", "FrameType", std::to_string(c.stored).c_str(),
                                CRouterFrameSelDlg::GetSettingsFilePath());
    CRouterFrameSelDlg dlg;
    uitest::ModalScript script;
    script.Dialog(CRouterFrameSelDlg::IDD, [&](CDialog& d) {
      CNX_HotSpotManager& window = PictureWindow(dlg);
      EXPECT_EQ(SelectedName(window), CRouterFrameSelDlg::NameOfStoredType(c.stored));
      if (c.click) {
        const CPoint at = CentreOf(window, c.click);
        uitest::MouseMove(&window, at);
        if (c.doubleClick) {
          uitest::DoubleClickAt(&window, at);
        } else {
          uitest::ClickAt(&window, at);
          EXPECT_EQ(SelectedName(window), c.click);
        }
      }
      if (c.button) uitest::Click(d, c.button);
    });
    EXPECT_EQ(static_cast<int>(dlg.DoModal()), c.result);
    EXPECT_EQ(dlg.GetSelectedType(), c.type);
    EXPECT_EQ(::GetPrivateProfileInt("PreviousFrameConfiguration", "FrameType", 0,
                                     CRouterFrameSelDlg::GetSettingsFilePath()),
              static_cast<UINT>(c.type));
  }
}

// The pointer goes from spot to spot in one open dialog, so the text has to change with each move.
// The longest model name must come through uncut.
TEST_F(DeviceDialogsTest, ThePicturesToolTipsNameTheModels) {
  InstallFrameTypePicture();
  CRouterFrameSelDlg dlg;
  uitest::ModalScript script;
  script.Dialog(CRouterFrameSelDlg::IDD, [&](CDialog& d) {
    CNX_HotSpotManager& window = PictureWindow(dlg);
    for (const char* name : {"Morvessa Lite with LCP", "Lumo", "Altrivon"}) {
      uitest::MouseMove(&window, CentreOf(window, name));
      EXPECT_STREQ(window.GetToolTipText(), name);
    }
    uitest::Click(d, IDCANCEL);
  });
  dlg.DoModal();
}

// The file exists but does not load, so the fifteen spots must come from the shipped layout; after
// the close the nine damaged bytes have given way to a full layout.
TEST_F(DeviceDialogsTest, ADamagedLayoutInTheDataFolderFallsBackToTheShippedOne) {
  InstallFrameTypePicture();
  const CString layout = CRouterFrameSelDlg::GetLayoutFilePath();
  {
    CFile f;
    ASSERT_TRUE(f.Open(layout, CFile::modeCreate | CFile::modeWrite));
    // Nine bytes, given as a number because of the null: 05, 00 and the seven letters of garbage.
    // The letter after \x00 must not be a hex digit, or the compiler would read it as part of the
    // escape.
    f.Write("\x05\x00garbage", 9);
  }
  CRouterFrameSelDlg dlg;
  uitest::ModalScript script;
  script.Dialog(CRouterFrameSelDlg::IDD, [&](CDialog& d) {
    EXPECT_EQ(PictureWindow(dlg).GetHotSpotList().GetCount(), static_cast<int>(std::size(kShippedModels)));
    uitest::Click(d, IDCANCEL);
  });
  dlg.DoModal();
  CFile f;
  ASSERT_TRUE(f.Open(layout, CFile::modeRead));
  EXPECT_GT(f.GetLength(), 100u) << "written anew at close";
}

// ---------------------------------------------------------------- unknown frame

TEST_F(DeviceDialogsTest, TheUnknownFrameDialogShowsThePollAndGivesTheChoice) {
  // Untouched, the frame stays 0x31 with matrix type 7. Another matrix type leaves the frame
  // alone. Choosing the frame Lumo also moves the matrix type to 1, and going on to Generic
  // changes the frame to 0x42 and leaves 1 in place.
  struct Case {
    const char* what;
    std::function<void(CDialog&)> act;
    int frameType;
    int matrixType;
    const char* matrixShown;
  } cases[] = {
      {"OK untouched", [](CDialog&) {}, 0x31, 7, "Undetermined"},
      {"HD 3G", [](CDialog& d) { uitest::PickCombo(d, CNXEditUnknownRouterFrame3::IDC_MATRIX_TYPES, "HD 3G"); },
       0x31, 11, "HD 3G"},
      {"Lumo", [](CDialog& d) { uitest::PickCombo(d, CNXEditUnknownRouterFrame3::IDC_FRAME_TYPES, "Lumo"); }, 0x45,
       1, "Analog Mono Audio"},
      {"Lumo, then Generic",
       [](CDialog& d) {
         uitest::PickCombo(d, CNXEditUnknownRouterFrame3::IDC_FRAME_TYPES, "Lumo");
         uitest::PickCombo(d, CNXEditUnknownRouterFrame3::IDC_FRAME_TYPES, "Generic");
       },
       0x42, 1, "Analog Mono Audio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog shows level 2 and size 16x8 as passed, but the first source 0 and the first
    // destination 32 count from zero and are shown as 1 and 33.
    CNXEditUnknownRouterFrame3 dlg(nullptr, 4, 2, 16, 8, 0, 32);
    std::vector<std::string> texts;
    CString shown;
    uitest::ModalScript script;
    script.Dialog(CNXEditUnknownRouterFrame3::IDD, [&](CDialog& d) {
      for (int id : {CNXEditUnknownRouterFrame3::IDC_LEVEL, CNXEditUnknownRouterFrame3::IDC_FIRST_SOURCE,
                     CNXEditUnknownRouterFrame3::IDC_FIRST_DESTINATION, CNXEditUnknownRouterFrame3::IDC_MATRIX_SIZE})
        texts.emplace_back(uitest::Text(d, id).GetString());
      EXPECT_EQ(SelectedText(d, CNXEditUnknownRouterFrame3::IDC_FRAME_TYPES), "Unknown Router");
      EXPECT_EQ(uitest::Text(d, CNXEditUnknownRouterFrame3::IDC_EXPLANATION),
                CString(CNXEditUnknownRouterFrame3::kExplanation));
      c.act(d);
      // Read before OK, because the combo box goes with the dialog's window.
      shown = SelectedText(d, CNXEditUnknownRouterFrame3::IDC_MATRIX_TYPES);
      if (std::string(c.what) == "Lumo") Picture(d, "edit-unknown-router-frame");
      uitest::Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(texts, (std::vector<std::string>{"Level:  2", "First Source:  1", "First Destination:  33",
                                               "Matrix Size:  16x8"}));
    EXPECT_EQ(dlg.GetFrameType(), c.frameType);
    EXPECT_EQ(dlg.GetMatrixType(), c.matrixType);
    EXPECT_EQ(shown, c.matrixShown);
  }
}

// ---------------------------------------------------------------- warning

TEST_F(DeviceDialogsTest, TheDoNotAskAgainBoxCountsOnlyWithYes) {
  // The box is ticked in both runs, so the button alone makes the difference: NO leaves the member
  // at 0, YES sets it to 1. NO is IDCANCEL, the command a dialog also gets from Esc.
  struct Case {
    int button;
    int result;
    int member;
  } cases[] = {{IDCANCEL, IDCANCEL, 0}, {IDOK, IDOK, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    CNX_WarnBeforeCopy dlg;
    uitest::ModalScript script;
    script.Dialog(CNX_WarnBeforeCopy::IDD, [&](CDialog& d) {
      EXPECT_EQ(uitest::Text(d, CNX_WarnBeforeCopy::IDC_QUESTION), CString(CNX_WarnBeforeCopy::kQuestion));
      EXPECT_EQ(uitest::Text(d, IDOK), "YES");
      EXPECT_EQ(uitest::Text(d, IDCANCEL), "NO");
      uitest::Tick(d, CNX_WarnBeforeCopy::IDC_DO_NOT_ASK, true);
      if (c.button == IDOK) Picture(d, "update-configured-matrices");
      uitest::Click(d, c.button);
    });
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(dlg.m_nDoNotAskAgain, c.member);
  }
}

}  // namespace

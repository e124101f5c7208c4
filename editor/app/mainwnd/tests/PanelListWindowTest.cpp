// The form of the database-editor and panel personalities in the editor's
// main frame, on a document without an engine: the panel list's lines, the
// panel commands with stand-ins for the add-panel sheet, the buttons and
// the context menu for what is selected, and "Define Levels" with the level
// dialog on a copy of the document's image. Each form leaves its picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/MainWindow.h"
#include "editor/app/mainwnd/tests/EditorTestSetUp.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devices/RouterSize.h"
#include "editor/ui/panels/NXWildPanelErrors.h"
#include "editor/widgets/NXRightClickListBox.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using W = CMainWindow;

// Drives the panel form as a user would and checks list lines, button states, menu text and the
// document's modified flag. A test usually fills the document's device list and replaces entries
// of the CNX_RouterWindowFlows singleton, then calls Open, which builds frame and view over that
// document. Clicks go to the form, a ModalScript answers the dialogs, and Drain runs before the
// results are read. The flows outlive a single test, so TearDown resets them. NotDownloadablePanel
// answers FALSE to IsDownloadable, which the key-caps test needs for a panel that blocks
// downloading.
class NotDownloadablePanel : public CXYControlPanel {
 public:
  BOOL IsDownloadable() const override { return FALSE; }
};

class PanelListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    router_window::StartEditorTest();
    W::RegisterForms();
    m_app = std::make_unique<CSadiraApp>();
    m_doc = std::make_unique<CSadiraDoc>();
  }
  // Releases in the reverse order of construction: the frame was given a raw pointer to the
  // document, so the window and its object go before m_doc, and the app goes last. The null checks
  // matter because some tests call TearDown and SetUp again for each table row, also before a
  // frame was ever opened.
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
    m_doc.reset();
    m_app.reset();
    CNX_RouterWindowFlows::Get().Reset();
  }

  void Open(int nPersonality, UINT nForm, bool bPanels) {
    // Written before the frame and the view exist, so that whatever they read from the profile
    // while being built already sees this value.
    WriteProfileInt("Preferences", "Quillon", bPanels ? 1 : 0);
    m_frame = std::make_unique<CMainFrame>(m_doc.get(), FALSE, FALSE);
    ASSERT_TRUE(m_frame->CreateFrame(nPersonality));
    std::unique_ptr<CMainWindow> view = W::Create(nForm, m_frame.get(), m_doc.get());
    ASSERT_TRUE(view);
    // The raw pointer has to be taken before the move below, which hands the view to the frame and
    // leaves the unique_ptr empty.
    m_view = view.get();
    m_frame->AdoptPersonalityView(std::move(view));
    m_frame->ShowWindow(SW_SHOW);
    uitest::Drain();
  }

  CNX_DeviceList& Devices() { return *m_doc->GetDeviceList(); }
  CControlPanel* AddPanel(int nCode, int nAddress, const char* name, int nState) {
    // A code whose device is not a CControlPanel ends up null here; that is reported as a failure
    // with the code, and nothing is added to the list.
    auto* panel = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(nCode));
    EXPECT_NE(panel, nullptr) << nCode;
    if (!panel) return nullptr;
    panel->SetPanelId(nAddress);
    panel->SetPanelName(name);
    EXPECT_GE(Devices().AddDevice(panel), 0);
    // The state is set by address and not through the pointer, so the panel must already be in the
    // list under nAddress.
    Devices().SetPanelState(nAddress, nState);
    return panel;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    CNXRightClickListBox* list = m_view->GetPanelList();
    // A missing list and an empty one both give an empty vector, so the test for the missing list
    // asks GetPanelList itself.
    if (!list) return lines;
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      lines.emplace_back(text.GetString());
    }
    return lines;
  }
  void SelectOnly(std::initializer_list<int> indexes) {
    CNXRightClickListBox* list = m_view->GetPanelList();
    // Index -1 addresses all lines of a multiple-selection list box, so this clears the selection
    // first. Selecting from code sends the parent no change notification, which is why the buttons
    // are updated by hand at the end.
    list->SetSel(-1, FALSE);
    for (int i : indexes) list->SetSel(i, TRUE);
    m_view->UpdatePanelButtons();
  }
  void Picture(const char* name) {
    // Each layout fault becomes a failure of its own without ending the test, so the picture that
    // shows the fault is still written.
    for (const CString& fault : uitest::LayoutFaults(*m_frame)) ADD_FAILURE() << name << ": " << fault.GetString();
    EXPECT_TRUE(uitest::Screenshot(*m_frame, testenv::ArtifactPath(std::string(name) + ".png").c_str())) << name;
  }

  std::unique_ptr<CSadiraApp> m_app;
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  // Not owned: the frame holds the view, so this pointer is good only from Open until the frame is
  // destroyed.
  CMainWindow* m_view = nullptr;
};

// The part before the first tab is 16 columns wide and starts with a blank: "Desk" is filled up
// with blanks, while "Master Control 1", itself 16 characters long, loses its final digit. The
// address is right-aligned in three columns, so 7 becomes two blanks and a 7, and 511 fills the
// field. States 1 and 2 share one text.
TEST(PanelListLine, NamePaddedAddressStyleAndShortState) {
  struct Case {
    const char* name;
    int address;
    const char* style;
    int state;
    const char* line;
  } cases[] = {
      {"Desk", 7, "VPX-32x32p", 5, " Desk           \t  7\tVPX-32x32p\tNew"},
      {"Master Control 1", 511, "WILD", 6, " Master Control \t511\tWILD\tNeeds Download"},
      {"", 0, "VPX-32x32p", 0, "                \t  0\tVPX-32x32p\tUnknown"},
      {"A", 12, "X", 1, " A              \t 12\tX\tDefn Error!"},
      {"A", 12, "X", 2, " A              \t 12\tX\tDefn Error!"},
      {"A", 12, "X", 3, " A              \t 12\tX\tNot Found!"},
      {"A", 12, "X", 4, " A              \t 12\tX\tOK"},
      {"A", 12, "X", 7, " A              \t 12\tX\tPanel Type Mismatch"},
      {"A", 12, "X", 8, " A              \t 12\tX\tPanel Error"},
      {"A", 12, "X", 9, " A              \t 12\tX\tPanel Brand Mismatch"},
      {"A", 12, "X", 10, " A              \t 12\tX\tNo 16 Level Support"},
  };
  for (const Case& c : cases) EXPECT_STREQ(W::PanelLine(c.name, c.address, c.style, c.state), c.line) << c.state;
}

TEST_F(PanelListWindow, ListsEveryPanelSortedByName) {
  // Added in the reverse of the expected order, so that the lines can only come out right if the
  // list sorts by name.
  AddPanel(0x00, 7, "Desk", CNX_DeviceList::kPanelNew);
  AddPanel(0x00, 3, "Announce", 4);
  Open(kQuillon, W::IDD_PANELS, true);
  EXPECT_EQ(Lines(), (std::vector<std::string>{" Announce       \t  3\tVPX-32x32p\tOK",
                                               " Desk           \t  7\tVPX-32x32p\tNew"}));
  // Opening the form leaves the first line selected although the test has picked nothing.
  EXPECT_EQ(m_view->GetPanelList()->GetSel(0), 1);
  EXPECT_FALSE(uitest::Visible(*m_view->GetForm(), W::IDC_LIST_PLACEHOLDER));
  // The list writes in the form's font, so that its tab stops (quarters of
  // that font's width) fall under the captions laid out in the same units.
  CFont* formFont = m_view->GetForm()->GetFont();
  ASSERT_NE(formFont, nullptr);
  ASSERT_NE(m_view->GetPanelList()->GetFont(), nullptr);
  // Equal handles show that both windows use the very same font object and not just two fonts that
  // look alike.
  EXPECT_EQ(m_view->GetPanelList()->GetFont()->m_hObject, formFont->m_hObject);
  Picture("panel-list-window");
}

TEST_F(PanelListWindow, WithoutThePanelFeaturesThereIsNoList) {
  // The document does hold a panel, so the missing list and Delete button below come from the form
  // and the preference, not from an empty device list.
  AddPanel(0x00, 7, "Desk", CNX_DeviceList::kPanelNew);
  Open(kDatabaseEditor, W::IDD_DATABASE_EDITOR, false);
  EXPECT_EQ(m_view->GetPanelList(), nullptr);
  EXPECT_EQ(m_view->GetDlgItem(W::IDC_DELETE), nullptr);
  Picture("database-editor-window");
}

TEST_F(PanelListWindow, DeleteAsksAboutTheSelectedCount) {
  struct Case {
    std::initializer_list<int> selected;
    int answer;
    const char* question;
    size_t left;
  } cases[] = {
      {{0}, IDNO, "You've selected 1 panel to be DELETED! Are you sure you want to continue?", 3},
      {{0}, IDYES, "You've selected 1 panel to be DELETED! Are you sure you want to continue?", 2},
      {{0, 2}, IDYES, "You've selected 2 panels to be DELETED! Are you sure you want to continue?", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    // A row that answers Yes deletes panels and sets the modified flag, so each row starts on a
    // fresh document. The SetUp of the last row is paired with the TearDown that the test
    // framework runs.
    TearDown();
    SetUp();
    AddPanel(0x00, 1, "One", 4);
    AddPanel(0x00, 2, "Two", 4);
    AddPanel(0x00, 3, "Three", 4);
    Open(kQuillon, W::IDD_PANELS, true);
    SelectOnly(c.selected);
    {
      uitest::ModalScript script;
      script.MessageBox("", c.question, c.answer);
      uitest::Click(*m_view->GetForm(), W::IDC_DELETE);
      uitest::Drain();
    }
    EXPECT_EQ(Lines().size(), c.left);
    EXPECT_EQ(m_doc->IsModified() != FALSE, c.answer == IDYES);
  }
}

TEST_F(PanelListWindow, AddMakesPanelsFromTheFirstFreeAddressesOn) {
  AddPanel(0x00, 11, "Taken", 4);
  // Takes the place of the sheet and must be installed before the click. It finds model 1 preset
  // and asks for three panels from address 10 on. Address 11 is taken, so it is skipped and the
  // new panels get 10, 12 and 13.
  CNX_RouterWindowFlows::Get().addControlPanels = [](CWnd*, const CNX_DeviceList&,
                                                      CNX_RouterWindowFlows::PanelChoice& choice) {
    EXPECT_EQ(choice.nModel, 1);
    choice.nFirstAddress = 10;
    choice.nCount = 3;
    return TRUE;
  };
  Open(kQuillon, W::IDD_PANELS, true);
  uitest::Click(*m_view->GetForm(), W::IDC_ADD);
  uitest::Drain();
  // The new names carry the address and are sorted in with the existing ones, so address 13 stands
  // before "Taken" at 11.
  EXPECT_EQ(Lines(), (std::vector<std::string>{" Panel  10      \t 10\tVPX-32x32p\tNew",
                                               " Panel  12      \t 12\tVPX-32x32p\tNew",
                                               " Panel  13      \t 13\tVPX-32x32p\tNew",
                                               " Taken          \t 11\tVPX-32x32p\tOK"}));
  // The first new panel's line alone is selected.
  CNXRightClickListBox* list = m_view->GetPanelList();
  EXPECT_EQ(list->GetSelCount(), 1);
  EXPECT_EQ(list->GetSel(0), 1);
  EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(PanelListWindow, CopyTakesOverTheChangedPanelsAsNeedingADownload) {
  AddPanel(0x00, 1, "Source", 4);
  AddPanel(0x00, 2, "Target", 4);
  AddPanel(0x00, 3, "Other", 4);
  int source = -1;
  // The replacement dialog renames only panel 2, and only in the copy of the device list it is
  // handed. Returning IDOK makes the command take the change over into the document's list.
  CNX_RouterWindowFlows::Get().copyPanels = [&](CWnd*, CNX_DeviceList& copy, int nSource, int nFamily, int) {
    source = nSource;
    EXPECT_EQ(nFamily, 0);
    copy.FindPanelByAddress(2)->SetPanelName("Copied");
    return IDOK;
  };
  Open(kQuillon, W::IDD_PANELS, true);
  SelectOnly({1});  // "Source"
  uitest::Click(*m_view->GetForm(), W::IDC_COPY);
  uitest::Drain();
  // The lines are sorted as Other, Source, Target, so 1 is the selected line; it is also the
  // address of "Source".
  EXPECT_EQ(source, 1);
  // Renaming "Target" to "Copied" moves its line from last to first, so the list must have been
  // filled and sorted again. The two panels that the dialog left alone keep OK.
  EXPECT_EQ(Lines(), (std::vector<std::string>{" Copied         \t  2\tVPX-32x32p\tNeeds Download",
                                               " Other          \t  3\tVPX-32x32p\tOK",
                                               " Source         \t  1\tVPX-32x32p\tOK"}));
  EXPECT_TRUE(m_doc->IsModified());
}

// After an edit of the levels or of the logical database a panel whose
// names changed takes its new names CRC and needs a download; the others
// keep their state.
TEST_F(PanelListWindow, APanelWhoseNamesChangedNeedsADownload) {
  CRouterImage& image = *m_doc->GetRouterImage();
  image.SetLevelCount(1);
  CNXBitFlag on;
  on.SetBit(0);
  image.SetLevelEnableFlags(on);
  image.SetLevelName(0, "Video");
  image.SetLogicalSourceCount(4);
  image.SetLogicalDestinationCount(4);
  // static_cast checks nothing, so device type 0x00 must create a CHardControlPanel; with another
  // code this line would need a checked cast.
  auto* changed = static_cast<CHardControlPanel*>(AddPanel(0x00, 1, "Changed", 4));
  AddPanel(0x00, 2, "Same", 4);
  // Gives the panels names CRCs that fit the image just set up. From this baseline only the panel
  // whose CRC is spoilt in the loop should count as changed.
  Devices().RefreshPanelNamesCRC();
  CNX_RouterWindowFlows::Get().editLogicalDatabase = [](CNX_RouterWindowFlows::LogicalDatabaseEdit& edit) {
    edit.pImage->SetLevelName(0, "Sheet");
    return IDOK;
  };
  Open(kQuillon, W::IDD_PANELS, true);
  const struct {
    const char* what;
    int button;
  } paths[] = {{"Define Levels", W::IDC_DEFINE_LEVELS}, {"Sources", W::IDC_SOURCES}};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.what);
    // The first path leaves this panel at "Needs Download". Without going back to state 4 the
    // second path would find the expected line already there and prove nothing.
    Devices().SetPanelState(1, 4);
    // Exclusive-or with a nonzero constant never returns the same value, so the stored CRC is sure
    // to differ from the computed one, whatever that is.
    changed->SetNamesCRC(static_cast<WORD>(changed->ComputeNamesCRC() ^ 0x5A5A));
    uitest::ModalScript script;
    // Only "Define Levels" opens a dialog that needs an answer here. "Sources" goes through the
    // editLogicalDatabase replacement above, so its script stays empty.
    if (path.button == W::IDC_DEFINE_LEVELS)
      script.Dialog(CRouterSize::IDD, [](CDialog& d) {
        d.SetDlgItemText(CRouterSize::IDC_LEVEL_NAME, "Key");
        uitest::Click(d, IDOK);
      });
    uitest::Click(*m_view->GetForm(), path.button);
    uitest::Drain();
    EXPECT_EQ(Lines(), (std::vector<std::string>{" Changed        \t  1\tVPX-32x32p\tNeeds Download",
                                                 " Same           \t  2\tVPX-32x32p\tOK"}));
    // The line text alone would not show that the new CRC was stored; if it were not, the panel
    // would count as changed again at the next edit.
    EXPECT_EQ(changed->GetNamesCRC(), changed->ComputeNamesCRC());
  }
}

TEST_F(PanelListWindow, KeyCapsNeedDownloadablePanelsThatHaveKeyCaps) {
  AddPanel(0x00, 1, "A XY", 4);
  // A panel the editor cannot download (as the soft panels are).
  auto* soft = new NotDownloadablePanel;
  soft->SetDeviceType(0x00);
  soft->SetPanelId(2);
  soft->SetPanelName("B Soft");
  ASSERT_GE(Devices().AddDevice(soft), 0);
  AddPanel(0x12, 3, "C GPIO", 4);
  Open(kQuillon, W::IDD_PANELS, true);
  // The menu as DescribeMenu writes it, for each selection.
  struct Case {
    std::initializer_list<int> selected;
    bool print;
    // A "~" marks a disabled entry and a lone "-" a separator. Copy and Add are disabled in these
    // five rows, while Poll, Edit and Delete stay enabled even with nothing selected.
    const char* menu;
  } cases[] = {
      {{0}, true, "&Download|&Poll|-|&Edit|~&Copy|~&Add|&Delete|-|Print &Key Caps"},
      {{1}, false, "~&Download|&Poll|-|&Edit|~&Copy|~&Add|&Delete|-|~Print &Key Caps"},
      {{2}, true, "&Download|&Poll|-|&Edit|~&Copy|~&Add|&Delete|-|Print &Key Caps"},
      {{0, 1}, false, "~&Download|&Poll|-|&Edit|~&Copy|~&Add|&Delete|-|~Print &Key Caps"},
      {{}, false, "~&Download|&Poll|-|&Edit|~&Copy|~&Add|&Delete|-|~Print &Key Caps"},
  };
  for (const Case& c : cases) {
    SelectOnly(c.selected);
    EXPECT_EQ(uitest::Enabled(*m_view->GetForm(), W::IDC_PRINT_KEY_CAPS), c.print);
    // Both need downloadable panels only; the soft panel keeps both off.
    EXPECT_EQ(uitest::Enabled(*m_view->GetForm(), W::IDC_DOWNLOAD), c.print);
    CString menu;
    uitest::ModalScript script;
    // The handler runs while the popup is open, which is the moment to read and picture it. Ending
    // with 0 closes the menu without choosing a command, so the panels stay as they are for the
    // next row.
    script.Any([&](ModalInfo& info) {
      menu = uitest::DescribeMenu(info.menu);
      EXPECT_TRUE(uitest::ScreenshotPopup(testenv::ArtifactPath("panel-list-menu.png").c_str()));
      info.end(0);
    });
    m_view->ShowPanelContextMenu(CPoint(100, 100));
    EXPECT_STREQ(menu, c.menu);
  }
}

TEST_F(PanelListWindow, DownloadStopsAtEachCheckBeforeAnythingIsSent) {
  CNX_EditorContextFixture context;
  // Gives source 0 a name, so that the ABA row below has a real source to use.
  context.SetSourceNames({"VTR 1"});
  constexpr const char* kQuestion =
      "   Some of the 'ABA style panels you've selected to download have sources and\\or destinations that can not "
      "be accessed by the set of Category keys you've assigned to the panel.\n\r\n\r   Do you still want to "
      "download the panels?";
  constexpr const char* kErrors =
      "One or more of the panels you have selected to download has errors. Double-click on the panel to view the "
      "errors. ";
  struct Case {
    const char* what;
    // A negative model stands for a wild panel: it is created as device type 0x00 and then given a
    // wild mapping. Other models are converted to their device type.
    int model;
    std::function<void(uitest::ModalScript&)> script;
    // Looked for in the panel's line after the command. The first three rows stop with the panel
    // still at OK; only configuration errors change it, to "Panel Error".
    const char* state;
  } cases[] = {
      {"the question is cancelled", 6,
       [](uitest::ModalScript& s) { s.Dialog(CAboutToDownload::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); }); },
       "OK"},
      {"an ABA panel's sources are not on its keys and the answer is No", 35,
       [&](uitest::ModalScript& s) {
         // The general download question comes first in each row, so it has to be answered with OK
         // before a later check can show its own box.
         s.Dialog(CAboutToDownload::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
         s.MessageBox("", kQuestion, IDNO);
       },
       "OK"},
      {"a wild panel's definition does not read", -1,
       [&](uitest::ModalScript& s) {
         s.Dialog(CAboutToDownload::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
         s.Dialog(CNXWildPanelErrors::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
       },
       "OK"},
      {"a panel's configuration has errors", 21,
       [&](uitest::ModalScript& s) {
         s.Dialog(CAboutToDownload::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
         s.MessageBox("", kErrors, IDOK);
       },
       "Panel Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Opened before the panel is created and closed at the end of the row, thus before the next
    // row tears the document down.
    CNX_EditorContextScope scope(context);
    CControlPanel* panel =
        AddPanel(c.model < 0 ? 0x00 : CNX_DownloadableDevice::PanelNumberToDeviceType(c.model), 30, "Desk", 4);
    if (auto* xy = dynamic_cast<CXYControlPanel*>(panel); xy && c.model < 0) xy->SetWildMapping(1);
    if (auto* aba = dynamic_cast<CNX_ABAPanel*>(panel)) {
      // Source 0 is put to use on the panel while no key gives access to it, so AreUsedNamesOnKeys
      // is false and the download has to ask. The two checks confirm this starting point before
      // the command runs.
      aba->GetSourceSet().SetBit(0);
      EXPECT_EQ(aba->GetPanelModel(), 35);
      EXPECT_FALSE(aba->AreUsedNamesOnKeys());
    }
    Open(kQuillon, W::IDD_PANELS, true);
    // Clicking a disabled button would start nothing, so the row stops here instead of failing
    // later for an unclear reason.
    ASSERT_TRUE(uitest::Enabled(*m_view->GetForm(), W::IDC_DOWNLOAD));
    {
      uitest::ModalScript script;
      c.script(script);
      uitest::Click(*m_view->GetForm(), W::IDC_DOWNLOAD);
      uitest::Drain();
    }
    ASSERT_EQ(Lines().size(), 1u);
    // The tab in front makes the match begin at a column, so the text cannot be found inside a
    // panel name.
    EXPECT_NE(Lines()[0].find(std::string("\t") + c.state), std::string::npos) << Lines()[0];
  }
}

TEST_F(PanelListWindow, LargeFontsOnAWideDisplayWarnAndClose) {
  constexpr const char* kWarning =
      "Warning: Quillon will not operate properly when you have your system configured to use Large Fonts. "
      "Right-click on the Windows Desktop and select Properties. Click the Settings tab and then select Small Fonts. ";
  // The four widths fall into classes 0 to 3 and the three font resolutions into classes 0 to 2.
  // The table below then shows that the warning needs both a wide display and large fonts: 640
  // with 120 and 1366 with 96 pass quietly, 1366 with 120 warns.
  EXPECT_EQ(W::GetScreenSizeClass(640), 0);
  EXPECT_EQ(W::GetScreenSizeClass(800), 1);
  EXPECT_EQ(W::GetScreenSizeClass(1024), 2);
  EXPECT_EQ(W::GetScreenSizeClass(1366), 3);
  EXPECT_EQ(W::GetFontSizeClass(96), 0);
  EXPECT_EQ(W::GetFontSizeClass(120), 1);
  EXPECT_EQ(W::GetFontSizeClass(144), 2);
  struct Case {
    int width;
    int inch;
    bool warns;
  } cases[] = {{640, 120, false}, {1366, 96, false}, {1366, 120, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TearDown();
    SetUp();
    // Set before Open, so that the form is already built under the measures of this row.
    W::SetDisplayMeasures(c.width, c.inch);
    Open(kQuillon, W::IDD_PANELS, true);
    {
      uitest::ModalScript script;
      if (c.warns) script.MessageBox("", kWarning, IDOK);
      // The start-up's second File New.
      m_view->OnInitialUpdate();
      uitest::Drain();
    }
    // The handle is tested first because the warning may already have destroyed the window, and
    // visibility can be asked only of a live one.
    EXPECT_EQ(m_frame->GetSafeHwnd() && m_frame->IsWindowVisible(), !c.warns);
    // The measures are static and outlast the fixture, so they are put back before the next row or
    // test.
    W::SetDisplayMeasures(0, 0);
  }
}

TEST_F(PanelListWindow, AnotherProgramsCloseRequestClosesTheFrame) {
  Open(kQuillon, W::IDD_PANELS, true);
  // RegisterWindowMessage gives the same number for the same string in every program of a session,
  // which lets another program send this request. The view answers 1, and the frame is gone once
  // the queue is drained.
  EXPECT_EQ(m_view->SendMessage(RegisterWindowMessage("RTTE_Close"), 0, 0), 1);
  uitest::Drain();
  EXPECT_FALSE(m_frame->GetSafeHwnd() && m_frame->IsWindowVisible());
}

TEST_F(PanelListWindow, InsertAddsPanelsAndHelpOpensTheViewsTopics) {
  int asked = 0;
  CNX_RouterWindowFlows::Get().addControlPanels = [&](CWnd*, const CNX_DeviceList&,
                                                      CNX_RouterWindowFlows::PanelChoice&) {
    ++asked;
    // FALSE means that nothing was chosen, so the count of calls is the only trace the Insert key
    // leaves.
    return FALSE;
  };
  Open(kQuillon, W::IDD_PANELS, true);
  uitest::Key(m_view->GetPanelList(), VK_INSERT);
  uitest::Drain();
  EXPECT_EQ(asked, 1);
  // The help button in place of the form's opens topic 0, F1 topic 737.
  EXPECT_FALSE(uitest::Visible(*m_view->GetForm(), W::IDC_HELP));
  uitest::Click(*m_view->GetForm(), W::IDC_HELP_BUTTON);
  uitest::Drain();
  // Checked before F1 is pressed, because the next help request replaces the recorded topic.
  EXPECT_EQ(GetHelpState().topic, W::kHelpTopic);
  uitest::Key(m_view->GetPanelList(), VK_F1);
  uitest::Drain();
  EXPECT_EQ(GetHelpState().topic, W::kContextHelpTopic);
}

TEST_F(PanelListWindow, DefineLevelsEditsACopyAndTakesItOverOnlyWhenChanged) {
  CRouterImage& image = *m_doc->GetRouterImage();
  image.SetLevelCount(2);
  CNXBitFlag on;
  on.SetBit(0);
  on.SetBit(1);
  image.SetLevelEnableFlags(on);
  image.SetLevelName(0, "Video");
  image.SetLevelName(1, "Audio");
  image.SetLogicalSourceCount(10);
  image.SetLogicalDestinationCount(10);
  Open(kDatabaseEditor, W::IDD_DATABASE_EDITOR, false);
  EXPECT_STREQ(uitest::Text(*m_view->GetForm(), W::IDC_LEVEL_LABEL), "L0");
  struct Case {
    const char* typed;
    int button;
    const char* name;
    // The rows run on one document, and the modified flag stays set once it is on, so the row that
    // changes something has to be the last.
    bool modified;
  } cases[] = {
      {"Key", IDCANCEL, "Video", false},
      {nullptr, IDOK, "Video", false},
      {"Key", IDOK, "Key", true},
  };
  for (const Case& c : cases) {
    uitest::ModalScript script;
    script.Dialog(CRouterSize::IDD, [&](CDialog& d) {
      // A null text leaves the name as it was. Pressing OK then must not mark the document as
      // modified, just as Cancel must not after a new name was typed.
      if (c.typed) d.SetDlgItemText(CRouterSize::IDC_LEVEL_NAME, c.typed);
      uitest::Click(d, c.button);
    });
    uitest::Click(*m_view->GetForm(), W::IDC_DEFINE_LEVELS);
    uitest::Drain();
    EXPECT_STREQ(image.GetLevelName(0), c.name);
    EXPECT_EQ(m_doc->IsModified() != FALSE, c.modified);
  }
  // The form shows the new level name at once. The 10 logical sources and destinations do not
  // enter this line, which still reads 0 x 0.
  EXPECT_STREQ(uitest::Text(*m_view->GetForm(), W::IDC_LEVEL_SIZE), "Key 0 x 0");
}

}  // namespace

// Every panel style from the keyboard alone, on the demo site: Tab,
// Shift+Tab and the arrows walk the keys, Space or Return presses the
// focused one, Escape leaves a list; takes, locks and undos made by keys
// reach the router simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "control/ControlMap.h"
#include "control/ui/CICtl.h"
#include "control/ui/DestinationControl.h"
#include "control/ui/NXAudioSwapPanel.h"
#include "control/ui/NXDoctorPanel.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXMatrixPanel.h"
#include "control/ui/NXMonitoringPanel.h"
#include "control/ui/NXMultiBusPanel.h"
#include "control/ui/NXQuadSplitterPanel.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXSalvoSequencer.h"
#include "control/ui/NXSingleBussPanel.h"
#include "control/ui/NX_VOZ96Panel.h"
#include "control/ui/RouterControlApp.h"
#include "control/ui/SingleBussPanelWithVideo.h"
#include "control/ui/SourceButtonRow.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/OldDragDropControl.h"
#include "engine/RouterEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"
#include "wizard/PanelConfig.h"

namespace {

CNXSoftPanel* MakePanel(int style, const char* file) {
  switch (style) {
    case 0: return new CNXSingleBussPanel(file);
    case 1: return new CNXMultiBusPanel(file);
    case 2: return new CNXMonitoringPanel(file);
    case 3: return new CNXQuadSplitterPanel(file);
    case 4: return new CNXSalvoSequencer(file);
    case 5: return new CNXMatrixPanel(file);
    case 6: return new CNXDoctorPanel(file);
    case 7: return new CNX_VOZ96Panel(file);
    case 8: return new CSingleBussPanelWithVideo(file);
    case 9: return new CNXAudioSwapPanel(file);
    default: return nullptr;
  }
}

bool IsKey(CWnd* w) {
  return dynamic_cast<CCustomButton*>(w) || dynamic_cast<COldDragDropControl*>(w) || dynamic_cast<CButton*>(w);
}

class PanelKeyboardTest : public OnePanelTest<CNXSoftPanel> {
 protected:
  // The demo's panel of the style, with the program's Ctrl+Z.
  void OpenDemo(int style) {
    StartDemoSite();
    m_panelFile = DbPath(std::string(PanelStyleName(style)) + ".pan");
    m_panel = MakePanel(style, m_panelFile.c_str());
    ASSERT_NE(m_panel, nullptr);
    ASSERT_TRUE(m_panel->Create(nullptr, "", kPanelFrame, CRect(20, 20, 1300, 740)));
    ASSERT_TRUE(WaitLinked(m_panel));
    Sync();
    uitest::Drain();
    m_panel->SetAccelerators({{FVIRTKEY | FCONTROL, 'Z', ID_UNDO_LAST_TAKE}});
    // Shown as the program shows it.
    m_panel->ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  CWnd* Focus() { return uitest::FocusIn(*m_panel); }
  // Tab until the focus is where the test wants it; false when the walk
  // went round without getting there.
  bool TabTo(const std::function<bool(CWnd*)>& there, UINT mods = 0) {
    for (int i = 0; i < 200; ++i) {
      uitest::KeyHere(VK_TAB, mods);
      uitest::Drain();
      if (CWnd* f = Focus(); f && there(f)) return true;
    }
    return false;
  }
  static std::function<bool(CWnd*)> Id(int id) {
    return [id](CWnd* w) { return w->GetDlgCtrlID() == id; };
  }
  void Press(UINT vk, UINT mods = 0) {
    uitest::KeyHere(vk, mods);
    uitest::Drain();
  }
};

// In every style with controls Tab walks round the panel's controls, keys
// among them, Shift+Tab walks back, and the arrows go from key to key. The
// salvo sequencer shows no controls: Tab finds none of its hidden pieces.
TEST_F(PanelKeyboardTest, EveryStyleWalksItsKeysByTabShiftTabAndTheArrows) {
  for (int style = 0; style < 10; ++style) {
    SCOPED_TRACE(PanelStyleName(style));
    OpenDemo(style);
    m_panel->SetFocus();
    uitest::Drain();
    std::vector<CWnd*> walk;
    for (int i = 0; i < 120; ++i) {
      Press(VK_TAB);
      CWnd* f = Focus();
      ASSERT_NE(f, nullptr);
      if (!walk.empty() && f == walk.front()) break;
      walk.push_back(f);
    }
    std::set<CWnd*> distinct(walk.begin(), walk.end());
    const auto keys = std::count_if(distinct.begin(), distinct.end(), IsKey);
    std::string seen;
    for (CWnd* w : walk)
      seen += std::string(w->GetRuntimeClass() ? w->GetRuntimeClass()->m_lpszClassName : "?") + "#" +
              std::to_string(w->GetDlgCtrlID()) + " ";
    EXPECT_EQ(distinct.size(), walk.size()) << "the walk goes round once: " << seen;
    if (style == PANEL_STYLE_SALVO_SEQUENCER) {
      EXPECT_EQ(keys, 0) << seen;
      for (CWnd* c = m_panel->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        EXPECT_FALSE(c->IsWindowVisible()) << (c->GetRuntimeClass() ? c->GetRuntimeClass()->m_lpszClassName : "?");
      ClosePanel();
      TearDown();
      SetUp();
      continue;
    }
    EXPECT_GE(keys, 2) << "keys reached: " << keys;
    ASSERT_GE(walk.size(), 3u);
    // Now on walk[0] again: Shift+Tab goes to the last, then the one before.
    Press(VK_TAB, MK_SHIFT);
    EXPECT_EQ(Focus(), walk.back());
    Press(VK_TAB, MK_SHIFT);
    EXPECT_EQ(Focus(), walk[walk.size() - 2]);
    // From a key, Right and Down go to another key, Left and Up back.
    ASSERT_TRUE(TabTo(IsKey));
    CWnd* key = Focus();
    Press(VK_RIGHT);
    CWnd* next = Focus();
    EXPECT_NE(next, key);
    EXPECT_TRUE(IsKey(next));
    Press(VK_LEFT);
    EXPECT_EQ(Focus(), key);
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), next);
    Press(VK_UP);
    EXPECT_EQ(Focus(), key);
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// In every style with source keys, the key taken from the keyboard is the
// one drawn lit, in the highlight where the style lights by the system's
// colours, and the one a reader hears as checked; its neighbour is neither.
TEST_F(PanelKeyboardTest, TheSourceKeyTakenIsDrawnLitAndReadsChecked) {
  auto captioned = [](const char* text) {
    return [text](CWnd* w) {
      auto* b = dynamic_cast<CCustomButton*>(w);
      return b && b->GetText() == text;
    };
  };
  for (int style : {0, 1, 2, 3, 6, 7, 8, 9}) {
    SCOPED_TRACE(PanelStyleName(style));
    OpenDemo(style);
    {
      uitest::ModalScript none;
      m_panel->SetFocus();
      ASSERT_TRUE(TabTo(captioned("CAM 3")));
      auto* other = static_cast<CCustomButton*>(Focus());
      ASSERT_TRUE(TabTo(captioned("CAM 2")));
      auto* key = static_cast<CCustomButton*>(Focus());
      const COLORREF unlit = other->GetCurrentFaceColor();
      Press(VK_SPACE);
      Sync();
      uitest::Drain(20);
      EXPECT_TRUE(uitest::ReadAccessible(key, 0).Has("checked"));
      EXPECT_FALSE(uitest::ReadAccessible(other, 0).Has("checked"));
      EXPECT_NE(key->GetCurrentFaceColor(), unlit);
      EXPECT_EQ(other->GetCurrentFaceColor(), unlit);
      if (style == PANEL_STYLE_DOCTOR || style == PANEL_STYLE_VOZ96) {
        EXPECT_EQ(key->GetCurrentFaceColor(), GetSysColor(COLOR_HIGHLIGHT));
      }
    }
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// Every source of the group is in reach of the keyboard in every style with
// a row of source keys: from the first key Right walks the keys and, past
// the row's last key, moves the row on, up to the group's last source,
// which Space takes.
TEST_F(PanelKeyboardTest, TheArrowsReachAndTakeTheLastSourceOfTheGroup) {
  for (int style : {0, 1, 2, 3, 6, 7, 8, 9}) {
    SCOPED_TRACE(PanelStyleName(style));
    OpenDemo(style);
    {
      CSourceButtonRow* row = m_panel->GetSourceKeyRow();
      ASSERT_NE(row, nullptr);
      const CControlMap* map = m_panel->GetControlMap();
      ASSERT_GT(map->GetSourceGroupSize(), row->GetCount()) << "the demo's group is longer than its row";
      const int lastPosition = map->GetSourceGroupSize() - 1;
      uitest::ModalScript none;
      row->Button(0)->SetFocus();
      uitest::Drain();
      bool reached = false;
      for (int i = 0; i < 2 * map->GetSourceGroupSize() && !reached; ++i) {
        Press(VK_RIGHT);
        reached = Focus() == row->Button(row->GetCount() - 1) &&
                  row->GetOffset() + row->GetCount() - 1 == lastPosition;
      }
      ASSERT_TRUE(reached) << "offset " << row->GetOffset() << " of " << row->GetScrollMax();
      // Left walks back along the row without moving it.
      Press(VK_LEFT);
      EXPECT_EQ(Focus(), row->Button(row->GetCount() - 2));
      EXPECT_EQ(row->GetOffset(), row->GetScrollMax());
      Press(VK_RIGHT);
      const size_t takes = SimLines("X:").size();
      Press(VK_SPACE);
      EXPECT_TRUE(WaitSimLines("X:", takes + 1));
    }
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// In every style that shows a salvo list, Tab reaches it and Down chooses
// the next salvo; in every style that shows a destination list, Tab reaches
// that list too.
TEST_F(PanelKeyboardTest, TabReachesTheSalvoAndDestinationListsOfEveryStyle) {
  for (int style = 0; style < 10; ++style) {
    SCOPED_TRACE(PanelStyleName(style));
    OpenDemo(style);
    {
      uitest::ModalScript none;
      std::vector<CWnd*> lists;
      CNXSalvoControl* salvos = m_panel->GetSalvoControl();
      CComboBox* salvoList = salvos ? salvos->GetSalvoList() : nullptr;
      if (salvoList && salvoList->IsWindowVisible()) lists.push_back(salvoList);
      for (CWnd* c = m_panel->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        if (dynamic_cast<CComboBox*>(c) && c->IsWindowVisible() && c->IsWindowEnabled()) lists.push_back(c);
      for (CWnd* list : lists) {
        m_panel->SetFocus();
        uitest::Drain();
        EXPECT_TRUE(TabTo([list](CWnd* w) { return w == list; })) << "list #" << list->GetDlgCtrlID();
      }
      if (salvoList && salvoList->IsWindowVisible() && salvoList->GetCount() > 1) {
        ASSERT_TRUE(TabTo([salvoList](CWnd* w) { return w == salvoList; }));
        salvoList->SetCurSel(0);
        Press(VK_DOWN);
        EXPECT_EQ(salvoList->GetCurSel(), 1);
      }
    }
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// Is the window the Lock key of this lock and protect control?
std::function<bool(CWnd*)> LockKeyOf(CNXLockProtectControl* keys) {
  return [keys](CWnd* w) {
    return w->GetParent() == keys && w->GetDlgCtrlID() == CNXLockProtectControl::IDC_LOCK_BUTTON;
  };
}

// Single-bus: Tab to CAM 2 and Space take it to the shown destination, the
// arrow and Return take CAM 3, Ctrl+Z undoes that take, and Tab to Lock
// and Space lock the destination.
TEST_F(PanelKeyboardTest, SingleBusTakesUndoesAndLocksByKeys) {
  OpenDemo(0);
  auto* panel = static_cast<CNXSingleBussPanel*>(m_panel);
  const int d = panel->GetSelectedDestination();
  ASSERT_GE(d, 0);
  const size_t takes = SimLines("X:").size();
  uitest::ModalScript none;
  m_panel->SetFocus();
  ASSERT_TRUE(TabTo(Id(CNXSingleBussPanel::IDC_SOURCE_FIRST + 1)));
  Press(VK_SPACE);
  EXPECT_TRUE(PanelSees(0, d, 1));
  Press(VK_RIGHT);
  EXPECT_EQ(Focus(), panel->GetSourceButton(2));
  Press(VK_RETURN);
  EXPECT_TRUE(PanelSees(0, d, 2));
  EXPECT_TRUE(WaitSimLines("X:", takes + 2));
  Press('Z', MK_CONTROL);
  EXPECT_TRUE(PanelSees(0, d, 1));
  EXPECT_TRUE(WaitSimLines("X:", takes + 3));
  ASSERT_TRUE(TabTo(LockKeyOf(panel->GetLockProtectControl())));
  Press(VK_SPACE);
  Sync();
  EXPECT_TRUE(WaitFor([&] { return IsLogDestLocked2(Alpha(), d) == 1; }));
  EXPECT_TRUE(WaitSimLines("L:", 1));
  EXPECT_TRUE(SavePicture(*panel, "style0_keyboard_lock.png"));
}

// Multi-bus: Tab to the PVW control and Space choose it, Tab to CAM 4 and
// Space take it, Right and Return take CAM 5, Ctrl+Z undoes that, and
// PVW's own Lock key locks it; Tab and Escape leave the category lists.
TEST_F(PanelKeyboardTest, MultiBusChoosesTakesUndoesAndLocksByKeys) {
  OpenDemo(1);
  auto* panel = static_cast<CNXMultiBusPanel*>(m_panel);
  uitest::ModalScript none;
  m_panel->SetFocus();
  CDestinationControl* pvw = panel->GetDestinationControl(1);
  ASSERT_NE(pvw, nullptr);
  ASSERT_TRUE(TabTo([&](CWnd* w) { return w == pvw; }));
  Press(VK_SPACE);
  EXPECT_EQ(panel->GetSelectedDestination(), 1);
  ASSERT_TRUE(TabTo(Id(CNXMultiBusPanel::IDC_SOURCE_FIRST + 3)));
  Press(VK_SPACE);
  EXPECT_TRUE(PanelSees(0, 1, 3));
  Press(VK_RIGHT);
  Press(VK_RETURN);
  EXPECT_TRUE(PanelSees(0, 1, 4));
  EXPECT_TRUE(WaitSimLines("X:", 2));
  Press('Z', MK_CONTROL);
  EXPECT_TRUE(PanelSees(0, 1, 3));
  EXPECT_TRUE(WaitSimLines("X:", 3));
  ASSERT_TRUE(TabTo(LockKeyOf(pvw->GetLockProtectControl())));
  Press(VK_RETURN);
  Sync();
  EXPECT_TRUE(WaitFor([&] { return IsLogDestLocked2(Alpha(), 1) == 1; }));
  EXPECT_TRUE(WaitSimLines("L:", 1));
  // Into a box of the category/index group and out again, by Tab and by
  // Escape.
  CWnd* group = panel->GetCategoryIndexControl();
  ASSERT_NE(group, nullptr);
  auto inGroup = [&](CWnd* w) { return group->IsChild(w) && dynamic_cast<CComboBox*>(w); };
  for (UINT leave : {UINT(VK_TAB), UINT(VK_ESCAPE)}) {
    ASSERT_TRUE(TabTo(inGroup));
    CWnd* box = Focus();
    Press(VK_DOWN);  // the list keeps its arrows
    EXPECT_EQ(Focus(), box);
    Press(leave);
    EXPECT_NE(Focus(), box);
  }
  EXPECT_TRUE(SavePicture(*panel, "style1_keyboard.png"));
}

// Matrix: Tab to the grid, the arrows to PVW x CAM 4, Space takes it; a
// level key is turned off by Space and the next cell, by Return, takes on
// the levels left; Ctrl+Z undoes that take.
TEST_F(PanelKeyboardTest, MatrixTakesFromTheGridAndUndoesByKeys) {
  OpenDemo(5);
  auto* panel = static_cast<CNXMatrixPanel*>(m_panel);
  uitest::ModalScript none;
  m_panel->SetFocus();
  ASSERT_TRUE(TabTo([&](CWnd* w) { return w == panel->GetGrid(); }));
  for (UINT vk : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN}) Press(vk);
  Press(VK_SPACE);
  for (int level : {0, 1, 2}) EXPECT_TRUE(PanelSees(level, 1, 3)) << level;
  EXPECT_TRUE(WaitSimLines("X:", 1));
  ASSERT_TRUE(TabTo([&](CWnd* w) { return w == panel->GetLevelButton(0); }));
  Press(VK_SPACE);
  EXPECT_EQ(panel->GetTakeLevels().Value(), 6u);
  ASSERT_TRUE(TabTo([&](CWnd* w) { return w == panel->GetGrid(); }, MK_SHIFT));
  Press(VK_RIGHT);
  Press(VK_RETURN);
  EXPECT_TRUE(PanelSees(1, 1, 4));
  EXPECT_EQ(panel->GetLiveCrosspoint(0, 1), 3);
  Press('Z', MK_CONTROL);
  EXPECT_TRUE(PanelSees(1, 1, 3));
  // The far end of the grid, by the keyboard alone.
  Press(VK_END, MK_CONTROL);
  EXPECT_FALSE(panel->GetCellRect(31, 15).IsRectEmpty());
  EXPECT_TRUE(SavePicture(*panel, "style5_matrix_keyboard.png"));
}

}  // namespace

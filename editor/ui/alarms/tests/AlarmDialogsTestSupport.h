// What the tests of the alarm and parametric rule dialogs share: a device
// list (two qualifying Morvessa frames, an unqualified Stravel frame and a
// frame of another kind), the router's levels, the program around the
// dialogs (help, screen size), the checks that a dialog fits a 1366 x 768
// screen with nothing clipped, and list helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/testing/DeviceListFixtures.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace alarm_dialogs_test {

// A Morvessa frame; with bSwitch its matrix has a clean switch module.
inline CNX_MorvessaRouter* MorvessaFrame(int nId, const char* name, bool bSwitch, int nLevel = 1, int nPorts = 24) {
  auto* pFrame = new CNX_MorvessaRouter;
  pFrame->SetFrameID(nId);
  pFrame->SetFrameName(CString(name));
  CNX_Matrix* pMatrix = device_list_fixtures::FilledMatrix(4, 1, nLevel, nPorts);
  if (bSwitch) pMatrix->SetModuleOption(1);
  pFrame->GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  return pFrame;
}

// Morvessa "Studio" (5) and "Gallery" (9) with clean switch matrices, the
// Stravel frame "Edge" (2) and an Altrivon frame (7).
inline std::unique_ptr<CNX_DeviceList> MakeDevices() {
  auto devices = std::make_unique<CNX_DeviceList>();
  auto* pStravel = new CStravelRouter;
  pStravel->SetFrameID(2);
  pStravel->SetFrameName(CString("Edge"));
  devices->AddDevice(pStravel);
  devices->AddDevice(MorvessaFrame(5, "Studio", true));
  auto* pAltrivon = new CNX_AltrivonFrame;
  pAltrivon->SetFrameID(7);
  devices->AddDevice(pAltrivon);
  devices->AddDevice(MorvessaFrame(9, "Gallery", true));
  return devices;
}

// The program around the dialogs: its help, the router's levels (levels 0,
// 1, 2 and 4 enabled), a 1366 x 768 screen and the definitions beside the
// program.
class DialogFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::InitUi(); }
  void SetUp() override {
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    app.m_pszHelpFilePath = "Sadira.chm";
    ctx.SetLevels({"Video", "Audio 10", "Audio 2", "Data", "Audio 1"}, 0x17);
    devices = MakeDevices();
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    uitest::Drain();
    EXPECT_TRUE(uitest::VisibleWindows().empty()) << "a window was left open";
    unsetenv("VT_SCREEN_SIZE");
  }

  CWinApp app{"Sadira"};
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  std::unique_ptr<CNX_DeviceList> devices;
};

// ---- fitting a 1366 x 768 screen

inline CString LiveText(CDialog& d, const DialogItem& item) {
  if (item.id == IDC_STATIC) return item.text;
  CString text;
  d.GetDlgItemText(item.id, text);
  return text;
}

// The dialog lies within the screen, every control within its client area,
// and every caption, list and drop-down item is as wide as its text needs.
inline void ExpectDialogFits(CDialog& d) {
  const DialogTemplate* t = d.GetTemplate();
  ASSERT_NE(t, nullptr);
  SCOPED_TRACE(std::string(t->caption));
  CRect window;
  d.GetWindowRect(&window);
  EXPECT_LE(window.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(window.Height(), GetSystemMetrics(SM_CYSCREEN));
  CRect client;
  d.GetClientRect(&client);
  CClientDC dc(&d);
  CFont* pOld = dc.SelectObject(d.GetFont());
  for (const DialogItem& item : t->items) {
    CRect rc(item.x, item.y, item.x + item.cx, item.y + item.cy);
    d.MapDialogRect(&rc);
    SCOPED_TRACE("control " + std::to_string(item.id) + " " + std::string(LiveText(d, item)));
    // A drop-down list's height is that of its open list.
    const bool bInside = rc.left >= 0 && rc.top >= 0 && rc.right <= client.right &&
                         (rc.bottom <= client.bottom || item.cls == WC_COMBOBOX);
    EXPECT_TRUE(bInside) << "outside the client area";
    const CString cls = item.cls;
    if (cls == WC_STATIC || cls == WC_BUTTON) {
      const CString text = LiveText(d, item);
      int nNeeded = dc.GetTextExtent(text).cx;
      const DWORD type = item.style & BS_TYPEMASK;
      if (cls == WC_BUTTON && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX))
        nNeeded += 16;
      if (cls == WC_BUTTON && type == BS_GROUPBOX) nNeeded += 12;
      if (cls == WC_BUTTON && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) nNeeded += 6;
      // A multi-line text wraps in its own box.
      const bool bWraps = cls == WC_STATIC && rc.Height() > 2 * dc.GetTextExtent("Xg").cy;
      if (!bWraps) {
        EXPECT_LE(nNeeded, rc.Width()) << "caption clipped";
      }
    } else if (cls == WC_COMBOBOX && item.id != IDC_STATIC) {
      auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(item.id));
      for (int i = 0; i < pCombo->GetCount(); ++i) {
        CString text;
        pCombo->GetLBText(i, text);
        EXPECT_LE(dc.GetTextExtent(text).cx + 24, rc.Width()) << "item clipped: " << text.GetString();
      }
    } else if (cls == WC_LISTBOX && item.id != IDC_STATIC) {
      auto* pList = static_cast<CListBox*>(d.GetDlgItem(item.id));
      for (int i = 0; i < pList->GetCount(); ++i) {
        CString text;
        pList->GetText(i, text);
        EXPECT_LE(dc.GetTextExtent(text).cx + GetSystemMetrics(SM_CXVSCROLL) + 6, rc.Width())
            << "item clipped: " << text.GetString();
      }
    }
  }
  dc.SelectObject(pOld);
}

// The picture of a dialog in the artifacts, after the fit check.
inline void Picture(CDialog& d, const char* name) {
  ExpectDialogFits(d);
  uitest::Drain();
  EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath(name).c_str()));
}

// ---- lists

inline std::vector<std::string> ComboTexts(CWnd& d, int nID) {
  auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(nID));
  std::vector<std::string> out;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CString text;
    pCombo->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

inline std::string ComboSelection(CWnd& d, int nID) {
  auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(nID));
  const int nSel = pCombo->GetCurSel();
  if (nSel < 0) return "";
  CString text;
  pCombo->GetLBText(nSel, text);
  return text.GetString();
}

inline std::vector<std::string> ListBoxTexts(CWnd& d, int nID) {
  auto* pList = static_cast<CListBox*>(d.GetDlgItem(nID));
  std::vector<std::string> out;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString text;
    pList->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// A row's texts, its cells joined by '|'.
inline std::string RowText(CListCtrl& list, int nRow) {
  std::string out;
  const int nColumns = list.GetColumnCount();
  for (int c = 0; c < nColumns; ++c) {
    if (c) out += '|';
    out += list.GetItemText(nRow, c).GetString();
  }
  return out;
}

inline std::vector<std::string> Rows(CListCtrl& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(RowText(list, i));
  return out;
}

// A user's click on a row; with bAdd (Ctrl) the row joins the selection.
inline void ClickRow(CListCtrl& list, int nRow, bool bAdd = false) {
  CRect rc;
  ASSERT_TRUE(list.GetItemRect(nRow, &rc, LVIR_BOUNDS));
  uitest::ClickAt(&list, CPoint(rc.left + 8, rc.CenterPoint().y), uitest::Button::Left, bAdd ? MK_CONTROL : 0);
}

inline void ClickListBoxItem(CListBox& list, int nIndex, bool bAdd) {
  CRect rc;
  ASSERT_NE(list.GetItemRect(nIndex, &rc), LB_ERR);
  uitest::ClickAt(&list, CPoint(rc.left + 8, rc.CenterPoint().y), uitest::Button::Left, bAdd ? MK_CONTROL : 0);
}

}  // namespace alarm_dialogs_test

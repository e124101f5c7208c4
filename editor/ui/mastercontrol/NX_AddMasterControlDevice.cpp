/*
 * Runs a modal dialog in which clicking a hot spot of a picture sets m_nChoice, and returns that
 * choice to the caller. OnInitDialog makes room for the picture, loads the hot-spot layout and
 * preselects a spot. From then on the hot-spot window reports through messages: a selection
 * changes m_nChoice, while a double click or the Add button only ends the dialog. OnClose is the
 * one path that saves the layout.
 */
#include "editor/ui/mastercontrol/NX_AddMasterControlDevice.h"

#include <cstdlib>
#include <cstring>

#include "editor/base/utilities/EditorUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_AddMasterControlDevice, CDialog)

namespace {

using AddDialog = CNX_AddMasterControlDevice;

constexpr int kLayoutBuffer = 4096;

const DialogTemplate& AddTemplate() {
  using namespace dlg;
  // Built on the first call and kept, so later dialogs share one template.
  static const DialogTemplate t{
      AddDialog::IDD,
      "Add Master Control Vestra",
      240,
      134,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          DEFPUSHBUTTON("Add", AddDialog::IDC_ADD, 128, 116, 50, 14, WS_GROUP | WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 184, 116, 50, 14, WS_TABSTOP),
          CONTROL("", AddDialog::IDC_SEPARATOR, "Static", SS_ETCHEDHORZ, 0, 110, 240, 1),
          PUSHBUTTON("Add Master Control Frame", AddDialog::IDC_ADD_FRAME, 7, 7, 100, 14, WS_DISABLED),
          PUSHBUTTON("Add Master Control Panel", AddDialog::IDC_ADD_PANEL, 7, 25, 100, 14, WS_DISABLED),
          PUSHBUTTON("Master Control ABA Panel", AddDialog::IDC_ADD_ABA_PANEL, 7, 43, 100, 14, WS_DISABLED),
      }};
  return t;
}

}  // namespace

CNX_AddMasterControlDevice::CNX_AddMasterControlDevice(CWnd* pParent) : CDialog(AddTemplate(), pParent) {
  MapControl(BN_CLICKED, IDC_ADD_FRAME, [this] { Choose(kVestraFrame); });
  MapControl(BN_CLICKED, IDC_ADD_PANEL, [this] { Choose(kPanel); });
  // The one source of kAbaPanel, as hot spots give only the frame or the panel.
  MapControl(BN_CLICKED, IDC_ADD_ABA_PANEL, [this] { Choose(kAbaPanel); });
  MapControl(BN_CLICKED, IDC_ADD, [this] { EndDialog(IDOK); });
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, &CNX_AddMasterControlDevice::OnHotSpotSelected);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDBLCLK, &CNX_AddMasterControlDevice::OnHotSpotDoubleClick);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, &CNX_AddMasterControlDevice::OnToolTipText);
  // These notifications need no action here and are answered with 0.
  for (UINT message : {static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_MOUSEMOVE),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDOWN),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_PAINTED)})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

CString CNX_AddMasterControlDevice::GetLayoutFilePath() { return GetEditorDataFile(kLayoutFile); }

int CNX_AddMasterControlDevice::Run(CWnd* pParent) {
  CNX_AddMasterControlDevice dlg(pParent);
  // Add with no click returns the initial choice, 3, so -1 alone means cancelled.
  return dlg.DoModal() == IDCANCEL ? -1 : dlg.GetChoice();
}

BOOL CNX_AddMasterControlDevice::OnInitDialog() {
  CDialog::OnInitDialog();
  // The direct buttons stay in the template, hidden and disabled.
  for (int nId : {static_cast<int>(IDC_ADD_FRAME), static_cast<int>(IDC_ADD_PANEL), static_cast<int>(IDC_ADD_ABA_PANEL)})
    GetDlgItem(nId)->ShowWindow(SW_HIDE);
  CRect client;
  GetClientRect(&client);
  m_hotSpots.Create(nullptr, "AddType", WS_CHILD | WS_VISIBLE, client, this, IDC_PICTURE);
  // The buttons go below the picture.
  CRect add;
  GetDlgItem(IDC_ADD)->GetWindowRect(&add);
  // A button 23 pixels high gives a shift of 33. The buttons move and the window grows by this
  // same amount, so their distance from the bottom edge stays.
  const int nShift = add.Height() + 10;
  for (int nId : {static_cast<int>(IDC_ADD), static_cast<int>(IDCANCEL), static_cast<int>(IDC_SEPARATOR)}) {
    CWnd* pItem = GetDlgItem(nId);
    CRect rc;
    pItem->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's client
    // coordinates.
    ScreenToClient(&rc);
    rc.OffsetRect(0, nShift);
    pItem->MoveWindow(&rc);
  }
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + nShift, SWP_NOMOVE | SWP_NOZORDER);
  m_hotSpots.ResetToolTips(SW_SHOW);
  const CString picture = FindProgramFile(kPictureFile);
  if (LoadLayout()) {
    m_hotSpots.SetBackgroundImage(picture);
  } else {
    // The drawing settings are made by hand only when no layout was loaded; after a load the
    // manager keeps what Serialize left.
    m_hotSpots.SetBackgroundImage(picture);
    m_hotSpots.SetEditMode(FALSE);
    m_hotSpots.SetSelectionColor(0xFF3200);
    m_hotSpots.SetSelectionPenWidth(4);
    m_hotSpots.SetSelectionMargin(1);
    m_hotSpots.SetPaintNotify(TRUE);
  }
  // Applies after a load too, so the dialog starts outside edit mode whatever Serialize left.
  m_hotSpots.SetEditMode(FALSE);
  m_hotSpots.SelectHotSpotByName(m_nChoice == kVestraFrame ? "VestraFrame" : "VestraPanel", TRUE, TRUE);
  return TRUE;
}

// Tries each file in turn and takes the first that reads through and holds at least one hot spot.
// A file that cannot be opened is passed over.
BOOL CNX_AddMasterControlDevice::LoadLayout() {
  // The data folder's layout, else the one shipped beside the program.
  for (const CString& path : {GetLayoutFilePath(), FindProgramFile(kLayoutFile)}) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) continue;
    try {
      CArchive ar(&file, CArchive::load, kLayoutBuffer);
      m_hotSpots.Serialize(ar);
      ar.Close();
      if (m_hotSpots.GetHotSpotList().GetCount() > 0) return TRUE;
    } catch (CException&) {
      // What was read is dropped.
    }
    // Reached after an exception or an empty list; spots read before a failure must not mix with
    // those of the next file.
    m_hotSpots.GetHotSpotList().RemoveAll();
  }
  return FALSE;
}

void CNX_AddMasterControlDevice::SaveLayout() {
  CFile file;
  if (!file.Open(GetLayoutFilePath(), CFile::modeCreate | CFile::modeWrite)) return;
  try {
    CArchive ar(&file, CArchive::store, kLayoutBuffer);
    m_hotSpots.Serialize(ar);
    // Close writes out what is still buffered, so it belongs inside the try: a failed write can
    // throw here.
    ar.Close();
  } catch (CException&) {
    // The layout stays as it was stored last.
  }
}

void CNX_AddMasterControlDevice::OnClose() {
  SaveLayout();
  CDialog::OnClose();
}

void CNX_AddMasterControlDevice::Choose(int nChoice) {
  m_nChoice = nChoice;
  EndDialog(IDOK);
}

LRESULT CNX_AddMasterControlDevice::OnHotSpotSelected(WPARAM, LPARAM lParam) {
  const auto* pRecord = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
  // An exact, case-sensitive match; every other name, an unknown one included, counts as the
  // panel.
  if (pRecord) m_nChoice = std::strcmp(pRecord->szName, "VestraFrame") == 0 ? kVestraFrame : kPanel;
  return 0;
}

// Does not read the record: the dialog ends with whatever choice the last selection left.
LRESULT CNX_AddMasterControlDevice::OnHotSpotDoubleClick(WPARAM, LPARAM) {
  EndDialog(IDOK);
  return 0;
}

LRESULT CNX_AddMasterControlDevice::OnToolTipText(WPARAM, LPARAM lParam) {
  auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (pRecord) AnswerHotSpotToolTip(pRecord, pRecord->szName);
  return 0;
}

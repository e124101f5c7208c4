/*
 * Backs the frame pages with one replaceable device list source and with helpers that keep no
 * state of their own. The pages fill their level and offset boxes here, pass a chosen level to
 * ChangeLevel, and redraw the offsets when it answers true. RunEditPorts picks its dialog by
 * matrix type and runs it modally.
 */
#include "editor/ui/framepages/FramePageSupport.h"

#include <utility>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDialog.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDlg2.h"
#include "platform/ui/ComboBox.h"
#include "platform/core/Profile.h"

namespace framepages {

namespace {

// A function-local static is built on first use, so the source can be installed during start-up
// whatever the order of other static objects.
std::function<CNX_DeviceList*()>& Source() {
  static std::function<CNX_DeviceList*()> source;
  return source;
}

}  // namespace

void SetDeviceListSource(std::function<CNX_DeviceList*()> source) { Source() = std::move(source); }

// The source is asked on each call and its answer is not kept; before one is installed the result
// is null.
CNX_DeviceList* GetDeviceList() { return Source() ? Source()() : nullptr; }

int ReadPartitionSetting(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault) {
  const CString path = GetEditorContext().GetProgramFolder() + "/partition.ini";
  return static_cast<int>(GetPrivateProfileInt(lpszSection, lpszKey, nDefault, path));
}

bool IsRefusedName(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    // Where plain char is signed, high bytes would be negative and slip past the comparison with
    // 128, hence the cast.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '~' || c == '\\' || c > 128) return true;
  }
  return false;
}

bool IsAltrivon(const CNX_RouterFrame* pFrame) { return pFrame && pFrame->IsAltrivonFrame(); }

int LevelCount(const CNX_RouterFrame* pFrame) {
  const int type = pFrame ? pFrame->GetDeviceType() : 0;
  return type == kMorvessaType || type == kGenericType ? 16 : 8;
}

void FillLevels(CComboBox* pBox, int nLevels) {
  pBox->ResetContent();
  CString text;
  for (int i = 0; i < nLevels; ++i) {
    text.Format("%d", i);
    pBox->AddString(text);
  }
}

// The texts count from 1 while OffsetEntry and OffsetPort count from 0: with bEighths, port 16 is
// entry 2, shown as 17.
void FillOffsets(CComboBox* pBox, bool bEighths) {
  pBox->ResetContent();
  CString text;
  if (bEighths) {
    for (int k = 0; k < 1024; ++k) {
      text.Format("%d", k * 8 + 1);
      pBox->AddString(text);
    }
    return;
  }
  for (int k = 1; k <= 8191; ++k) {
    text.Format("%d", k);
    pBox->AddString(text);
  }
}

bool ChangeLevel(CNX_RouterFrame& frame, CNX_Component& component, int nLevel, bool bAdjust) {
  const int in = component.GetFirstInput(), out = component.GetFirstOutput();
  component.SetLevel(nLevel);
  if (!bAdjust) return false;
  // One offset above 0 is enough to send both: with 8 and 0, the level's components get first
  // input 8 and first output 0.
  if (in > 0 || out > 0) {
    frame.GetMatrixManager()->SetFirstPortsOnLevel(nLevel, in, out);
    return false;
  }
  int otherIn = 0, otherOut = 0;
  // The component is passed along because it is already on the new level and must not be found as
  // its own model. With no other there, its offsets stay 0.
  if (!frame.GetMatrixManager()->FindFirstPortsOnLevel(nLevel, &component, otherIn, otherOut)) return false;
  component.SetFirstInput(otherIn);
  component.SetFirstOutput(otherOut);
  return true;
}

void RunEditPorts(CNX_RouterFrame& frame, CNX_Matrix& matrix, CNX_Component* pComponent, bool bWithComponent,
                  CWnd* pParent) {
  CString frameName;
  frame.GetFrameName(frameName);
  if (matrix.GetMatrixType() == kDataRouter) {
    CNX_EditRouterSignalTypesDialog dlg(bWithComponent ? pParent : nullptr);
    dlg.SetTarget(frameName, &matrix, bWithComponent ? pComponent : nullptr);
    dlg.DoModal();
    return;
  }
  // The multi-rate dialog works on a component, so without one nothing opens.
  if (matrix.GetMatrixType() != kMultiRate || !pComponent) return;
  CNX_EditRouterSignalTypesDlg2 dlg(pComponent, &matrix, TRUE, pParent);
  CString level;
  GetEditorContext().GetLevelName(pComponent->GetLevel(), level);
  dlg.m_frameHeader.Format("Frame:  %s", frameName.GetString());
  dlg.m_componentHeader.Format("Component:  %s", pComponent->GetName().GetString());
  dlg.m_levelHeader.Format("Level:  %s", level.GetString());
  dlg.DoModal();
}

}  // namespace framepages

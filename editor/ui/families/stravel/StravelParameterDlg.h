// CStravelParameterDlg: "Module Parameters", the modeless window of one
// module's live parameters on a Stravel frame. The detected-hardware page
// opens it and keeps it in step with its selection; the window reads every
// value from the frame through the router link (firmware 2.2 and later) or
// shows those of the frame's uploaded hardware snapshot. The object deletes
// itself after its window is destroyed and tells its owner page first.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/ui/Dialog.h"

class CStravelDetectedPage;
class CStravelModuleHelper;
class CStravelRouter;

class CStravelParameterDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelParameterDlg)
 public:
  static constexpr UINT IDD = 470;

  CStravelParameterDlg(LPCTSTR lpszSnapshotPath, CStravelRouter* pFrame, CStravelDetectedPage* pOwner);
  ~CStravelParameterDlg() override;

  // The edit sheet's module definitions (not owned), set before Create.
  void SetModuleHelper(const CStravelModuleHelper* pHelper) { m_pModuleHelper = pHelper; }
  // The window under the owner page.
  BOOL Create(CWnd* pParent);

  // One module: its name, 0-based slot (-1 the frame), slot label, firmware
  // version text and the parameter file (empty: by the module's name).
  void ShowModule(LPCTSTR lpszModule, int nSlot, LPCTSTR lpszSlotText, LPCTSTR lpszVersion, LPCTSTR lpszFile);
  // Empties the window and shows only the slot.
  void ShowEmptySlot(int nSlot, LPCTSTR lpszSlotText);
  // Asks the window to close, as its close box does.
  void PostClose();
  // Closes at once through the same path (timers, channel, owner told);
  // the object is gone afterwards.
  void CloseNow();

 private:
  const CStravelModuleHelper* m_pModuleHelper = nullptr;
  CStravelRouter* m_pFrame;
  CStravelDetectedPage* m_pOwner;
  CString m_strSnapshotPath;
};

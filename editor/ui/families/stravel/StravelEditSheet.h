// CStravelEditSheet: the sheet through which one Stravel frame is added
// (mode 0, the wizard "Add Stravel Frame": frame, matrix, monitor and
// control pages) or edited (mode 1, "Edit Stravel Frame": matrix, monitor,
// detected, firmware when the profile's "Stravel" "EnableFirmwareUpgrade"
// is set, and control pages; OK and Cancel, never Apply). It edits the
// frame it is given and never copies it.
//
// The pages sit in fixed slots in the order above; a slot whose page this
// build does not make stays empty and is skipped, and the relays that reach
// a missing page do nothing (or answer nothing). The sheet loads the module
// definitions into its own reader, reads the detected control and
// crosspoint cards of the frame's last snapshot once (an unreadable
// snapshot leaves both tables empty), and hands out row ids 0-999 shared by
// the matrix and monitor pages.
//
// OK flag: set by OK; the first page whose data exchange sees it clears it
// and runs the matrix check. Help: the topic of the active page and mode.
#pragma once

#include <memory>

#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "platform/core/Collections.h"
#include "platform/ui/PropertySheet.h"

class CStravelRouter;
class CStravelFramePage;
class CStravelControlPage;
class CStravelMatrixPage;
class CStravelMonitorPage;

class CStravelEditSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CStravelEditSheet)
 public:
  enum Mode { kAddWizard = 0, kEditing = 1 };
  enum Slot {
    kFrameSlot = 0,
    kMatrixSlot = 1,
    kMonitorSlot = 2,
    kDetectedSlot = 3,
    kFirmwareSlot = 4,
    kControlSlot = 5,
    kSlotCount = 6,
  };
  static constexpr LPCTSTR kAddCaption = "Add Stravel Frame";
  static constexpr LPCTSTR kEditCaption = "Edit Stravel Frame";
  static constexpr LPCTSTR kProfileSection = "Stravel";
  static constexpr LPCTSTR kFirmwareKey = "EnableFirmwareUpgrade";
  static constexpr LPCTSTR kNoMatrixMessage = "A router requires to have at least one matrix.";

  CStravelEditSheet(LPCTSTR lpszCaption, int nMode, CStravelRouter* pFrame, CWnd* pParent = nullptr,
                    UINT iSelectPage = 0);
  ~CStravelEditSheet() override;

  CStravelRouter* GetFrame() const { return m_pFrame; }
  CPropertyPage* GetSlot(int nSlot) const;
  CStravelFramePage* GetFramePage() const;
  CStravelControlPage* GetControlPage() const;
  CStravelMatrixPage* GetMatrixPage() const;
  CStravelMonitorPage* GetMonitorPage() const;
  CStravelXML& GetXml() { return *m_pXml; }
  const CStravelModuleHelper& GetModuleHelper() const { return m_pXml->GetModuleHelper(); }

  // ---- operations the pages reach one another through
  int IsEditing() const { return m_nMode == kEditing ? 1 : 0; }
  void ApplyWizardPages();
  void DiscardMatrixRows(int nRefresh);
  void ClearConfiguredMatrixRows();
  void SetDualOutputPair(int nFirstSlot, int nSecondSlot);
  void ClearDualOutputPair(int nFirstSlot, int nSecondSlot);
  int CreateLinkedMonitorMatrix(int nMatrixRowId, const CWordArray& inputs, const CWordArray& outputs);
  void RemoveLinkedMonitorMatrix(int nRowId);
  void UnlinkMonitorMatrix(int nMatrixRowId);
  void SetMonitorInputs(int nMonitorRowId, const CWordArray& slots, int nSelect);
  void SetMonitorOutputs(int nMonitorRowId, const CWordArray& slots, int nSelect);
  void GetMatrixSlots(int nMatrixRowId, CWordArray& inputs, CWordArray& outputs) const;
  CString GetMatrixName(int nMatrixRowId) const;
  int AllocateRowId();
  void ReserveRowId(int nId);
  int GetControlCardVersion(int nSlot) const;
  int GetXpointCardVersion(int nSlot) const;
  CString GetControlCardDevice(int nSlot) const;
  CString GetXpointCardDevice(int nSlot) const;
  void MarkPortSettingsChanged() { m_byPortSettingsUnchanged = 0; }
  BYTE ArePortSettingsUnchanged() const { return m_byPortSettingsUnchanged; }
  // The matrix check the pages run after OK: 1, or 0 with the message.
  int ValidateMatrixRows(CString& strMessage) const;
  // The sync texts of the matrix page's slot nodes after a sync change.
  void RefreshSlotToolTips();
  // The OK flag, read and cleared by the pages.
  int IsOkPressed() const { return m_nOkPressed; }
  void ClearOkPressed() { m_nOkPressed = 0; }

  // The help topic of the active page in this mode.
  UINT GetHelpTopic() const;
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void InitializeFromFrame(CStravelRouter* pFrame);
  void AddSlotPage(int nSlot);
  static int FindVersion(const CWordArray& slots, const CWordArray& versions, int nSlot);
  static CString FindDevice(const CWordArray& slots, const CStringArray& devices, int nSlot);

  CStravelRouter* m_pFrame;
  std::unique_ptr<CPropertyPage> m_pages[kSlotCount];
  std::unique_ptr<CStravelXML> m_pXml;
  int m_nOkPressed = 0;
  CStringArray m_controlDevices;
  CWordArray m_controlSlots;
  CWordArray m_controlVersions;
  CWordArray m_controlReserved;
  CStringArray m_xpointDevices;
  CWordArray m_xpointSlots;
  CWordArray m_xpointVersions;
  CWordArray m_xpointReserved;
  int m_nMode;
  CNX_IDManager m_rowIds{1000, 1000};
  BYTE m_byPortSettingsUnchanged = 1;
};

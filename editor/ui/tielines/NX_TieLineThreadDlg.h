// CNX_TieLineThreadDlg: what the add and edit thread dialogs share: the
// From and To "Frame ID:", "Level:" and port lists (each entry carrying its
// frame ID or combiner-system ID, level or port number), the choices the
// user makes into a thread, the blank check, the questions of a thread
// that cannot be made, and the connections made on OK.
//
// The connections of the last OK stay owned by the dialog; the caller
// copies what it keeps before the dialog goes.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/ui/tielines/TieLineHelpDialog.h"

class CComboBox;
class CNX_DeviceList;

class CNX_TieLineThreadDlg : public CTieLineHelpDialog {
  DECLARE_DYNAMIC(CNX_TieLineThreadDlg)
 public:
  static constexpr int IDC_FROM_FRAME = 437;
  static constexpr int IDC_FROM_LEVEL = 615;
  static constexpr int IDC_OUTPUT = 611;
  static constexpr int IDC_TO_FRAME = 612;
  static constexpr int IDC_TO_LEVEL = 614;
  static constexpr int IDC_INPUT = 613;

  ~CNX_TieLineThreadDlg() override;

  int GetNewConnectionCount() const { return static_cast<int>(m_newConnections.size()); }
  CNX_TieLineConnectionInfo* GetNewConnection(int nIndex) const;
  // The thread as chosen (an end may be a combiner-system ID).
  const CNX_TieLineConnectionInfo& GetThread() const { return m_thread; }

  // A template with the "From:" and "To:" groups and their six lists
  // (frame lists sorted with bSorted), and OK, Cancel and Help at nButtonsY;
  // the caller adds its own controls.
  static DialogTemplate MakeTemplate(UINT nID, LPCTSTR lpszTitle, int cy, LPCTSTR lpszOutputLabel,
                                     LPCTSTR lpszInputLabel, BOOL bSorted, int nButtonsY);

 protected:
  CNX_TieLineThreadDlg(const DialogTemplate& tmpl, CNX_DeviceList* pDeviceList, CWnd* pParent, UINT nHelpContext,
                       LPCTSTR lpszCaption);


  // Fills both frame lists (the systems are recorded anew).
  void FillFrameLists();
  // Selects the entry carrying the value; FALSE when none does.
  BOOL SelectValue(int nListID, int nValue);
  // The value of the selected entry, -1 without a selection.
  int SelectedValue(int nListID);
  // A side's level list for its frame value; for a system the system level
  // is selected and stored.
  void FillLevels(BOOL bFrom);
  // A side's port list for its frame value and level; the error box when a
  // port was left out.
  void FillPorts(BOOL bFrom);
  // All six lists have a selection (and the caller's own fields are set);
  // else the blank-fields warning.
  BOOL CheckBlanks(BOOL bOthersSet);
  // The question of a thread that cannot be made; TRUE for Yes (stay).
  BOOL AskRedo(CNX_TieLineThreadBuilder::Classification code);
  // The warning when the table stopped the expansion.
  void WarnCapacity(int nCapacity);

  CNX_DeviceList* m_pDeviceList;
  CNX_TieLineThreadBuilder m_builder;
  CNX_TieLineConnectionInfo m_thread{-1};
  std::vector<std::unique_ptr<CNX_TieLineConnectionInfo>> m_newConnections;
  int m_nPreviousFrom = -1;
  int m_nPreviousTo = -1;
  CString m_strCaption;

 private:
  CComboBox* Combo(int nListID);
  void OnFrameChosen(BOOL bFrom);
  void OnLevelChosen(BOOL bFrom);
  void OnPortChosen(BOOL bFrom);
};

// CNX_MorvessaLivePage: what every page of the live settings of a running
// Morvessa frame shares: the frame and its command channel (neither
// owned), the matrix the page shows, the activation count whose second
// step starts the page's first refresh, the refreshing and abort flags, the
// refusal to leave the page while it refreshes, the lock of the whole sheet
// around an exchange, and the search of a matrix port's level.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/PropertyPage.h"

class CComboBox;
class CNX_Matrix;
class CNX_MorvessaInterface;
class CNX_MorvessaRouter;

class CNX_MorvessaLivePage : public CPropertyPage {
  DECLARE_DYNAMIC(CNX_MorvessaLivePage)
 public:
  // The "Matrix ID:" (or "Output:") list every page has.
  static constexpr int IDC_MATRIX_LIST = 437;
  // A matrix port's component level and its number within the level.
  struct LevelPort {
    int nLevel = -1;
    int nPort = -1;
  };

  CNX_MorvessaLivePage(const DialogTemplate& tmpl, CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel);

  // Switches the page's action buttons and lists (the sheet calls it on
  // every page).
  virtual void EnableControls(BOOL bEnable) = 0;
  // The help context of the page.
  virtual UINT HelpContext() const = 0;
  // Sets the abort flag of the page and of the channel (every wait of the
  // channel ends at once while it is set).
  virtual void AbortRefresh(BOOL bAbort);

  int GetMatrixNumber() const { return m_nMatrix; }
  BOOL IsRefreshing() const { return m_bRefreshing; }
  // How many refreshes have ended.
  int GetRefreshCount() const { return m_nRefreshes; }
  BOOL IsAborted() const { return m_bAbort; }
  CNX_MorvessaRouter* GetFrame() const { return m_pFrame; }
  CNX_MorvessaInterface* GetChannel() const { return m_pChannel; }

  CComboBox& Combo(int nID) const;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // ---- ports of a matrix
  // The first component (in order) whose j-th mapped input is the matrix
  // input; FALSE when none holds it.
  static BOOL FindInputLevel(const CNX_Matrix& matrix, int nInput, LevelPort& found);
  // The same over the components' output ports.
  static BOOL FindOutputLevel(const CNX_Matrix& matrix, int nOutput, LevelPort& found);
  // Outputs 0 and 4, in that order, where a component holds them.
  static std::vector<int> ProgramOutputs(const CNX_Matrix& matrix);
  // Selects the item whose data is the value; no selection when none has
  // it. The item's index or -1.
  static int SelectByData(CComboBox& combo, DWORD_PTR value);
  // The selected item's data, or -1 without a selection.
  static int SelectedData(const CComboBox& combo);

 protected:
  // The second activation: the page's first refresh begins.
  virtual void OnSecondActivation() = 0;
  // The text that refuses leaving the page during a refresh, and the
  // control that gets the keyboard focus then.
  virtual LPCTSTR BusyText() const = 0;
  virtual int BusyFocusID() const { return IDC_MATRIX_LIST; }

  // The frame's matrix of the selected number; null when none.
  CNX_Matrix* Matrix() const;
  // Fills "Matrix ID:" with the matrices of the module options ("%d" of
  // the matrix number, its item data), disables a list of one entry or
  // none, and takes the first as the selected matrix. The entries' count.
  int FillMatrixList(std::initializer_list<int> options);
  // Locks (FALSE) or unlocks (TRUE) every page of the sheet.
  void LockSheet(BOOL bEnable);
  // Waits the program-time interval while serving messages.
  static void Pause(int nMilliseconds);
  // Posts the page a click of one of its buttons.
  void PostClick(int nID);
  void SetText(int nID, LPCTSTR lpszText) { SetDlgItemText(nID, lpszText); }
  void Show(int nID, BOOL bShow);
  void Enable(int nID, BOOL bEnable);
  BOOL IsChecked(int nID) const;
  void SetChecked(int nID, BOOL bCheck);
  // Asks a question with Yes and No; TRUE for Yes.
  BOOL AskYesNo(LPCTSTR lpszText, LPCTSTR lpszTitle, UINT nIcon);

  CNX_MorvessaRouter* m_pFrame;
  CNX_MorvessaInterface* m_pChannel;
  int m_nMatrix = -1;
  int m_nActivations = 0;
  BOOL m_bRefreshing = FALSE;
  BOOL m_bAbort = FALSE;
  int m_nRefreshes = 0;
};

// Formats an integer with "%d".
CString MorvessaNumber(int n);

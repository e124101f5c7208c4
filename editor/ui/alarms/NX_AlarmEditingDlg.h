// CNX_AlarmEditingDlg ("Alarms Configuration Dialog", captioned with the
// caller's title): edits the entries of one alarm definition in place, as
// the rows of its editable form (NX_AlarmInfoList.h), with Add, Edit,
// Delete and Delete All (and the same on the list's context menu). Adding
// and editing one entry run the dialogs of NX_AlarmConfigureDlg.h and
// NX_AlarmConfigureEditDlg.h; texts of extended alarms come from the alarm
// type catalogue the caller built. The entry list keeps every change
// however the dialog ends; the caller keeps a copy to undo a Cancel.
#pragma once

#include <vector>

#include "editor/ui/alarms/NX_AlarmsSortedList.h"
#include "platform/ui/Dialog.h"

class CNX_AlarmDeviceManager;
class CNX_AlarmInfoList;

class CNX_AlarmEditingDlg : public CDialog {
  DECLARE_DYNAMIC(CNX_AlarmEditingDlg)
 public:
  static constexpr UINT IDD = 349;
  static constexpr int IDC_ALARMS = 1002;
  static constexpr int IDC_ADD = 785;
  static constexpr int IDC_EDIT = 1001;
  static constexpr int IDC_DELETE = 786;
  static constexpr int IDC_DELETE_ALL = 787;
  static constexpr int IDC_HELP_BUTTON = 525;
  static constexpr UINT kHelpContext = 860;
  static constexpr int kMaxTitleLength = 999;

  // lpszTitle null: "Edit Alarm".
  CNX_AlarmEditingDlg(LPCTSTR lpszTitle, CNX_AlarmInfoList* pList, CNX_AlarmDeviceManager* pCatalogue,
                      CWnd* pParent = nullptr);
  ~CNX_AlarmEditingDlg() override;

  CNX_AlarmsSortedList& GetList() { return m_list; }
  // The style the next Add dialog opens in: 0 general, 1 extended.
  int GetLastMode() const { return m_nLastMode; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void InitList();
  // One row per item in list order; rows of the given item IDs are
  // selected and scrolled to.
  void FillList(const std::vector<int>& selectIds);
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnDeleteAll();
  // A right click on the list: Edit and Delete for the selected rows, Add
  // without a selection, at the click.
  void OnListRightClick(NMHDR* pHeader);
  void OpenHelp();

  CNX_AlarmsSortedList m_list;
  CString m_title;
  int m_nLastMode = 0;
  CNX_AlarmInfoList* m_pList;
  CNX_AlarmDeviceManager* m_pCatalogue;
};

// CEditLevelsDialog: "Edit Levels" (dialog 7000), the level editor of the
// logical grids (and of the router window): the logical system size (the
// numbers of logical sources and destinations) and the list of levels with
// their names, colours, active states and physical sizes. It works on its
// own copy of the level records; the caller takes the edited records and
// counts after OK and writes them where they belong.
#pragma once

#include "editor/model/logicaldb/LevelInfo.h"
#include "editor/ui/logicaldb/LevelListCtrl.h"
#include "platform/ui/Dialog.h"

class CEditLevelsDialog : public CDialog {
  DECLARE_DYNAMIC(CEditLevelsDialog)
 public:
  static constexpr UINT IDD = 7000;
  static constexpr int IDC_SOURCES = 7002;
  static constexpr int IDC_SOURCES_SPIN = 7003;
  static constexpr int IDC_DESTINATIONS = 7004;
  static constexpr int IDC_DESTINATIONS_SPIN = 7005;
  static constexpr int IDC_LEVELS = 7006;
  static constexpr int IDC_ADD = 7007;
  static constexpr int IDC_DELETE = 7008;
  static constexpr DWORD kHelpTopic = 120;

  CEditLevelsDialog(const CLevelInfoArray& levels, int nSources, int nDestinations, int nMaxSources,
                    int nMaxDestinations, BOOL bAddDelete, CWnd* pParent = nullptr);
  ~CEditLevelsDialog() override;

  // After OK: the records in ascending ID order and the counts.
  void GetLevels(CLevelInfoArray& levels) const { m_list.GetLevels(levels); }
  int GetSourceCount() const { return m_nSources; }
  int GetDestinationCount() const { return m_nDestinations; }
  CLevelListCtrl& GetList() { return m_list; }

  // The note on level sizes, then the dialog.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  // The number an edit holds (decimal; empty gives 0).
  int ReadCount(int nID) const;
  // A count edit's range check; FALSE (with the message, the edit selected
  // and focused) when its number is outside.
  BOOL CheckCount(int nID);
  void OnCountChange(int nID);
  void OnCountKillFocus(int nID);
  void OnAdd();
  void OnDelete();

  CLevelListCtrl m_list;
  int m_nSources;
  int m_nDestinations;
  int m_nMaxSources;
  int m_nMaxDestinations;
  BOOL m_bAddDelete;
  BOOL m_bChecking = FALSE;
  // The count edits' changes count once the dialog has shown its counts.
  BOOL m_bReady = FALSE;
};

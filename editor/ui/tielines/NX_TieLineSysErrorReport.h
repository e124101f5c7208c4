// CNX_TieLineSysErrorReport: "Combiner System Error Report", what the last
// system poll found wrong with the combiner systems. A tree lists the
// systems with errors and their member frames (pictures by role and
// issue); choosing a system or a member shows its details and the issues
// of its system; "Detail..." explains the chosen issue
// (CNX_TieLineSysErrorDetail). The report only reads the error manager.
#pragma once

#include "editor/ui/tielines/TieLineHelpDialog.h"
#include "platform/core/String.h"
#include "platform/ui/ImageList.h"

class CNX_TieLineSysErrorManager;
class CTreeCtrl;

class CNX_TieLineSysErrorReport : public CTieLineHelpDialog {
  DECLARE_DYNAMIC(CNX_TieLineSysErrorReport)
 public:
  static constexpr UINT IDD = 333;
  static constexpr int IDC_DETAIL = 711;
  static constexpr int IDC_TREE = 714;
  static constexpr int IDC_ISSUES = 1002;
  // The detail lines, 717 to 726.
  static constexpr int IDC_LINE_FIRST = 717;
  static constexpr int IDC_LINE_ID = 717;
  static constexpr int IDC_LINE_LEVEL = 718;
  static constexpr int IDC_LINE_MATRIX = 719;
  static constexpr int IDC_LINE_DEST_OFFSET = 720;
  static constexpr int IDC_LINE_SOURCE_OFFSET = 721;
  static constexpr int IDC_LINE_NAME = 722;
  static constexpr int IDC_LINE_MATRIX_TYPE = 723;
  static constexpr int IDC_LINE_SIGNAL_TYPE = 724;
  static constexpr int IDC_LINE_FRAMES = 725;
  static constexpr int IDC_LINE_STATUS = 726;
  static constexpr UINT kHelpContext = 823;

  CNX_TieLineSysErrorReport(const CNX_TieLineSysErrorManager* pManager, CWnd* pParent = nullptr);
  ~CNX_TieLineSysErrorReport() override;

  // The images of a member by its role and issue status: normal, selected.
  static void GetMemberImages(int nRole, int nIssueStatus, int& nImage, int& nSelectedImage);
  static CString RoleText(int nRole);

  BOOL OnInitDialog() override;

 private:
  CTreeCtrl* Tree();
  void FillTree();
  // Hides the detail lines but the first, which shows the text.
  void ShowOnlyFirstLine(LPCTSTR lpszFirstLine);
  void ShowNothing(LPCTSTR lpszFirstLine);
  void FillIssues(int nSystemID);
  void ShowSystem(int nSystemID);
  void ShowMember(int nSystemID, int nFrameID);
  void OnTreeSelection(NMHDR*, LRESULT*);
  void OnIssueSelection();
  void OnDetail();

  const CNX_TieLineSysErrorManager* m_pManager;
  CImageList m_images;
};

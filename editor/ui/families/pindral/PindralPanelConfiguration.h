// CPindralPanelConfiguration: the "Web Panels" page of a gateway: every web
// panel configuration of the device's web-user server with its style and
// default mark; Add, Edit and Delete run on the server at once, and a
// double click makes a configuration its style's default (or no longer).
#pragma once

#include "platform/core/String.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"

class CNX_WebUserServer;

class CPindralPanelConfiguration : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralPanelConfiguration)
 public:
  static constexpr UINT IDD = 525;
  static constexpr int IDC_PANELS = 1374;
  static constexpr int IDC_ADD = 1322;
  static constexpr int IDC_EDIT = 1324;
  static constexpr int IDC_DELETE = 1323;
  // The list's columns: a hidden one, then these.
  static constexpr int kNameColumn = 1;
  static constexpr int kStyleColumn = 2;
  static constexpr int kDefaultColumn = 3;

  CPindralPanelConfiguration();

  // Not owned; null: the page shows nothing and stores nothing.
  void SetServer(CNX_WebUserServer* pServer) { m_pServer = pServer; }
  // True while the page sits in a Morvessa frame's edit sheet, which
  // leaves help to the page.
  void SetHelpOnPage(BOOL bOn) { m_bHelpOnPage = bOn; }

  BOOL OnInitDialog() override;
  // Every configuration of the ten styles, in style order.
  void FillList();

 private:
  void OnClick(NMHDR* pHdr, LRESULT* pResult);
  void OnDoubleClick(NMHDR* pHdr, LRESULT* pResult);
  void OnAdd();
  void OnEdit();
  void OnDelete();
  LRESULT OnHelp(WPARAM, LPARAM);

  CNX_WebUserServer* m_pServer = nullptr;
  BOOL m_bHelpOnPage = FALSE;
  // The row clicked last.
  int m_nKind = 0;
  CString m_strName;
  CListCtrl m_list;
};

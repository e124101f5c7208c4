#include "editor/ui/families/stravel/StravelParameterDlgEx.h"

#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelSubmodule.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/StravelParameterList.h"
#include "editor/ui/families/stravel/StravelParameterSetDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CStravelParameterDlgEx, CDialog)

namespace {

using namespace stravelparams;

const DialogTemplate& ParameterConfigureTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    DialogTemplate d = ParameterListTemplate(CStravelParameterDlgEx::IDD, "Configure Module Parameters",
                                             DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 85);
    for (const DialogItem& item : {PUSHBUTTON("Test...", IDC_TEST, 7, 131, 50, 14),
                                   DEFPUSHBUTTON("OK", IDOK, 85, 131, 50, 14),
                                   PUSHBUTTON("Cancel", IDCANCEL, 139, 131, 50, 14)})
      d.items.push_back(item);
    return d;
  }();
  return t;
}

}  // namespace

CStravelParameterDlgEx::CStravelParameterDlgEx(CWnd* pParent)
    : CDialog(ParameterConfigureTemplate(), pParent),
      m_pXml(std::make_unique<CStravelXML>()),
      m_pWorking(std::make_unique<CParameterManager>()),
      m_pList(std::make_unique<CMultiColumnTreeCtrl>()) {
  MapCommand(ID_PARAM_CLEAR, [this] { OnClear(); });
  MapCommand(ID_PARAM_CLEAR_ALL, [this] { OnClearAll(); });
  MapNotify(NM_DBLCLK, IDC_LIST, [this](NMHDR*, LRESULT* pResult) {
    OnEditRow();
    *pResult = 1;
  });
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

CStravelParameterDlgEx::~CStravelParameterDlgEx() = default;

BOOL CStravelParameterDlgEx::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateParameterList(*this, *m_pList, "Value");
  if (CWnd* p = GetDlgItem(IDC_TEST)) p->ShowWindow(SW_HIDE);
  CString slot;
  if (m_slots.GetSize() == 0) slot = "n/a ";
  else if (m_slots.GetSize() > 1) slot = "multiples ";
  else slot.Format("%d ", m_slots[0] + 1);
  SetDlgItemText(IDC_SLOT, slot);
  m_strModule = m_pModule ? m_pModule->GetName() : CString();
  if (m_strModule != "PALLASTO-M")
    for (const CStravelSubmodule* sub : m_submodules)
      if (sub) m_strModule += sub->GetDescription();
  SetDlgItemText(IDC_MODULE, m_strModule + " ");
  LoadRows();
  return TRUE;
}

void CStravelParameterDlgEx::LoadRows() {
  m_pList->DeleteAllItems();
  m_pWorking->RemoveAll();
  CStravelModuleHelper& own = m_pXml->GetModuleHelper();
  own.RemoveAllParameterDefs();
  int major = 0, minor = 0;
  if (!m_pModule || m_pXml->ReadModuleParameters(m_strModule, major, minor, m_strFile) != 0) return;
  CString version;
  version.Format("%d.%d ", major, minor);
  SetDlgItemText(IDC_VERSION, version);
  const int group = m_pModule->GetGroup();
  for (int d = 0; d < own.GetParameterDefCount(); ++d) {
    const CStravelParameterDef& def = *own.GetParameterDefAt(d);
    // The sync and audio references have their own commands on the page.
    if (def.GetExtId() <= 0 || def.GetAccess() <= 0 || def.IsParameterType2() ||
        def.GetName().CompareNoCase("Sync Select") == 0 || def.GetName().CompareNoCase("Audio Reference") == 0)
      continue;
    auto add = [&](int nIndex, HTREEITEM hParent) {
      auto* p = new CParameter;
      p->SetName(def.GetName());
      p->SetIndex(nIndex);
      const CParameter* stored = m_pCardParameters ? m_pCardParameters->FindParameter(def.GetName(), nIndex) : nullptr;
      p->SetValue(stored ? stored->GetValue() : -1);
      const int position = m_pWorking->AddParameter(p);
      const CString label = hParent ? InstanceRowName(group, FALSE, def.GetCount(), nIndex) : def.GetName();
      HTREEITEM item = m_pList->InsertItem(label, hParent ? hParent : TVI_ROOT);
      m_pList->SetItemData(item, static_cast<DWORD_PTR>(position));
      ShowValue(item, p->GetValue());
    };
    if (def.GetCount() < 2) {
      add(-1, nullptr);
      continue;
    }
    HTREEITEM parent = m_pList->InsertItem(def.GetName(), TVI_ROOT);
    m_pList->SetItemData(parent, static_cast<DWORD_PTR>(-1));
    for (int i = 0; i < def.GetCount(); ++i) add(i, parent);
    m_pList->Expand(parent, TVE_EXPAND);
  }
}

void CStravelParameterDlgEx::ShowValue(HTREEITEM hItem, int nValue) {
  const auto position = static_cast<int>(m_pList->GetItemData(hItem));
  CParameter* p = m_pWorking->GetParameter(position);
  if (!p) return;
  p->SetValue(nValue);
  const CStravelParameterDef* def = m_pXml->GetModuleHelper().FindParameterDef(p->GetName());
  m_pList->SetSubItemText(hItem, 1, nValue == -1 || !def ? CString(kUnknownValue) : def->FormatValue(nValue));
}

void CStravelParameterDlgEx::ClearRow(HTREEITEM hItem) {
  if (!m_pList->ItemHasChildren(hItem)) {
    ShowValue(hItem, -1);
    return;
  }
  for (HTREEITEM child = m_pList->GetChildItem(hItem); child; child = m_pList->GetNextSiblingItem(child))
    ShowValue(child, -1);
}

void CStravelParameterDlgEx::OnContextMenu(CWnd*, CPoint pos) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | (m_pList->GetSelectedItem() ? 0 : MF_GRAYED), ID_PARAM_CLEAR, "Clear");
  menu.AppendMenu(MF_STRING, ID_PARAM_CLEAR_ALL, "Clear All");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CStravelParameterDlgEx::OnClear() {
  if (HTREEITEM item = m_pList->GetSelectedItem()) ClearRow(item);
}

void CStravelParameterDlgEx::OnClearAll() {
  CWaitCursor wait;
  for (HTREEITEM item = m_pList->GetRootItem(); item; item = m_pList->GetNextSiblingItem(item)) ClearRow(item);
}

void CStravelParameterDlgEx::OnEditRow() {
  HTREEITEM item = m_pList->GetSelectedItem();
  if (!item) return;
  HTREEITEM parent = m_pList->GetParentItem(item);
  const CStravelParameterDef* def =
      m_pXml->GetModuleHelper().FindParameterDef(m_pList->GetItemText(parent ? parent : item));
  if (!def) return;
  const bool bParent = m_pList->ItemHasChildren(item) != FALSE;
  const CParameter* p = bParent ? nullptr : m_pWorking->GetParameter(static_cast<int>(m_pList->GetItemData(item)));
  CStravelParameterSetDlg dlg(CStravelParameterSetDlg::kOffline, nullptr, this);
  dlg.SetDefinition(def);
  dlg.SetModule(m_pModule ? m_pModule->GetGroup() : 0, -1, m_strModule);
  dlg.SetCurrentValue(p ? p->GetValue() : -1);
  if (dlg.DoModal() != IDOK) return;
  if (!bParent) {
    ShowValue(item, dlg.GetNewValue());
    return;
  }
  for (HTREEITEM child = m_pList->GetChildItem(item); child; child = m_pList->GetNextSiblingItem(child))
    ShowValue(child, dlg.GetNewValue());
}

void CStravelParameterDlgEx::OnOK() {
  if (m_pCardParameters) {
    m_pCardParameters->RemoveAll();
    for (int i = 0; i < m_pWorking->GetCount(); ++i) {
      const CParameter* p = m_pWorking->GetParameter(i);
      if (p && p->GetValue() != -1) m_pCardParameters->AddParameter(new CParameter(*p));
    }
  }
  CDialog::OnOK();
}

void CStravelParameterDlgEx::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (!m_pList->GetSafeHwnd()) return;
  ApplyResizeRules(*this, FALSE);
  FitValueColumn(*m_pList);
}

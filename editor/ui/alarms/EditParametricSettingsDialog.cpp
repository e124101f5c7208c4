#include "editor/ui/alarms/EditParametricSettingsDialog.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/ui/alarms/EditParametricInformation.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CEditParametricSettingsDialog, CDialog)

namespace {

using RuleList = CEditParametricSettingsDialog;
using ListDefinitions = CValidParametricInformation;

constexpr int kListFirstOperator = 1;

// The controls of the rule list dialogs (385, 381, 382).
DialogTemplate RuleListTemplate(UINT nID, const char* lpszTitle) {
  using namespace dlg;
  return DialogTemplate{
      nID, lpszTitle, 420, 154, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Parametric Settings", IDC_STATIC, 7, 7, 346, 140),
          CONTROL("", RuleList::IDC_RULES, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14, 19,
                  332, 121),
          PUSHBUTTON("Add...", RuleList::IDC_ADD, 363, 7, 50, 14),
          PUSHBUTTON("Edit...", RuleList::IDC_EDIT, 363, 25, 50, 14),
          PUSHBUTTON("Delete", RuleList::IDC_DELETE, 363, 43, 50, 14),
          PUSHBUTTON("Delete All", RuleList::IDC_DELETE_ALL, 363, 61, 50, 14),
          PUSHBUTTON("Help", RuleList::IDC_HELP_BUTTON, 363, 79, 50, 14),
          DEFPUSHBUTTON("OK", IDOK, 363, 115, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 363, 133, 50, 14),
      }};
}

CString ListNumber(LPCTSTR lpszFormat, int n) {
  CString text;
  text.Format(lpszFormat, n);
  return text;
}

}  // namespace

CEditParametricSettingsDialog::CEditParametricSettingsDialog(UINT nIDTemplate, const char* lpszTitle,
                                                             const char* lpszCaptionFormat, BOOL bLogicalOperators,
                                                             CWnd* pParent)
    : CDialog(RuleListTemplate(nIDTemplate, lpszTitle), pParent),
      m_captionFormat(lpszCaptionFormat),
      m_bLogicalOperators(bLogicalOperators) {
  MapCommand(IDC_ADD, [this] { OnAdd(); });
  MapCommand(IDC_EDIT, [this] { OnEdit(); });
  MapCommand(IDC_DELETE, [this] { OnDelete(); });
  MapCommand(IDC_DELETE_ALL, [this] { OnDeleteAll(); });
  MapCommand(IDC_HELP_BUTTON, [this] { PostMessage(WM_COMMANDHELP, 0, 0); });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    OpenHelp();
    return TRUE;
  });
}

CEditParametricSettingsDialog::~CEditParametricSettingsDialog() = default;

void CEditParametricSettingsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RULES, m_list);
}

void CEditParametricSettingsDialog::OpenHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
}

BOOL CEditParametricSettingsDialog::OnHelpInfo(HELPINFO*) {
  OpenHelp();
  return TRUE;
}

BOOL CEditParametricSettingsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Definitions that cannot be read leave the fallback texts.
  m_validInfo.Load(GetParametricInfoPath());
  CreateColumns();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  RefreshList();
  CString caption;
  caption.Format(m_captionFormat, m_pParametric ? m_pParametric->GetName().GetString() : "");
  SetWindowText(caption);
  return TRUE;
}

void CEditParametricSettingsDialog::CreateColumns() {
  const struct {
    const char* title;
    int width;
  } columns[] = {{"Frame ID", 75},  {"Matrix/Level", 100}, {"Input/Output", 100}, {"Group, Channel", 120},
                 {"Parameter", 150}, {"Condition", 100},   {"Value", 75},         {"Logical Operator", 119}};
  const int nColumns = m_bLogicalOperators ? 8 : 7;
  for (int i = 0; i < nColumns; ++i) {
    // The control list's group column is narrower.
    const int nWidth = !m_bLogicalOperators && i == 3 ? 100 : columns[i].width;
    m_list.InsertColumn(i, columns[i].title, LVCFMT_LEFT, nWidth);
  }
}

const ListDefinitions::CParameter* CEditParametricSettingsDialog::FindDefinition(int nParameterID) const {
  return nParameterID == -1 ? nullptr : m_validInfo.GetParameter(static_cast<DWORD>(nParameterID));
}

CString CEditParametricSettingsDialog::GetCellText(const CNX_ParametricInfo& rule, int nColumn) const {
  const ListDefinitions::CParameter* p = FindDefinition(rule.GetParameterId());
  CString text;
  switch (nColumn) {
    case 0: return ListNumber("%d", rule.GetFrameId());
    case 1:
      if (rule.HasLevel()) return ListNumber("Level %d", rule.GetLevel());
      if (rule.HasMatrix()) return ListNumber("Matrix %d", rule.GetMatrix());
      return CString();
    case 2:
      if (rule.HasInput()) return ListNumber("Input %d", rule.GetInput() + 1);
      if (!rule.HasOutput()) return "----";
      if (rule.GetOutput() == 0) return "PGM1";
      if (rule.GetOutput() == 4) return "PGM2";
      return ListNumber("Output %d", rule.GetOutput() + 1);
    case 3:
      if (p && p->GetIndexCount() > 0) {
        if (p->FindIndexName(static_cast<DWORD>(rule.GetIndex()), text)) return text;
        return ListNumber("%d", rule.GetIndex());
      }
      return p ? CString("----") : ListNumber("%d", rule.GetIndex());
    case 4: return p ? p->GetName() : ListNumber("Parameter %d", rule.GetCommand());
    case 5: {
      ListDefinitions::CNumOperator op;
      if (m_validInfo.FindNumOperator(static_cast<DWORD>(rule.GetCondition()), op)) return op.GetName();
      return ListNumber("Condition %d", rule.GetCondition());
    }
    case 6:
      if (p && p->GetValidValuesType() == ListDefinitions::kEnumeration) {
        if (p->FindEnumName(static_cast<DWORD>(rule.GetValue()), text)) return text;
      } else if (p && p->GetValidValuesType() == ListDefinitions::kDuration) {
        return ListNumber("%d", rule.GetValue() / 2);
      }
      return ListNumber("%d", rule.GetValue());
    case 7: {
      ListDefinitions::CLogOperator op;
      if (m_validInfo.FindLogOperator(static_cast<DWORD>(rule.GetLogicalOperator()), op)) return op.GetName();
      return ListNumber("Operator %d", rule.GetLogicalOperator());
    }
    default: return CString();
  }
}

void CEditParametricSettingsDialog::RefreshList() {
  m_list.DeleteAllItems();
  if (!m_pParametric) return;
  const int nColumns = m_bLogicalOperators ? 8 : 7;
  int nRow = 0;
  for (POSITION pos = m_pParametric->GetHeadPosition(); pos; ++nRow) {
    const CNX_ParametricInfo* pRule = m_pParametric->GetNextRule(pos);
    m_list.InsertItem(nRow, GetCellText(*pRule, 0));
    for (int c = 1; c < nColumns; ++c) m_list.SetItemText(nRow, c, GetCellText(*pRule, c));
  }
}

int CEditParametricSettingsDialog::GetFirstSelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CEditParametricSettingsDialog::FillRule(CNX_ParametricInfo& rule, const CEditParametricInformation& editor,
                                             const ListDefinitions::CParameter& definition) const {
  rule.SetParameterId(editor.m_nParameterID);
  const char cLetter = definition.GetValidArgument();
  if (cLetter == 's') {
    rule.SetInput(editor.m_nInputOutput);
    rule.SetLevel(editor.m_nMatrixLevel);
  } else if (cLetter == 'd' || cLetter == 'e') {
    rule.SetOutput(editor.m_nInputOutput);
    rule.SetMatrix(editor.m_nMatrixLevel);
  } else if (cLetter == 'x') {
    rule.SetMatrix(editor.m_nMatrixLevel);
  }
  rule.SetValidArgument(cLetter);
  rule.SetCondition(editor.m_nCondition);
  rule.SetFrameId(editor.m_nFrameID);
  rule.SetCommand(definition.GetCommandCode());
  rule.SetValue(editor.m_nValue);
  if (m_bLogicalOperators) rule.SetLogicalOperator(editor.m_nLogicalOperator);
  rule.SetIndex(editor.m_nGroup);
}

void CEditParametricSettingsDialog::OnAdd() {
  if (!m_pParametric) return;
  std::unique_ptr<CEditParametricInformation> editor = CreateRuleEditor();
  editor->SetDeviceList(m_pDevices);
  editor->m_bFirstRule = m_bLogicalOperators && m_pParametric->GetRuleCount() == 0;
  if (editor->DoModal() != IDOK) return;
  const ListDefinitions::CParameter* p = FindDefinition(editor->m_nParameterID);
  if (!p) return;
  auto* pRule = new CNX_ParametricInfo;
  FillRule(*pRule, *editor, *p);
  m_pParametric->AddRule(pRule);
  RefreshList();
}

void CEditParametricSettingsDialog::OnEdit() {
  const int nRow = GetFirstSelectedRow();
  CNX_ParametricInfo* pRule = m_pParametric && nRow >= 0 ? m_pParametric->GetRule(nRow) : nullptr;
  if (!pRule) return;
  std::unique_ptr<CEditParametricInformation> editor = CreateRuleEditor();
  editor->SetDeviceList(m_pDevices);
  editor->m_nParameterID = pRule->GetParameterId();
  editor->m_nValue = pRule->GetValue();
  editor->m_nCondition = pRule->GetCondition();
  editor->m_nFrameID = pRule->GetFrameId();
  editor->m_nLogicalOperator = pRule->GetLogicalOperator();
  editor->m_nGroup = pRule->GetIndex();
  editor->m_bFirstRule = m_bLogicalOperators && nRow == 0;
  editor->m_nInputOutput = pRule->HasInput() ? pRule->GetInput() : (pRule->HasOutput() ? pRule->GetOutput() : -1);
  editor->m_nMatrixLevel = pRule->HasLevel() ? pRule->GetLevel() : (pRule->HasMatrix() ? pRule->GetMatrix() : -1);
  if (editor->DoModal() != IDOK) return;
  const ListDefinitions::CParameter* p = FindDefinition(editor->m_nParameterID);
  if (!p) return;
  FillRule(*pRule, *editor, *p);
  RefreshList();
}

void CEditParametricSettingsDialog::OnDelete() {
  const int nRow = GetFirstSelectedRow();
  const CNX_ParametricInfo* pRule = m_pParametric && nRow >= 0 ? m_pParametric->GetRule(nRow) : nullptr;
  if (!pRule) return;
  m_pParametric->RemoveRule(pRule->GetID());
  // The rule that moves up to the top joins the others with the first
  // operator.
  if (m_bLogicalOperators && nRow == 0 && m_pParametric->GetRuleCount() > 0)
    m_pParametric->GetRule(0)->SetLogicalOperator(kListFirstOperator);
  RefreshList();
}

void CEditParametricSettingsDialog::OnDeleteAll() {
  if (!m_pParametric) return;
  m_pParametric->RemoveAllRules();
  RefreshList();
}

#include "editor/ui/framepages/NX_MatrixPartitionWildGui.h"

#include <cstdio>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

namespace {

constexpr const char* kNote =
    "Note:  You can set the Level, Source, and Destination offsets, etc. for each Component from this dialog.  "
    "However, to define how each Component is wired into the system go to the Edit Logical Sources and Edit Logical "
    "Destinations dialogs.  Click Help for more information.";

}  // namespace

CNX_MatrixPartitionWildGui::CNX_MatrixPartitionWildGui()
    : m_pGroup(std::make_unique<CButton>()), m_pList(std::make_unique<CListBox>()),
      m_pNote(std::make_unique<CStatic>()) {
  SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98));
  MapControl(LBN_SELCHANGE, IDC_LIST, &CNX_MatrixPartitionWildGui::OnSelChange);
}

CNX_MatrixPartitionWildGui::~CNX_MatrixPartitionWildGui() = default;

BOOL CNX_MatrixPartitionWildGui::CreateEditor(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                                              DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID)) return FALSE;
  const int x0 = rect.left, y0 = rect.top;
  CFont* font = pParentWnd ? pParentWnd->GetFont() : nullptr;
  m_pGroup->Create("Select Component", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(x0 + 40, y0 - 70, x0 + 210, y0 + 70),
                   this, IDC_GROUP);
  m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                  CRect(x0 + 50, y0 - 50, x0 + 200, y0 + 70), this, IDC_LIST);
  m_pList->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  m_pNote->Create(kNote, WS_CHILD | WS_VISIBLE, CRect(x0 + 20, y0 + 75, x0 + 320, y0 + 200), this, IDC_NOTE);
  if (font) {
    m_pGroup->SetFont(font);
    m_pList->SetFont(font);
    m_pNote->SetFont(font);
  }
  return TRUE;
}

void CNX_MatrixPartitionWildGui::SetMatrix(CNX_Matrix* pMatrix) {
  m_pMatrix = pMatrix;
  Rebuild();
}

void CNX_MatrixPartitionWildGui::Rebuild() {
  if (!m_pList->GetSafeHwnd()) return;
  int selected = m_pList->GetCurSel();
  if (selected < 0) selected = 0;
  m_pList->ResetContent();
  for (int k = 0; m_pMatrix && k < m_pMatrix->GetComponentCount(); ++k) {
    CString line;
    line.Format("%d %s", k + 1, m_pMatrix->GetComponent(k)->GetName().GetString());
    m_pList->AddString(line);
  }
  if (selected < m_pList->GetCount()) SelectComponent(selected, TRUE, TRUE);
}

void CNX_MatrixPartitionWildGui::SelectComponent(int nIndex, BOOL bSelect, BOOL bRedraw) {
  SelectHotSpotById(nIndex, bSelect, bRedraw);
  if (m_pList->GetSafeHwnd()) m_pList->SetCurSel(nIndex);
}

void CNX_MatrixPartitionWildGui::OnSelChange() {
  const int line = m_pList->GetCurSel();
  if (!m_pMatrix || line < 0 || line >= m_pMatrix->GetComponentCount()) return;
  const CNX_Component* c = m_pMatrix->GetComponent(line);
  HotSpotSelectRecord record{};
  std::snprintf(record.szName, sizeof record.szName, "%s", c->GetName().GetString());
  record.nId = c->GetIndex();
  record.x = 0;
  record.y = 0;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_HOTSPOT_SELECTED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record));
}

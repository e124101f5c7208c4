#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"

#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/panels/NX_EditDestinationWindowDefinition.h"
#include "editor/ui/panels/NX_EditSingleBusWindowDefinition.h"
#include "editor/widgets/IniControlLayout.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditWindowDefinitionWnd, CWnd)

namespace {

// Makes the editor of a definition of the editor's kind as a hidden child.
template <class Editor>
CWnd* MakeEditor(CNX_WindowDefinition& definition, CWnd* pParent, const RECT& rect, UINT nID) {
  auto* editor = new Editor;
  if (!editor->CreateEditorWindow(pParent, rect, nID)) {
    delete editor;
    return nullptr;
  }
  editor->SetDefinition(&definition);
  return editor;
}

}  // namespace

CNX_EditWindowDefinitionWnd::CNX_EditWindowDefinitionWnd() = default;

CNX_EditWindowDefinitionWnd::~CNX_EditWindowDefinitionWnd() {
  if (m_hWnd) DestroyWindow();
}

void CNX_EditWindowDefinitionWnd::InstallEditors() {
  CNX_WindowDefinition::InstallEditorMaker(CNX_WindowDefinition::kXYDestination,
                                           &MakeEditor<CNX_EditDestinationWindowDefinition>);
  CNX_WindowDefinition::InstallEditorMaker(CNX_WindowDefinition::kSource, &MakeEditor<CNX_EditSourceWindowDefinition>);
  CNX_WindowDefinition::InstallEditorMaker(CNX_WindowDefinition::kSingleBus,
                                           &MakeEditor<CNX_EditSingleBusWindowDefinition>);
}

BOOL CNX_EditWindowDefinitionWnd::CreateEditorWindow(CWnd* pParent, const RECT& rect, UINT nID) {
  m_pParentDialog = dynamic_cast<CDialog*>(pParent);
  return Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID);
}

void CNX_EditWindowDefinitionWnd::SetTabOrder(CWnd*, CWnd*) {}
void CNX_EditWindowDefinitionWnd::SetDefinition(CNX_WindowDefinition*) {}
void CNX_EditWindowDefinitionWnd::ShowControls() {}

void CNX_EditWindowDefinitionWnd::SetLayoutFile(LPCTSTR lpszPath) {
  const CString path(lpszPath ? lpszPath : "");
  m_strLayout = path.GetLength() > kMaxLayoutPath ? path.Left(kMaxLayoutPath) : path;
}

void CNX_EditWindowDefinitionWnd::Place(LPCTSTR lpszSection, LPCTSTR lpszKey, CWnd* pControl, BOOL bShow) {
  if (!pControl) return;
  CIniControlLayout layout(m_strLayout, m_pParentDialog);
  const CString pos = CString(lpszKey) + "Pos", size = CString(lpszKey) + "Size";
  layout.PlaceControl(lpszSection, pos, size, pControl, bShow ? SW_SHOW : SW_HIDE);
  // Hidden for good, also once the editor itself is shown.
  if (!bShow) pControl->ShowWindow(SW_HIDE);
}

void CNX_EditWindowDefinitionWnd::TakeDialogFont(CWnd* pControl) const {
  if (pControl && m_pParentDialog) pControl->SetFont(m_pParentDialog->GetFont(), FALSE);
}

/*
 * Builds the sheet from the matrix's type and module option, which decide the pages it gets. Each
 * page receives the address of m_nChanged, so a change marked on one of them shows in IsChanged.
 * The sheet owns the pages through its unique_ptr members.
 */
#include "editor/ui/framepages/NX_EditRouterSignalTypeMain.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeAlarm.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeByPass.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeGeneral.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeReclocker.h"

IMPLEMENT_DYNAMIC(CNX_EditRouterSignalTypeMain, CPropertySheet)

namespace {

// High definition, SDI and HD 3G modules have per-port settings.
bool HasPortPages(int nType) { return nType == 3 || nType == 4 || nType == 11; }

}  // namespace

CNX_EditRouterSignalTypeMain::CNX_EditRouterSignalTypeMain(LPCTSTR lpszCaption, CNX_Matrix* pMatrix, BOOL bEditable,
                                                           CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage) {
  // With no matrix, -1 matches no type and the per-port pages are left out.
  const int nType = pMatrix ? pMatrix->GetMatrixType() : -1;
  if (HasPortPages(nType)) {
    m_pReclocker = std::make_unique<CNX_EditRouterSignalTypeReclocker>(pMatrix, bEditable, &m_nChanged);
    m_pByPass = std::make_unique<CNX_EditRouterSignalTypeByPass>(pMatrix, bEditable, &m_nChanged);
    AddPage(m_pReclocker.get());
    AddPage(m_pByPass.get());
  }
  m_pAlarm = std::make_unique<CNX_EditRouterSignalTypeAlarm>(pMatrix, bEditable, &m_nChanged);
  AddPage(m_pAlarm.get());
  // The null test comes first because the option can only be read from a matrix.
  if (!pMatrix || !hwmodule::IsCleanQuiet(pMatrix->GetModuleOption())) {
    m_pGeneral = std::make_unique<CNX_EditRouterSignalTypeGeneral>(pMatrix, bEditable, &m_nChanged);
    AddPage(m_pGeneral.get());
  }
}

CNX_EditRouterSignalTypeMain::~CNX_EditRouterSignalTypeMain() = default;

BOOL CNX_EditRouterSignalTypeMain::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  // The first page added is opened, whatever iSelectPage asked for.
  SetActivePage(m_pReclocker ? static_cast<CPropertyPage*>(m_pReclocker.get()) : m_pAlarm.get());
  // The pages write their settings in OnOK, so Apply is hidden.
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  return bResult;
}

/*
 * Builds one node button per physical port when the dialog opens and highlights a button once it
 * is clicked. A click arrives as a command, is turned into a posted WM_NODE_CLICKED, and the
 * handler mapped in the constructor marks the node by that command ID. The creation of the nodes,
 * the range check in OnCommand and the highlight all rely on the IDs running upward from
 * kFirstNode.
 */
#include "editor/ui/families/stravel/StravelIOCardPhysicals.h"

#include "editor/ui/families/stravel/IONodeGrid.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CStravelIOCardPhysicals, CDialog)

namespace {

using PhysDlg = CStravelIOCardPhysicals;

const DialogTemplate& PhysicalsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{PhysDlg::IDD,
                                "I/O Card Physical Assignments - [Matrix Name]",
                                305,
                                90,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    GROUPBOX("Input/Output Slot #", PhysDlg::IDC_GROUP, 7, 7, 291, 56),
                                    LTEXT("", PhysDlg::IDC_STATIC_TEXT, 14, 50, 100, 9),
                                    PUSHBUTTON("Test...", PhysDlg::IDC_TEST, 7, 69, 50, 14),
                                    DEFPUSHBUTTON("OK", IDOK, 193, 69, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 248, 69, 50, 14),
                                }};
  return t;
}

}  // namespace

CStravelIOCardPhysicals::CStravelIOCardPhysicals(CWnd* pParent)
    : CDialog(PhysicalsTemplate(), pParent), m_pNodes(std::make_unique<CRIONodeListContainer>()) {
  MapCommand(IDC_TEST, [] {});
  MapMessage(WM_NODE_CLICKED, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM) -> LRESULT {
               m_pNodes->SetAssignedByNumber(static_cast<int>(w), 2, 0xFF0000);
               return 0;
             }));
}

CStravelIOCardPhysicals::~CStravelIOCardPhysicals() = default;

BOOL CStravelIOCardPhysicals::OnInitDialog() {
  CDialog::OnInitDialog();
  const CRect group = slotmap::ClientRectOf(this, IDC_GROUP);
  CPoint at(group.left + 10, group.top + 30);
  ClientToScreen(&at);
  m_pNodes->Create(at.x, at.y, this, kFirstNode, 0, 1, 2, m_nNodes, 1);
  auto* list = new CRNodeListData;
  for (int i = 0; i < m_nNodes; ++i) {
    auto* d = new CRNodeData;
    d->m_nValue = 64 + i;
    d->m_nSelectable = 1;
    d->m_nIndex = i;
    // The caption is one higher than m_nValue. Index 0 has value 64 and reads IN 65, index 3 reads
    // IN 68, and index 4 is the first output with OUT 69.
    d->m_strCaption.Format(i < 4 ? "IN\n%d" : "OUT\n%d", 65 + i);
    list->Add(d);
  }
  m_pNodes->SetListData(list, FALSE);
  m_pNodes->ShowAll(SW_SHOW);
  return TRUE;
}

BOOL CStravelIOCardPhysicals::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // With eight nodes the range is 9400 to 9407. A high word of 0 is a button click (BN_CLICKED);
  // other notifications and IDs go on to the base class.
  if (id >= static_cast<UINT>(kFirstNode) && id < static_cast<UINT>(kFirstNode + m_nNodes) && HIWORD(wParam) == 0) {
    PostMessage(WM_NODE_CLICKED, id, 0);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

/*
 * Shows a picture of a combiner system's frames above an OK button. The constructor with arguments
 * stores the borrowed pointers, and OnInitDialog later creates the picture window, sets its look,
 * hands it the system and both managers, and titles the dialog. Tooltip requests from the picture
 * come back here as a message.
 */
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemView.h"

#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/ui/families/altrivon/add/NX_CombinerSystemGui.h"
#include "editor/ui/frames/FrameHelp.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNCREATE(CNX_EditCombinerSystemView, CDialog)

using View = CNX_EditCombinerSystemView;

namespace {

const DialogTemplate& ViewTemplate() {
  using namespace dlg;
  static const DialogTemplate t{View::IDD, "Combiner System", 440, 290, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {DEFPUSHBUTTON("OK", IDOK, 195, 270, 50, 14, WS_GROUP)}};
  return t;
}

}  // namespace

CNX_EditCombinerSystemView::CNX_EditCombinerSystemView()
    : CDialog(ViewTemplate(), nullptr), m_pPicture(std::make_unique<CNX_CombinerSystemGui>()) {
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, &View::OnToolTip);
  // These messages go to a handler that does nothing and returns 0.
  for (UINT message : {1524u, 1525u, 1526u, 1527u, 1528u, 1529u, 1531u})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

CNX_EditCombinerSystemView::CNX_EditCombinerSystemView(CNX_AltrivonCombinerSystem* pSystem,
                                                       CNX_AltrivonManager* pPrimary, CNX_AltrivonManager* pCombiner,
                                                       CWnd* pParent)
    : CNX_EditCombinerSystemView() {
  m_pParentWnd = pParent;
  m_pSystem = pSystem;
  m_pPrimary = pPrimary;
  m_pCombiner = pCombiner;
}

CNX_EditCombinerSystemView::~CNX_EditCombinerSystemView() = default;

BOOL CNX_EditCombinerSystemView::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  // The margins scale with the client area: at 800 by 400 the picture keeps 20 from each side, 10
  // from the top and 40 from the bottom, where the deeper strip leaves room for the OK button.
  const CRect area(rc.left + w / 40, rc.top + h / 40, rc.right - w / 40, rc.bottom - 4 * h / 40);
  CNX_CombinerSystemGui& picture = *m_pPicture;
  picture.Create(nullptr, "CombinerSystem", WS_CHILD | WS_VISIBLE | WS_BORDER, area, this, IDC_PICTURE);
  picture.SetEditMode(FALSE);
  picture.SetSelectionColor(kSelectionColor);
  picture.SetSelectionPenWidth(3);
  picture.SetSelectionMargin(4);
  picture.SetPaintNotify(TRUE);
  picture.SetSystem(m_pSystem, m_pPrimary, m_pCombiner);
  picture.ResetToolTips(SW_SHOW);
  picture.ShowWindow(SW_SHOW);
  // Without a system, as after the default constructor, the caption stays the one from the
  // template.
  if (m_pSystem) {
    CString name;
    m_pSystem->GetSystemName(name);
    SetWindowText(name);
  }
  return TRUE;
}

LRESULT CNX_EditCombinerSystemView::OnToolTip(WPARAM, LPARAM lParam) {
  auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  // The hot spot's own name serves as the tooltip text; a null record is ignored.
  if (pRecord) AnswerHotSpotToolTip(pRecord, pRecord->szName);
  return 0;
}

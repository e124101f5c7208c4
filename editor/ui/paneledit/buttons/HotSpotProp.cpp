/*
 * Builds the hot spot dialog from a template made in code and ties its controls to the members.
 * DoDataExchange serves both directions: it fills the controls when the dialog opens, and on OK it
 * reads them back and checks them. Cancel skips the reading, so the members keep the values they
 * were given.
 */
#include "editor/ui/paneledit/buttons/HotSpotProp.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(HotSpotProp, CDialog)

namespace {

// The check boxes toggle themselves and CDialog handles OK and Cancel, so the class maps no
// handlers. Positions and sizes are in dialog units.
DialogTemplate HotSpotPropTemplate() {
  using namespace dlg;
  return DialogTemplate{HotSpotProp::IDD,
                        "Hot Spot Properties",
                        186,
                        150,
                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        {
                            AUTOCHECKBOX("Make This Hot Spot Selectable", HotSpotProp::IDC_SELECTABLE, 10, 10, 160, 10,
                                         WS_TABSTOP),
                            AUTOCHECKBOX("Enable Each Notification", HotSpotProp::IDC_NOTIFY_EACH, 10, 26, 160, 10,
                                         WS_TABSTOP),
                            AUTOCHECKBOX("Enable Tool Tips", HotSpotProp::IDC_TOOL_TIPS, 10, 42, 160, 10, WS_TABSTOP),
                            LTEXT("Unique Name For Hot Spot", IDC_STATIC, 10, 60, 160, 8),
                            EDITTEXT(HotSpotProp::IDC_NAME, 10, 70, 166, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                            LTEXT("Enter the Cursor ID", IDC_STATIC, 10, 90, 160, 8),
                            EDITTEXT(HotSpotProp::IDC_CURSOR_ID, 10, 100, 80, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                            DEFPUSHBUTTON("OK", IDOK, 70, 128, 50, 14, WS_TABSTOP),
                            PUSHBUTTON("Cancel", IDCANCEL, 126, 128, 50, 14, WS_TABSTOP),
                        }};
}

}  // namespace

HotSpotProp::HotSpotProp(CWnd* pParent) : CDialog(HotSpotPropTemplate(), pParent) {}

// Each check directly follows the exchange of its own control, because a failed check returns the
// focus to the control exchanged last.
void HotSpotProp::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_NOTIFY_EACH, m_nNotifyEach);
  DDX_Text(pDX, IDC_NAME, m_strName);
  // A hot spot keeps at most 50 characters of its name.
  DDV_MaxChars(pDX, m_strName, kMaxName);
  DDX_Check(pDX, IDC_SELECTABLE, m_nSelectable);
  DDX_Text(pDX, IDC_CURSOR_ID, m_nCursorID);
  // Both ends are allowed: 100000 passes, while 100001 is refused and the dialog stays open.
  DDV_MinMaxInt(pDX, m_nCursorID, 0, kMaxCursorID);
  DDX_Check(pDX, IDC_TOOL_TIPS, m_nToolTips);
}

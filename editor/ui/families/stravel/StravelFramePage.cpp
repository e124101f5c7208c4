/*
 * Lets the user pick a frame size on a picture and writes the choice straight into the frame
 * handed over by SetFrame. Picture messages reach the handlers mapped in the constructor; a
 * selection goes to ChooseSize, which changes size, TDM slot and detected cards at once. The
 * configured cards wait until OnKillActive finds that the size differs from the one noted on
 * activation. The hot-spot layout is read while the dialog is set up and stored again when the
 * window is destroyed. Steps that need the frame or the sheet are skipped when the pointer is
 * null.
 */
#include "editor/ui/families/stravel/StravelFramePage.h"

#include <cstdlib>
#include <cstring>

#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CStravelFramePage, CPropertyPage)

namespace {

constexpr UINT kLayoutBuffer = 4096;

const DialogTemplate& FrameTemplate() {
  using namespace dlg;
  static const DialogTemplate t{CStravelFramePage::IDD, "Stravel Frame", 500, 250, WS_CHILD | WS_CAPTION,
                                {LTEXT("Choose the size of the Stravel frame:", IDC_STATIC, 7, 7, 300, 9)}};
  return t;
}

struct SizeChoice {
  const char* name;
  int code;
  int tdmSlot;
};
// The names have to equal the hot-spot names in the layout exactly, since ChooseSize compares them
// with strcmp. The codes do not grow with the size: 64x64 is 9, 128x128 is 6.
constexpr SizeChoice kSizes[] = {{"64x64", 9, 0}, {"128x128", 6, 0}, {"256x256", 7, 16}, {"512x512", 8, 32}};

}  // namespace

CStravelFramePage::CStravelFramePage(CStravelEditSheet* pSheet) : CPropertyPage(FrameTemplate()), m_pSheet(pSheet) {
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, &CStravelFramePage::OnHotSpotSelected);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDBLCLK, &CStravelFramePage::OnHotSpotDoubleClick);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, &CStravelFramePage::OnToolTipText);
  for (UINT message : {static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_MOUSEMOVE),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDOWN),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_PAINTED)})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  // The sheet picks the topic of the active page.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) -> LRESULT {
               // Posted, so this handler has returned TRUE before the sheet deals with the help
               // request.
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, w, l);
               return TRUE;
             }));
}

CStravelFramePage::~CStravelFramePage() = default;

BOOL CStravelFramePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (m_pFrame) m_nSizeAtActivation = m_pFrame->GetFrameSize();
  CRect client;
  GetClientRect(&client);
  const CRect area(client.left + 70, client.top + 30, client.left + 730, client.top + 390);
  m_picture.Create(nullptr, "AddSize", WS_CHILD | WS_VISIBLE, area, this, IDC_PICTURE);
  m_picture.ShowWindow(SW_SHOW);
  m_picture.ResetToolTips(SW_SHOW);
  LoadLayout();
  m_picture.SetBackgroundImage(FindProgramFile(kPictureFile));
  m_picture.SetEditMode(FALSE);
  // The hot spots come from the layout, so selecting one by name has to follow LoadLayout.
  m_picture.SelectHotSpotByName("256x256", TRUE, TRUE);
  return TRUE;
}

BOOL CStravelFramePage::LoadLayout() {
  CFile file;
  if (!file.Open(FindDataFile(kLayoutFile), CFile::modeRead | CFile::shareDenyWrite)) return FALSE;
  try {
    CArchive ar(&file, CArchive::load, kLayoutBuffer);
    m_picture.Serialize(ar);
    ar.Close();
    return TRUE;
  } catch (CException&) {
    // A layout that does not read back leaves the picture without hot spots.
    m_picture.GetHotSpotList().RemoveAll();
    return FALSE;
  }
}

void CStravelFramePage::SaveLayout() {
  CFile file;
  if (!file.Open(GetUserDataFile(kLayoutFile), CFile::modeCreate | CFile::modeWrite)) return;
  try {
    CArchive ar(&file, CArchive::store, kLayoutBuffer);
    m_picture.Serialize(ar);
    ar.Close();
  } catch (CException&) {
    // The layout stays as it was stored last.
  }
}

void CStravelFramePage::OnDestroy() {
  CPropertyPage::OnDestroy();
  // Windows destroys child windows after the parent's WM_DESTROY, so the picture can still be
  // stored here.
  if (m_picture.GetSafeHwnd()) SaveLayout();
}

BOOL CStravelFramePage::OnSetActive() {
  // Noted anew on each activation, so leaving the page again without another choice keeps the
  // configured cards.
  if (m_pFrame) m_nSizeAtActivation = m_pFrame->GetFrameSize();
  if (m_pSheet && !m_pSheet->IsEditing()) m_pSheet->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

BOOL CStravelFramePage::OnKillActive() {
  if (m_pFrame) {
    const int size = m_pFrame->GetFrameSize();
    // Compares the end result only: going from 7 to 8 and back to 7 before leaving rebuilds
    // nothing, while 7 to 8 does. A code outside 6 to 9 is not taken as a chosen size.
    if (size != m_nSizeAtActivation && size >= 6 && size <= 9) {
      m_pFrame->ResetCardSlots(true);
      if (m_pSheet) m_pSheet->DiscardMatrixRows(0);
    }
  }
  return CPropertyPage::OnKillActive();
}

void CStravelFramePage::ChooseSize(LPCTSTR lpszName) {
  if (!m_pFrame) return;
  for (const SizeChoice& size : kSizes) {
    if (std::strcmp(lpszName, size.name) != 0) continue;
    m_pFrame->SetFrameSize(size.code);
    m_pFrame->SetTdmStartingSlot(size.tdmSlot);
    if (size.code == 8) {
      m_pFrame->SetRedundantSwitchOver(1);
      m_pFrame->SetXpointRendEnable(0);
    }
  }
  // Also reached when the name matches no entry: the size then stays as it was and just the
  // detected card list is rebuilt for it.
  m_pFrame->SetDetectedFrameSize(m_pFrame->GetFrameSize());
  m_pFrame->ResetCardSlots(false);
}

LRESULT CStravelFramePage::OnHotSpotSelected(WPARAM, LPARAM lParam) {
  if (const auto* pRecord = reinterpret_cast<const HotSpotSelectRecord*>(lParam)) ChooseSize(pRecord->szName);
  return 0;
}

LRESULT CStravelFramePage::OnHotSpotDoubleClick(WPARAM, LPARAM) {
  if (m_pSheet) m_pSheet->SetActivePage(1);
  return 0;
}

LRESULT CStravelFramePage::OnToolTipText(WPARAM, LPARAM lParam) {
  auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (pRecord) AnswerHotSpotToolTip(pRecord, pRecord->szName);
  return 0;
}

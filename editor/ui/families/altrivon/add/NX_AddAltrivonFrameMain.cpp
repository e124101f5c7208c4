/*
 * Creates the device in the constructor and gives each page a plain pointer to it, so all pages
 * edit the same object. CreateDeviceForType picks the pages by type code; some are built but stay
 * out of the sheet until another page asks for them through ShowPartitioningPage or
 * ShowFirmwarePage. The pages must be gone before the device, which the destructor sees to.
 * Closing the window stores the initial size and clears the network addresses of frames whose
 * control style is not 2.
 */
#include "editor/ui/families/altrivon/add/NX_AddAltrivonFrameMain.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/families/altrivon/add/NX_AddAltrivonChooseSize.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystem.h"
#include "editor/ui/framepages/NX_EditRouterFirmware.h"
#include "editor/ui/framepages/NX_EditRouterFrame.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "editor/ui/framepages/NX_EditRouterMatrixPartitioning.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"
#include "platform/core/Profile.h"

IMPLEMENT_DYNAMIC(CNX_AddAltrivonFrameMain, CPropertySheet)

namespace {

constexpr int kAltrivon = 0x26;
constexpr int kCombiner = 0x37;
constexpr int kMorvessa = 0x41;
constexpr int kGeneric = 0x42;
constexpr int kOtherModels[] = {0x27, 0x28, 0x29, 0x2A, 0x2B, 0x36, 0x40, 0x45, 0x48, 0x49};

bool IsOtherModel(int nCode) {
  for (int n : kOtherModels)
    if (n == nCode) return true;
  return false;
}

}  // namespace

CNX_AddAltrivonFrameMain::CNX_AddAltrivonFrameMain(int nTypeCode, CNX_DeviceList* pDevices, CWnd* pParent,
                                                   UINT nLayoutSet)
    : CPropertySheet(kCaption, pParent, 0), m_pDevices(pDevices), m_nTypeCode(nTypeCode), m_nLayoutSet(nLayoutSet) {
  m_strSettingsPath = GetEditorDataFile(kSettingsFile);
  // The settings have to be read before CreateDeviceForType, which gives m_nInitialSize to a new
  // Altrivon frame. Codes 0 and 1 are raised to 2 because the size page offers Altrivon frames
  // only 2 to 5; a code above 5 passes here and is replaced by 4 on that page.
  m_nInitialSize = static_cast<int>(::GetPrivateProfileInt(kSection, kSizeKey, 2, m_strSettingsPath));
  if (m_nInitialSize == 0 || m_nInitialSize == 1) m_nInitialSize = 2;
  CreateDeviceForType();
}

CNX_AddAltrivonFrameMain::~CNX_AddAltrivonFrameMain() {
  // The pages go before the device they point at.
  while (GetPageCount() > 0) RemovePage(0);
  // Members are destroyed in reverse order of declaration, and the device and the system are
  // declared after the pages. Without these resets they would go first and leave the pages with
  // dangling pointers.
  m_pFramePage.reset();
  m_pPartitioningPage.reset();
  m_pMatrixPage.reset();
  m_pFirmwarePage.reset();
  m_pSizePage.reset();
  m_pOtherPage.reset();
  m_pCombinerPage.reset();
}

// Null for a combiner system, for an unknown type and once the caller has taken the device.
CNX_RouterFrame* CNX_AddAltrivonFrameMain::Frame() const { return dynamic_cast<CNX_RouterFrame*>(m_pDevice.get()); }

void CNX_AddAltrivonFrameMain::CreateDeviceForType() {
  const int nFreeFrameID = m_pDevices ? m_pDevices->GetFreeFrameID(0) : 0;
  if (m_nTypeCode == kCombiner) {
    m_pSystem.reset(dynamic_cast<CNX_AltrivonCombinerSystem*>(CNX_DownloadableDevice::CreateDevice(kCombiner)));
    // Covers a factory that returns null, so the combiner page always has a system to edit.
    if (!m_pSystem) m_pSystem = std::make_unique<CNX_AltrivonCombinerSystem>();
    m_pSystem->SetSystemID(m_pDevices ? m_pDevices->GetFreeCombinerSystemID() : kFirstCombinerSystemID);
    m_pCombinerPage = std::make_unique<CNX_EditCombinerSystem>(m_pSystem.get(), m_pDevices);
    AddPage(m_pCombinerPage.get());
    return;
  }
  const bool bKnown = m_nTypeCode == kAltrivon || m_nTypeCode == kMorvessa || m_nTypeCode == kGeneric ||
                      IsOtherModel(m_nTypeCode);
  // An unknown type code leaves the wizard without device and pages.
  if (!bKnown) return;
  m_pDevice.reset(CNX_DownloadableDevice::CreateDevice(m_nTypeCode));
  CNX_RouterFrame* pFrame = Frame();
  // A device that is not a router frame is dropped again, so GetDevice returns either a usable
  // frame or null.
  if (!pFrame) {
    m_pDevice.reset();
    return;
  }
  // The generic type keeps the frame ID and, further down, the frame size that it was created
  // with.
  if (m_nTypeCode != kGeneric) pFrame->SetFrameID(nFreeFrameID);
  if (m_nTypeCode == kAltrivon) {
    pFrame->SetFrameSize(m_nInitialSize);
    m_pSizePage = std::make_unique<CNX_AddAltrivonChooseSize>(pFrame);
    m_pFramePage = std::make_unique<CNX_EditRouterFrame>(pFrame);
    m_pMatrixPage = std::make_unique<CNX_EditRouterMatrix>(pFrame, TRUE);
    // Built but not added: ShowPartitioningPage puts it into the sheet later.
    m_pPartitioningPage = std::make_unique<CNX_EditRouterMatrixPartitioning>(pFrame);
    AddPage(m_pSizePage.get());
    AddPage(m_pFramePage.get());
    AddPage(m_pMatrixPage.get());
    return;
  }
  if (m_nTypeCode == kMorvessa) {
    pFrame->SetFrameSize(0);
    if (CNX_ControlCardManager* pCards = pFrame->GetControlCardManager())
      if (CNX_ControlCard* pCard = pCards->GetControlCard(0)) pCard->SetActive(0);
    m_pSizePage = std::make_unique<CNX_AddAltrivonChooseSize>(pFrame);
    m_pFramePage = std::make_unique<CNX_EditRouterFrame>(pFrame);
    m_pMatrixPage = std::make_unique<CNX_EditRouterMatrix>(pFrame, FALSE);
    m_pPartitioningPage = std::make_unique<CNX_EditRouterMatrixPartitioning>(pFrame);
    m_pFirmwarePage = std::make_unique<CNX_EditRouterFirmware>(pFrame);
    AddPage(m_pSizePage.get());
    AddPage(m_pFramePage.get());
    AddPage(m_pMatrixPage.get());
    return;
  }
  if (m_nTypeCode != kGeneric) pFrame->SetFrameSize(0);
  m_pOtherPage = std::make_unique<CNX_EditNonAltrivonFrames>(pFrame);
  AddPage(m_pOtherPage.get());
}

void CNX_AddAltrivonFrameMain::ShowPage(CPropertyPage* pPage, BOOL bShow) {
  if (!pPage) return;
  // Checking for the page first makes repeated calls harmless: a page is neither added twice nor
  // removed when it is absent. AddPage appends, so a page that comes back stands last.
  const bool bIn = GetPageIndex(pPage) >= 0;
  if (bShow && !bIn) AddPage(pPage);
  if (!bShow && bIn) RemovePage(pPage);
}

void CNX_AddAltrivonFrameMain::ShowPartitioningPage(BOOL bShow) {
  // Builds the page on first demand and keeps it when hidden, so showing it again reuses the same
  // object. Without a frame there is no page, and ShowPage ignores the null.
  if (bShow && !m_pPartitioningPage && Frame())
    m_pPartitioningPage = std::make_unique<CNX_EditRouterMatrixPartitioning>(Frame());
  ShowPage(m_pPartitioningPage.get(), bShow);
}

void CNX_AddAltrivonFrameMain::ShowFirmwarePage(BOOL bShow) {
  if (bShow && !m_pFirmwarePage && Frame()) m_pFirmwarePage = std::make_unique<CNX_EditRouterFirmware>(Frame());
  ShowPage(m_pFirmwarePage.get(), bShow);
}

void CNX_AddAltrivonFrameMain::ActivatePartitioningPage() {
  if (!m_pPartitioningPage) return;
  SetActivePage(m_pPartitioningPage.get());
  const CNX_RouterFrame* pFrame = Frame();
  // Control style 2 leaves Next available, while any other style finishes here. The buttons are
  // set after the activation because a page may set its own in OnSetActive, as the size page does.
  SetWizardButtons(pFrame && pFrame->GetControlStyle() == 2 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_FINISH);
}

void CNX_AddAltrivonFrameMain::OnDestroy() {
  CString value;
  value.Format("%d", m_nInitialSize);
  ::WritePrivateProfileString(kSection, kSizeKey, value, m_strSettingsPath);
  // Only control style 2 keeps its network settings. For the others the first control card's
  // addresses are zeroed before the caller takes the device, so values entered before a change of
  // style do not remain.
  if (CNX_RouterFrame* pFrame = Frame(); pFrame && pFrame->GetControlStyle() != 2)
    if (CNX_ControlCardManager* pCards = pFrame->GetControlCardManager())
      if (CNX_ControlCard* pCard = pCards->GetControlCard(0)) {
        pCard->SetIPAddress(0, FALSE);
        pCard->SetGatewayAddress(0, FALSE);
        pCard->SetNetMask(0, FALSE);
      }
  CPropertySheet::OnDestroy();
}

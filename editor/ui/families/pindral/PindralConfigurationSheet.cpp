/*
 * Assembles a tabbed sheet around one working CPindralConfig and one set of protocol definitions,
 * both members of the sheet that its pages reach through pointers. Both constructors end in Build,
 * which prepares the pages and adds those that suit the owner's type code, so the choice of pages
 * is settled before the sheet is shown. OpenPindralProtocolsSheet wraps this for a single edit: it
 * copies the caller's configuration in, runs the sheet and copies the result back on OK.
 */
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CPindralConfigurationSheet, CPropertySheet)

namespace {

constexpr int kGatewayTypeCode = 0x4A;
constexpr int kMorvessaTypeCode = 0x41;

// The function-local static is created at first use, so a maker can be registered even during
// static initialisation.
CPindralConfigurationSheet::WebPagesMaker& WebPagesSlot() {
  static CPindralConfigurationSheet::WebPagesMaker fn;
  return fn;
}

}  // namespace

// Affects only sheets built afterwards, as Build looks at the slot once.
void CPindralConfigurationSheet::SetWebPagesMaker(WebPagesMaker fn) { WebPagesSlot() = std::move(fn); }

CPindralConfigurationSheet::CPindralConfigurationSheet(CNX_WebUserServer* pWebUsers, LPCTSTR lpszCaption,
                                                       int nAddMode, int nGatewayMode, int nModelFlag,
                                                       CNX_DownloadableDevice* pOwner, LPCTSTR lpszName,
                                                       CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage) {
  Build(pWebUsers, nAddMode, nGatewayMode, nModelFlag, pOwner, lpszName);
}

CPindralConfigurationSheet::CPindralConfigurationSheet(CNX_WebUserServer* pWebUsers, UINT nIDCaption, int nAddMode,
                                                       int nGatewayMode, int nModelFlag,
                                                       CNX_DownloadableDevice* pOwner, LPCTSTR lpszName,
                                                       CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage) {
  Build(pWebUsers, nAddMode, nGatewayMode, nModelFlag, pOwner, lpszName);
}

CPindralConfigurationSheet::~CPindralConfigurationSheet() = default;

void CPindralConfigurationSheet::Build(CNX_WebUserServer* pWebUsers, int nAddMode, int nGatewayMode, int nModelFlag,
                                       CNX_DownloadableDevice* pOwner, LPCTSTR lpszName) {
  m_nAddMode = nAddMode;
  m_nGatewayMode = nGatewayMode;
  m_nModelFlag = nModelFlag;
  m_strName = lpszName ? lpszName : "";
  m_pOwner = pOwner;
  m_pWebUserServer = pWebUsers;
  // Removes the Apply button, so the sheet is accepted or cancelled as a whole.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // An unreadable file leaves the definitions empty: ports and protocols
  // show without names.
  m_info.ReadFile(GetPindralConfigurationInfoPath());

  // The owner's type code and not nGatewayMode decides the pages. Without an owner both tests are
  // false, which leaves the serial, Ethernet, control and miscellaneous pages.
  const bool bGateway = pOwner && pOwner->GetDeviceType() == kGatewayTypeCode;
  const bool bMorvessa = pOwner && pOwner->GetDeviceType() == kMorvessaTypeCode;
  m_serial.SetConfigurationInfo(&m_info);
  // The pages keep the address of m_config, so a configuration assigned to it after construction
  // is the one they show.
  m_serial.SetConfig(&m_config);
  m_serial.SetMatrices(&m_configured, &m_detected);
  m_serial.SetAllPorts(nGatewayMode ? 1 : 0);
  m_ethernet.SetConfigurationInfo(&m_info);
  m_ethernet.SetConfig(&m_config);
  m_coax.SetConfigurationInfo(&m_info);
  m_coax.SetConfig(&m_config);
  m_detectedCard.SetConfig(&m_config);
  m_control.SetModes(nAddMode, nGatewayMode);
  m_control.SetConfig(&m_config);
  m_control.SetNameText(m_strName);
  m_control.SetOwner(pOwner);
  m_misc.SetDevice(pOwner);
  m_misc.SetConfig(&m_config);

  AddPage(&m_serial);
  AddPage(&m_ethernet);
  if (bGateway && nModelFlag == 0) AddPage(&m_coax);
  if (bGateway) AddPage(&m_detectedCard);
  if (!bMorvessa) AddPage(&m_control);
  AddPage(&m_misc);
  if (bGateway && WebPagesSlot()) {
    // The maker may leave either pointer null; only a page that was made is added.
    WebPagesSlot()(pWebUsers, *this, m_pWebPanels, m_pWebUsers);
    if (m_pWebPanels) AddPage(m_pWebPanels.get());
    if (m_pWebUsers) AddPage(m_pWebUsers.get());
  }

  // Pages forward WM_COMMANDHELP to the sheet and F1 arrives as WM_HELP; both open the topic of
  // the page active at that moment.
  auto help = [this](WPARAM, LPARAM) -> LRESULT {
    if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(), HH_HELP_CONTEXT);
    return TRUE;
  };
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>(help));
  MapMessage(WM_HELP, std::function<LRESULT(WPARAM, LPARAM)>(help));
}

BOOL CPindralConfigurationSheet::OnInitDialog() { return CPropertySheet::OnInitDialog(); }

bool CPindralConfigurationSheet::HasPage(CPropertyPage* pPage) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (GetPage(i) == pPage) return true;
  return false;
}

UINT CPindralConfigurationSheet::GetHelpTopic() const {
  const CPropertyPage* pActive = GetActivePage();
  if (!pActive) return 902;
  if (pActive == &m_serial) return m_nAddMode ? 911 : 903;
  // Add mode matters only together with gateway mode: both give 909, gateway mode alone 904,
  // anything else 24.
  if (pActive == &m_ethernet) return m_nAddMode && m_nGatewayMode ? 909 : m_nGatewayMode ? 904 : 24;
  if (pActive == &m_coax) return 108;
  if (pActive == &m_detectedCard) return m_nAddMode ? 912 : 914;
  if (pActive == &m_control) return m_nGatewayMode ? 913 : 25;
  // pActive is not null here, so a web page that was not made cannot match.
  if (pActive == m_pWebPanels.get()) return 103;
  if (pActive == m_pWebUsers.get()) return 104;
  if (pActive == &m_misc) return m_nGatewayMode ? 121 : 112;
  return 902;
}

void CPindralConfigurationSheet::AdjustMatrixLevels(int nHasMatrixId) {
  for (int i = 0; i < m_configured.GetCount(); ++i) {
    CNX_Matrix* pMatrix = m_configured.GetMatrix(i);
    if (!pMatrix) continue;
    // Level -1 stands for no monitoring level. With a nonzero flag, levels -1 and 3 become 0 and
    // 3; with 0 both become -1.
    if (!nHasMatrixId) pMatrix->SetOutputMonitoringLevel(-1);
    else if (pMatrix->GetOutputMonitoringLevel() == -1) pMatrix->SetOutputMonitoringLevel(0);
  }
}

int OpenPindralProtocolsSheet(CPindralConfig& config, CNX_DownloadableDevice* pOwner, LPCTSTR lpszName,
                              CWnd* pParent) {
  CPindralConfigurationSheet sheet(nullptr, "Edit Protocols", 0, 0, 0, pOwner, lpszName, pParent);
  // Must precede DoModal, because the pages read the configuration when they are created.
  sheet.m_config = config;
  const INT_PTR result = sheet.DoModal();
  // Any result but IDOK, a failed DoModal included, counts as cancelled and leaves the caller's
  // configuration and the owner untouched.
  if (result != IDOK) return IDCANCEL;
  config = sheet.m_config;
  if (pOwner) pOwner->SetAutomation(sheet.GetAutomation());
  return IDOK;
}

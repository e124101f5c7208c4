/*
 * Builds the tabs of the XY panel sheet, decides which functions its keys may have, and guards
 * download and printing. The model's family picks a table of page kinds, and tab titles and help
 * topics are looked up through that table, so the order in which pages are added has to match it.
 * m_nPagesModel remembers the model the tabs were built for and keeps titles and page indexes
 * right until a rebuild. When a key dialog closes, the alarm or rule set it edited is written back
 * to the panel's managers and the key receives the resulting ID.
 */
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/ui/paneledit/xylcd/EditXYPages.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CEditXYPanel, CKeyPanelSheet)

namespace xyedit {

bool IsEditedModel(int nModel) { return (nModel >= 1 && nModel <= 18) || (nModel >= 48 && nModel <= 52); }

bool IsLCDModel(int nModel) { return nModel >= 53 && nModel <= 57; }

// Models 3 and 54 are tested before the model info is asked, so their 64x1 layout wins whatever
// the other two questions would answer. A model outside both ranges, such as 20, ends as None at
// the first line.
Family FamilyOf(int nModel) {
  if (!IsEditedModel(nModel) && !IsLCDModel(nModel)) return Family::None;
  const CPanelModelInfo info;
  if (nModel == 3 || nModel == 54) return Family::SixtyFourByOne;
  if (info.IsSingleDestinationPanelModel(nModel)) return Family::OneDestination;
  if (info.IsDualBusPanelModel(nModel)) return Family::DualBus;
  return Family::Plain;
}

// None also counts as 5 here, so the Levels and address indexes derived from it are 3 and 4 even
// for a model without pages.
int PageCountOf(int nModel) {
  const Family family = FamilyOf(nModel);
  return family == Family::SixtyFourByOne || family == Family::DualBus ? 6 : 5;
}

// Tab 3 is kind 6 (sources 33-64) for model 3 but kind 4 (Dest-B) for a dual-bus model. A tab
// outside the table gives 0, the kind of the auxiliary keys, so callers get that page's title and
// help topic, not an error.
int PageKindOf(int nModel, int nTab) {
  static const int k64x1[] = {0, 1, 5, 6, 7, 8};
  static const int kDual[] = {0, 1, 3, 4, 7, 8};
  static const int kOthers[] = {0, 1, 2, 7, 8};
  switch (FamilyOf(nModel)) {
    case Family::SixtyFourByOne: return nTab >= 0 && nTab < 6 ? k64x1[nTab] : 0;
    case Family::DualBus: return nTab >= 0 && nTab < 6 ? kDual[nTab] : 0;
    case Family::OneDestination:
    case Family::Plain: return nTab >= 0 && nTab < 5 ? kOthers[nTab] : 0;
    case Family::None: break;
  }
  return 0;
}

UINT HelpTopicOfKind(int nKind) {
  if (nKind == 0) return 756;
  if (nKind >= 1 && nKind <= 6) return 436;
  if (nKind == 7) return 758;
  if (nKind == 8) return 751;
  return CKeyPanelSheet::kOtherHelpTopic;
}

}  // namespace xyedit

namespace {

using Def = CNX_ButtonDefinition;

bool IsAlarmKind(int nCode) { return nCode == Def::kAlarm || nCode == Def::kSourceAlarm || nCode == Def::kDestinationAlarm; }

// A destination alarm keeps its alarm ID in the second argument, the other two alarm kinds in the
// first. The result is -1 for a key that is no alarm.
int AlarmIdOf(const Def& key) {
  if (key.GetFunctionCode() == Def::kDestinationAlarm) return key.GetArg2();
  return IsAlarmKind(key.GetFunctionCode()) ? key.GetArg1() : -1;
}

constexpr const char* kNoMemoryText =
    "There's not enough memory in the panel to store this configuration. Try reducing the number and\\or size of the "
    "Local Salvos.";

}  // namespace

CEditXYPanel::CEditXYPanel(CXYControlPanel* pPanel, bool bSmall, CWnd* pParent)
    : CEditXYPanel(pPanel, bSmall, pParent, true) {}

// Virtual calls made while this constructor runs reach this class's versions, not a subclass's. A
// subclass with its own pages or function sets therefore passes false and makes both calls itself.
CEditXYPanel::CEditXYPanel(CXYControlPanel* pPanel, bool bSmall, CWnd* pParent, bool bAddPages)
    : CKeyPanelSheet(pPanel, std::make_unique<XYPanelKeys>(pPanel), bSmall, pParent), m_pXY(pPanel),
      m_nPagesModel(pPanel->GetPanelModel()) {
  m_destinationSet.Create(CNX_ButtonDefinition::kFunctionCount);
  if (bAddPages) {
    SetupFunctionSets();
    AddModelPages();
  }
  // Going through a message lets a page post the request and return from its own handler first. A
  // direct call would remove that page while its code still runs.
  MapMessage(WM_REBUILD_PAGES, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               RebuildPages();
               return 0;
             }));
}

CEditXYPanel::~CEditXYPanel() {
  // The page on screen when the sheet closed, OK or Cancel.
  WriteProfileInt(xyedit::kProfileSection, "LastTab", GetActivePageIndex());
}

// The order of the additions must match the tables in PageKindOf. The auxiliary page is added just
// to an empty sheet, which lets RebuildPages use the same method after keeping that page.
void CEditXYPanel::AddModelPages() {
  const bool bSmall = IsSmallSet();
  const int nModel = m_pXY->GetPanelModel();
  m_nPagesModel = nModel;
  if (xyedit::FamilyOf(nModel) == xyedit::Family::None) return;
  if (GetPageCount() == 0) AddOwnedPage(new CEditXYAncillaryKeys(this, bSmall));
  AddOwnedPage(new CEditXYPanelDestinations(this, bSmall));
  switch (xyedit::FamilyOf(nModel)) {
    case xyedit::Family::SixtyFourByOne:
      AddOwnedPage(new CEditXYPanelSources(this, bSmall, 0));
      AddOwnedPage(new CEditXYPanelSources(this, bSmall, 1));
      break;
    case xyedit::Family::DualBus:
      AddOwnedPage(new CEditXYPanelSources(this, bSmall, 2));
      AddOwnedPage(new CEditXYPanelSources(this, bSmall, 3));
      break;
    default: AddOwnedPage(new CEditXYPanelSources(this, bSmall, 0)); break;
  }
  AddOwnedPage(new CEditXYLevels(this, bSmall));
  AddOwnedPage(new CEditXYAddressAndName(this, bSmall));
}

void CEditXYPanel::RebuildPages() {
  // The auxiliary page stays; it shows while the others are replaced.
  SetActivePage(0);
  // m_nPagesModel changes inside AddModelPages, so the titles, which depend on it, can be set only
  // after that call.
  RemovePagesFrom(1);
  AddModelPages();
  SetTabTitles();
  SetupFunctionSets();
  UpdateTitle();
  // The sheet ends on the address page, where the style was changed, after passing through the
  // Levels page.
  SetActivePage(GetLevelsPageIndex());
  SetActivePage(GetNamePageIndex());
  SetActivePageIndex();
}

// Starts from all functions and takes away. Models 48 and 49 lose the parametric function on top
// of the common list, 50 and 51 nothing more, and the others lose the whole range from kAlarm to
// kParametric, but only in transfer mode 0.
void CEditXYPanel::SetupFunctionSets() {
  CNXTag& keys = FunctionSet(KeyKind::Source);
  keys.SetAll();
  for (int nCode : {5, 16, 21, 22, 23, 24, 25, 26, 27, 28, 29, 34, 35, 36, 37}) keys.ClearBit(nCode);
  const int nModel = m_pXY->GetPanelModel();
  if (nModel == 48 || nModel == 49) {
    keys.ClearBit(Def::kParametric);
  } else if (nModel != 50 && nModel != 51 && m_pXY->GetTransferMode() == 0) {
    for (int nCode = Def::kAlarm; nCode <= Def::kParametric; ++nCode) keys.ClearBit(nCode);
  }
  FunctionSet(KeyKind::Auxiliary) = keys;
  m_destinationSet.ClearAll();
  m_destinationSet.SetBit(Def::kNone);
  m_destinationSet.SetBit(Def::kDestination);
  const CPanelModelInfo info;
  const bool bDestinationsOnly = info.IsSingleDestinationPanelModel(nModel) || info.IsDualBusPanelModel(nModel);
  // One-destination and dual-bus panels allow nothing but None and Destination on their
  // destination keys; other models use the same set there as on the source keys.
  FunctionSet(KeyKind::Destination) = bDestinationsOnly ? m_destinationSet : keys;
}

CString CEditXYPanel::GetTabTitle(int nPage) const {
  switch (xyedit::PageKindOf(m_nPagesModel, nPage)) {
    case 0: return "Auxiliary Keys";
    case 1: {
      const xyedit::Family family = xyedit::FamilyOf(m_nPagesModel);
      return family == xyedit::Family::SixtyFourByOne || family == xyedit::Family::OneDestination ? "Destination"
                                                                                                     : "Destinations";
    }
    case 2: return "Sources";
    case 3: return "Sources, Dest-A";
    case 4: return "Sources, Dest-B";
    case 5: return "Sources, 1-32";
    case 6: return "Sources, 33-64";
    case 7: return "Levels";
    case 8: return "Address, Style";
    default: return "";
  }
}

UINT CEditXYPanel::GetHelpTopic(int nPage) const {
  return xyedit::HelpTopicOfKind(xyedit::PageKindOf(m_nPagesModel, nPage));
}

int CEditXYPanel::ReadLastTab() const {
  return static_cast<int>(GetProfileInt(xyedit::kProfileSection, "LastTab", 0));
}

// The saved tab may come from a panel with more pages: tab 5 of a dual-bus panel becomes tab 0 on
// a plain one, which has 0 to 4.
int CEditXYPanel::AdjustLastTab(int nTab) const { return nTab < 0 || nTab >= GetPageCount() ? 0 : nTab; }

void CEditXYPanel::PrepareKeyDialog(CNXEditButtonFunction& dlg, const CNX_ButtonDefinition& key) {
  const int nCode = key.GetFunctionCode();
  dlg.SetAlarm(IsAlarmKind(nCode) ? m_pXY->GetAlarmsManager()->FindAlarm(AlarmIdOf(key)) : nullptr);
  dlg.SetParametric(nCode == Def::kParametric ? m_pXY->GetParametricManager()->FindParametric(key.GetArg1()) : nullptr);
}

// Alarms and rule sets are settled separately, so a key that turns from an alarm into a parametric
// key loses its alarm in the first half and gets its rule set in the second. A change between two
// alarm kinds removes nothing.
void CEditXYPanel::SettleKeyDialog(CNXEditButtonFunction& dlg, const CNX_ButtonDefinition& former,
                                   CNX_ButtonDefinition& edited) {
  CNX_AlarmsManager* pAlarms = m_pXY->GetAlarmsManager();
  CNX_ParametricManager* pRules = m_pXY->GetParametricManager();
  const int nCode = edited.GetFunctionCode();
  const int nFormer = former.GetFunctionCode();
  if (IsAlarmKind(nCode)) {
    CNX_Alarm alarm;
    dlg.GetAlarm(&alarm);
    int nId = alarm.GetId();
    // A negative ID means the manager does not hold the alarm yet. If there is none, or the update
    // fails, a copy is added and the key takes the copy's ID.
    if (nId < 0 || pAlarms->UpdateAlarm(alarm) < 0) nId = pAlarms->AddAlarmCopy(alarm, FALSE);
    if (nCode == Def::kAlarm) edited.SetAlarm(nId);
    else if (nCode == Def::kSourceAlarm) edited.SetSourceAlarm(nId, edited.GetArg2());
    else edited.SetDestinationAlarm(nId, edited.GetArg1());
  } else if (IsAlarmKind(nFormer)) {
    pAlarms->RemoveAlarm(AlarmIdOf(former));
  }
  if (nCode == Def::kParametric) {
    CNX_Parametric rules;
    dlg.GetParametric(&rules);
    int nId = rules.GetId();
    if (nId < 0 || pRules->UpdateParametric(rules) < 0) nId = pRules->AddParametricCopy(rules, FALSE);
    edited.SetParametric(nId);
  } else if (nFormer == Def::kParametric) {
    pRules->RemoveParametric(former.GetArg1());
  }
}

bool CEditXYPanel::CheckPanelMemory() {
  if (m_pXY->FitsPanelMemory()) return true;
  AfxMessageBox(kNoMemoryText, MB_OK | MB_ICONERROR);
  return false;
}

void CEditXYPanel::CommitActivePage() {
  // The page on screen stores what it shows and checks again.
  CPropertyPage* pPage = GetActivePage();
  if (pPage == nullptr) return;
  if (auto* pLevels = dynamic_cast<CEditXYLevels*>(pPage)) pLevels->StoreLevels();
  if (auto* pEdit = dynamic_cast<CNX_EditPropertyPage*>(pPage)) pEdit->RefreshConfigurationErrors();
}

// Memory is checked only once the configuration has passed, so the user sees one message at most.
bool CEditXYPanel::CheckBeforeDownload() {
  CNX_ErrorList errors;
  if (!m_pXY->CheckConfiguration(errors)) {
    AfxMessageBox("Panel has errors.  Unable to download. ", MB_OK | MB_ICONERROR);
    return false;
  }
  return CheckPanelMemory();
}

std::unique_ptr<CHardControlPanel> CEditXYPanel::MakeDownloadCopy() const {
  return std::make_unique<CXYControlPanel>(*m_pXY);
}

void CEditXYPanel::AfterDownload(const CHardControlPanel* pSent) {
  // A panel that takes 16 levels had the sent copy switched; the copy on
  // the sheet follows and the Levels page shows it.
  if (pSent == nullptr || pSent->GetLevelCount() == m_pXY->GetLevelCount() || pSent->GetLevelCount() != 16) return;
  m_pXY->SetLevelCount(16);
  // The page is looked up as the active one, so it has to be activated before FillLevels can reach
  // it.
  SetActivePage(GetLevelsPageIndex());
  if (auto* pLevels = dynamic_cast<CEditXYLevels*>(GetActivePage())) pLevels->FillLevels();
}

// True means that the key is of a kind that refers to something, not that a name was found: an
// alarm key whose alarm is gone gives true and an empty name.
bool CEditXYPanel::GetKeyReferenceName(const CNX_ButtonDefinition& key, CString& name) const {
  constexpr int kNameLength = 100;
  name.Empty();
  const int nCode = key.GetFunctionCode();
  if (IsAlarmKind(nCode)) {
    if (const CNX_Alarm* pAlarm = m_pXY->GetAlarmsManager()->FindAlarm(AlarmIdOf(key))) name = pAlarm->GetName();
  } else if (nCode == Def::kParametric) {
    if (const CNX_Parametric* pRules = m_pXY->GetParametricManager()->FindParametric(key.GetArg1()))
      name = pRules->GetName();
  } else {
    return false;
  }
  name = name.Left(kNameLength);
  return true;
}

void CEditXYPanel::AfterPrint() { SetKnownPanelId(m_pXY->GetPanelId()); }

// Without a device list, or when it has no panel at this ID, the panel counts as unsaved and
// printing stops.
bool CEditXYPanel::CheckBeforePrint() {
  const CNX_DeviceList* pDevices = PanelEditorDeviceList();
  if (pDevices != nullptr && pDevices->FindPanelByAddress(m_pXY->GetPanelId()) != nullptr) return true;
  AfxMessageBox("The panel has not been saved.  Please save this panel and try printing again.",
                MB_OK | MB_ICONINFORMATION);
  return false;
}

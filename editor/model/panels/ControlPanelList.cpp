/*
 * Reads the panel list of an old panel database and turns it into devices. Serialize takes a
 * schema and a count, then for each record a model number, from which CreatePanel makes the object
 * that reads the rest of the record itself. Add puts it into m_panels, which owns the panels, and
 * CreateDevices hands out separate copies. Storing writes nothing, and m_bStopped records that the
 * user ended the reading early.
 */
#include "editor/model/panels/ControlPanelList.h"

#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/MultiBusPanel.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/NX_UnkownDevice.h"
#include "editor/model/panels/SingleBusPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

// This class schema is separate from the wSchema word that Serialize reads from the data.
IMPLEMENT_SERIAL(CControlPanelList, CObject, 1)

namespace {

constexpr const char* kUnknownPanelQuestion =
    "Quillon editor could not recognize a panel device from the old panel database.\n\r"
    "If you are sure this old panel database doesn't have Unknown panel and you want to continue retrieving data "
    "from this database, please choose YES.  Note: Quillon may stop working if an unrecognize panel device is in "
    "the database.\n\r"
    "If you are not sure, please choose NO, so Quillon will create a default database.  Note: If you still want to "
    "edit the old database, exit the Quillon application.  Then load the old panel database from the previous "
    "Quillon version to check for Unknown panel(s).  Remember to delete all Unknown panels from the old database "
    "and save it.  Now run the new Quillon application with the old database you just saved.  Choose YES when the "
    "Quillon editor asks to continue retrieving data.";

bool IsModelBetween(int n, int lo, int hi) { return n >= lo && n <= hi; }

}  // namespace

CControlPanelList::CControlPanelList() = default;
CControlPanelList::~CControlPanelList() = default;

// Destroys the panels too, so pointers obtained from GetAt dangle afterwards.
void CControlPanelList::DeleteAll() { m_panels.clear(); }

CControlPanel* CControlPanelList::GetAt(int nIndex) const {
  return (nIndex >= 0 && nIndex < GetCount()) ? m_panels[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

// Takes ownership at once, even on failure: with a full list the panel is deleted and FALSE
// returned, so the caller must not use the pointer again.
BOOL CControlPanelList::Add(CControlPanel* pPanel) {
  std::unique_ptr<CControlPanel> panel(pPanel);
  if (!panel || GetCount() >= kMaxPanels) return FALSE;
  m_panels.push_back(std::move(panel));
  return TRUE;
}

// The caller owns the result. Numbers outside the ranges below, such as 0, 19, 33 or 50, give
// nullptr.
CControlPanel* CControlPanelList::CreatePanel(int m) {
  if (IsModelBetween(m, 1, 18) || m == 48 || m == 49 || m == 52 || IsModelBetween(m, 53, 57)) {
    auto* pPanel = new CXYControlPanel;
    pPanel->SetPanelModel(m);
    pPanel->SetDefaults();
    // Only models 53-57 get legends: 52 takes the same branch but stops after its defaults.
    if (m >= 53) pPanel->BuildLCDLegends();
    return pPanel;
  }
  if (IsModelBetween(m, 21, 28)) {
    auto* pPanel = new CNX_GPIOPanel;
    pPanel->SetPanelModel(m);
    return pPanel;
  }
  if (m == 31) return new CSingleBusPanel;
  if (m == 32) return new CMultiBusPanel;
  if (IsModelBetween(m, 34, 36) || IsModelBetween(m, 42, 44)) {
    auto* pPanel = new CNX_ABAPanel;
    pPanel->SetPanelModel(m);
    return pPanel;
  }
  if (IsModelBetween(m, 37, 39)) {
    auto* pPanel = new CNX_2RUABAPanel;
    pPanel->SetPanelModel(m);
    return pPanel;
  }
  if (m == 40) return new CNX_UnkownDevice;
  if (m == 41) return new CNX_16x1SBA;
  return nullptr;
}

void CControlPanelList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) return;  // old panel databases are only read
  WORD wSchema = 0, wCount = 0;
  ar >> wSchema >> wCount;
  if (wCount > kMaxPanels) return;
  for (int i = 0; i < wCount; ++i) {
    // Taken before the model word, so an error names the start of the record.
    const LONGLONG nOffset = ar.GetOffset();
    WORD wModel = 0;
    ar >> wModel;
    int nModel = wModel;
    // Stored 38 becomes 40, for which CreatePanel makes a CNX_UnkownDevice instead of a
    // CNX_2RUABAPanel.
    if (nModel == 38) nModel = 40;
    if (nModel == 37 && !GetEditorContext().AskYesNo(kUnknownPanelQuestion, "")) {
      // Panels read so far stay in the list, and the rest of the archive is left unread.
      m_bStopped = TRUE;
      return;
    }
    // Holding the panel here frees it if reading its record throws.
    std::unique_ptr<CControlPanel> panel(CreatePanel(nModel));
    if (!panel) {
      CString field;
      field.Format("panel model code %d", nModel);
      ThrowRecordError(ar, CArchiveException::badIndex, "CControlPanelList", field, nOffset);
    }
    // The schema selects the record layout: schema 3 records carry a version word and can include
    // the device part's ID record.
    if (wSchema == 0) {
      panel->Serialize(ar);
    } else if (wSchema <= 2) {
      panel->SerializePanel(ar);
    } else if (wSchema == 3) {
      panel->SerializeDeviceID(ar);
    }
    Add(panel.release());
  }
}

std::vector<std::unique_ptr<CNX_DownloadableDevice>> CControlPanelList::CreateDevices() const {
  // Registration comes before the first copy so that the factory knows the panel classes.
  RegisterControlPanelClasses();
  std::vector<std::unique_ptr<CNX_DownloadableDevice>> devices;
  for (const auto& panel : m_panels) {
    // Skipped panels leave no gap, so an index into the result need not match one for GetAt.
    if (panel->GetDeviceType() == 0x1A) continue;
    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateCopy(*panel));
    if (!device) continue;
    devices.push_back(std::move(device));
  }
  return devices;
}

/*
 * Runs a GPI panel from its block in the GPI panel file instead of from stored keys. Download,
 * step count, CRC, check and edit each build a temporary CNXPhysicalPanel, have CNX_GpiFileReader
 * fill it and then work on that copy, so an edit of the file takes effect at the next call. The
 * only state shared between panels is the errors dialog function.
 */
#include "editor/model/panels/NX_GPIOPanel.h"

#include "editor/link/NX_CStringList.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_GpiFileReader.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/core/Process.h"

IMPLEMENT_SERIAL(CNX_GPIOPanel, CXYControlPanel, 1)

namespace {

struct GPIModelRow {
  int model, sources, destinations, hardwareCode, deviceType;
};

// Model 23, for example, has 32 sources, 64 destinations, hardware code 14 and device type 0x14.
constexpr GPIModelRow kGPIModels[] = {
    {21, 32, 32, 12, 0x12}, {22, 64, 64, 13, 0x13}, {23, 32, 64, 14, 0x14}, {24, 64, 32, 15, 0x15},
    {25, 32, 0, 16, 0x16},  {26, 64, 0, 17, 0x17},  {27, 0, 32, 18, 0x18},  {28, 0, 64, 19, 0x19},
};

CNX_GPIOPanel::ErrorsDialog g_fnErrorsDialog = nullptr;

}  // namespace

CNX_GPIOPanel::CNX_GPIOPanel() = default;
CNX_GPIOPanel::CNX_GPIOPanel(const CNX_GPIOPanel& other) : CXYControlPanel(other) {}
CNX_GPIOPanel::~CNX_GPIOPanel() = default;

CNX_GPIOPanel& CNX_GPIOPanel::operator=(const CNX_GPIOPanel& other) {
  CXYControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

// Returns the model from before the call, also when no row matches and nothing is changed.
int CNX_GPIOPanel::ChangeGPIModel(int nModel) {
  const int nPrevious = GetPanelModel();
  for (const GPIModelRow& row : kGPIModels) {
    if (row.model != nModel) continue;
    // This must not be SetPanelModel, whose override here calls ChangeGPIModel again and would
    // never end.
    SetPanelModelNumber(row.model);
    SetKeyCounts(row.sources, row.destinations);
    SetHardwareCode(row.hardwareCode);
    SetDeviceType(row.deviceType);
  }
  return nPrevious;
}

void CNX_GPIOPanel::SetPanelModel(int nModel) { ChangeGPIModel(nModel); }

// ---- the GPI panel file

void CNX_GPIOPanel::SetErrorsDialog(ErrorsDialog fnShow) { g_fnErrorsDialog = fnShow; }

// The reader lives only for this call, and its destructor closes the file.
int CNX_GPIOPanel::LoadGpiFile(CNXPhysicalPanel& physical, CNX_CStringList* pErrors) const {
  CNX_GpiFileReader reader(physical, GetPanelId());
  reader.SetErrorList(pErrors);
  return reader.ReadPanel();
}

int CNX_GPIOPanel::LoadBlock(CNXPhysicalPanel& physical, CNX_CStringList* pErrors) const {
  physical.SetLevelCount(GetLevelCount());
  physical.SetLongKeyRecords(TRUE);
  return LoadGpiFile(physical, pErrors);
}

int CNX_GPIOPanel::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pChannel = dynamic_cast<CPanelInterface*>(pInterface);
  if (pChannel == nullptr) return -2;
  pChannel->SetLevelCount(GetLevelCount());
  pChannel->SetPanelId(GetPanelId());
  pChannel->SetPanelModel(GetPanelModel());
  CString prefix;
  // %X writes the address in upper-case hexadecimal without padding, so address 26 gives "MR1A,".
  prefix.Format("MR%X,", pChannel->GetDeviceAddress());
  pChannel->SetCommandPrefix(prefix);
  CNXPhysicalPanel physical(GetEditorContext());
  physical.SetLevelCount(GetLevelCount());
  // Without a list the reader reports nothing, so -2 is the only sign of a bad block. It is
  // returned before the physical panel starts its download.
  if (LoadGpiFile(physical, nullptr) != 1) return -2;
  return physical.Download(*pChannel);
}

int CNX_GPIOPanel::GetDownloadStepCount() const {
  CNXPhysicalPanel physical(GetEditorContext());
  // The file is read again for the count. A negative result means failure and must not be used as
  // a number of steps.
  if (LoadBlock(physical, nullptr) != 1) return -2;
  return physical.GetDownloadStepCount();
}

int CNX_GPIOPanel::ComputeConfigurationCRC() {
  CNXPhysicalPanel physical(GetEditorContext());
  if (LoadBlock(physical, nullptr) != 1) return -2;
  // The mask keeps the CRC within 0 to 65535, so it can't be mistaken for the -2 of a failed read.
  return static_cast<int>(physical.ComputeCrc() & 0xFFFF);
}

BOOL CNX_GPIOPanel::CheckConfiguration(CNX_ErrorList&) {
  CNXPhysicalPanel physical(GetEditorContext());
  return LoadBlock(physical, nullptr) == 1;
}

BOOL CNX_GPIOPanel::CheckAllPages(CNX_ErrorList& errors) { return CheckConfiguration(errors); }

void CNX_GPIOPanel::Edit(CWnd* pParent) {
  CNX_CStringList errors;
  CNXPhysicalPanel physical(GetEditorContext());
  if (LoadBlock(physical, &errors) == 1) {
    OpenInTextEditor(CNX_GpiFileReader::GetGpiFilePath());
  } else if (g_fnErrorsDialog != nullptr) {
    // The list is local to this call and is emptied below, so the dialog function must be done
    // with it when it returns.
    g_fnErrorsDialog(*this, errors, pParent);
  } else {
    for (int i = 0; i < errors.GetCount(); ++i)
      GetEditorContext().ReportMessage(*errors.GetAt(i), CNX_EditorContext::kError);
  }
  errors.RemoveAll();
}

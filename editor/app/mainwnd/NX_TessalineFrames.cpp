// Two services of the router window to the device commands: a frame of a
// chosen type made from what a poll recorded for an unknown frame, and the
// index names "0" to "D" that Vestra master-control panels need.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include "common/NX_CategoryInfo.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int kIndexCount = 14;
constexpr const char* kIndexQuestion =
    "Vestra Master Control Panels require default\nindices 0-9 and A-D to operate correctly.\nDo you wish to add "
    "these indices now? (Y/N)";

}  // namespace

void CNX_TessalineMainWnd::CreateFrameFromPollData(int nType, int nFrameID, int nLevel, int nInputs, int nOutputs,
                                                   int nFirstInput, int nFirstOutput, int nMatrixKind) {
  CNX_DeviceList* devices = Devices();
  if (!devices) return;
  std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(nMatrixKind));
  if (!matrix) return;
  auto* component = new CNX_Component;
  component->SetLevel(nLevel);
  component->SetFirstInput(nFirstInput);
  component->SetFirstOutput(nFirstOutput);
  component->SetInputCount(nInputs);
  component->SetOutputCount(nOutputs);
  if (nType == 0x45) component->SetName("Lumo 0");
  matrix->GetComponentManager()->AddComponent(component);
  CNX_MatrixSize* size = matrix->GetMatrixSize();
  size->SetStereo(0);
  int code = CNX_AltrivonTables::GetMatrixSizeCode(nInputs, nOutputs);
  int inputs = nInputs, outputs = nOutputs;
  if (nType != 0x42) {
    // Only a generic router keeps its counts with the size.
    if (code == CUSTOM_MATRIX_SIZE) code = 0;
    inputs = outputs = 0;
  }
  size->SetSizeCode(code, inputs, outputs);
  size->SetLogicalSizeCode(code, inputs, outputs);
  matrix->SetPartitioned(0);
  matrix->SetPartitionType(0, true);
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(nType));
  auto* frame = dynamic_cast<CNX_RouterFrame*>(device.get());
  if (!frame || !frame->GetMatrixManager()) return;
  frame->GetMatrixManager()->AddMatrix(matrix.release());
  if (nFrameID != -1) frame->SetFrameID(nFrameID);
  device.release();
  if (devices->AddNewDevice(frame) < 0) {
    delete frame;
    return;
  }
  if (nFrameID != -1) devices->ReserveFrameID(nFrameID);
  else frame->SetFrameID(-1);
  if (CNX_DevicePollResult* result = devices->GetPollResults()->GetResult(frame->GetDeviceID())) {
    result->SetStatus(CNX_DevicePollResult::NewDevice);
    result->IncrementCount();
  }
}

void CNX_TessalineMainWnd::EnsureMasterControlIndices() {
  CSadiraDoc* doc = GetSadiraDoc();
  CRouterImage* image = doc ? doc->GetRouterImage() : nullptr;
  if (!image) return;
  CNX_CategoryNameManager& indices = image->GetIndexNames();
  struct Entry {
    CString name;
    bool found = false;
  } entries[kIndexCount];
  for (int i = 0; i < kIndexCount; ++i) entries[i].name.Format("%X", i);
  CNX_CategoryRecord record{};
  indices.Rewind();
  while (indices.GetNext(&record)) {
    for (Entry& e : entries)
      if (!e.found && e.name == record.name) e.found = true;
  }
  bool all = true;
  for (const Entry& e : entries) all = all && e.found;
  if (all) return;
  if (MessageBox(kIndexQuestion, nullptr, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  for (const Entry& e : entries)
    if (!e.found) indices.Add(e.name);
  doc->PushDefinitions();
}

// Device lists for tests and benchmarks: one device of every type code the
// factory makes, each with data of its own kind that differs from a new
// device's, and a generated system of many frames, panels and tie lines.
#pragma once

#include <cstdio>
#include <string>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"

namespace device_list_fixtures {

// A matrix of the type with nComponents components on levels from nLevel,
// each taking nPorts inputs and outputs mapped to ports.
inline CNX_Matrix* FilledMatrix(int nType, int nComponents, int nLevel, int nPorts) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  pMatrix->GetMatrixSize()->SetInputBoardCount(2);
  pMatrix->GetMatrixSize()->SetOutputBoardCount(2);
  pMatrix->SetFirstSlot(1);
  for (int i = 0; i < nComponents; ++i) {
    auto* pComponent = new CNX_Component;
    pComponent->SetLevel((nLevel + i) % 16);
    pComponent->SetName(("Part " + std::to_string(i)).c_str());
    pComponent->SetInputCount(nPorts);
    pComponent->SetOutputCount(nPorts);
    pComponent->SetFirstInput(i * nPorts);
    pComponent->SetFirstOutput(i * nPorts);
    for (int p = 0; p < nPorts; ++p) {
      pComponent->SetInputPort(p, i * nPorts + p);
      pComponent->SetOutputPort(p, i * nPorts + p);
    }
    pMatrix->GetComponentManager()->AddComponent(pComponent);
  }
  return pMatrix;
}

inline void FillTieLines(CNX_TieLineCapableFrame& frame, int nCount, int nFirstFrame) {
  auto* pInfo = new CNX_AltrivonTieLineInformation;
  pInfo->SetLevel(1);
  for (int i = 0; i < nCount; ++i) {
    auto* pIn = new CNX_TieLineIN(nFirstFrame + i, 1, i, 12, 45);
    pIn->SetConnectionNumber(i);
    pIn->SetRemoteInputsID(0);
    pInfo->AddInput(pIn);
    pInfo->AddOutput(new CNX_TieLineOUT(nFirstFrame + i, 1, i, 12));
  }
  frame.AddTieLineInformation(pInfo);
  frame.GetGhostFramesList()->Add(512, 7, 0);
}

// Data that differs from a new device's, by what the device is. nSerial
// makes numbers unique within a list.
inline void FillDevice(CNX_DownloadableDevice& device, int nSerial, int nPorts = 8, int nTieLines = 2) {
  device.SetFirmwareVersion(0x0300 + nSerial % 200);
  device.SetNewDeviceFlag(0);
  if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(&device)) {
    if (device.GetDeviceType() != 0x42) pFrame->SetFrameID(nSerial % 512);
    pFrame->SetFrameName(CString(("Frame " + std::to_string(nSerial)).c_str()));
    pFrame->GetMatrixManager()->AddMatrix(FilledMatrix(nSerial % 12, 2, nSerial % 16, nPorts));
    auto* pCard = new CNX_ControlCard;
    pCard->SetActive(1);
    pCard->SetProgramMode(1);
    pFrame->GetControlCardManager()->SetControlCard(0, pCard);
    if (auto* pTieLines = dynamic_cast<CNX_TieLineCapableFrame*>(&device)) {
      pTieLines->SetTieLineMode(1);
      FillTieLines(*pTieLines, nTieLines, nSerial % 400);
    }
  } else if (auto* pPanel = dynamic_cast<CControlPanel*>(&device)) {
    pPanel->SetPanelId(nSerial % 512);
    pPanel->SetPanelName(("Desk " + std::to_string(nSerial % 1000)).c_str());
    CNX_Alarm alarm;
    alarm.SetName("Fan");
    pPanel->GetAlarmsManager()->AddAlarmCopy(alarm, FALSE);
    CNX_Parametric rules;
    rules.SetName("Rules");
    pPanel->GetParametricManager()->AddParametricCopy(rules, FALSE);
    pPanel->GetLCDPages().AddPage(PanelLCDPageObject());
    for (int k = 0; k < pPanel->GetSourceKeyCount(); ++k) pPanel->SetSourceKeyCode(k, 1);
  } else if (auto* pKMT = dynamic_cast<CNX_KMTDevice*>(&device)) {
    pKMT->SetKMTNumber(nSerial % 256);
  } else if (auto* pOld = dynamic_cast<CNX_OldDevice*>(&device)) {
    pOld->SetNumber(nSerial % 256);
  } else if (auto* pMc = dynamic_cast<CNX_MasterControl*>(&device)) {
    if (device.GetDeviceType() != 0x39) pMc->SetMasterControlId(nSerial % 512);
  } else if (auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(&device)) {
    pSystem->SetSystemID(512 + nSerial % 400);
    pSystem->SetSystemName(("System " + std::to_string(nSerial)).c_str());
    pSystem->SetCombNumSources(512);
  } else if (auto* pGateway = dynamic_cast<CPindralGateway*>(&device)) {
    pGateway->SetDefaultConfiguration(0);
    pGateway->SetFrameId(nSerial % 512);
    pGateway->GetConfiguredMatrices()->AddMatrix(FilledMatrix(2, 1, 3, nPorts));
  }
}

// One filled device of every code the factory makes, in code order.
inline void AddEveryDeviceType(CNX_DeviceList& list) {
  for (int nCode = 0; nCode <= CNX_DownloadableDevice::kLastTypeCode; ++nCode) {
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(nCode);
    if (!pDevice) continue;
    FillDevice(*pDevice, nCode + 1);
    list.AddDevice(pDevice);
  }
}

// A generated system: nFrames router frames of mixed families with full
// matrices, nPanels panels with full key sets, LCD pages and alarms, and
// tie lines spread over the frames.
inline void BuildLargeSystem(CNX_DeviceList& list, int nFrames, int nPanels, int nTieLines) {
  const int frameCodes[] = {0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x36, 0x40, 0x41, 0x45, 0x4B};
  const int panelCodes[] = {0x00, 0x05, 0x12, 0x1F, 0x22, 0x25, 0x35, 0x43, 0x4D};
  const int nPerFrame = nFrames > 0 ? (nTieLines + nFrames - 1) / nFrames : 0;
  for (int i = 0; i < nFrames; ++i) {
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(frameCodes[i % 11]);
    FillDevice(*pDevice, i, 64, nPerFrame);
    list.AddDevice(pDevice);
  }
  for (int i = 0; i < nPanels; ++i) {
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(panelCodes[i % 9]);
    FillDevice(*pDevice, i);
    list.AddDevice(pDevice);
  }
}

}  // namespace device_list_fixtures

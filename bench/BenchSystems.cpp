// The device benches' systems (BenchSystems.h).
#include "bench/BenchSystems.h"

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"

namespace bench {
namespace {

// Appends nCount panels of one device code to the list, which receives each as a raw pointer that
// is not freed here. nType has to be a code for which CreateDevice makes a CControlPanel, since
// the cast result is used directly. With nPages 0 both page loops do nothing.
void AddPanels(CNX_DeviceList& list, int nCount, int nType, int nPages) {
  for (int i = 0; i < nCount; ++i) {
    auto* pPanel = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(nType));
    for (int p = 0; p < nPages; ++p) pPanel->GetLCDPages().AddPage(PanelLCDPageObject());
    // Storing goes by page index, so it runs only after the pages have been added.
    for (int p = 0; p < nPages; ++p) pPanel->StoreLCDPage(p);
    list.AddDevice(pPanel);
    // The panel id is copied from the device id as it stands once the list has the panel, so this
    // follows AddDevice.
    pPanel->SetPanelId(pPanel->GetDeviceID());
  }
}

}  // namespace

void AddPanelSystem(CNX_DeviceList& list) {
  // The four counts add up to 256, the number BM_BridgeLoad256Panels expects back; change them
  // together.
  AddPanels(list, 128, 0x21, 2);
  AddPanels(list, 64, 0x00, 0);
  AddPanels(list, 32, 0x25, 0);
  AddPanels(list, 32, 0x35, 0);
}

namespace {

// A 32 x 32 matrix whose two components serve levels nLevel and nLevel + 1
// over 16 ports each.
CNX_Matrix* TwoLevelMatrix(int nLevel) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
  pMatrix->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, 32, 32);
  pMatrix->GetMatrixSize()->SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, 32, 32);
  for (int c = 0; c < 2; ++c) {
    auto* p = new CNX_Component;
    p->SetLevel(nLevel + c);
    // Component 0 covers ports 0 to 15 and component 1 ports 16 to 31, so the two fill the 32 x 32
    // size without overlap.
    p->SetFirstInput(16 * c);
    p->SetInputCount(16);
    p->SetFirstOutput(16 * c);
    p->SetOutputCount(16);
    for (int i = 0; i < 16; ++i) {
      // Entries count from 0 within the component while the port counts across the matrix: entry 3
      // of component 1 maps to port 19.
      p->SetInputMappingEntry(i, 16 * c + i, -1, 1);
      p->SetOutputMappingEntry(i, 16 * c + i, -1, 2);
    }
    pMatrix->GetComponentManager()->AddComponent(p);
  }
  return pMatrix;
}

// Every configured and detected slot of a Stravel frame holds a module of
// the shipped definitions (an SD input or output module).
void FillModules(CStravelRouter& frame, const CStravelModuleHelper& helper) {
  frame.ResetCardSlots(true);
  frame.SetDetectedFrameSize(frame.GetFrameSize());
  frame.ResetCardSlots(false);
  for (CNX_AltrivonMatrixCardManager* pCards : {frame.GetConfiguredCards(), frame.GetDetectedCards()}) {
    for (int i = 0; i < pCards->GetCardCount(); ++i) {
      CNX_AltrivonMatrixCard* pCard = pCards->GetCard(i);
      if (pCard == nullptr) continue;
      // A fresh card carries just the slot, width and class name, and the helper fills the frame's
      // own card from it. Card type 1 gets the input module, any other type the output module.
      CNX_AltrivonMatrixCard read;
      read.SetSlot(pCard->GetSlot());
      read.SetSlotWidth(1);
      read.SetCardClassDescr(pCard->GetCardType() == 1 ? "SV-SD-IN" : "SV-SD-OUT");
      helper.FillCardFromDetected(read, *pCard, nullptr);
    }
  }
}

}  // namespace

void AddFrameSystem(CNX_DeviceList& list, int nCards) {
  CNX_DeviceList* pList = &list;
  constexpr int kFrames = 128;
  for (int f = 0; f < kFrames; ++f) {
    auto* pFrame = new CNX_AltrivonFrame;
    pFrame->SetFrameID(f);
    // Levels 2m and 2m + 1 for m from 0 to 3 cover levels 0 to 7 once each, the eight that the
    // bridge benchmark's view opens.
    for (int m = 0; m < 4; ++m) pFrame->GetMatrixManager()->AddMatrix(TwoLevelMatrix(2 * m));
    for (int c = 0; c < nCards; ++c) {
      auto* pCard = new CNX_AltrivonMatrixCard;
      pCard->SetSlot(c);
      pCard->SetSlotWidth(1);
      // Classes cycle through 1 to 5 and types alternate 0 and 1, so 32 cards give 16 of each
      // type.
      pCard->SetCardClass(1 + c % 5);
      pCard->SetCardType(c % 2);
      pCard->SetNumPhysIns(16);
      pFrame->GetCardManager()->AddCard(pCard);
    }
    list.AddDevice(pFrame);
  }
  CStravelXML definitions;
  // The definitions are loaded only when cards are wanted. If loading fails, the Stravel frames
  // are still added, without modules, so the device count stays 144.
  const bool bModules = nCards > 0 && definitions.LoadHelperDefinitions() == 0;
  for (int f = 0; f < 16; ++f) {
    auto* pFrame = new CStravelRouter;
    // Ids 128 to 143 follow on from the Altrivon frames' 0 to 127.
    pFrame->SetFrameID(kFrames + f);
    if (bModules) FillModules(*pFrame, definitions.GetModuleHelper());
    list.AddDevice(pFrame);
  }
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(pList, TRUE);
  for (int f = 0; f < kFrames; ++f) {
    for (int k = 0; k < 4; ++k) {
      auto* p = new CNX_TieLineConnectionInfo;
      p->SetSourceFrameID(f);
      p->SetOutputNumber(k);
      // The frames form a ring: frame 127 leads back to frame 0, giving 128 x 4 = 512 tie lines.
      p->SetDestinationFrameID((f + 1) % kFrames);
      p->SetInputNumber(k);
      p->SetThreadTimeout(30);
      // A negative result means the manager did not take the connection, so it is freed here.
      if (manager.AddConnection(p) < 0) delete p;
    }
  }
  manager.CommitConnections();
  for (int f = 0; f < kFrames; ++f) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pList->FindDeviceByNumber(0, f));
    CNX_AltrivonTieLineInformation* pInfo = pFrame->GetTieLineInformationManager()->FindByLevel(0);
    // A frame with no tie line information for level 0 is passed over by the null test.
    for (int i = 0; pInfo != nullptr && i < pInfo->GetInputCount(); ++i) {
      CNX_TieLineRemoteInputsList remote;
      // Each input gets its own block of four on the next frame: input 0 reaches 4 to 7, input 1
      // reaches 8 to 11.
      for (int k = 0; k < 4; ++k) remote.AddInput((f + 1) % kFrames, 0, 4 + 4 * i + k);
      auto* pList2 = new CNX_TieLineRemoteInputsList(remote);
      // The access manager is given a heap copy, as the local list ends with this pass; a negative
      // id leaves the copy to be freed here.
      const int id = pFrame->GetRemoteInputsAccessManager()->AddRemoteInputsList(pList2);
      if (id < 0) delete pList2;
      pInfo->GetInList()->GetAt(i)->SetRemoteInputsID(id);
    }
  }
}

}  // namespace bench

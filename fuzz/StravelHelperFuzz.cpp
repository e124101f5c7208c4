// The Stravel module definitions document ("TEStravelHelper.xml" in the
// program's folder): the input is the document; the definitions read are
// then looked up and given to a frame's matrices the way the frame model
// and the upload use them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelHelperDefinitionsSource.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  setenv("VT_PROGRAM_DIR", fuzz::ScratchDir().c_str(), 1);
  setenv("VT_SHARE_DIR", fuzz::ScratchDir().c_str(), 1);
  fuzz::WriteScratchNamed("TEStravelHelper.xml", data, size);
  CStravelHelperDefinitionsSource& source = InstallStravelModuleDefinitions();
  if (!source.LoadDefinitions()) return 0;
  const CStravelModuleHelper& helper = source.GetDefinitions();
  int nMode1 = 0, nMode0 = 0;
  helper.FindMultiviewerModules(nMode1, nMode0);
  CWordArray ids, types;
  CStringArray names;
  for (int nClass = 0; nClass <= 12; ++nClass) {
    helper.ListMatchingModules(nClass, 1, 0, 1, ids, names, types);
    helper.GetInputSubmodules(nClass, ids, names);
    helper.FindOutputSubmodule(nClass, "MX");
  }
  // A frame whose cards and matrices take modules from the definitions.
  CStravelRouter frame;
  for (int nType : {9, 2}) {
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
    pMatrix->GetMatrixSize()->SetMatrixKind(nType == 2 ? 2 : 1);
    for (int nSlot : {0, 1, 2}) {
      pMatrix->GetMatrixSize()->AddInputBoardSlot(nSlot);
      pMatrix->GetMatrixSize()->AddOutputBoardSlot(nSlot);
    }
    frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  }
  frame.GetConfiguredCards()->FindCard(2, 0)->SetCardClass(8);
  frame.GetConfiguredCards()->FindCard(2, 0)->SetBackPanelFlags(7);
  frame.AssignModulesToCards(helper);
  frame.RefreshCardDescriptions();
  frame.UpdateComponentSignalTypes(true);
  frame.SetMatrixPortMapping(1);
  CNX_AltrivonMatrixCard card;
  int nDualSlot = 0;
  for (int i = 0; i < helper.GetModuleCount(); ++i) {
    CNX_AltrivonMatrixCard detected;
    detected.SetSlot(i);
    detected.SetCardClassDescr(helper.GetModuleAt(i)->GetName());
    helper.FillCardFromDetected(detected, card, &nDualSlot);
    helper.MakeMultiviewerSlotCard(card, nDualSlot, detected);
    card.HasPluginOptionDX(&helper);
  }
  return 0;
}

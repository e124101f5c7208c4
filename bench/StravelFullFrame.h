// The full Stravel frame the Stravel benchmarks share: a 28RU frame (size
// code 8) with a TDM audio module in every slot, a 512x512 wideband matrix
// in 16 components and a TDM audio matrix of 1024 x 1024 over every slot,
// with a document writer for it (software 3.4).
#pragma once

#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace bench {

inline constexpr int kSlots = 64;

// A matrix of the kind whose components each take nPerComponent ports,
// nPerSlot of them on each slot in turn, inputs and outputs alike.
inline CNX_Matrix* FrameMatrix(int nType, int nKind, int nComponents, int nPerComponent, int nPerSlot) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
  size.SetCustomSize(nComponents * nPerComponent, nComponents * nPerComponent, true);
  size.SetMatrixKind(nKind);
  for (int c = 0; c < nComponents; ++c) {
    auto* pComponent = new CNX_Component;
    pComponent->SetName(("Level " + std::to_string(c + 1)).c_str());
    pComponent->SetLevel(c);
    pComponent->SetFirstInput(c * nPerComponent);
    pComponent->SetFirstOutput(c * nPerComponent);
    pComponent->SetInputCount(nPerComponent);
    pComponent->SetOutputCount(nPerComponent);
    for (int i = 0; i < nPerComponent; ++i) {
      const int n = c * nPerComponent + i;
      pComponent->SetInputMappingEntry(i, n % nPerSlot, n / nPerSlot, 1);
      pComponent->SetOutputMappingEntry(i, n % nPerSlot, n / nPerSlot, 2);
      pComponent->SetInputSignalType(i, 4);
      pComponent->SetOutputSignalType(i, 4);
    }
    pMatrix->GetComponentManager()->AddComponent(pComponent);
    CStravelXML::CopyComponentMapping(false, *pComponent, size);
  }
  return pMatrix;
}

// The frame and a document writer for it with the TDM audio modules.
struct FullFrame {
  FullFrame() : scope(context), xml(&frame) {
    for (int nType : {1, 0}) {
      CStravelModule module;
      module.SetId(70 + (1 - nType));
      module.SetName(nType == 1 ? "SV-AES-TDM-IN" : "SV-AES-TDM-OUT");
      module.SetClass(4);
      module.SetType(nType);
      module.SetTDMCard(1);
      xml.GetModuleHelper().AddModule(module);
      for (int s = 0; s < kSlots; ++s) {
        CNX_AltrivonMatrixCard& card = *frame.GetConfiguredCards()->FindCard(s, nType);
        card.SetCardClass(4);
        card.SetCardClassID(module.GetId());
      }
    }
    frame.GetConfiguredMatrixManager()->AddMatrix(FrameMatrix(3, 1, 16, 32, 8));
    frame.GetConfiguredMatrixManager()->AddMatrix(FrameMatrix(2, 2, 1, kSlots * 16, 16));
    xml.SetVersion(3, 4);
  }
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope;
  CStravelRouter frame;
  CStravelXML xml;
};

}  // namespace bench

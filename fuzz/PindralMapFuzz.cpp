// A gateway's matrix map ("mmatrix.xml"): the input is read into a matrix
// manager that already holds a matrix, then the manager is written back as
// a map and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "editor/model/families/stravel/StravelSignalTypes.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  InstallStravelSignalTypes();
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CNX_MatrixManager manager;
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(9);
  auto* pComponent = new CNX_Component;
  pComponent->SetInputCount(4);
  pComponent->SetOutputCount(4);
  pMatrix->GetComponentManager()->AddComponent(pComponent);
  manager.AddMatrix(pMatrix);
  CPindralMapXML map(&manager);
  map.ReadMap(path.c_str());
  const std::string again = fuzz::ScratchDir() + "/mmatrix-again.xml";
  if (map.WriteMap(again.c_str()) == 0) map.ReadMap(again.c_str());
  return 0;
}

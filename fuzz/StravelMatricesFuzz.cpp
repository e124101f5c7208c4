// The hardware matrix document of a Stravel frame ("HWMatrix.xml", root
// "Norvex_CFG" with "HWMatrices"): the input is read as the 5RU frame's
// hardware matrices, which are then looked up and sorted as the partition
// documents use them. The partition documents have a target of their own
// (stravelpartitions), which also reads them against the hardware matrices
// an input describes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/stravel/PhysicalObject.h"
#include "editor/model/families/stravel/StravelHardwareMatrix.h"
#include "editor/model/families/stravel/StravelHardwareMatrixMng.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StravelFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  const fuzz::MatrixDocumentFrame frame;
  CStravelXML xml(&frame.Get());
  // A document cut short keeps the matrices read before the fault.
  if (xml.ReadMatrixConfig(path.c_str()) == CMSXMLUtility::kParseError) return 0;
  CStravelHardwareMatrixMng& matrices = xml.GetHardwareMatrices();
  for (int nId = -1; nId <= matrices.GetCount(); ++nId) (void)matrices.FindById(nId);
  for (int nMonitor = -1; nMonitor <= 4; ++nMonitor) (void)matrices.FindMonitorMatrix(nMonitor);
  for (int nKind = 0; nKind <= 4; ++nKind) (void)matrices.FindFirstOfType(nKind);
  // By number, then by position, where every physical is looked up again.
  matrices.SortAll(0);
  matrices.SortAll(CStravelHardwareMatrix::kPositionKey);
  for (int i = 0; i < matrices.GetCount(); ++i) {
    const CStravelHardwareMatrix& matrix = *matrices.GetAt(i);
    for (int n = 0; n < matrix.GetInputCount(); ++n) {
      const CPhysicalObject& p = *matrix.GetInputAt(n);
      (void)matrix.FindInputNumber(p.m_nCardType, p.m_nSlot, p.m_nPort);
    }
    for (int n = 0; n < matrix.GetOutputCount(); ++n) {
      const CPhysicalObject& p = *matrix.GetOutputAt(n);
      (void)matrix.FindOutputNumber(p.m_nCardType, p.m_nSlot, p.m_nPort);
    }
  }
  return 0;
}

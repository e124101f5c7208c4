// The partition document of a Stravel frame ("svmp.xml" written,
// "partitions.xml" read; root "Norvex_CFG" with "MP"). The first byte
// chooses how it is read, the rest is the document:
//   byte % 3       the software form it is read and written in: 2.0, 3.3, 3.4
//   byte / 3 % 3   the hardware matrices its matrices are read against: those
//                  the input itself describes (read first as the hardware
//                  matrix document), the 5RU frame's default ones, or none
//   byte / 9 % 2   into the detected (0) or the configured (1) matrices
// The matrices read are written again in the same form.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelHardwareMatrix.h"
#include "editor/model/families/stravel/StravelHardwareMatrixMng.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StravelFuzzSupport.h"

namespace {

// The reader of the documents read against the frame's default hardware
// matrices, one for the whole run: their 3,300 physicals cost more to make
// or to copy than most documents cost to read and write. Reading and writing
// change nothing of it but what they set again for every input; the
// matrices are sorted by position as the first write would leave them
// (their positions are all different, so every later sort keeps them).
CStravelXML& DefaultHardwareReader(CStravelRouter& frame) {
  static CStravelXML* const xml = [&frame] {
    auto* p = new CStravelXML(&frame);
    fuzz::UseShippedStravelDefinitions(*p);
    p->BuildDefaultHardwareMatrices();
    p->GetHardwareMatrices().SortAll(CStravelHardwareMatrix::kPositionKey);
    return p;
  }();
  return *xml;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const int nForm = data[0] % 3;
  const int nHardware = data[0] / 3 % 3;
  const int nApply = data[0] / 9 % 2;
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  const std::string path = fuzz::WriteScratch(data + 1, size - 1, ".xml");
  const fuzz::MatrixDocumentFrame lent;
  CStravelRouter& frame = lent.Get();
  std::unique_ptr<CStravelXML> own;
  if (nHardware != 1) {
    own = std::make_unique<CStravelXML>(&frame);
    fuzz::UseShippedStravelDefinitions(*own);
  }
  CStravelXML& xml = nHardware == 1 ? DefaultHardwareReader(frame) : *own;
  const int versions[][2] = {{2, 0}, {3, 3}, {3, 4}};
  xml.SetVersion(versions[nForm][0], versions[nForm][1]);
  if (nHardware == 0 && xml.ReadMatrixConfig(path.c_str()) == CMSXMLUtility::kParseError) return 0;
  if (xml.ReadPartitionConfig(path.c_str(), nApply) == CMSXMLUtility::kParseError) return 0;
  if (nApply == 0) *frame.GetMatrixManager() = *frame.GetDetectedMatrixManager();
  xml.WritePartitionConfig((fuzz::ScratchDir() + "/svmp.xml").c_str());
  return 0;
}

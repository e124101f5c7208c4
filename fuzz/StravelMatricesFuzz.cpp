// The matrix documents of a Stravel frame (root "Norvex_CFG"): the input is
// read as the hardware matrix document, then as the partition document in
// each software form, against the matrices it described, against the
// default ones and against none, into the configured and the detected
// matrices; the matrices read are written again. An input that is no
// document ends after the first reader: every later one would refuse it at
// its load the same way and leave the frame as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StravelFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  const std::string out = fuzz::ScratchDir() + "/svmp.xml";
  CStravelRouter frame;
  // The 5RU frame keeps the default hardware matrices small.
  frame.SetFrameSize(9);
  frame.ResetCardSlots(true);
  CStravelXML xml(&frame);
  fuzz::UseShippedStravelDefinitions(xml);
  const int versions[][2] = {{2, 0}, {3, 3}, {3, 4}};
  for (int nHardware = 0; nHardware < 3; ++nHardware) {
    if (nHardware == 0 && xml.ReadMatrixConfig(path.c_str()) == CMSXMLUtility::kParseError) return 0;
    if (nHardware == 1) xml.BuildDefaultHardwareMatrices();
    if (nHardware == 2) xml.GetHardwareMatrices().RemoveAll();
    const int* version = versions[nHardware];
    xml.SetVersion(version[0], version[1]);
    xml.ReadPartitionConfig(path.c_str(), 0);
    xml.ReadPartitionConfig(path.c_str(), 1);
  }
  xml.SetVersion(3, 4);
  xml.ReadMatrixConfig(path.c_str());
  xml.WritePartitionConfig(out.c_str());
  *frame.GetMatrixManager() = *frame.GetDetectedMatrixManager();
  xml.SetVersion(2, 0);
  xml.WritePartitionConfig(out.c_str());
  return 0;
}

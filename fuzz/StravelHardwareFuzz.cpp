// The hardware configuration documents of a Stravel frame (root
// "SV-HW-CONFIG"): the input is read as the frame's snapshot, as its own
// "hardware.xml" and for the edit sheet's control and crosspoint lists,
// with the shipped module definitions; the frame read is written again. An
// input that is no document ends after the first reader: the others would
// refuse it at its load the same way and leave the frame as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StravelFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CStravelRouter frame;
  frame.SetFrameID(5);
  // The 5RU frame keeps the slots written back few; a document that gives
  // another size is read as it stands.
  frame.SetFrameSize(9);
  frame.ResetCardSlots(true);
  CStravelXML xml(&frame);
  fuzz::UseShippedStravelDefinitions(xml);
  if (xml.ReadHardwareSnapshot(path.c_str()) == CMSXMLUtility::kParseError) return 0;
  xml.ReadHardwareConfig(path.c_str());
  CWordArray slots[2], versions[2], reserved[2];
  CStringArray devices[2];
  xml.ReadControlAndCrosspointCards(path.c_str(), slots[0], devices[0], versions[0], reserved[0], slots[1], devices[1],
                                    versions[1], reserved[1]);
  xml.WriteHardwareConfig((fuzz::ScratchDir() + "/hardware.xml").c_str());
  return 0;
}

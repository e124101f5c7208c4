// The configuration documents of a Morvessa frame; the first byte chooses
// the reader, the rest is the file:
//   0  the driver document into the configured matrices (mode 2)
//   1  the driver document into the detected matrices
//   2  the advance partition document
//   3  the snapshot as an upload reads it (mode 0)
//   4  the snapshot's alarm availability (mode 1)
//   5  the system configuration file
//   6  the system configuration file updated in place
// The frame starts with two configured and two detected matrices; what was
// read is written again as both documents, unless the input was no
// document at all (the frame is then as it started).
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  const std::uint8_t which = data[0];
  const std::string path = fuzz::WriteScratch(data + 1, size - 1, ".xml");
  CNX_MorvessaRouter frame;
  frame.SetFrameID(5);
  for (int i = 0; i < 2; ++i) {
    frame.GetMatrixManager()->AddMatrix(CNX_Matrix::CreateMatrix(4));
    frame.GetDetectedMatrixManager()->AddMatrix(CNX_Matrix::CreateMatrix(4));
  }
  CNX_MorvessaXML::PollResults rows;
  CNX_MorvessaXML xml(&frame);
  xml.SetPollResults(&rows);
  int nRead = 0;
  switch (which % 7) {
    case 0: nRead = xml.ReadDriverFile(path.c_str(), 2); break;
    case 1: nRead = xml.ReadDriverFile(path.c_str(), 1); break;
    case 2: nRead = xml.ReadPartitionFile(path.c_str()); break;
    case 3: nRead = xml.ReadSnapshot(path.c_str(), 0); break;
    case 4: nRead = xml.ReadSnapshot(path.c_str(), 1); break;
    case 5: nRead = xml.ReadSystemFile(path.c_str()); break;
    case 6: nRead = xml.UpdateSystemFile(path.c_str()); break;
  }
  if (nRead == CMSXMLUtility::kParseError) return 0;
  *frame.GetMatrixManager() = *frame.GetDetectedMatrixManager();
  const std::string out = fuzz::ScratchDir() + "/written.xml";
  xml.WriteDriverFile(out.c_str());
  xml.WriteAdvancePartitionFile(out.c_str());
  return 0;
}

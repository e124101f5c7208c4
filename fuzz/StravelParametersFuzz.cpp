// A Stravel module parameter document (the frame's, "sv-fr.xml", in the
// program's folder): the input is the document; its definitions and sync
// type names are read, and values are shown through every definition.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  setenv("VT_PROGRAM_DIR", fuzz::ScratchDir().c_str(), 1);
  setenv("VT_SHARE_DIR", fuzz::ScratchDir().c_str(), 1);
  fuzz::WriteScratchNamed("sv-fr.xml", data, size);
  CStravelXML xml;
  int nMajor = 0, nMinor = 0;
  xml.ReadModuleParameters(CStravelXML::kFrameModule, nMajor, nMinor, "sv-fr.xml");
  CWordArray values;
  CStringArray names;
  xml.ReadFrameEnumeration(values, names);
  CStravelModuleHelper& helper = xml.GetModuleHelper();
  for (int i = 0; i < helper.GetParameterDefCount(); ++i) {
    const CStravelParameterDef* pDefinition = helper.GetParameterDefAt(i);
    for (DWORD dwRaw : {0u, 1u, 0x1F0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
      pDefinition->FormatValue(static_cast<int>(pDefinition->SignExtend(dwRaw)));
    }
    CStravelParameterStatus status;
    status.SetName(pDefinition->GetName());
    CDWordArray statusValues;
    statusValues.Add(25);
    status.SetValuesAndTexts(statusValues, CStringArray());
    helper.AddParameterStatus(status);
  }
  helper.ResolveParameterStatuses(0);
  return 0;
}

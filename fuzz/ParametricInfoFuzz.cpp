// "ParametricInfo.xml" as the parametric dialogs and the XY panels read it,
// then every walk and lookup the rule editors make of what it read, as far
// as a failed load got too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/model/alarms/ValidParametricInformation.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Info = CValidParametricInformation;

void WalkParameter(const Info& info, const Info::CParameter& p) {
  for (POSITION pos = p.GetEnumStartPosition(); pos;) {
    DWORD value = 0;
    CString name;
    p.GetNextEnum(pos, value, name);
    (void)p.FindEnumName(value, name);
  }
  for (POSITION pos = p.GetIndexStartPosition(); pos;) {
    DWORD value = 0;
    CString name;
    p.GetNextIndex(pos, value, name);
    (void)p.FindIndexName(value, name);
  }
  for (int i = 0; i < p.GetOperatorCount(); ++i) {
    Info::CNumOperator op;
    (void)info.FindNumOperator(p.GetOperatorAt(i), op);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  Info info;
  info.Load(fuzz::WriteScratch(data, size, "xml").c_str());
  for (POSITION pos = info.GetNumOperatorStartPosition(); pos;) {
    DWORD key = 0;
    Info::CNumOperator op;
    info.GetNextNumOperator(pos, key, op);
    int type = 0;
    (void)info.FindNumOperator(static_cast<int>(key), type);
  }
  for (POSITION pos = info.GetLogOperatorStartPosition(); pos;) {
    DWORD key = 0;
    Info::CLogOperator op;
    info.GetNextLogOperator(pos, key, op);
  }
  for (POSITION pos = info.GetParameterStartPosition(); pos;) {
    DWORD key = 0;
    Info::CParameter p;
    info.GetNextParameter(pos, key, p);
    WalkParameter(info, p);
  }
  return 0;
}

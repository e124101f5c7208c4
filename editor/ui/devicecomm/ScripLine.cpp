#include "editor/ui/devicecomm/ScripLine.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CScripLine, CObject)

namespace {

constexpr int kReconnectPauseMs = 30000;
constexpr const char* kAnyValue = "value = ";

void AddDetaches(std::vector<std::unique_ptr<CScripLine>>& lines) {
  for (int n = 0; n < 4; ++n) {
    CString command;
    command.Format("~#ipDetach %d,\"motscc\"", n);
    lines.push_back(std::make_unique<CScripLine>(command, kAnyValue));
  }
}

}  // namespace

BOOL CScripLine::IsAnsweredBy(LPCTSTR lpszLine) const {
  return lpszLine && std::strstr(lpszLine, m_strExpected) ? TRUE : FALSE;
}

void CScripLine::BuildPreResourceScript(BOOL bRedundantCards, std::vector<std::unique_ptr<CScripLine>>& lines) {
  lines.clear();
  if (!bRedundantCards) {
    AddDetaches(lines);
    return;
  }
  lines.push_back(std::make_unique<CScripLine>("~#setFrameParameterInt(18,1,1)", kAnyValue, kReconnectPauseMs, 1));
  lines.push_back(std::make_unique<CScripLine>("~#sysSlidGet", "value = 0 = 0x0"));
  AddDetaches(lines);
  lines.push_back(std::make_unique<CScripLine>("~#setFrameParameterInt(18,1,2)", kAnyValue, kReconnectPauseMs, 1));
  lines.push_back(std::make_unique<CScripLine>("~#sysSlidGet", "value = 1 = 0x1"));
  AddDetaches(lines);
}

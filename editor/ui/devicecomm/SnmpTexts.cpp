#include "editor/ui/devicecomm/SnmpTexts.h"

#include <cstdlib>

#include "platform/ui/Wnd.h"

namespace snmptexts {

BOOL CorrectPort(CWnd& parent, int nId) {
  CString text;
  parent.GetDlgItemText(nId, text);
  const long number = text.IsEmpty() ? 0 : std::strtol(text, nullptr, 10);
  if (!text.IsEmpty() && number > 0 && number < 65536) return FALSE;
  parent.SetDlgItemText(nId, number >= 65536 ? "65535" : "1");
  return TRUE;
}

CString CleanName(const CString& text, bool bCommunity) {
  CString out = text;
  for (int i = out.GetLength() - 1; i >= 0; --i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c == '~' || c == '\\' || c < 32 || c > 126 || (bCommunity && c == ' ')) out.Delete(i);
  }
  return out;
}

}  // namespace snmptexts

#include "editor/comm/poll/RouterLinkName.h"

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"

CString RouterLinkName() {
  CString name;
  const int nKind = ::GetConnectionType();
  if (nKind == engine::kConnIp) {
    char szAddress[engine::kIpChars + 1] = {};
    if (::GetIpAddress(szAddress, 0) == engine::kOk && szAddress[0] != 0)
      name.Format("the router link to %s", szAddress);
    else
      name = "the router link (no address set)";
  } else if (nKind == engine::kConnModem) {
    name = "the router link (modem)";
  } else {
    name.Format("the router link on serial port %d", ::GetCommPort());
  }
  return name;
}

// The document's preformatted commands as property rows of the router
// service's configuration: four rows a command (its id, name, plain text
// and hex text, under the command's number) and the count. The save sends
// a copy of each command's hex text (lower-case digits upper-cased, a text
// of other characters as a single blank) and never changes the command;
// the load takes the hex text as the save writes it, then as older saves
// spelled it, and the plain text only when neither is there.
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/comm/bridge/ServiceTable.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "platform/com/ComError.h"

namespace {

constexpr int kCommandObject = 17;
constexpr int kCommandTextValue = 2;
constexpr int kCommandConstant = 1;

// The hex text the service gets for a stored one.
CString ServiceHex(const char* pszStored) {
  std::string hex = pszStored != nullptr ? pszStored : "";
  for (char& c : hex) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!std::isxdigit(static_cast<unsigned char>(c))) return " ";
  }
  return hex.c_str();
}

}  // namespace

bool CSadiraDoc::SaveCommandsToService(IDevice* pDevice, int nConfiguration) {
  if (pDevice == nullptr || m_pCommands == nullptr) return false;
  // Kinds, owners, names, value kinds, indexes, values, constants.
  CServiceTable rows{"iitiiti"};
  const auto row = [&](const char* name, int nIndex, const CString& value) {
    rows.AddRow({kCommandObject, nConfiguration, name, kCommandTextValue, nIndex, value, kCommandConstant});
  };
  int n = 0;
  for (int i = 0; i < m_pCommands->GetCount(); ++i) {
    const CNX_CommandString* pCommand = m_pCommands->GetCommand(i);
    if (pCommand == nullptr) continue;
    CNX_CommandString copy(*pCommand);
    const CString hex = ServiceHex(pCommand->GetStoredHexText());
    copy.SetHexText(hex);
    CString id;
    id.Format("%d", pCommand->GetCommandId());
    row("CommandType", n, id);
    row("CommandName", n, pCommand->GetText());
    row("CommandASCII", n, copy.GetAsciiText());
    row("CommandHEX", n, hex);
    ++n;
  }
  CString count;
  count.Format("%d", n);
  row("NumberOfCommands", 0, count);
  try {
    VARIANT c[7];
    rows.ToVariants(c, 0, 7);
    pDevice->WriteProperties(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    return true;
  } catch (const CComError&) {
    return false;
  }
}

bool CSadiraDoc::LoadCommandsFromService(IDevice* pDevice, int nConfiguration) {
  if (pDevice == nullptr || m_pCommands == nullptr) return false;
  m_pCommands->DeleteAll();
  // Names, value kinds, indexes, values.
  CServiceTable rows{"tiit"};
  try {
    VARIANT c[4];
    pDevice->ReadProperties(kCommandObject, nConfiguration, kCommandConstant, &c[0], &c[1], &c[2], &c[3]);
    rows.FromVariants(c, 0, 4);
  } catch (const CComError&) {
    return false;
  }
  int nCount = 0;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    if (rows.Text(0, r) == "NumberOfCommands" && rows.Int(2, r) == 0) {
      nCount = std::atoi(static_cast<LPCTSTR>(rows.Text(3, r)));
      break;
    }
  }
  // A command never has fewer rows than one: a larger count is not believed.
  if (nCount > rows.GetRowCount()) nCount = rows.GetRowCount();
  for (int n = 0; n < nCount; ++n) {
    auto pCommand = std::make_unique<CNX_CommandString>();
    pCommand->SetCommandId(0);
    pCommand->SetHexText("");
    CString hex, olderHex, ascii;
    bool bHex = false, bOlderHex = false, bAscii = false;
    for (int r = 0; r < rows.GetRowCount(); ++r) {
      if (rows.Int(2, r) != n) continue;
      const CString name = rows.Text(0, r), value = rows.Text(3, r);
      if (name == "CommandType") {
        pCommand->SetCommandId(std::atoi(static_cast<LPCTSTR>(value)));
      } else if (name == "CommandName") {
        if (value.GetLength() <= CNX_CommandString::kMaxLabel) pCommand->SetText(value);
      } else if (name == "CommandHEX" && value.GetLength() <= CNX_CommandString::kMaxHex) {
        hex = value, bHex = true;
      } else if (name == "CommandHex" && value.GetLength() <= CNX_CommandString::kMaxHex) {
        olderHex = value, bOlderHex = true;
      } else if (name == "CommandASCII" && value.GetLength() <= CNX_CommandString::kMaxBytes) {
        ascii = value, bAscii = true;
      }
    }
    if (bHex) {
      pCommand->SetHexText(hex);
    } else if (bOlderHex) {
      pCommand->SetHexText(olderHex);
    } else if (bAscii) {
      pCommand->SetAsciiText(ascii);
    }
    m_pCommands->Add(pCommand.release());
  }
  return true;
}

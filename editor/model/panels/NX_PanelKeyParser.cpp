/*
 * Takes a key text in steps: SplitKeyText cuts it into a name and two numbers, then ParseKey looks
 * up the name and checks the numbers it needs. ParseLevels reads a level list from the same kind
 * of text. CheckKeys judges a whole panel by counting its function codes. Messages go through
 * AddError, which puts the current context in front, so the context must be set before parsing.
 * CheckKeys replaces that context when it reports something, so it must be set again afterwards.
 */
#include "editor/model/panels/NX_PanelKeyParser.h"

#include <cstdio>
#include <cstring>

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/base/support/NX_EditorContext.h"

namespace {

struct NameAndValue {
  const char* name;
  int value;
};

// The values are the codes that ParseKey switches on. A new function that takes a number also
// needs a case there, since the default case ignores both numbers.
const NameAndValue kFunctions[] = {
    {"NONE", 0},           {"SOURCE", 1},          {"DESTINATION", 2},          {"CROSSPOINT", 3},
    {"LOCALSALVO", 4},     {"GLOBALSALVO", 5},     {"COMMANDSTRING", 6},        {"TAKE", 7},
    {"PANELENABLE", 8},    {"LOCK", 9},            {"PROTECT", 10},             {"SHIFT", 11},
    {"CLEAR", 12},         {"PANELSTATUS", 13},    {"BREAKAWAY", 14},           {"FOLLOW", 15},
    {"CATEGORYINDEX", 16}, {"JOYSTICKSOURCE", 17}, {"JOYSTICKCROSSPOINT", 18},  {"STATUSONLYSOURCE", 19},
    {"STATUSONLYCROSSPOINT", 20}, {"CHOP", 39},
};

const NameAndValue kStyles[] = {
    {"32X32P", 1}, {"32X8P", 4}, {"32X1P", 5}, {"16X16P", 6}, {"16X8P", 8}, {"16X4P", 9},
    {"16X1P", 10}, {"8X8P", 11}, {"8X1P", 12}, {"5X5P", 14},  {"4X4P", 16}, {"4X1P", 17},
};

// Compares whole words after raising the text to upper case: "take" finds TAKE, but "TAKE " with a
// trailing blank finds nothing. On failure nValue keeps its old value.
template <std::size_t N>
BOOL Lookup(const NameAndValue (&table)[N], const char* pszText, int& nValue) {
  if (pszText == nullptr) return FALSE;
  CString upper(pszText);
  upper.MakeUpper();
  for (const NameAndValue& entry : table) {
    if (upper == entry.name) {
      nValue = entry.value;
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

CNX_PanelKeyParser::CNX_PanelKeyParser() {
  const CNX_EditorContext& ctx = GetEditorContext();
  // Both limits are read once. A parser kept while the number of sources or destinations changes
  // goes on checking against the old ones.
  m_nSources = ctx.GetSourceCount();
  m_nDestinations = ctx.GetDestinationCount();
}

CNX_PanelKeyParser::~CNX_PanelKeyParser() = default;

void CNX_PanelKeyParser::SetContext(const char* pszContext) {
  m_context = pszContext != nullptr ? pszContext : "";
  if (m_context.GetLength() > kMaxContext) m_context = m_context.Left(kMaxContext);
}

void CNX_PanelKeyParser::AddError(const char* pszMessage) {
  if (m_pErrors == nullptr) return;
  m_pErrors->AddTail(new CString(m_context + (pszMessage != nullptr ? pszMessage : "")));
}

BOOL CNX_PanelKeyParser::LookupFunction(const char* pszName, int& nCode) { return Lookup(kFunctions, pszName, nCode); }

BOOL CNX_PanelKeyParser::LookupPanelStyle(const char* pszWord, int& nModel) { return Lookup(kStyles, pszWord, nModel); }

BOOL CNX_PanelKeyParser::SplitKeyText(const char* pszText, CString& name, int& nFirst, int& nSecond) {
  char szName[64] = {};
  nFirst = 0;
  nSecond = 0;
  // The name runs to the first comma, and 63 characters leave room for the terminator.
  // "CROSSPOINT,3,7" gives 3 and 7; "TAKE" reads one field and leaves both numbers 0. An empty
  // text or one that starts with a comma yields no name and fails.
  if (pszText == nullptr || std::sscanf(pszText, "%63[^,],%d,%d", szName, &nFirst, &nSecond) < 1) {
    name.Empty();
    return FALSE;
  }
  name = szName;
  return TRUE;
}

BOOL CNX_PanelKeyParser::ParseKey(const char* pszName, int nFirst, int nSecond, ButtonFunctionTriple& key) {
  key = ButtonFunctionTriple{0, 0, 0};
  int nCode = 0;
  if (!LookupFunction(pszName, nCode)) {
    AddError("Invalid Button Function");
    return FALSE;
  }
  // The code is set before the numbers are checked, so a refused key can still carry it. Callers
  // must go by the return value, not by the triple.
  key.code = nCode;
  // "CROSSPOINT,3,7" becomes code 3 with arg1 2 and arg2 6. A missing number arrives as 0 and
  // becomes -1, which the source and destination checks refuse.
  const int nOne = nFirst - 1;
  const int nTwo = nSecond - 1;
  switch (nCode) {
    case 1: case 17: case 19:
      if (nOne < 0 || nOne >= m_nSources) {
        AddError("Source Index Out of Range");
        return FALSE;
      }
      key.arg2 = nOne;
      return TRUE;
    case 2:
      if (nOne < 0 || nOne >= m_nDestinations) {
        AddError("Destination Index Out of Range");
        return FALSE;
      }
      key.arg1 = nOne;
      return TRUE;
    // Both numbers are checked before returning, so one key can add two error lines. Unlike the
    // single-index cases, the triple keeps the numbers even when they are refused.
    case 3: case 18: case 20: {
      key.arg1 = nOne;
      key.arg2 = nTwo;
      BOOL bPass = TRUE;
      if (nOne < 0 || nOne >= m_nDestinations) {
        AddError("Destination Index Out of Range");
        bPass = FALSE;
      }
      if (nTwo < 0 || nTwo >= m_nSources) {
        AddError("Source Index Out of Range");
        bPass = FALSE;
      }
      return bPass;
    }
    case 4:
      if (nOne >= GetEditorContext().GetLocalSalvoCount()) {
        AddError("Salvo Index Out of Range");
        return FALSE;
      }
      key.arg1 = nOne;
      return TRUE;
    case 5:
    case 16:
      AddError("Button Function not Supported, Yet");
      return FALSE;
    case 6: {
      const CNX_CommandList* pCommands = GetEditorContext().GetCommandList();
      // Without a command list the limit is 0, so even command 1 (nOne 0) is out of range.
      if (nOne >= (pCommands != nullptr ? pCommands->GetCount() : 0)) {
        AddError("Command Index Out of Range");
        return FALSE;
      }
      key.arg1 = nOne;
      return TRUE;
    }
    // The first number is kept as given, without the step down to a count from 0.
    case 14:
      key.arg1 = nFirst;
      return TRUE;
    default:
      return TRUE;
  }
}

BOOL CNX_PanelKeyParser::ParseLevels(const char* pszText, CNXBitFlag& levels) {
  levels = CNXBitFlag();
  if (pszText == nullptr) return FALSE;
  char szName[64] = {};
  int n[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  const int nRead = std::sscanf(pszText, "%63[^,],%d,%d,%d,%d,%d,%d,%d,%d", szName, &n[0], &n[1], &n[2], &n[3],
                                &n[4], &n[5], &n[6], &n[7]);
  // nRead includes the name, so nRead - 1 numbers are valid: "BREAKAWAY,0,2" gives 3, and the loop
  // takes n[0] and n[1]. Numbers after the eighth are not read. A name alone succeeds with no
  // levels set.
  for (int i = 0; i + 1 < nRead; ++i) {
    if (n[i] >= 0 && n[i] <= 15) levels.SetBit(n[i], 1);
  }
  return nRead >= 1;
}

BOOL CNX_PanelKeyParser::CheckKeys(const ButtonFunctionTriple (&keys)[kBanks][kBankKeys]) {
  int counts[CControlPanel::kKeyCount] = {};
  for (const auto& bank : keys) {
    for (const ButtonFunctionTriple& key : bank) {
      // The code is used as an array index, so one outside the table is left uncounted.
      if (key.code >= 0 && key.code < CControlPanel::kKeyCount) ++counts[key.code];
    }
  }
  BOOL bResult = TRUE;
  if (counts[CNX_ButtonDefinition::kDestination] == 0 &&
      (counts[CNX_ButtonDefinition::kLock] > 0 || counts[CNX_ButtonDefinition::kProtect] > 0)) {
    SetContext(" ERROR:");
    AddError("\t1 Dest Key Required for Lock\\Prot");
    bResult = FALSE;
  }
  // Tested apart from the lock and protect rule, so a panel with Lock and Source keys but no
  // destination gets both lines.
  if (counts[CNX_ButtonDefinition::kDestination] == 0 && counts[CNX_ButtonDefinition::kSource] > 0) {
    SetContext(" ERROR:");
    AddError("\t1 Destination Required for Source");
    bResult = FALSE;
  }
  const char* pszOnlyOneContext = m_nMode == kWildMode ? " ERROR:\t\t" : " ERROR:\t";
  CString message;
  for (int nCode : {CNX_ButtonDefinition::kTake, CNX_ButtonDefinition::kPanelEnable, CNX_ButtonDefinition::kLock,
                    CNX_ButtonDefinition::kProtect, CNX_ButtonDefinition::kShift, CNX_ButtonDefinition::kClear,
                    CNX_ButtonDefinition::kFollow, CNX_ButtonDefinition::kPanelStatus}) {
    // A function gets one line however many surplus keys it has.
    if (counts[nCode] < 2) continue;
    SetContext(pszOnlyOneContext);
    message.Format("Only One %s Key is Allowed", CControlPanel::GetKeyFunctionName(nCode));
    AddError(message);
    // Panel status is last in the list, so returning here skips no other check.
    if (nCode == CNX_ButtonDefinition::kPanelStatus) return FALSE;
    bResult = FALSE;
  }
  return bResult;
}

BOOL CNX_PanelKeyParser::CheckPanel(const CNXPhysicalPanel& panel) {
  // The keys are copied into a plain array so that CheckKeys can also judge keys that are not in a
  // panel object.
  ButtonFunctionTriple keys[kBanks][kBankKeys];
  for (int b = 0; b < kBanks; ++b) {
    for (int p = 0; p < kBankKeys; ++p) keys[b][p] = panel.GetKey(b, p);
  }
  return CheckKeys(keys);
}

// CXYControlPanel: the key checks, and what a download of the panel needs.
#include <cstring>
#include <set>

#include "editor/panels/HardPanelButtonValidator.h"
#include "editor/panels/NX_CommandList.h"
#include "editor/panels/NX_CommandString.h"
#include "editor/panels/XYControlPanel.h"
#include "editor/shell/support/NX_EditorContext.h"

namespace {

enum {
  kSource = 1, kDestination = 2, kSalvo = 4, kCommandString = 6, kSourceAlarm = 31, kDestinationAlarm = 32
};

// The entries of the first local salvo in list order with the ID; 0 when none has it.
int SalvoEntryCount(int nSalvoID) {
  const CNX_EditorContext& ctx = GetEditorContext();
  for (int i = 0; i < ctx.GetLocalSalvoCount(); ++i) {
    int nID = -1;
    CString name;
    if (ctx.GetLocalSalvo(i, nID, name) && nID == nSalvoID) return ctx.GetLocalSalvoEntryCount(i);
  }
  return 0;
}

}  // namespace

BOOL CXYControlPanel::CheckConfiguration(CNX_ErrorList& errors) {
  CHardPanelButtonValidator validator;
  validator.SetErrorList(&errors);
  return validator.ValidateHardPanel(this);
}

BOOL CXYControlPanel::CheckAllPages(CNX_ErrorList& errors) {
  const int nPages = GetLCDPages().GetPageCount();
  if (nPages == 0) return CheckConfiguration(errors);
  BOOL bResult = TRUE;
  for (int p = 0; p < nPages && bResult; ++p) {
    SelectLCDPage(p);
    bResult = CheckConfiguration(errors);
  }
  SelectLCDPage(0);
  return bResult;
}

int CXYControlPanel::GetMemoryEstimate() const {
  std::set<int> sources, alarmSources, destinations, alarmDestinations, salvos, commands;
  const int nSourceKeys = GetSourceKeyCount() < kKeyCount ? GetSourceKeyCount() : kKeyCount;
  const int nDestinationKeys = GetDestinationKeyCount() < kKeyCount ? GetDestinationKeyCount() : kKeyCount;
  for (int i = 0; i < nSourceKeys; ++i) {
    const ButtonFunctionTriple key = GetButtonFunction(kSourceBank, i);
    if (key.code == kSource) sources.insert(key.arg2);
    if (key.code == kSourceAlarm) alarmSources.insert(key.arg2);
    if (key.code == kSalvo) salvos.insert(key.arg1);
    if (key.code == kCommandString) commands.insert(key.arg1);
  }
  for (int i = 0; i < nDestinationKeys; ++i) {
    const ButtonFunctionTriple key = GetButtonFunction(kDestinationBank, i);
    if (key.code == kDestination) destinations.insert(key.arg1);
    if (key.code == kDestinationAlarm) alarmDestinations.insert(key.arg1);
  }
  int nEstimate = static_cast<int>(std::strlen(GetPanelName()) + std::strlen(GetComment())) + 351;
  nEstimate += 12 * static_cast<int>(sources.size() + alarmSources.size());
  nEstimate += 12 * static_cast<int>(destinations.size() + alarmDestinations.size());
  for (int nSalvoID : salvos) nEstimate += 5 * SalvoEntryCount(nSalvoID) + 8;
  if (const CNX_CommandList* pCommands = GetEditorContext().GetCommandList()) {
    for (int nIndex : commands) {
      CNX_CommandString* pCommand = pCommands->GetCommand(nIndex);
      const char* pszHex = pCommand != nullptr ? pCommand->GetHexText() : nullptr;
      if (pszHex != nullptr) nEstimate += static_cast<int>(std::strlen(pszHex)) / 2 + 8;
    }
  }
  return nEstimate;
}

BOOL CXYControlPanel::FitsPanelMemory() const { return GetMemoryEstimate() < kPanelMemory; }

/*
 * Keeps one program-wide registry, created on first use, in which window commands are installed,
 * replaced, removed and looked up by id.
 */
#include "editor/base/support/NX_RouterWindowFlows.h"

CNX_RouterWindowFlows& CNX_RouterWindowFlows::Get() {
  static CNX_RouterWindowFlows flows;
  return flows;
}

void CNX_RouterWindowFlows::InstallCommand(UINT nID, Command fn) {
  if (fn) Get().commands[nID] = std::move(fn);
  else Get().commands.erase(nID);
}

const CNX_RouterWindowFlows::Command* CNX_RouterWindowFlows::FindCommand(UINT nID) {
  const auto& commands = Get().commands;
  const auto it = commands.find(nID);
  // An empty handler written straight into the public map also reads as null.
  return it != commands.end() && it->second ? &it->second : nullptr;
}

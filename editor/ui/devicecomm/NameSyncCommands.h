// The router window's name-synchronisation command (625): the configuration
// dialog for the devices of the selection, and the names update offered
// after a logical-database edit. Installed once at start-up.
#pragma once

#include "editor/base/support/NX_RouterWindowFlows.h"

namespace namesync {

constexpr UINT kNameSyncConfigCommand = 625;

// The ids the command lists: the selection's, else the selected device's.
std::vector<WORD> SelectedDeviceIDs(const CNX_RouterWindowFlows::CommandContext& context);
// The offer after a logical-database edit: the devices that take logical
// names but have no name server of their own, asked about and sent the
// names files; the ids of the devices told.
std::vector<int> OfferNameUpdate(CWnd* pParent, CNX_DeviceList& devices);
// Installs command 625 and the offer.
void InstallNameSyncCommands();

}  // namespace namesync

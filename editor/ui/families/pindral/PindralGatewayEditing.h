// Editing Pindral gateways: the router window's add flow ("Add &Pindral")
// and the gateway's Edit, both on the configuration sheet over working
// copies that the gateway takes back after OK; the network address update
// of the control card's "Download IP Info". The models know no document,
// so the application hands in what the editing needs of it.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

class CNX_DeviceList;
class CPindralGateway;
class CWnd;
struct ProbelMultipleMatrices;

struct PindralEditingAccess {
  // The open document's device list (frame IDs, addresses in use, poll
  // status); null when none is open.
  std::function<CNX_DeviceList*()> deviceList;
  // Marks the open document modified.
  std::function<void()> setModified;
  // Fits the router image to the devices after a change.
  std::function<void()> fitRouterImage;
};

// Installs the access, the gateway's editor (device type 0x4A), its add
// dialog (CPindralGateway::RunAddDialog) and the router window's add flow.
// "Add Multiple Matrices..." of the Probel mapping: the Stravel family's
// dialog with each matrix taking two inputs and one output at least; FALSE
// on Cancel.
BOOL RunProbelMultipleMatrices(CWnd* pParent, ProbelMultipleMatrices& request);

void InstallPindralGatewayEditing(const PindralEditingAccess& access);
const PindralEditingAccess& GetPindralEditingAccess();

// The add flow: the sheet "Add Pindral" (or "Add Pindral II") on copies of
// the new gateway; after OK the gateway takes them. IDOK or IDCANCEL.
int RunPindralAddDialog(CPindralGateway& gateway, CWnd* pParent);
// The gateway's Edit: the sheet "Edit Pindral" (or "Edit Pindral II"); after
// OK the changes are taken and the gateway asks for a download when the
// device would see them.
void EditPindralGateway(CPindralGateway& gateway, CWnd* pParent);

// Sends the addresses (first octet in the most significant byte) to the
// gateway over the router link and makes it reboot; the outcome is told
// by a message. Always 0 (the gateway's active addresses change only with
// the next upload).
int ApplyPindralNetworkSettings(CWnd* pPage, CPindralGateway& gateway, DWORD dwIp, DWORD dwGateway, DWORD dwMask);

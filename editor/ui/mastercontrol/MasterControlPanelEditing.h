// Editing a master-control panel: the panel device's Edit runs the panel
// sheet on a working copy and adopts it after OK when it differs. The
// models know no document, so the application hands in what the editing
// needs of it.
#pragma once

#include <functional>

class CNX_MasterControlPanel;
class CWnd;

struct MasterControlDocumentAccess {
  // Marks the active document modified.
  std::function<void()> setModified;
  // Sets a device's poll status in the document's device list.
  std::function<void(int nDeviceID, int nStatus, int nFlag)> setDeviceStatus;
};

// Installs the panel and the frame editor (CNX_MasterControlPanel::SetEditor
// and the device editors of types 0x34 and 0x33) with the document access,
// and the router window's add flow of master-control devices; the panel's
// network page marks the document through the access too.
void InstallMasterControlPanelEditor(const MasterControlDocumentAccess& access);
// The access installed (empty functions before).
const MasterControlDocumentAccess& GetMasterControlDocumentAccess();

// The panel's edit: a working copy (this panel with its saved network
// entry), the sheet on it, and after OK: a discovered panel is confirmed
// (poll status 4, flag 1), the pages are stored, and the copy is adopted
// when it differs (the document modified).
void EditMasterControlPanel(CNX_MasterControlPanel& panel, CWnd* pParent);

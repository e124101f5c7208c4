// Editing a single-unit ABA panel (device types 0x1F-0x21 and 0x2C-0x2E,
// models 34-36 and 42-44): the device's Edit runs CNX_EditABAPanel on a
// working copy, with the small page templates when the screen-size class
// is 0, and after OK adopts the copy as the key panels' editors do
// (AdoptPanelEdit).
#pragma once

class CNX_ABAPanel;
class CWnd;

// Installs the editor in the device list's installed-editor hook, so that
// Edit (and double-click) in the router window reaches it.
void InstallABAPanelEditor();
void EditABAPanel(CNX_ABAPanel& panel, CWnd* pParent);

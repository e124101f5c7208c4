// Editing a 12x2 key panel (device type 0x35, models 45 and 46) or a 16x1
// SBA panel (0x25): the device's Edit runs its sheet on a working copy,
// with the small page templates when the screen-size class is 0, and after
// OK: a discovered panel is confirmed (poll status 4 with the flag on, the
// document modified); a changed copy is assigned back, panel state 6 is
// stored for its ID, its address moves in the device list when the ID
// changed, the poll status becomes 4 and the document is modified.
#pragma once

class CControlPanel;
class CNX_16x1SBA;
class CNX_HD12x2Panel;
class CWnd;

// Installs both editors in the device list's installed-editor hook, so
// that Edit (and double-click) in the router window reaches them.
void InstallKeyPanelEditors();
void EditHD12x2Panel(CNX_HD12x2Panel& panel, CWnd* pParent);
void EditSBAPanel(CNX_16x1SBA& panel, CWnd* pParent);
// After a panel sheet's OK: the working copy goes into the stored panel as
// described above (both of the same class).
void AdoptPanelEdit(CControlPanel& panel, CControlPanel& working);

// Editing an XY panel (models 1-18 and 48-52): the device's Edit runs
// CEditXYPanel (CEditXYLCDPanel for the IDE models 53-57) on a working
// copy, with the small page templates when the
// screen-size class is 0, and after OK a changed copy is assigned back,
// panel state 6 is stored for its ID, its address moves in the device list
// when the ID changed, the poll status becomes 4 and the document is
// modified. Cancel drops the copy.
#pragma once

class CXYControlPanel;
class CWnd;

// Installs the editor for the XY panels' device types in the device
// list's installed-editor hook, so that Edit (and double-click) in the
// router window reaches it. Other models of those types (none today) are
// left alone.
void InstallXYPanelEditors();
void EditXYPanel(CXYControlPanel& panel, CWnd* pParent);

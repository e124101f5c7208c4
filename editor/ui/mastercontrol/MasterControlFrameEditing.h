// Editing a master-control frame: the frame device's Edit runs the frame
// sheet on a working copy and adopts it after OK when it differs.
#pragma once

class CNX_MasterControlFrame;
class CWnd;

// The frame's edit: the buddy panel resolved in the document's device list
// (CNX_MasterControlFrame::GetDeviceSequence), a working copy (this frame
// with its buddy panel), the sheet on it, and after OK: a discovered frame
// is confirmed (poll status 4, flag 1), the pages are stored, and when the
// copy differs it is adopted (poll status 4, flag 0; the document
// modified). Reaches the document through the access
// InstallMasterControlPanelEditor installed.
void EditMasterControlFrame(CNX_MasterControlFrame& frame, CWnd* pParent);

// Editing a frame of the smaller models: the frame device's Edit runs the
// "Edit Frame" sheet on a copy and adopts the copy after OK when it
// differs. The models know no document, so the application hands in what
// the editing needs of it.
#pragma once

#include <functional>

class CNX_DownloadableDevice;
class CWnd;

struct FrameEditDocumentAccess {
  // Marks the active document modified.
  std::function<void()> setModified;
  // Sets a device's poll status in the document's device list.
  std::function<void(int nDeviceID, int nStatus, int nFlag)> setDeviceStatus;
  // Grows the logical database to the devices.
  std::function<void()> fitRouterImageToDevices;
};

// Installs the editor of the Marl16, Sundral, Corda, Tornel, Kelvasta,
// Omenral, Generic and Lumo frames, and the Vestra router's message.
void InstallNonAltrivonFrameEditors(const FrameEditDocumentAccess& access);

// The edit: a copy of the frame, the sheet in wizard mode on it, and after
// OK: a discovered copy is confirmed (poll status 4 "Needs Download" with
// the flag set, the document modified); a copy that differs is assigned to
// the frame, the logical database grows to the devices and the document
// is modified. Cancel changes nothing.
void EditNonAltrivonFrame(CNX_DownloadableDevice& frame, CWnd* pParent);

// Editing an Altrivon frame (0x26) or a Morvessa frame (0x41) on the
// "Edit Frame" sheet: the frame device's Edit runs the sheet on a working
// copy and, after OK, adopts the copy, moves a changed frame ID in the
// device list, grows the logical database and lets the tie-line check
// undo an edit the user will not have (the backup copy then comes back).
// A Morvessa frame also keeps its web-user files in step: a checksum that
// moved marks the frame for download. The models know no document, so
// the application hands in what the editing needs of it.
#pragma once

#include <functional>

class CNX_AltrivonFrame;
class CNX_DeviceList;
class CNX_MorvessaRouter;
class CWnd;

struct FrameSheetEditAccess {
  // The open document's device list (none without a document).
  std::function<CNX_DeviceList*()> getDeviceList;
  // Marks the open document modified.
  std::function<void()> setModified;
  // Grows the logical database to the devices.
  std::function<void()> fitRouterImageToDevices;
  // Redraws the main window's views after a change.
  std::function<void()> refreshViews;
  // The document's screen-size class (0 small, 1-3 large).
  std::function<int()> getScreenSizeClass;
};

// Installs the editors of Altrivon and Morvessa frames and keeps the
// access.
void InstallFrameSheetEditors(const FrameSheetEditAccess& access);

// The sheet's page layout for the document's screen-size class: 161 for
// class 0, 202 for the others.
int FrameSheetLayout();

void EditAltrivonFrame(CNX_AltrivonFrame& frame, CWnd* pParent);
// A frame in the standard control style is asked about first: its
// settings are made on the frame itself.
void EditMorvessaFrame(CNX_MorvessaRouter& frame, CWnd* pParent);

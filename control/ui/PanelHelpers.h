// Helpers the monitoring, quad splitter, doctor and matrix panels share:
// their title and background, the salvo children they leave hidden, the
// engine's source names and level lists, the lock around a rebuild of the
// router image, and the step of a scroll bar every panel takes.
#pragma once

#include "common/NXBitFlag.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;
class CNXSoftPanel;
class CWnd;

// The panel title: the system name, then ": " and the panel name when set.
CString PanelTitle(const CString& panelName);
// These panels place no salvo or preset group: their children stay hidden.
void HideSalvoChildren(const CNXSoftPanel& panel);
// The panels' background: the client area in the button face colour.
void FillButtonFace(CWnd& window, CDC& dc);
// The 16 engine flags of a level list as a set.
CNXBitFlag LevelSet(const int levels[16]);
// The engine's name of a source; empty for none (-1).
CString RouterSourceName(int source);
// The valid levels of a source or destination; none for -1.
CNXBitFlag SourceValidLevels(int source);
CNXBitFlag DestinationValidLevels(int destination);
// The levels the router has enabled.
CNXBitFlag EnabledLevels();
// Where a scroll code moves a bar at pos within low..high; page is a
// page's step. Thumb tracking and the end of a scroll keep the position.
int ScrollPosition(UINT code, UINT thumb, int pos, int page, int low, int high);

// Holds the named mutex "InitializeRouterImage" that serialises image loads
// of every program, while a panel rebuilds for a changed layout.
class CImageLoadLock {
 public:
  CImageLoadLock();
  ~CImageLoadLock();
  CImageLoadLock(const CImageLoadLock&) = delete;
  CImageLoadLock& operator=(const CImageLoadLock&) = delete;

 private:
  HANDLE m_h;
  bool m_owned = false;
};

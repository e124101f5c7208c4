// Editing a Stravel frame: the frame device's Edit runs the edit sheet on a
// working copy and, after OK, adopts the copy when it differs (network
// ports that the control page changed are taken over separately); after
// Cancel only a changed name list of the copy is taken over. The frame
// model knows no document and no sheet of other families, so the
// application hands in what the editing needs: the open document's device
// list and modified mark, the refresh after an adopted edit, and the
// advanced settings and protocol settings sheets, which live elsewhere.
#pragma once

#include <functional>
#include <vector>

#include "editor/model/families/stravel/StravelProtocolEntries.h"
#include "platform/core/String.h"

class CNX_DeviceList;
class CStravelRouter;
class CStravelXML;
class CWnd;

// What the protocol settings sheet is given: the frame, the working copy of
// "protocols.xml", the reader with its definitions, the protocols read, the
// definitions file fetched (empty when it was not: the sheet then takes its
// built-in definitions), the frame ID chosen on the page.
struct StravelProtocolSheetRequest {
  CStravelRouter* pFrame = nullptr;
  CString strLocalPath;
  CStravelXML* pXml = nullptr;
  std::vector<ProtocolEntry>* pProtocols = nullptr;
  CString strDefinitionsPath;
  int nFrameId = -1;
  CWnd* pParent = nullptr;
};

struct StravelFrameEditAccess {
  // The open document's device list (none without a document).
  std::function<CNX_DeviceList*()> getDeviceList;
  // Marks the open document modified.
  std::function<void()> setModified;
  // After an adopted edit: the main window refreshed, tie lines rechecked.
  std::function<void(CStravelRouter& frame)> refreshAfterEdit;
  // The advanced settings sheet (frame ID, address, FTP user, password,
  // caption, parent); nothing is taken back.
  std::function<void(int nFrameId, const CString& address, const CString& user, const CString& password,
                     const CString& caption, CWnd* pParent)>
      runAdvancedSheet;
  // The protocol settings sheet; 1 when it ended with OK and changed the
  // protocols, else 0.
  std::function<int(StravelProtocolSheetRequest& request)> runProtocolSheet;
};

// Installs the editor of Stravel frames (0x4B) and the router window's
// "Add Stravel Frame" flow, and keeps the access.
void InstallStravelFrameEditor(const StravelFrameEditAccess& access);
const StravelFrameEditAccess& GetStravelFrameEditAccess();

// The add flow on a new frame: "Stravel <id>", the 256x256 frame with its
// TDM slot, the default FTP password, then the add wizard. After Finish the
// component signal types are set, the partner links turned into indexes and
// the frame ID reserved. The wizard's result (IDCANCEL when cancelled).
int RunStravelAddDialog(CStravelRouter& frame, CWnd* pParent);

// The edit flow: the edit sheet on a working copy that is adopted after OK
// when it differs (the frame then needs a download). A frame never edited
// since it was added or found is confirmed by the first OK: it opens in the
// edit sheet too, since the add wizard would reset the name, size, cards
// and password it already holds.
void EditStravelFrame(CStravelRouter& frame, CWnd* pParent);

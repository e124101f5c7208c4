// CNX_RouterWindowFlows: the registry through which the router window
// reaches the dialogs and flows of other subsystems without linking them.
// Each subsystem's ui library fills its slots once at start-up (an
// Install... function that sadira's main calls, as the panel dialogs do);
// the window reads the slots when a command runs. A slot left empty greys
// the button or menu item that needs it, so a subsystem that has not landed
// shows as grey, never as a command that does nothing.
//
// Slots:
//   addRouterFrame    "Add Router Frame" for every model but Stravel: the
//                     frame wizard with the model code, the device list and
//                     the layout template (161 small screens, 202 others).
//   addControlPanels  "Add Router Control Panel": the add-panel sheet over
//                     the device list; fills a PanelChoice, TRUE on OK.
//   addPindral        a Pindral gateway's add flow: gives the new gateway the
//                     frame ID and its default configuration, runs its add
//                     dialog; 1 when it is to be added.
//   addStravelFrame   a Stravel frame's add dialog: 2 when cancelled.
//   addMasterControl  the master-control add dialog: its choice (1 panel,
//                     3 Vestra system), -1 when cancelled.
//   copyPanels        "&Copy" of a panel: the copy-panels dialog over a
//                     working copy of the device list; IDOK or IDCANCEL.
//   systemErrorReport the combiner-system error report after a poll.
//   workFolderDeleters by device type: deletes the work folder (the web-user
//                     files) a family keeps for the device beside the
//                     database (Morvessa frames, Pindral gateways): when
//                     the device is deleted, and for a new Morvessa frame
//                     one left under its frame ID.
//   offerNameUpdate   after a logical-database edit: offers to send the
//                     names files to the devices that take logical names
//                     but have no name server; the ids of the devices told
//                     (empty when none, or when the user declines).
//   editLogicalDatabase the logical database sheet ("Edit Logical
//                     Database") on the opener's working copies; IDOK or
//                     IDCANCEL. The opener commits the copies after IDOK.
//   commands          by command id: a command of the router window's
//                     buttons and menus (the level dialog 170, the logical
//                     database sheet, key caps, parametric settings...).
//                     The handler gets a CommandContext and returns TRUE
//                     when it changed the database.
//
// A device's own editor is not here: the device's family installs it on the
// device model (CNX_DownloadableDevice::InstallEditor), and Edit reaches it.
//
// Tests fill slots with stand-ins and call Reset() when they end.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/core/String.h"

class CWnd;
class CRouterImage;
class CNX_DeviceList;
class CNX_DownloadableDevice;
class CNX_IconsManager;
class CNX_LogicalDatabaseErrors;
class CNX_TieLineSysErrorManager;
class ILevelComponentSource;

class CNX_RouterWindowFlows {
 public:
  // What the frame wizard made; the caller owns both (null when none).
  struct AddedFrame {
    BOOL bOK = FALSE;
    CNX_DownloadableDevice* pFrame = nullptr;
    CNX_DownloadableDevice* pSecond = nullptr;
  };
  // What the add-panel sheet asked for.
  struct PanelChoice {
    int nModel = 0;
    int nFirstAddress = 0;
    int nCount = 1;
    int nLevelMode = 0;
    int nFrameID = -1;
    CString strName;
    // The opener offers its frames (the router window does).
    bool bOfferFrames = false;
  };
  // What a window command is run with.
  struct CommandContext {
    CWnd* pParent = nullptr;
    CRouterImage* pImage = nullptr;
    CNX_DeviceList* pDevices = nullptr;
    // The same device list, as the level figures see it.
    const ILevelComponentSource* pLevels = nullptr;
    CNX_DownloadableDevice* pSelected = nullptr;
    // The device ids of the whole selection (a folder gives the devices
    // linked below it), each once; when empty, the selected device alone.
    std::vector<int> selectedIDs;
    // For each of selectedIDs the folder it was met in (empty for a link
    // outside any folder).
    std::vector<CString> selectedFolders;
  };
  using Command = std::function<BOOL(CommandContext&)>;
  // What the logical database sheet is opened on: the opener's working
  // copies of the image, the devices and the error record, and the
  // document's own icon list, which the icons page edits in place.
  struct LogicalDatabaseEdit {
    CWnd* pParent = nullptr;
    CRouterImage* pImage = nullptr;
    CNX_DeviceList* pDevices = nullptr;
    CNX_LogicalDatabaseErrors* pErrors = nullptr;
    // "editlog.prf" in the program's folder.
    CString strPreferencesPath;
    // 0 to 6; 7 when the command names no page.
    int nStartPage = 7;
    // The display's size class (0 up to 640 pixels wide ... 3 wider than 1024).
    int nScreenSizeClass = 3;
    CNX_IconsManager* pIcons = nullptr;
    // The icon list changed: the document is marked modified.
    std::function<void()> iconsChanged;
    // The document's icon list is rebuilt from the built-in set; the new list.
    std::function<CNX_IconsManager*()> resetIcons;
  };

  std::function<AddedFrame(CWnd* pParent, int nModel, CNX_DeviceList& devices, UINT nTemplate)> addRouterFrame;
  std::function<BOOL(CWnd* pParent, const CNX_DeviceList& devices, PanelChoice& choice)> addControlPanels;
  std::function<int(CWnd* pParent, CNX_DownloadableDevice& gateway, int nFrameID)> addPindral;
  std::function<int(CWnd* pParent, CNX_DownloadableDevice& frame)> addStravelFrame;
  std::function<int(CWnd* pParent)> addMasterControl;
  std::function<int(CWnd* pParent, CNX_DeviceList& copy, int nSourceAddress, int nFamily, int nTransferMode)>
      copyPanels;
  std::function<void(CWnd* pParent, CNX_TieLineSysErrorManager& errors)> systemErrorReport;
  std::map<int, std::function<void(CNX_DownloadableDevice& device)>> workFolderDeleters;
  std::function<std::vector<int>(CWnd* pParent, CNX_DeviceList& devices)> offerNameUpdate;
  std::function<int(LogicalDatabaseEdit& edit)> editLogicalDatabase;
  std::map<UINT, Command> commands;

  // The program's registry.
  static CNX_RouterWindowFlows& Get();
  // Registers (or, with an empty handler, removes) a window command.
  static void InstallCommand(UINT nID, Command fn);
  // The handler of a command; null when none is installed.
  static const Command* FindCommand(UINT nID);
  // Empties every slot.
  void Reset() { *this = CNX_RouterWindowFlows(); }
};

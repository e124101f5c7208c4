// CNX_BackupRestoreCommonMethods: what the backup and the restore dialogs
// share: the router servers of the device list (Morvessa frames in
// advanced control, Stravel frames, Pindral gateways), their FTP login, the
// login check, the name filter of the user name and password edits, and
// the archive's trip to and from the server's folders.
#pragma once

#include <initializer_list>

#include "common/NX_FilePath.h"
#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CComboBox;
class CDialog;
class CNX_DatabaseTransferWnd;
class CSadiraApp;
class CSadiraDoc;
class CWnd;

class CNX_BackupRestoreCommonMethods {
 public:
  // The remote folders of a router server.
  static constexpr const char* kFlashFolder = "vflash:/backsys";
  static constexpr const char* kDeviceFolder = "devfs:";
  static constexpr const char* kArchiveName = "Backup.zip";

  // One entry per router server of the document's device list, the item
  // data its frame ID; the first one selected.
  void FillRouterServerList(CComboBox& list);
  // Reads the selected server's address and login; 0, or 1 after an error
  // box.
  int ReadRouterServerSettings(CWnd* pDlg, CComboBox& list);
  // Logs in to the server once; 0, or 1 after an error box.
  int TestRouterServerLogin(CWnd* pDlg);
  // Removes every forbidden character; true when any was removed.
  static bool StripForbiddenCharacters(CString& text);
  static bool IsForbiddenCharacter(unsigned char c);
  // The edit's text without forbidden characters, with the warning when
  // any was removed.
  static void FilterNameEdit(CWnd* pDlg, int nEditId);
  static int DeleteFileIfPresent(const char* path);
  // Sends (bSend) or fetches the archive: the remote folder (or the flash
  // folder) without error boxes, then the device folder with them. TRUE
  // when a transfer ended with OK; the remote folder is emptied.
  BOOL TransferArchive(CWnd* pDlg, BOOL bSend, const char* localPath);
  // Reads a typed address and login (both texts non-empty, all four fields
  // of the address, not 0.0.0.0); FALSE after the failure box.
  BOOL ReadTypedServerLogin(CWnd* pDlg, int nAddressId, int nUserId, int nPasswordId, const char* failure);
  // Shows or hides the dialog's controls.
  static void ShowItems(CWnd* pDlg, std::initializer_list<int> ids, bool bShow);
  // Closes the dialog up under the lowest shown group of `groups`: the
  // `follow` controls (kept together) 7 dialog units below it, the buttons
  // 10 units below the lowest of those, and the dialog as high as that
  // lowest edge plus 34 units plus its frame.
  static void PlaceFooter(CDialog* pDlg, std::initializer_list<int> groups, std::initializer_list<int> follow,
                          std::initializer_list<int> buttons);
  // The password edits take any printable character: only control
  // characters, which no login holds, are taken out (no warning).
  static void FilterPasswordEdit(CWnd* pDlg, int nEditId);
  // The router-server controls of a dialog (each dialog has its own ids).
  struct ServerControls {
    int nSpecifyAddress, nServerGroup, nServerLabel, nServerList, nAddressLabel, nAddress;
    int nUserLabel, nUser, nPasswordLabel, nPassword;
  };
  // Typed address when the server list is missing or empty, the address
  // cleared.
  void InitServerControls(CWnd* pDlg, const ServerControls& c, CComboBox* pList);
  // Shows the server controls of the router-server mode (the typed address
  // or the server list), none in PC mode; focuses a typed address.
  void ShowServerControls(CWnd* pDlg, const ServerControls& c, bool bPCMode);
  // Workstation mode (the workstation software started the editor with an
  // operation): the dialogs name its configuration and work on copies.
  BOOL IsWorkstationMode() const;
  CString GetWorkstationConfigName() const;

  // Opens the transfer window titled by the format and the reference
  // title; the lines go to it through the returned callback.
  static CNX_DatabaseFileSet::Progress OpenTransferWindow(CWnd* pDlg, CNX_DatabaseTransferWnd& window,
                                                         const char* format, const char* title);

 protected:
  BYTE m_bTypedAddress = 0;
  BYTE m_bSpecifyAddress = 1;
  BYTE m_bWorkstation = 0;
  CString m_strReference;
  CString m_strOfferedTarget;
  CNX_FilePath m_referencePath;
  CNX_FilePath m_targetPath;
  CSadiraApp* m_pApp = nullptr;
  CSadiraDoc* m_pDoc = nullptr;
  CString m_strServer;
  CString m_strUserName;
  CString m_strPassword;
  CString m_strRemoteFolder;
};

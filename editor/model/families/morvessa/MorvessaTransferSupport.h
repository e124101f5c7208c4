// What the Morvessa frame's download and upload share: the frame's
// firmware and FTP reachability, the database folder of the engine's
// database, file names safe to use as local paths, the FTP and router-link
// transfers, and the preference switches.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_DownloadableDeviceInterface;
class CNX_MorvessaInterface;
class CNX_MorvessaRouter;

namespace morvessa {

// Control card firmware thresholds: sixteen levels and tie-line files above
// or from 552, FTP from 785, the DB-sync file from 786.
constexpr int kSixteenLevelsFrom = 0x228;
constexpr int kFtpFrom = 0x311;
constexpr int kNamesConfigFrom = 0x312;
constexpr LPCTSTR kDeviceFolder = "devfs:/";
// A card file name that names no file.
constexpr LPCTSTR kNone = "NONE";

// The frame's access: its channel set up, its firmware, and whether the
// FTP path is open (an IP connection, a login, an echo, a server that
// takes the login in "devfs:/", firmware 785 or later).
struct FrameAccess {
  CNX_MorvessaInterface* pChannel = nullptr;
  int nFirmware = 0;
  bool bFtp = false;
  CString host, user, password;
};
// 0, or the version query's failure (-1 when the channel is no Morvessa
// channel).
int OpenFrameAccess(CNX_MorvessaRouter& frame, CNX_DownloadableDeviceInterface* pInterface, FrameAccess& access);

// The drive and directory of the engine's database path; empty without one.
CString DatabaseFolder();
// A file of the database folder.
CString DatabaseFile(LPCTSTR lpszName);
// The last part of a name the frame reports ("devfs:/hw.xml" gives
// "hw.xml"); empty when nothing usable is left ("", ".", ".."), so that no
// name from the frame reaches outside the database folder.
CString SafeFileName(LPCTSTR lpszName);

// One FTP transfer with the no-server message off; TRUE when it ended OK.
// pFailure, when given, learns what stopped a send that failed.
BOOL FtpSend(const FrameAccess& access, LPCTSTR lpszLocal, LPCTSTR lpszFolder, LPCTSTR lpszName,
             CString* pFailure = nullptr);
BOOL FtpFetch(const FrameAccess& access, LPCTSTR lpszLocal, LPCTSTR lpszFolder, LPCTSTR lpszName);

// Names the frame in the router link's transfer dialogs while it lives.
class TransferNameScope {
 public:
  explicit TransferNameScope(CNX_MorvessaRouter& frame);
  ~TransferNameScope();
  TransferNameScope(const TransferNameScope&) = delete;
  TransferNameScope& operator=(const TransferNameScope&) = delete;
};

// The "MorvessaFileSysPrefix" preference ("devfs:/").
CString FileSystemPrefix();
// Deletes the file when the preference (a "Preferences" value) is set.
void DeleteIfWanted(LPCTSTR lpszPreference, LPCTSTR lpszPath);

}  // namespace morvessa

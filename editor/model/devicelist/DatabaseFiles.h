// The whole-file readers and writers of a router database's device file
// (".dev") and its companion files: the download names (".nms"), the
// command list (".CMN"), the old panel database (".CPL", read only) and the
// master-control frame list (".ofx", written only). The key colours
// ("butncolr.dat") are CNX_ButtonColor::LoadFile / SaveFile, the icons
// (".ics") CNX_IconsManager::ReadIconFile / WriteIconFile.
//
// Every reader reads the whole file in strict mode into a new object and
// hands it over only when the file was read to its end; on failure the
// caller's object is untouched and the result says why:
//   kStoredFileOk           the object is in pLoaded
//   kStoredFileOpenFailed   the file cannot be opened or read
//   kStoredFileDamaged      an archive error (its text, naming the class,
//                           the field and the offset, goes to *pError)
//   kStoredFileTooLarge     larger than any such file can be
// Every writer writes through a temporary file (CNX_SafeFile), so a failed
// write leaves the old file; it returns kStoredFileOk or
// kStoredFileOpenFailed.
#pragma once

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/String.h"

class CNX_DeviceList;
class CNX_DownloadNameManager;
class CNX_CommandList;
class CControlPanelList;

// ".dev": the device list's own record, which fills the file: bytes left
// after it make the file damaged (a count smaller than what it counted).
int ReadDeviceFile(LPCTSTR lpszPath, std::unique_ptr<CNX_DeviceList>& pLoaded, CString* pError = nullptr);
// The same record from the file's bytes in memory.
int ReadDeviceBytes(const BYTE* pData, std::size_t nBytes, std::unique_ptr<CNX_DeviceList>& pLoaded,
                    CString* pError = nullptr);
int WriteDeviceFile(LPCTSTR lpszPath, CNX_DeviceList& list);

// ".nms": the names the panels are given on download.
int ReadDownloadNamesFile(LPCTSTR lpszPath, std::unique_ptr<CNX_DownloadNameManager>& pLoaded,
                          CString* pError = nullptr);
int WriteDownloadNamesFile(LPCTSTR lpszPath, CNX_DownloadNameManager& names);

// ".CMN": the command strings of the command keys.
int ReadCommandFile(LPCTSTR lpszPath, std::unique_ptr<CNX_CommandList>& pLoaded, CString* pError = nullptr);
int WriteCommandFile(LPCTSTR lpszPath, CNX_CommandList& commands);

// ".CPL": an old panel database. A load the user stopped (the question on
// an unrecognised panel) is kept: its panels are those read before.
int ReadOldPanelListFile(LPCTSTR lpszPath, std::unique_ptr<CControlPanelList>& pLoaded, CString* pError = nullptr);
// Moves the old list's panels into the device list as new devices (each
// with a new device ID); the number added.
int AddOldPanelsToDeviceList(const CControlPanelList& panels, CNX_DeviceList& list);

// ".ofx": the master-control frame list (CNX_DeviceList::BuildFrameListText).
int WriteFrameListFile(LPCTSTR lpszPath, const CNX_DeviceList& list);

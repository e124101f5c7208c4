/*
 * Reads and writes the database files by handing the Serialize method of the matching object to
 * the shared stored-file helpers. Each reader fills a fresh object and moves it into the caller's
 * pointer only on kStoredFileOk. The device list goes through a stricter load, from disk or from
 * memory, that also demands that its record ends the data. Panels of an old database pass from
 * their own list into the device list one by one.
 */
#include "editor/model/devicelist/DatabaseFiles.h"

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelList.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "platform/core/Archive.h"

namespace {

// No database file comes near these sizes; a larger one is refused before
// it is read into memory.
constexpr std::size_t kMaxDeviceFile = 512u << 20;
// A shift by 20 counts in mebibytes: 64u << 20 is 67,108,864 bytes.
constexpr std::size_t kMaxCompanionFile = 64u << 20;

// Serves the companion files. The device readers do not use it, because their callback has to
// check for bytes left over after Serialize.
template <class T>
int ReadInto(LPCTSTR lpszPath, std::unique_ptr<T>& pLoaded, std::size_t nMaxBytes, CString* pError) {
  auto pFresh = std::make_unique<T>();
  const int rc = ReadStoredFile(lpszPath, [&](CArchive& ar) { pFresh->Serialize(ar); }, nMaxBytes, pError);
  if (rc == kStoredFileOk) pLoaded = std::move(pFresh);
  return rc;
}

// The object is taken by non-const reference because one Serialize method serves both loading and
// storing.
template <class T>
int WriteFrom(LPCTSTR lpszPath, T& object, bool ownerOnly = false) {
  return WriteStoredFile(lpszPath, [&](CArchive& ar) { object.Serialize(ar); }, ownerOnly);
}

// The device list ends the file: bytes after it mean that a count before
// them was smaller than what it counted, and what was read is not the list.
void LoadWholeDeviceList(CArchive& ar, CNX_DeviceList& list) {
  list.Serialize(ar);
  // This can be judged only after Serialize has consumed the record. The offset reported is that
  // of the first byte left over.
  if (ar.GetBytesRemaining() > 0)
    ThrowRecordError(ar, CArchiveException::genericException, "CNX_DeviceList", "end (bytes follow its last record)",
                     ar.GetOffset());
}

}  // namespace

int ReadDeviceFile(LPCTSTR lpszPath, std::unique_ptr<CNX_DeviceList>& pLoaded, CString* pError) {
  auto pFresh = std::make_unique<CNX_DeviceList>();
  const int rc =
      ReadStoredFile(lpszPath, [&](CArchive& ar) { LoadWholeDeviceList(ar, *pFresh); }, kMaxDeviceFile, pError);
  if (rc == kStoredFileOk) pLoaded = std::move(pFresh);
  return rc;
}

int ReadDeviceBytes(const BYTE* pData, std::size_t nBytes, std::unique_ptr<CNX_DeviceList>& pLoaded,
                    CString* pError) {
  auto pFresh = std::make_unique<CNX_DeviceList>();
  // No size limit is passed here, since the bytes are already in memory.
  const int rc = ReadStoredBytes(pData, nBytes, [&](CArchive& ar) { LoadWholeDeviceList(ar, *pFresh); }, pError);
  if (rc == kStoredFileOk) pLoaded = std::move(pFresh);
  return rc;
}

// The frames' FTP logins are in it: a new device file is the user's alone.
int WriteDeviceFile(LPCTSTR lpszPath, CNX_DeviceList& list) { return WriteFrom(lpszPath, list, true); }

int ReadDownloadNamesFile(LPCTSTR lpszPath, std::unique_ptr<CNX_DownloadNameManager>& pLoaded, CString* pError) {
  return ReadInto(lpszPath, pLoaded, kMaxCompanionFile, pError);
}

int WriteDownloadNamesFile(LPCTSTR lpszPath, CNX_DownloadNameManager& names) { return WriteFrom(lpszPath, names); }

int ReadCommandFile(LPCTSTR lpszPath, std::unique_ptr<CNX_CommandList>& pLoaded, CString* pError) {
  return ReadInto(lpszPath, pLoaded, kMaxCompanionFile, pError);
}

int WriteCommandFile(LPCTSTR lpszPath, CNX_CommandList& commands) { return WriteFrom(lpszPath, commands); }

int ReadOldPanelListFile(LPCTSTR lpszPath, std::unique_ptr<CControlPanelList>& pLoaded, CString* pError) {
  return ReadInto(lpszPath, pLoaded, kMaxCompanionFile, pError);
}

int AddOldPanelsToDeviceList(const CControlPanelList& panels, CNX_DeviceList& list) {
  int nAdded = 0;
  for (auto& pDevice : panels.CreateDevices()) {
    // AddDevice takes the device over only when it returns an ID. After -1 the unique_ptr still
    // owns the panel and frees it, so release must stay below this test.
    if (list.AddDevice(pDevice.get()) < 0) continue;  // every device ID in use
    pDevice.release();
    ++nAdded;
  }
  return nAdded;
}

int WriteFrameListFile(LPCTSTR lpszPath, const CNX_DeviceList& list) {
  const std::string text = list.BuildFrameListText();
  // Whatever kept the text from being written is reported as kStoredFileOpenFailed.
  return CNX_SafeFile::WriteWhole(lpszPath, text.data(), text.size()) == routerdb::kFileOk ? kStoredFileOk
                                                                                           : kStoredFileOpenFailed;
}

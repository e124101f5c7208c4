// CNX_XYFTP: sends a local file to a device over the router link with the
// "J+" file transfer messages: the open request, data packets of hexadecimal
// text, the time stamp and the CRC request; it reads the device's open and
// CRC replies. The file is checked with CRC-16/ARC.
//
//   J+<ea>,<id>,?,0,<size>,<encoding>,<name>     open request
//   J+<ea>,<id>,!,0,<status>,<value>             open reply (status 1: handle)
//   J+<ea>,<id>,:,2,<count>,<handle>,<data>      data packet
//   J+<ea>,<id>,:,4,0,<handle>,<date>,<time>     time stamp
//   J+<ea>,<id>,?,1,<crc>,<handle>,0             CRC request
//   J+<ea>,<id>,!,1,<status>,<handle>            CRC reply (status 1: good)
//
// The fetch direction ("J-") is built and read by the static helpers below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "comms/Crc16.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_XYFTP {
 public:
  // Reply kinds of ParseReply.
  enum { kReplyNone = 0, kReplyOpen = 2, kReplyCrc = 4 };
  // A packet holds at most this many bytes (62 characters of data).
  static constexpr int kMaxPacketBytes = 31;
  static constexpr int kDefaultPacketBytes = 20;
  // The open request's name field.
  static constexpr int kMaxRemoteName = 20;

  CNX_XYFTP();
  virtual ~CNX_XYFTP();
  CNX_XYFTP(const CNX_XYFTP&) = delete;
  CNX_XYFTP& operator=(const CNX_XYFTP&) = delete;

  void SetLocalPath(LPCTSTR lpszPath);
  // A prefix ending in "/" is a folder on the device (the local file name
  // follows it); any other prefix is the device file's whole name.
  void SetRemotePrefix(LPCTSTR lpszPrefix);
  void SetDeviceId(int nId) { m_nDeviceId = nId; }
  void SetEditorAddress(int nAddress) { m_nEditorAddress = nAddress; }
  void SetHandle(int nHandle) { m_nHandle = nHandle; }
  void SetEncoding(int nEncoding) { m_nEncoding = nEncoding; }
  void SetMode(int nMode) { m_nMode = nMode; }

  void GetFileName(char* pszBuffer, size_t nSize) const;
  int GetFileSize() const { return m_nFileSize; }
  int GetBytesRead() const { return m_nBytesRead; }
  int GetReplyKind() const { return m_nReplyKind; }
  int GetReplyError() const { return m_nReplyError; }
  int GetHandle() const { return m_nHandle; }
  DWORD GetCrc() const { return m_dwCrc & 0xFFFF; }

  // 0, or -2 with the error text: an unsupported mode, an unreadable file,
  // or a device file name that cannot travel in the open request.
  int OpenFile();
  void GetErrorText(char* pszBuffer, size_t nSize) const;
  // The device file name of the open request (at most 20 characters).
  void GetRemoteName(char* pszBuffer, size_t nSize) const;

  // The messages; each buffer holds at least 128 bytes.
  void BuildOpenRequest(char* pszBuffer, size_t nSize) const;
  void BuildTimeStamp(char* pszBuffer, size_t nSize) const;
  void BuildCrcRequest(char* pszBuffer, size_t nSize) const;
  // Reads up to nPacketSize bytes (1-31; below 1 reads 20, above 31 reads
  // 31) and writes the data packet; the number of data characters, 0 when
  // no byte was left.
  int ReadPacket(char* pszBuffer, size_t nSize, int nPacketSize);
  // 1 when the line is a reply to this transfer, else 0.
  int ParseReply(LPCTSTR lpszLine);
  void CloseFile();

  // ---- the fetch direction ("J-")
  // A request "J-<ea>,<id>,?,<op>,<a>,<b>,<name>\r"; false (nothing
  // written) for a name that cannot travel in the line.
  static bool BuildFetchRequest(char* pszBuffer, size_t nSize, int nEditorAddress, int nId, int nOperation, int nA,
                                int nB, LPCTSTR lpszName);
  // A device line of the fetch direction for (ea, id): its kind ('!' or
  // ':'), operation, the first value as text and the second as text
  // (data packets: count, handle, data). False for another line.
  struct FetchMessage {
    char kind = 0;
    int operation = -1;
    char first[16] = {0};
    char second[16] = {0};
    char data[72] = {0};
  };
  static bool ParseFetchLine(LPCTSTR lpszLine, int nEditorAddress, int nId, FetchMessage& message);
  // Appends the bytes of a data packet's hexadecimal text; -1 for text that
  // is not pairs of hexadecimal digits, else the number of bytes.
  static int DecodeHexData(LPCTSTR lpszData, unsigned char* pOut, size_t nOutSize);
  // A file name the transfer messages may carry: printable, no comma.
  static bool IsSafeName(LPCTSTR lpszName);

 private:
  int m_nMode = -1;
  int m_nReplyError = 0;
  CCrc16 m_crc{1};
  DWORD m_dwCrc = 0;
  char m_szError[134] = {0};
  int m_nEncoding = -1;
  int m_nEditorAddress = 0;
  int m_nFileSize = 0;
  int m_nDeviceId = -1;
  int m_nBytesRead = 0;
  std::FILE* m_pFile = nullptr;
  char m_szRemotePrefix[260] = {0};
  CString m_strLocalPath;
  char m_szFileName[21] = {0};
  int m_nHandle = -1;
  int m_nReplyKind = kReplyNone;
};

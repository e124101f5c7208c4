// CNX_MasterControlCfgDnldManager: moves a master-control frame's
// configuration to the frame and back. It keeps its own copy of the record
// (the image, 7428 bytes in the record's layout) and exchanges it with the
// frame field by field as parameter records, one block packet each:
//
//   "~" letter ('W' write, 'R' read) "00" code(3 digits) "00" length(3)
//   record bytes, then a backslash and "00"
//
// The frame answers with the same header, "01" in place of the first "00"
// and, for a read, the record; a reply that differs in any of these places,
// or whose length field claims more bytes than arrived, than the work
// buffer or than the caller's record buffer, is refused.
//
// Parameter codes: 0-91 write records; 100-158 select codes (never sent);
// 200-234 plain reads; 300-358 record reads, whose request carries the
// selection (element, sub-number, table or half). Integers travel
// big-endian except the fields carried as stored (network addresses,
// transition options, background flags). Name records are the element
// number and the first 10 bytes of the name; a name read back keeps at
// most 8 characters.
//
// Results: a record function 0 done, 7 failed (or element refused), 5
// selector refused; Download, Upload and SendLiveItem 5 success, 2 failure,
// 3 (Download, Upload) no channel or no connection.
//
// Choices where the frame's answer could do harm: an answered element
// number outside its table fails the read (7); an operation standard above
// 11 is not stored; the breakaway byte takes the value read (the bits the
// frame cleared do not stay set).
#pragma once

#include <cstdint>
#include <vector>

#include "editor/model/mastercontrol/CfgMasterControl.h"

class CNX_MasterControlSocketDnldInterface;

class CNX_MasterControlCfgDnldManager {
 public:
  enum { kRecordDone = 0, kRecordRefused = 5, kRecordFailed = 7 };
  enum { kSuccess = 5, kFailure = 2, kNoConnection = 3 };
  static constexpr int kWorkBufferSize = 256;
  static constexpr int kDownloadSteps = 1308;
  // The firmware level from which a frame supports configuration upload,
  // and the version that adds the last upload groups.
  static constexpr int kUploadLevel = 5;
  static constexpr int kFullUploadVersion = 10;
  // The highest GPO function an old firmware knows (above: Video PST).
  static constexpr int kLastOldGpoFunction = 276;
  static constexpr int kOperationStandards = 12;

  // One record of a sequence: its code and up to three selectors.
  struct Step {
    int code;
    int a;
    int b;
    int c;
  };

  CNX_MasterControlCfgDnldManager();
  virtual ~CNX_MasterControlCfgDnldManager();
  CNX_MasterControlCfgDnldManager(const CNX_MasterControlCfgDnldManager&) = delete;
  CNX_MasterControlCfgDnldManager& operator=(const CNX_MasterControlCfgDnldManager&) = delete;

  // With a channel: keeps both and loads the image from the record; with
  // none: nothing.
  void Attach(CCfgMasterControl* pConfiguration, CNX_MasterControlSocketDnldInterface* pInterface);
  // The image as Attach takes it, without a channel: what a download of
  // the configuration would send (EncodeRecord).
  void LoadImage(const CCfgMasterControl& configuration);
  void StoreImageToConfiguration();
  int IsImageEqualToConfiguration(const CCfgMasterControl& configuration) const;
  void SetOperationStandard(std::uint8_t byStandard) { m_image.genlock.operationStandard = byStandard; }
  int GetOperationStandard() const { return m_image.genlock.operationStandard; }
  static int GetDownloadStepCount() { return kDownloadSteps; }
  const CCfgMasterControl::Record& GetImage() const { return m_image; }
  CCfgMasterControl::Record& GetImage() { return m_image; }

  int Download();
  int Upload();
  // One live item; the buffer (nSize bytes, at least 6) carries the
  // selection and value in and the answer out, in host byte order.
  int SendLiveItem(int nItem, BYTE* pBuffer, int nSize = 6);

  // The two transactions: 0 or 7.
  int WriteParameter(int nCode, const BYTE* pRecord, int nLength);
  int ReadParameter(int nCode, BYTE* pBuffer, int nLength, int* pReplyLength, int nBufferSize);
  // A write record built from the image, or a read decoded into it
  // (selectors a, b, c as the record needs them): 0, 5 or 7.
  int WriteRecord(int nCode, int a = 0, int b = 0, int c = 0);
  // The record WriteRecord sends for a write code, built from the image
  // into pRecord (kMaxRecord bytes): its length, or -1 for a code without
  // a record or a refused selector.
  static constexpr int kMaxRecord = 48;
  int EncodeRecord(int nCode, int a, int b, int c, BYTE* pRecord);
  int ReadRecord(int nReadCode, int a = 0, int b = 0, int c = 0);
  // What a read's reply record (nLength bytes, at most 241) does to the
  // image: 0, 5 or 7 (an element the reply names outside its table, a
  // text too long, a level reply of another length).
  int DecodeRecord(int nReadCode, int a, int b, int c, BYTE* pRecord, int nLength);
  // Code 226: 0 and level and version, or 7.
  int QueryFirmware(int& nLevel, int& nVersion);
  // Code 337: 0 with the presence, or 7.
  int QueryOption(int nOption, bool& bPresent);

  // The reply check: the record length when the reply answers the letter
  // and code, else -1.
  static int CheckReply(const BYTE* pReply, int nReplyLength, char cLetter, int nCode);
  // A request packet (15 + length bytes and a NUL) in a work buffer.
  static int BuildPacket(BYTE* pOut, char cLetter, int nCode, const BYTE* pRecord, int nLength);
  // The sequences, in the order they go out.
  static std::vector<Step> DownloadSteps();
  static std::vector<Step> UploadSteps(int nVersion);
  // The read code answering a write code, and the other way (-1 none).
  static int ReadCodeOf(int nWriteCode);
  static int WriteCodeOf(int nReadCode);

 private:
  // Encodes (bEncode) the record of a write code from the image, or decodes
  // it into the image; the selectors are checked already.
  void Codec(int nWriteCode, int a, int b, int c, BYTE* pRecord, int nLength, bool bEncode);
  void CheckGpoAssignments();
  void CheckOptions();

  CCfgMasterControl::Record m_image{};
  CNX_MasterControlSocketDnldInterface* m_pInterface = nullptr;
  CCfgMasterControl* m_pConfiguration = nullptr;
};

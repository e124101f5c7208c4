// CNX_DevicePollResult: what the last poll learned about one device of the
// device list, and the status the device list shows for it. One result per
// device, kept by CNX_DevicePollResultsList under the device ID. Five result
// classes extend it, one per result kind (chosen by device type code):
//   0 CNX_RouterFramePollResult  router frames and combiner systems
//   1 CNX_RouterPanelPollResult  control panels
//   2 CNX_OldPollResult          the old Altrivon device 0x30
//   3 CNX_UnknownPollResult      unknown, master-control and other devices
//   4 CNX_KMTPollResult          protocol translators and gateways
//   5 CPindralPollResult         the Pindral gateway (registered by the
//                                Pindral library, RegisterPindralPollResultClass)
// A freshly constructed base has kind 6 (no kind).
//
// Stored record, schema 1: w16 1 | w16 device ID | w16 kind | w16 status
// | w16 poll ID | w16 mode | w16 CRC | w16 count. The five ints read back
// unsigned (a stored -1 comes back as 65535). Another schema word reads
// nothing more (an archive error in a database file). The result classes
// store this record first and then their own.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CArchive;

class CNX_DevicePollResult : public CObject {
  DECLARE_SERIAL(CNX_DevicePollResult)
 public:
  static constexpr WORD kSchema = 1;
  static constexpr int kMaxKind = 5;
  static constexpr int kNoKind = 6;
  static constexpr int kMaxStatus = 28;
  // GetStatusText needs a buffer of this many characters.
  static constexpr int kStatusTextSize = 27;

  // The poll status codes the poll and the device list name.
  enum PollStatus {
    InitialValue = 0,
    NotFound = 1,
    DeviceFound = 2,
    NewDevice = 3,
    NeedsDownload = 4,
    SameTypeSameID = 5,
    CRCMismatch = 6,
    TypeMismatch = 7,
    ConfigurationErrors = 8,
  };

  CNX_DevicePollResult();
  CNX_DevicePollResult(const CNX_DevicePollResult& other);
  ~CNX_DevicePollResult() override;

  void Serialize(CArchive& ar) override;
  // Copies every field; a result of another kind's class gives its base part.
  virtual CNX_DevicePollResult& operator=(const CNX_DevicePollResult& other);
  // The seven base fields and, in the result classes, their own; results of
  // different classes are unequal.
  virtual BOOL operator==(const CNX_DevicePollResult& other) const;
  virtual BOOL operator!=(const CNX_DevicePollResult& other) const { return !operator==(other); }

  int GetDeviceID() const { return m_nDeviceID; }
  void SetDeviceID(int n) { m_nDeviceID = n; }
  int GetKind() const { return m_nKind; }
  // Kinds above 5 (and below 0) are ignored; returns the given value.
  int SetKind(int nKind);
  int GetStatus() const { return m_nStatus; }
  // Codes above 28 (and below 0) are ignored; returns the given value.
  int SetStatus(int nStatus);
  int GetPollID() const { return m_nPollID; }
  void SetPollID(int n) { m_nPollID = n; }
  int GetMode() const { return m_nMode; }
  void SetMode(int n) { m_nMode = n; }
  WORD GetCRC() const { return m_wCRC; }
  void SetCRC(WORD w) { m_wCRC = w; }
  int GetCount() const { return m_nCount; }
  // Negative counts are ignored.
  void SetCount(int nCount);
  int IncrementCount() { return ++m_nCount; }

  // The display text of a status code ("Unknown" for a code without one),
  // written into a buffer of at least kStatusTextSize characters.
  static void GetStatusText(int nStatus, LPTSTR lpszOut);
  static LPCTSTR StatusText(int nStatus);
  // The result kind of a device type code.
  static int GetKindForDeviceType(int nCode);
  // A new result of the kind's class with its kind set, owned by the
  // caller; nullptr for a kind outside 0-5 or one whose class is not
  // registered.
  static CNX_DevicePollResult* CreateForKind(int nKind);
  static CNX_DevicePollResult* CreateForDeviceType(int nCode);
  // A library whose result class the device communication library cannot
  // see (the Pindral gateway's) registers it for its kind.
  using Creator = CNX_DevicePollResult* (*)();
  static void RegisterKindClass(int nKind, Creator pfnCreate);

 protected:
  void CopyBase(const CNX_DevicePollResult& other);
  BOOL IsEqualBase(const CNX_DevicePollResult& other) const;
  // Whether both are of the same class (compared by class name).
  BOOL IsSameClass(const CNX_DevicePollResult& other) const;
  // Reads the base record; FALSE when its schema word is not accepted.
  BOOL SerializeBase(CArchive& ar);

 private:
  int m_nDeviceID = -1;
  int m_nKind = kNoKind;
  int m_nStatus = 0;
  int m_nPollID = -1;
  int m_nMode = 0;
  WORD m_wCRC = 0xFFFF;
  int m_nCount = 0;
};

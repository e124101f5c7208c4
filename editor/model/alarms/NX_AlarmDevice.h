// CNX_AlarmDevice: one entry of the alarm type catalogue: for one device
// type code and sub-type (shown as the module), a display name and, for
// each of the 256 alarm type numbers, a short name (the alarm's name) and a
// long name (its description). A new entry names every number after
// itself: number n shows "Type %3d" and "Alarm Type %3d" with n + 1.
//
// Stored record: w16 1 | i32 ID | i32 device type | i32 sub-type | text
// lines (the characters, then a line feed): the name, then for numbers
// 0-255 the short and the long name. Another schema reads nothing more.
#pragma once

#include <array>

#include "editor/widgets/ItemInfo.h"
#include "platform/core/String.h"

class CArchive;

class CNX_AlarmDevice : public CItemInfo {
  DECLARE_SERIAL(CNX_AlarmDevice)
 public:
  static constexpr int kAlarmTypeCount = 256;
  static constexpr int kDefaultDeviceType = 0x1A;

  CNX_AlarmDevice();
  CNX_AlarmDevice(const CNX_AlarmDevice& other);
  ~CNX_AlarmDevice() override = default;

  void Serialize(CArchive& ar) override;
  using CItemInfo::operator=;
  virtual CNX_AlarmDevice& operator=(const CNX_AlarmDevice& other) { return Assign(other); }
  virtual bool operator==(const CNX_AlarmDevice& other) const { return IsEqual(other); }
  virtual bool operator!=(const CNX_AlarmDevice& other) const { return !IsEqual(other); }
  // ID, keys, name and all 512 texts.
  CNX_AlarmDevice& Assign(const CNX_AlarmDevice& other);
  bool IsEqual(const CNX_AlarmDevice& other) const;

  // Device type 0x1A, sub-type 0, name "Default", the default texts.
  void SetDefaults();

  int GetDeviceType() const { return m_nDeviceType; }
  void SetDeviceType(int nType) { m_nDeviceType = nType; }
  int GetSubType() const { return m_nSubType; }
  void SetSubType(int nSubType) { m_nSubType = nSubType; }
  CString GetName() const { return m_name; }
  void SetName(LPCTSTR lpszName) { m_name = lpszName ? lpszName : ""; }

  // The texts of numbers 0-255; another number gives "Type %3d" with the
  // number plus 1 (short) or "Alarm Type %3d" with the number itself (long).
  CString GetShortName(int nNumber) const;
  CString GetLongName(int nNumber) const;
  // Other numbers are ignored.
  void SetShortName(int nNumber, LPCTSTR lpszName);
  void SetLongName(int nNumber, LPCTSTR lpszName);

  static CString DefaultShortName(int nNumber);
  static CString DefaultLongName(int nNumber);

 private:
  struct Names {
    CString shortName;
    CString longName;
  };

  std::array<Names, kAlarmTypeCount> m_names;
  int m_nDeviceType = kDefaultDeviceType;
  int m_nSubType = 0;
  CString m_name;
};

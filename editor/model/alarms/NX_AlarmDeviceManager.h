// CNX_AlarmDeviceManager: the alarm type catalogue. It names the extended
// alarm types of each device type and sub-type; built whenever a dialog or
// page needs it (from the built-in defaults and "DeviceAlarm.ini", see
// NX_AlarmDefinitionParser.h), never stored with a database.
//
// A new catalogue holds three default entries, in this order: the
// Morvessa (0x41), Stravel (0x4B) and Altrivon (0x26) frames, each with
// sub-type 0 and the name "Default". Entries added through AddDevice are
// unique by device type and sub-type; a later one replaces an earlier one
// and goes to the end.
//
// Stored record: w16 1 | i32 count | the entries' own records. Loading
// replaces every entry (the defaults too). Another schema reads nothing.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CNX_AlarmDevice;

class CNX_AlarmDeviceManager : public CObject {
  DECLARE_SERIAL(CNX_AlarmDeviceManager)
 public:
  CNX_AlarmDeviceManager();
  CNX_AlarmDeviceManager(const CNX_AlarmDeviceManager& other);
  ~CNX_AlarmDeviceManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AlarmDeviceManager& operator=(const CNX_AlarmDeviceManager& other) { return Assign(other); }
  virtual bool operator==(const CNX_AlarmDeviceManager& other) const { return IsEqual(other); }
  virtual bool operator!=(const CNX_AlarmDeviceManager& other) const { return !IsEqual(other); }
  // Replaces every entry (the defaults too) with copies of the other's.
  CNX_AlarmDeviceManager& Assign(const CNX_AlarmDeviceManager& other);
  // The counts and the entries pairwise in list order.
  bool IsEqual(const CNX_AlarmDeviceManager& other) const;

  // Adds the three default entries.
  void SetDefaults();

  // Takes the entry over; first removes the entry with the same keys,
  // then appends this one.
  void AddDevice(CNX_AlarmDevice* pDevice);
  // The first entry with both keys, or nullptr.
  CNX_AlarmDevice* FindDevice(int nDeviceType, int nSubType) const;
  void RemoveDevice(int nDeviceType, int nSubType);
  void RemoveAllDevices();
  int GetCount() const { return static_cast<int>(m_devices.GetCount()); }
  POSITION GetHeadPosition() const { return m_devices.GetHeadPosition(); }
  CNX_AlarmDevice* GetNextDevice(POSITION& pos) const;

  // Sizes the array to the entry count and writes the distinct device
  // types in the order they first appear; returns how many it wrote.
  int GetDeviceTypes(CWordArray& types) const;

  // An alarm type's name: the matching entry's short name, else "Type %3d"
  // with the number plus 1.
  CString GetPortAlarmTypeName(int nDeviceType, int nSubType, int nNumber) const;
  // An alarm type's description: the matching entry's long name, else
  // "Alarm Type %3d" with the number itself.
  CString GetAlarmTypeName(int nDeviceType, int nSubType, int nNumber) const;
  // The matching entry's name, else "Default" for device type -1 and
  // sub-type 0, else "Unknown".
  CString GetModuleName(int nDeviceType, int nSubType) const;

 private:
  CList<CNX_AlarmDevice*, CNX_AlarmDevice*> m_devices;
};

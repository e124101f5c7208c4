// CNX_MasterControl: the base of the master-control devices (frame 0x33,
// panel 0x34, frame system 0x39): a kind that tells them apart, a device
// name of at most 15 characters and the master-control ID the device list
// shows and stores.
//
// Record (SerializeDevice): the device record, then w16 1 and the
// master-control ID as w16 (its low 16 bits, read back unsigned). Another
// schema word keeps the ID (an archive error in a database file). Kind and
// name are not stored.
#pragma once

#include "editor/model/devices/NX_DownloadableDevice.h"

class CNX_MasterControl : public CNX_DownloadableDevice {
  DECLARE_SERIAL(CNX_MasterControl)
 public:
  enum MasterControlKind { kPlain = 0, kFrame = 1, kPanel = 2, kFrameSystem = 3 };
  static constexpr WORD kSchema = 1;
  static constexpr int kNameSize = 16;

  // Kind 0, name "New Frame", type 0x33, master-control ID -1 (not set).
  CNX_MasterControl();
  // A copy is the whole device: kind and name too, which assignment keeps.
  CNX_MasterControl(const CNX_MasterControl& other) = default;
  ~CNX_MasterControl() override;

  // Copies the device fields and the master-control ID from a device of the
  // same class; from another class nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_MasterControl& operator=(const CNX_MasterControl& other);
  // FALSE across classes; else the device fields and the master-control ID.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return TRUE; }
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override { return 100; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
  virtual int GetMasterControlKind() const { return m_nKind; }

  int GetMasterControlId() const { return m_nMasterControlId; }
  void SetMasterControlId(int n) { m_nMasterControlId = n; }
  LPCTSTR GetName() const { return m_szName; }
  // A name of more than 15 characters keeps the old one.
  void SetName(LPCTSTR lpszName);

 protected:
  BOOL IsSameClass(const CNX_DownloadableDevice& other) const;
  void SetMasterControlKind(int nKind) { m_nKind = nKind; }
  // The master-control part of the record after the device record.
  void SerializeMasterControl(CArchive& ar);

 private:
  int m_nKind = kPlain;
  char m_szName[kNameSize] = {};
  int m_nMasterControlId = -1;
};

// Registers the master-control device classes with the device factory.
// Calling it again does nothing.
void RegisterMasterControlClasses();

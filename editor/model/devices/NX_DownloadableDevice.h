// CNX_DownloadableDevice: what every device of a router database shares
// (router frames, control panels, master-control devices, protocol
// translators and gateways, combiner systems, old and unknown devices), the
// device type table and the device factory.
//
// Fields: device ID (0-999, given by the device list), the one-byte device
// type code, version word A and the firmware word (major in bits 8-15, minor
// in bits 0-7), the new-device flag (1 until first edited), the provisional
// flag (added from discovery, not yet confirmed by a poll), the automation
// flag and the device's row in the outside router service (-1 none; never
// stored).
//
// Device record (SerializeDevice), schema 7, reads 1-7:
//   w16 7 | w16 device ID | w16 type | w16 version word A | w16 firmware
//   | w16 new-device flag | w16 provisional flag | i32 automation flag
// Schema 1 holds the ID only; 2 adds type and both version words; 3 the
// new-device flag; 4 the provisional flag (older schemas set it to 0); 5 the
// automation flag, which a schema-5 record then sets to 0. 16-bit values
// read back unsigned (a stored -1 comes back as 65535). Fields an older
// schema lacks keep their values. Another schema word reads nothing more
// (an archive error in a database file).
// Device ID reference (SerializeDeviceID): w16 2 | w16 device ID; the ID is
// read only under word 2.
//
// The factory. CreateDevice(code) makes the class registered for the code
// (RegisterDeviceClass), stores the code in it and runs the set-up the type
// table names for the code (panel model, default keys, LCD legends, port
// configuration) through the virtual operations below, which the panel
// classes fill in. Classes register themselves as their libraries are set up
// (RegisterDeviceModelClasses here, and one such call per library); a code
// whose class is not registered, and 0x1B, 0x1E and every code above 0x51,
// give nullptr.
//
// The router service. Every device is also a RouterDatabaseObject of the
// service's device interface: an entry of the service's device table, twelve
// columns (entry ID, device ID, "Device %d", an empty description, a spare
// column sent empty, the id of the defined device type "Unknown Device",
// version word A, firmware word, the device number of its DeviceInfo, the
// caller's owner value, 0, the id of the defined device category of the
// device's category). The two defined-data lookups come from the editor
// context; without either entry an add or update sends nothing. Failing
// calls of the service are thrown on (CComError) to the caller.
#pragma once

#include <functional>

#include "common/RouterDatabaseObject.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
struct IDevice;
class CWnd;
class CNX_DownloadableDeviceInterface;

// The summary a device gives for lists and reports.
struct DeviceInfo {
  CString strType;     // up to 50 characters
  CString strSummary;  // up to 50 characters
  CString strNumber;   // up to 13 characters: the device's number, or empty
  int nKind = 0;       // set by each class (its display kind)
};

class CNX_DownloadableDevice : public CObject, public RouterDatabaseObject<IDevice> {
  DECLARE_SERIAL(CNX_DownloadableDevice)
 public:
  static constexpr WORD kSchema = 7;
  static constexpr WORD kIDSchema = 2;

  // Device categories (GetKindOfType).
  enum Category {
    kCategoryRouterFrame = 0,
    kCategoryControlPanel = 1,
    kCategoryTranslator = 2,
    kCategoryOldDevice = 3,
    kCategoryOther = 4,
    kCategoryMasterControl = 5,
    kCategoryPindralGateway = 6,
  };
  // The last code of the type table.
  static constexpr int kLastTypeCode = 0x51;
  static constexpr int kTypeCount = kLastTypeCode + 1;

  CNX_DownloadableDevice();
  CNX_DownloadableDevice(const CNX_DownloadableDevice& other);
  ~CNX_DownloadableDevice() override;

  // Devices stored as objects override this; the base stores nothing.
  void Serialize(CArchive& ar) override;
  // Copies the eight fields.
  virtual CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other);
  // All eight fields, the service row ID and the provisional flag included.
  virtual BOOL operator==(const CNX_DownloadableDevice& other) const;
  virtual BOOL operator!=(const CNX_DownloadableDevice& other) const { return !(*this == other); }
  virtual void SerializeDeviceID(CArchive& ar);
  virtual void SerializeDevice(CArchive& ar);
  virtual BOOL IsDownloadable() const { return FALSE; }
  virtual int Download(CNX_DownloadableDeviceInterface* pInterface);
  virtual int GetDownloadStepCount() const { return 0; }
  // Runs the editor installed for the device's type (nothing when none).
  virtual void Edit(CWnd* pParent);
  // Whether Edit reaches an editor: one is installed for the type; classes
  // that edit (or refuse) by themselves answer TRUE.
  virtual BOOL HasEditor() const;
  // Fills an empty record (three empty texts, kind 0) and returns it.
  virtual DeviceInfo& GetDeviceInfo(DeviceInfo& info) const;

  // ---- the router service's device table (the base versions; router
  // frames replace them)
  // Updates the entry of the device's ID when the table lists one (the
  // update's result), else adds one (true unless the add gave -1).
  bool SaveToService(int nOwner, IDevice* pService) override;
  // Reads the entry back; true when every column converted. The device is
  // not changed.
  bool ReadFromService(int nOwner, IDevice* pService, int nRowId) override;
  // The new entry's ID; -1 when a lookup or a conversion failed.
  int AddToService(int nOwner, IDevice* pService) override;
  // Sends the columns with the ID column empty (the service finds the entry
  // by the device ID); false when a lookup or conversion failed.
  bool UpdateInService(int nOwner, IDevice* pService, int nRowId) override;
  bool RemoveFromService(int nOwner, IDevice* pService, int nRowId) override;

  // ---- the factory's set-up of panels (the panel classes fill these in)
  virtual void SetPanelModel(int nModel);
  // The model's default key functions (XY panels).
  virtual void SetDefaults();
  // The LCD legends of the panel model (IDE panels).
  virtual void BuildLCDLegends();
  // The port configuration of a new hardware panel (IDE panels).
  virtual void SetDefaultPortConfiguration();
  // Deletes what the device keeps beside the database under its number (a
  // frame's or gateway's web-user work folder), so that a device made anew
  // with that number inherits nothing of an earlier one. Most keep nothing.
  virtual void DeleteWorkFiles() {}

  // ---- fields
  int GetDeviceID() const { return m_nDeviceID; }
  void SetDeviceID(int n) { m_nDeviceID = n; }
  int GetDeviceType() const { return m_nDeviceType; }
  void SetDeviceType(int n) { m_nDeviceType = n; }
  int GetFirmwareVersion() const { return m_nFirmwareVersion; }
  void SetFirmwareVersion(int n) { m_nFirmwareVersion = n; }
  int GetVersionWordA() const { return m_nVersionWordA; }
  void SetVersionWordA(int n) { m_nVersionWordA = n; }
  int GetNewDeviceFlag() const { return m_nNewDevice; }
  void SetNewDeviceFlag(int n) { m_nNewDevice = n; }
  int GetAutomation() const { return m_nAutomation; }
  void SetAutomation(int n) { m_nAutomation = n; }
  int GetProvisional() const { return m_nProvisional; }
  void SetProvisional(int n) { m_nProvisional = n; }
  // The device's row in the outside router service; -1 for none. Not stored.
  int GetServiceRowId() const { return m_nServiceRowId; }
  void SetServiceRowId(int n) { m_nServiceRowId = n; }

  int GetFirmwareMajor() const { return (m_nFirmwareVersion >> 8) & 0xFF; }
  int GetFirmwareMinor() const { return m_nFirmwareVersion & 0xFF; }
  int GetVersionAMajor() const { return (m_nVersionWordA >> 8) & 0xFF; }
  int GetVersionAMinor() const { return m_nVersionWordA & 0xFF; }
  // The major shifted into bits 8-15 with the old low byte (bits above 15
  // become 0).
  void SetFirmwareMajor(int nMajor);
  void SetVersionAMajor(int nMajor);
  // Bits 8-15 kept, the minor ORed in. The minor is not masked to 8 bits:
  // a minor above 255 spills into the major, as the devices' pages and the
  // router service have always had it (0x112 on 0x250 gives 0x312).
  void SetFirmwareMinor(int nMinor);
  void SetVersionAMinor(int nMinor);

  // ---- predicates on the device's own type code
  BOOL IsControlPanel() const { return IsControlPanelType(m_nDeviceType); }
  BOOL IsABAPanel() const;
  BOOL IsXYPanel() const;
  BOOL IsCQPanel() const;
  BOOL IsIDEPanel() const;
  BOOL IsGPIPanel() const;
  BOOL IsRouterFrame() const { return IsRouterFrameType(m_nDeviceType); }
  BOOL IsAltrivonFrame() const { return m_nDeviceType == 0x26; }
  BOOL IsAltrivonCombinerSystem() const { return m_nDeviceType == 0x37; }
  BOOL IsOldDevice() const { return m_nDeviceType == 0x2F || m_nDeviceType == 0x30; }
  BOOL IsMasterControlFrame() const { return m_nDeviceType == 0x33; }
  BOOL IsMasterControlPanel() const { return m_nDeviceType == 0x34; }
  BOOL IsVestraMasterControlSystem() const { return m_nDeviceType == 0x39; }
  BOOL IsUnknownDevice() const { return m_nDeviceType == 0x1A; }
  BOOL IsKMTNSerialDevice() const { return m_nDeviceType == 0x32; }
  BOOL IsPindralGateway() const { return m_nDeviceType == 0x4A; }
  // Membership in the device list's kinds: 0 router frames, 1 control
  // panels, 2 the NSerial translator, 3 old devices, 4 unknown devices,
  // 5 master-control frames, 6 Pindral gateways; any other kind FALSE.
  BOOL IsOfKind(int nKind) const;
  // The category of the device's code.
  int GetDeviceKind() const { return GetKindOfType(m_nDeviceType); }
  // The kind code a device names in its version reply: 1 frame or master
  // control, 9 panel, 4 protocol translator, 0 old device, 11 gateway, 7
  // any other.
  int GetTreeIcon() const;
  // The class number the device reports in its version reply.
  int GetProtocolDeviceClass() const;

  // ---- the type table
  static BOOL IsControlPanelType(int nCode);
  static BOOL IsRouterFrameType(int nCode);
  // The category of a code (4 for codes outside the table).
  static int GetKindOfType(int nCode);
  // The display name of a code; nullptr outside the table.
  static LPCTSTR GetDeviceTypeName(int nCode);
  // The panel model number of a code; 40 for a code that has none.
  static int DeviceTypeToPanelNumber(int nCode);
  // The code of a panel model: 0x1A for 0, 19, 20, 29, 40 and above 57;
  // 45 and 46 both give 0x35.
  static int PanelNumberToDeviceType(int nModel);

  // ---- editors
  // The device families' ui libraries install the editor of their types at
  // start-up, so that Edit opens a window while the model holds none.
  using Editor = std::function<void(CNX_DownloadableDevice& device, CWnd* pParent)>;
  // An empty editor removes the one installed for the code.
  static void InstallEditor(int nCode, Editor fnEdit);
  static BOOL IsEditorInstalled(int nCode);

  // ---- the factory
  using Creator = CNX_DownloadableDevice* (*)();
  // Registers the class that the factory makes for nCode; FALSE for a code
  // the factory never creates (0x1B, 0x1E, outside the table).
  static BOOL RegisterDeviceClass(int nCode, Creator pfnCreate);
  // Whether a class is registered for the code.
  static BOOL IsDeviceClassRegistered(int nCode);
  // A new device for the code, owned by the caller; nullptr for a code
  // without a class.
  static CNX_DownloadableDevice* CreateDevice(int nCode);
  // A new device of the other's type holding a copy of it, owned by the
  // caller; nullptr for a type without a class. The model's default keys
  // that the copy replaces name no index into the database.
  static CNX_DownloadableDevice* CreateCopy(const CNX_DownloadableDevice& other);

 protected:
  void CopyDevice(const CNX_DownloadableDevice& other);
  BOOL IsEqualDevice(const CNX_DownloadableDevice& other) const;

 private:
  int m_nDeviceID = 0;
  int m_nDeviceType = 0;
  int m_nVersionWordA = 0;
  int m_nFirmwareVersion = 0;
  int m_nNewDevice = 1;
  int m_nAutomation = 0;
  int m_nServiceRowId = -1;
  int m_nProvisional = 0;
};

// Registers the device classes of the device model library (the protocol
// translator and the router frames). Calling it again does nothing.
void RegisterDeviceModelClasses();

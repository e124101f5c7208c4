// CNX_RouterFrame: what every router frame of the device list shares: its
// number on the router network (frame ID; -1 for a frame that has none) and
// name, the configured matrices (what the user edits and downloads) and the
// detected ones (what the last poll found), a size code with its height in
// rack units for each set, the two control cards, a control style and the
// frame's SNMP agent settings. The models (Marl16, Sundral, ... the unknown
// frame, and the tie-line capable frames) derive from it and set their type
// code in their constructors.
//
// Size codes: 0 -> 1 RU (frame type number 1), 1 -> 2 RU (2), 2 -> 4 RU (3),
// 3 -> 6 RU (5), 4 -> 8 RU (4), 5 -> 8 RU (8), any other -> 8 RU (0).
// SetFrameSize changes the height, and removes configured matrices from the
// end until their boards fit, only for the Altrivon (0x26) and Morvessa
// (0x41) codes; other frames change only the code. SetDetectedFrameSize sets
// code and height for every frame and trims the detected matrices the same
// way, except for the Stravel code (0x4B).
//
// Frame record (SerializeDevice), schema 6, reads 1-6:
//   w16 6 | w16 frame ID (0xFFFF reads back -1) | configured matrix manager
//   | detected matrix manager (s2) | w16 size code | device record
//   | w16 detected size code, control cards (s3) | i32 name length + bytes
//   (s4) | i32 control style (s5) | SNMP settings (s6)
// The size codes are applied through SetFrameSize / SetDetectedFrameSize,
// so the heights follow from them and are not stored. A stored name longer
// than the 23 characters of the field is read whole and cut. Fields an older
// schema lacks keep their values; another schema word reads nothing more
// (an archive error in a database file).
#pragma once

#include <memory>

#include "editor/link/SNMPData.h"
#include "editor/model/devices/NX_DownloadableDevice.h"

class CNX_MatrixManager;
class CNX_ControlCardManager;

class CNX_RouterFrame : public CNX_DownloadableDevice {
  DECLARE_SERIAL(CNX_RouterFrame)
 public:
  static constexpr WORD kSchema = 6;
  // The name field holds 23 characters; SetFrameName keeps 20.
  static constexpr int kNameFieldChars = 23;
  static constexpr int kSetNameChars = 20;

  CNX_RouterFrame();
  CNX_RouterFrame(const CNX_RouterFrame& other);
  ~CNX_RouterFrame() override;

  // Copy from another router frame (Copy); from another device nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_RouterFrame& operator=(const CNX_RouterFrame& other);
  // IsEqual with another router frame; FALSE for another device.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return TRUE; }
  // Sends nothing; 1.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override { return 1; }
  // The router service's device table: each runs the device part's
  // operation. Save and remove answer its result, read and update false,
  // add -1 when the device part gave -1 and 0 otherwise.
  bool SaveToService(int nOwner, IDevice* pService) override;
  bool ReadFromService(int nOwner, IDevice* pService, int nRowId) override;
  int AddToService(int nOwner, IDevice* pService) override;
  bool UpdateInService(int nOwner, IDevice* pService, int nRowId) override;
  bool RemoveFromService(int nOwner, IDevice* pService, int nRowId) override;
  // The type name and the summary of the first configured matrix ("L3:
  // 64x32"); the display flags become 3 when there is a matrix and are left
  // to the model otherwise.
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
  // The frame's 16-bit checksum; 1 here (the Altrivon frame computes one).
  virtual WORD CalculateCRC();
  virtual void SetFrameSize(int nCode);
  virtual void SetDetectedFrameSize(int nCode);
  // The name; an empty name first becomes the type code's default name,
  // which the frame then keeps. Returns 1.
  virtual int GetFrameName(CString& out);
  virtual BOOL HasCleanSwitchMatrix() const { return FALSE; }
  virtual BOOL HasQuietSwitchMatrix() const { return FALSE; }
  virtual BOOL HasCleanQuietSwitchMatrix() const { return FALSE; }

  // The device part, both matrix sets (deep), the frame ID, the size codes
  // through SetFrameSize / SetDetectedFrameSize, the control cards, name,
  // control style and SNMP settings.
  void Copy(const CNX_RouterFrame& other);
  // Every field but the heights (and the service row ID through the device
  // part).
  BOOL IsEqual(const CNX_RouterFrame& other) const;

  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  // FALSE for a null text; otherwise keeps the first 20 characters.
  bool SetFrameName(LPCTSTR lpszName);
  // The same without the null test (the frame pages and the families).
  void SetFrameName(const CString& name);
  // The name as it stands (empty until given or asked for).
  const CString& GetStoredFrameName() const { return m_strName; }
  // The type name of the frame's code ("Altrivon" for a code without one).
  LPCTSTR GetTypeName() const { return GetFrameTypeName(GetDeviceType()); }
  static LPCTSTR GetFrameTypeName(int nCode);
  // The default name of a code ("Routing Device" for a code without one);
  // 0x41 takes the frame ID.
  static CString GetDefaultFrameName(int nCode, int nFrameID);

  int GetFrameSize() const { return m_nFrameSize; }
  int GetFrameHeight() const { return m_nFrameHeight; }
  int GetDetectedFrameSize() const { return m_nDetectedFrameSize; }
  int GetDetectedFrameHeight() const { return m_nDetectedFrameHeight; }
  // Size code <-> height and frame type number of the frame protocol.
  static int SizeCodeToHeight(int nCode);
  static int SizeCodeToFrameTypeNumber(int nCode);
  static int FrameTypeNumberToSizeCode(int nNumber);
  int GetFrameTypeNumber() const { return SizeCodeToFrameTypeNumber(m_nFrameSize); }
  void SetFrameTypeNumber(int nNumber) { SetFrameSize(FrameTypeNumberToSizeCode(nNumber)); }
  void SetDetectedFrameTypeNumber(int nNumber) { SetDetectedFrameSize(FrameTypeNumberToSizeCode(nNumber)); }

  CNX_MatrixManager* GetMatrixManager() const { return m_pConfigured.get(); }
  CNX_MatrixManager* GetConfiguredMatrixManager() const { return m_pConfigured.get(); }
  CNX_MatrixManager* GetDetectedMatrixManager() const { return m_pDetected.get(); }
  // Takes the manager over; the old detected set is deleted. A null
  // manager is ignored.
  void SetDetectedMatrixManager(CNX_MatrixManager* pManager);
  CNX_ControlCardManager* GetControlCardManager() const { return m_pCards.get(); }
  CNX_ControlCardManager* GetControlCards() const { return m_pCards.get(); }
  // Takes the manager over; the old cards are deleted. A null manager is
  // ignored.
  void SetControlCardManager(CNX_ControlCardManager* pManager);
  int GetControlStyle() const { return m_nControlStyle; }
  void SetControlStyle(int n) { m_nControlStyle = n; }
  CSNMPData* GetSNMPData() { return &m_snmp; }
  const CSNMPData* GetSNMPData() const { return &m_snmp; }

  // The detected size and matrices become the configured ones; analog
  // stereo matrices become contiguous with components "Left" (red) and
  // "Right" (green).
  void CopyDetectedToConfigured();

 protected:
  // For the models, which assign and compare only within their type code:
  // another router frame of the same code.
  BOOL IsSameFrameType(const CNX_DownloadableDevice& other) const;
  // Copy from a frame of the same type code; nothing otherwise.
  CNX_DownloadableDevice& AssignSameType(const CNX_DownloadableDevice& other);
  // FALSE across type codes; IsEqual otherwise.
  BOOL IsEqualSameType(const CNX_DownloadableDevice& other) const;
  // Whether any configured matrix is partitioned.
  BOOL HasPartitionedMatrix() const;
  // The frame record wrapped in the model's own word 1: any other word
  // reads nothing more (an archive error in a database file).
  void SerializeWrapped(CArchive& ar, LPCTSTR lpszClass);
  // Size code and height as a family's own size rule gives them; no
  // matrix is removed.
  void StoreFrameSize(int nCode, int nHeight) {
    m_nFrameSize = nCode;
    m_nFrameHeight = nHeight;
  }
  void StoreDetectedFrameSize(int nCode, int nHeight) {
    m_nDetectedFrameSize = nCode;
    m_nDetectedFrameHeight = nHeight;
  }

 private:
  void SetDefaults();
  static void TrimToHeight(CNX_MatrixManager& matrices, int nHeight);

  int m_nFrameID = 0;
  CString m_strName;
  int m_nControlStyle = 0;
  std::unique_ptr<CNX_ControlCardManager> m_pCards;
  std::unique_ptr<CNX_MatrixManager> m_pConfigured;
  int m_nFrameSize = 4;
  int m_nFrameHeight = 8;
  std::unique_ptr<CNX_MatrixManager> m_pDetected;
  int m_nDetectedFrameSize = 4;
  int m_nDetectedFrameHeight = 8;
  CSNMPData m_snmp;
};

// Registers the router frame models with the device factory (Marl16,
// Sundral, Corda, Tornel, Kelvasta, the unknown frame, Omenral, Vestra,
// the generic router, Lumo). Calling it again does nothing.
void RegisterRouterFrameClasses();

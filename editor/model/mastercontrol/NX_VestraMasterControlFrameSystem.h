// CNX_VestraMasterControlFrameSystem: the frame system (0x39, kind 3) that
// ties a Vestra master-control frame and its Vestra ABA panel together. It
// holds no configuration; it names the two devices and shows their poll
// states as one.
//
// Record (SerializeDevice): the device record (no master-control record),
//   w16 2 | w16 system number | 3 x (u32 settingsA[i], u32 settingsB[i])
//   | w16 frame device ID | w16 panel device ID (0xFFFF: unset)
// Reads 1-2; schema 1 holds no device IDs: both become unset.
#pragma once

#include <array>

#include "editor/model/mastercontrol/NX_MasterControl.h"

class CNX_DevicePollStatusLookup;

class CNX_VestraMasterControlFrameSystem : public CNX_MasterControl {
  DECLARE_SERIAL(CNX_VestraMasterControlFrameSystem)
 public:
  static constexpr WORD kSystemSchema = 2;

  // Type 0x39, kind 3, system number 0, settings 1, device IDs unset.
  CNX_VestraMasterControlFrameSystem();
  ~CNX_VestraMasterControlFrameSystem() override;

  // Copies only the device fields.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_VestraMasterControlFrameSystem& operator=(const CNX_VestraMasterControlFrameSystem& other);
  // Always equal: editing never reports a change of a frame system.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override { return 1; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  int GetSystemNumber() const { return m_nSystemNumber; }
  void SetSystemNumber(int n) { m_nSystemNumber = n; }
  int GetFrameDeviceId() const { return m_nFrameDeviceId; }
  void SetFrameDeviceId(int n) { m_nFrameDeviceId = n; }
  int GetPanelDeviceId() const { return m_nPanelDeviceId; }
  void SetPanelDeviceId(int n) { m_nPanelDeviceId = n; }

  // The class of a device poll status: 0 OK or new, 1 not found, 2 errors,
  // 3 needs download, 4 anything else.
  static int GetStatusClass(int nPollStatus);
  // The system's poll status from the frame's and the panel's.
  static int CombinePollStatus(int nFramePollStatus, int nPanelPollStatus);
  // The system's poll status from the poll states of its frame and panel
  // devices; -1 (and nothing changes) while either device ID is unset.
  int UpdatePollStatus(int nFramePollStatus, int nPanelPollStatus);
  // The same with the frame's and the panel's poll states as the lookup
  // (the device list's poll results) gives them.
  int UpdatePollStatus(const CNX_DevicePollStatusLookup& lookup);
  // The status the last UpdatePollStatus set (0 before any).
  int GetPollStatus() const { return m_nPollStatus; }

 private:
  int m_nSystemNumber = 0;
  std::array<DWORD, 3> m_settingsA{1, 1, 1};
  std::array<DWORD, 3> m_settingsB{1, 1, 1};
  int m_nFrameDeviceId = -1;
  int m_nPanelDeviceId = -1;
  int m_nPollStatus = 0;
};

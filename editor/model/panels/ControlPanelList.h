// CControlPanelList: the panels of an old panel database, the file older
// editors kept the panels of the panel personality in. The editor only
// reads it, to move its panels into the device list; it never writes one.
//
// Stored form: w16 schema | w16 panel count | per panel: w16 model code and
// the panel's record, read by the list's schema: 0 the panel's Serialize,
// 1 and 2 its SerializePanel, 3 its SerializeDeviceID, above 3 nothing.
// A count above 512 gives an empty list. Code 38 is read as model 40 (the
// unknown device); code 37 marks a panel an older editor could not
// recognise, and the user is asked whether to go on (No stops the load and
// keeps the panels read so far). A model without a panel class cannot be
// read past: the load ends with an archive error naming the code.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CControlPanel;
class CNX_DownloadableDevice;

class CControlPanelList : public CObject {
  DECLARE_SERIAL(CControlPanelList)
 public:
  static constexpr int kMaxPanels = 512;

  CControlPanelList();
  ~CControlPanelList() override;
  CControlPanelList(const CControlPanelList&) = delete;
  CControlPanelList& operator=(const CControlPanelList&) = delete;

  // Reads an old panel database (loading only).
  void Serialize(CArchive& ar) override;

  int GetCount() const { return static_cast<int>(m_panels.size()); }
  CControlPanel* GetAt(int nIndex) const;
  // Takes the panel over when the list holds fewer than 512; otherwise the
  // panel is deleted and FALSE returned.
  BOOL Add(CControlPanel* pPanel);
  void DeleteAll();
  // FALSE once the user stopped the load.
  BOOL IsComplete() const { return !m_bStopped; }

  // A new panel of the model, set up for it; nullptr for a model without a
  // panel class.
  static CControlPanel* CreatePanel(int nModel);

  // The devices that take the list's panels into a device list: for every
  // panel but the unknown device, a new device of its type with the panel
  // copied into it (the device list gives each its device ID).
  std::vector<std::unique_ptr<CNX_DownloadableDevice>> CreateDevices() const;

 private:
  std::vector<std::unique_ptr<CControlPanel>> m_panels;
  BOOL m_bStopped = FALSE;
};

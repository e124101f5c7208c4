// CPanelPollTable: what a poll of the control bus found at each of the 512
// panel addresses: the address's download state (PanelDownloadState), the
// first information reply that came from it and how many replies came.
// The poll report, the panel download dialog and the download failure
// report share one table; each poll resets it.
//
// The table asks for the database's panel at an address through a finder
// the caller gives (the device list's FindPanelByAddress), so that the
// panel model does not depend on the device list.
#pragma once

#include <array>
#include <functional>

#include "editor/link/NX_DevicePollSink.h"

class CNXTag;
class CControlPanel;

class CPanelPollTable {
 public:
  static constexpr int kAddressCount = 512;
  // What a reset entry holds for the hardware code and the reported model.
  static constexpr int kResetHardwareCode = 24;
  static constexpr int kResetModel = 40;
  // Firmware words above this one (version 1.10) belong to the newer class.
  static constexpr int kFirmwareClassLimit = 0x010A;

  struct Entry {
    int nState = 0;
    // The first reply's values: address, hardware code, board kind,
    // firmware, second version word, configuration CRC, reported model and
    // three further values.
    PanelAnswer reply;
    int nReplies = 0;
  };
  using PanelFinder = std::function<CControlPanel*(int nAddress)>;

  CPanelPollTable();

  // Keeps both (neither owned) and resets every entry.
  void Init(CNXTag* pExpected, PanelFinder finder);
  // Resets every entry by the current content of the expected set.
  void Reset();
  // State 3 for an expected address, else 0; hardware code 24, model 40,
  // everything else 0. Ignored for addresses outside 0-511.
  void ResetEntry(int nAddress, bool bExpected);
  void SetState(int nAddress, int nState);
  // The entry of the address; an address outside 0-511 gives address 0's.
  const Entry& GetEntry(int nAddress) const;
  // The reply count of the address; 0 outside 0-511.
  int GetEntryValue(int nAddress) const;
  // Updates the entry of the reply's address; a reply for an address
  // outside 0-511 changes nothing.
  void ProcessReply(const PanelAnswer& reply);

  int CountReplies() const;
  // The reply counts of the entries in state 5.
  int CountNewPanels() const;
  // The entries in state 1, 2, 3 or 7.
  int CountProblems() const;
  // The entries in state 4 or 5 with more than one reply.
  int CountDuplicates() const;
  // Both firmware words above 1.10, or neither.
  static bool IsSameFirmwareClass(int nFirmwareA, int nFirmwareB);

  CNXTag* GetExpected() const { return m_pExpected; }
  CControlPanel* FindPanel(int nAddress) const;

 private:
  static bool Accepts(int nModel, int nHardwareCode);
  // The panel's configuration CRC in its low 16 bits; a Vestra ABA panel's
  // main keys are put back after the computation.
  static int PanelCRC(CControlPanel& panel);
  void FirstReply(Entry& entry, const PanelAnswer& reply);

  std::array<Entry, kAddressCount> m_entries;
  CNXTag* m_pExpected = nullptr;
  PanelFinder m_finder;
};

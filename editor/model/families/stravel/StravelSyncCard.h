// CStravelSyncCard: a sync card of a Stravel frame, a CCard (kind 1) with
// its sync ports. Each port has a switch mode: 1 carries an I/O sync type,
// 2 a delay; the frame also reports the sync type it detects on the port.
// A new card has four ports, "Sync 1" to "Sync 4", every other field 0.
//
// Stored record: the CCard record, then
//   i32 version 1 | i32 port count n | n x (i32 port, counted string name,
//   i32 switch mode, i32 I/O sync type, i32 delay, i32 detected sync type)
// Another version word reads nothing more and keeps the ports (an archive
// error in a database file); a port count that the bytes left cannot hold
// refuses the record before anything is allocated.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/devices/Card.h"

class CWordArray;

// One sync port of a sync card.
struct StravelSyncPort {
  int nPort = 0;
  CString strName;
  int nSwitchMode = 0;
  int nIOSyncType = 0;
  int nDelay = 0;
  int nDetectedSyncType = 0;

  bool operator==(const StravelSyncPort&) const = default;
};

class CStravelSyncCard : public CCard {
  DECLARE_SERIAL(CStravelSyncCard)
 public:
  static constexpr LONG kSyncVersion = 1;
  static constexpr int kKind = 1;
  static constexpr int kDefaultPorts = 4;
  // The value a delay goes out as: (delay + kDelayBias) x 2.
  static constexpr int kDelayBias = 190;

  CStravelSyncCard();
  CStravelSyncCard(const CStravelSyncCard& other);
  ~CStravelSyncCard() override;

  void Serialize(CArchive& ar) override;
  using CCard::operator=;
  using CCard::operator==;
  using CCard::operator!=;
  CStravelSyncCard& operator=(const CStravelSyncCard& other);
  // The card parts and every field of every port, in order.
  BOOL operator==(const CStravelSyncCard& other) const;
  BOOL operator!=(const CStravelSyncCard& other) const { return !operator==(other); }
  // The card parts, port numbers and switch modes, and per mode the value
  // that counts (mode 1 the sync type, mode 2 the delay); names and
  // detected types are not compared.
  BOOL SettingsEqual(const CStravelSyncCard& other) const;

  int GetSyncPortCount() const { return static_cast<int>(m_ports.size()); }
  StravelSyncPort* GetSyncPort(int nIndex) const;
  StravelSyncPort* FindSyncPort(int nPort) const;
  StravelSyncPort* FindSyncPortByName(LPCTSTR lpszName) const;
  CString GetSyncPortName(int nPort) const;
  int AddSyncPort(StravelSyncPort port);
  void RemoveAllSyncPorts() { m_ports.clear(); }
  // The four default ports again.
  void ResetSyncPorts();

  int GetPortsAndModes(CWordArray& ports, CWordArray& modes) const;
  int GetMode1Ports(CWordArray& ports, CWordArray& values) const;
  // Delays go out as (delay + 190) x 2, a 16-bit number.
  int GetMode2Ports(CWordArray& ports, CWordArray& values) const;
  // For each position i the port numbered ports[i] takes values[i]; a port
  // number the card does not have is skipped. A value list shorter than
  // the port list raises the invalid-argument error.
  void SetSwitchModes(const CWordArray& ports, const CWordArray& values);
  void SetIOSyncTypes(const CWordArray& ports, const CWordArray& values);
  // A port in switch mode 2 stores value / 2 - 190, any other the value.
  void SetDelays(const CWordArray& ports, const CWordArray& values);
  void SetDetectedSyncTypes(const CWordArray& ports, const CWordArray& values);
  // Port i takes the other card's detected type of port i.
  void CopyDetectedSyncTypes(const CStravelSyncCard& other);

 private:
  template <class Apply>
  void SetEach(const CWordArray& ports, const CWordArray& values, Apply apply);

  std::vector<std::unique_ptr<StravelSyncPort>> m_ports;
};

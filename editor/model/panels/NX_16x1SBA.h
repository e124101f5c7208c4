// CNX_16x1SBA: the "VPX-16x1p SBA" panel (model 41, device type 0x25): one
// destination key, sixteen source keys and four auxiliary keys (two
// function keys, two breakaway keys), kept as key definitions of its own
// rather than in the control panel's banks.
//
// Banks: 0 auxiliary (4 keys), 1 source (16), 2 destination (1).
//
// Device record, after the hard panel's: w16 2 | bank 0 | bank 1 | bank 2
// (each w16 count and the keys' records) | 20-byte comment; version 1 ends
// with w16 version word A and w16 firmware. A bank count above the bank's
// size ends the record there. Another version reads nothing more (an
// archive error in a database file).
// Panel record (SerializePanel, SerializeDeviceID): the panel block, w16 1,
// the banks, the comment, w16 version word A, w16 firmware; reads 1 only.
#pragma once

#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/PanelKeyDownload.h"

class CNX_16x1SBA : public CHardControlPanel {
  DECLARE_SERIAL(CNX_16x1SBA)
 public:
  static constexpr WORD kDeviceVersion = 2;
  static constexpr WORD kPanelVersion = 1;
  static constexpr int kBankRoom = 16;
  static constexpr int kCommentSize = 20;

  CNX_16x1SBA();
  CNX_16x1SBA(const CNX_16x1SBA& other);
  ~CNX_16x1SBA() override;

  // CopyFrom from another 16x1 SBA panel; otherwise nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_16x1SBA& operator=(const CNX_16x1SBA& other);
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  void SerializePanel(CArchive& ar) override;
  int GetPanelTraitA() const override { return 1; }
  // The panel's page of key caps (KeyCapLayouts.cpp).
  void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) override;
  // The panel's key check with the caller's list; CheckAllPages is the same.
  BOOL CheckConfiguration(CNX_ErrorList& errors) override;
  BOOL CheckAllPages(CNX_ErrorList& errors) override { return CheckConfiguration(errors); }
  // Stores the model unchecked.
  void SetPanelModel(int nModel) override { SetPanelModelNumber(nModel); }

  static int GetBankKeyCount(int nBank);
  // Null for a key outside the bank.
  CNX_ButtonDefinition* GetButtonDefinition(int nBank, int nKey);
  const CNX_ButtonDefinition* GetButtonDefinition(int nBank, int nKey) const;
  void SetButtonDefinition(int nBank, int nKey, const CNX_ButtonDefinition& key);
  const char* GetPanelComment() const { return m_szComment; }
  const char* SetPanelComment(const char* pszComment);
  void UpdateValidLevels();
  BOOL HasBreakawayKey() const;

  void CopyFrom(const CNX_16x1SBA& other);
  BOOL IsEqual(const CNX_16x1SBA& other) const;

  // ---- download (NX_16x1SBADownload.cpp). The panel takes its key
  // definitions, the maps of the sources and destinations they use, its
  // valid levels, command strings, name, comment, salvos, model and names
  // CRC as panel command lines, and confirms them with its configuration
  // CRC.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override;
  int ComputeConfigurationCRC() override;
  WORD ComputeNamesCRC() override;
  // The Destination and crosspoint keys the last configuration CRC counted.
  int GetDestinationKeyCount() const { return m_used.destinationKeys; }
  int GetCrosspointKeyCount() const { return m_used.crosspointKeys; }
  // What the keys used at the last configuration CRC or step count.
  const KeyBankUsedSets& GetUsedSets() const { return m_used; }

 private:
  void InitPanel();
  BOOL SerializeBanks(CArchive& ar);

  char m_szComment[kCommentSize] = {};
  CNX_ButtonDefinition m_keys[3][kBankRoom];
  // Work values of the last configuration CRC or step count: each panel
  // keeps its own, so two panels never disturb each other.
  mutable KeyBankUsedSets m_used;
  // Set when the last configuration CRC found a Destination key among the
  // auxiliary keys.
  int m_nAuxiliaryDestination = 0;
};

// CNX_HD12x2Panel: the "VPX-12x2p" and "VPX-12x2p C" panels (models 45 and
// 46, device type 0x35): two rows of twelve crosspoint keys, one row per
// destination, and four auxiliary keys (Panel Enable, Dual Locks and two
// breakaway keys), kept as key definitions of its own.
//
// Banks: 0 auxiliary (4 keys), 1 crosspoint (24: 0-11 the top row, 12-23
// the bottom row).
//
// Device record, after the hard panel's: w16 2 | bank 0 (w16 count and the
// keys) | bank 1 | 20-byte comment | w16 panel model (version 2 only; a
// version-1 record keeps the model as constructed). A bank count above the
// bank's size ends the record there; another version reads nothing more
// (an archive error in a database file). The panel and device-ID records
// are the hard panel's.
#pragma once

#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/PanelKeyDownload.h"

class CNX_HD12x2Panel : public CHardControlPanel {
  DECLARE_SERIAL(CNX_HD12x2Panel)
 public:
  static constexpr WORD kDeviceVersion = 2;
  static constexpr int kBankRoom = 24;
  static constexpr int kCommentSize = 20;

  CNX_HD12x2Panel();
  CNX_HD12x2Panel(const CNX_HD12x2Panel& other);
  ~CNX_HD12x2Panel() override;

  // CopyFrom from another 12x2 panel; otherwise nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_HD12x2Panel& operator=(const CNX_HD12x2Panel& other);
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDevice(CArchive& ar) override;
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
  BOOL HasBreakawayKey() const;
  void UpdateValidLevels();
  // Every key of both banks back to its default.
  void ResetKeys();

  void CopyFrom(const CNX_HD12x2Panel& other);
  BOOL IsEqual(const CNX_HD12x2Panel& other) const;

  // ---- download (NX_HD12x2PanelDownload.cpp)
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override;
  int ComputeConfigurationCRC() override;
  WORD ComputeNamesCRC() override;
  // What the keys used at the last configuration CRC or step count.
  const KeyBankUsedSets& GetUsedSets() const { return m_used; }

 private:
  char m_szComment[kCommentSize] = {};
  CNX_ButtonDefinition m_keys[2][kBankRoom];
  // Work sets of the last configuration CRC or step count, the panel's own.
  mutable KeyBankUsedSets m_used;
};

// CNXPhysicalPanel: a hardware XY-family panel as its hardware holds it,
// made for one download, CRC, step count or key-cap print and then
// deleted. Three banks of 32 keys (bank 0: the two auxiliary keys; banks 1
// and 2: the two key rows), the name, comment, model, valid levels and
// level count, and the sets of sources, destinations, local salvos,
// command strings, alarms and parametric rule sets its keys use.
//
// It sends itself as panel configuration lines through the panel channel
// (queued there in batch mode for a file transfer), computes the 16-bit
// configuration CRC the panel reports back after a download (CRC-16/ARC,
// words and double words high byte first), counts the download steps and
// gives the place of every key cap on a printed page.
//
// Database lookups (counts, physical numbers, valid levels, local salvos,
// command strings) go to the editor context of the running program
// (NX_EditorContext.h); the sizes are taken when the object is made.
#pragma once

#include <memory>

#include "common/NXBitFlag.h"
#include "common/NXTag.h"
#include "editor/model/xylcd/LCDKeySource.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CCrc16;
class CNX_EditorContext;
class CPanelInterface;
class CNX_AlarmsManager;
class CNX_ParametricManager;

class CNXPhysicalPanel : public CObject {
  DECLARE_DYNCREATE(CNXPhysicalPanel)
 public:
  static constexpr int kBanks = 3;
  static constexpr int kKeysPerBank = 32;
  // The alarm and rule-set IDs the managers hand out (0-999).
  static constexpr int kManagerIds = 1000;
  // Key functions the physical panel looks at.
  enum {
    kNone = 0, kSource = 1, kDestination = 2, kCrosspoint = 3, kLocalSalvo = 4, kGlobalSalvo = 5,
    kCommandString = 6, kJoyStickSource = 17, kJoyStickCrosspoint = 18, kStatusOnlySource = 19,
    kStatusOnlyCrosspoint = 20, kAlarm = 30, kSourceAlarm = 31, kDestinationAlarm = 32, kParametric = 33
  };
  // One key cap on the printed page (logical units, y grows upwards: top
  // is above bottom).
  struct KeyCapRect {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  // Without a database: every count 0 (dynamic creation).
  CNXPhysicalPanel();
  // Takes the database sizes from the context (the open document's), which
  // answers every lookup while the object lives; then resets.
  explicit CNXPhysicalPanel(const CNX_EditorContext& context);
  ~CNXPhysicalPanel() override;
  CNXPhysicalPanel(const CNXPhysicalPanel&) = delete;
  CNXPhysicalPanel& operator=(const CNXPhysicalPanel&) = delete;

  // Empties keys, sets, managers, name and comment; model 1, no valid
  // levels, short key records, model argument 0.
  void Reset();

  // ---- set-up
  void SetLevelCount(int nCount) { m_nLevelCount = nCount == 16 ? 16 : 8; }
  int GetLevelCount() const { return m_nLevelCount; }
  void SetLongKeyRecords(BOOL bOn) { m_bLongKeyRecords = bOn; }
  void SetValidLevels(const CNXBitFlag& levels) { m_validLevels = levels; }
  // Ignored for a name of more than 15 characters.
  void SetPanelName(LPCTSTR lpszName);
  // Ignored for a comment of more than 20 characters.
  void SetComment(LPCTSTR lpszComment);
  void SetPanelModel(int nModel) { m_nModel = nModel; }
  int GetPanelModel() const { return m_nModel; }
  void SetModelArgument(int nValue) { m_nModelArgument = nValue; }
  // Copies of the panel's managers.
  void SetAlarms(const CNX_AlarmsManager& alarms);
  void SetParametrics(const CNX_ParametricManager& parametrics);
  // Stored when the position is below 32 and the key is valid; its use is
  // marked. Anything else changes nothing.
  void SetKey(int nBank, int nPosition, const ButtonFunctionTriple& key);
  // A position outside 0-31 reads position 0; a bank outside 0-2 an empty key.
  ButtonFunctionTriple GetKey(int nBank, int nPosition) const;
  void ClearKey(int nBank, int nPosition);

  // ---- checks
  BOOL IsKeyValid(const ButtonFunctionTriple& key) const;
  void MarkKeyUsage(const ButtonFunctionTriple& key);
  // Models 5, 10, 12, 17, 55 and 57: one destination, at most 32 source
  // keys; bank 1 is neither sent nor counted.
  BOOL IsSingleDestinationLayout() const;

  // ---- sending: 0, or -2 as soon as a line fails
  int Download(CPanelInterface& channel);
  int SendConfiguration(CPanelInterface& channel);
  int SendPanelData(CPanelInterface& channel);
  int BeginProgramming(CPanelInterface& channel);
  int SendAuxiliaryKeys(CPanelInterface& channel);
  int SendKeyRange(int nBank, CPanelInterface& channel, int nOffset, int nFirst);
  // The final check of a paged download with the accumulated CRC.
  int VerifyCrc(CPanelInterface& channel, DWORD dwCrc);

  // ---- CRC and counting
  DWORD ComputeCrc() const;
  DWORD AddAuxiliaryKeysToCrc(CCrc16& crc) const;
  DWORD AddPageToCrc(CCrc16& crc) const;
  DWORD AddPanelDataToCrc(CCrc16& crc) const;
  int GetDownloadStepCount() const;
  int GetCommonStepCount() const;
  int GetPageKeyStepCount() const;

  // ---- key caps
  static int GetKeyCapCount(int nModel, int nBank);
  static int GetKeyCapColumns(int nModel, int nBank);
  static BOOL IsKeyCapPosition(int nModel, int nBank, int nPosition);
  static KeyCapRect GetKeyCapRect(int nModel, int nBank, int nPosition);

  // ---- what was gathered (for the callers' checks and the tests)
  const CNXTag& GetUsedSources() const { return m_usedSources; }
  const CNXTag& GetUsedDestinations() const { return m_usedDestinations; }
  const CNXTag& GetUsedSalvos() const { return m_usedSalvos; }
  const CNXTag& GetUsedCommandStrings() const { return m_usedCommandStrings; }
  const CNXTag& GetUsedAlarms() const { return m_usedAlarms; }
  const CNXTag& GetUsedParametrics() const { return m_usedParametrics; }
  LPCTSTR GetPanelName() const { return m_name; }
  LPCTSTR GetComment() const { return m_comment; }

 private:
  void Init();
  // The per-level value of a source (destination): its physical number on
  // a level it is valid on and that is enabled, else 0xFFFE.
  int LevelValue(bool bSource, int nNumber, int nLevel) const;
  void AddKeyToCrc(CCrc16& crc, const ButtonFunctionTriple& key) const;
  void AddBankToCrc(CCrc16& crc, int nBank) const;
  int CountBank(int nBank) const;
  // The list position of the local salvo with that ID; -1 when none.
  int FindSalvoPosition(int nSalvoId) const;
  int SendLevels(CPanelInterface& channel, bool bSource);
  int SendCommandStrings(CPanelInterface& channel);
  int SendSalvos(CPanelInterface& channel);
  int SendAlarms(CPanelInterface& channel);
  int SendParametricRules(CPanelInterface& channel);
  int SalvoEntryTotal() const;
  int AlarmEntryTotal() const;
  int RuleTotal() const;

  const CNX_EditorContext* m_pContext = nullptr;
  CNXTag m_usedSources, m_usedDestinations, m_usedCommandStrings, m_usedSalvos;
  CNXTag m_usedAlarms, m_usedParametrics;
  int m_nSourceCount = 0, m_nDestinationCount = 0, m_nCommandStringCount = 0, m_nSalvoCount = 0;
  CNXBitFlag m_validLevels;
  ButtonFunctionTriple m_keys[kBanks][kKeysPerBank];
  int m_nModelArgument = 0;
  CString m_name;
  CString m_comment;
  int m_nModel = 1;
  BOOL m_bLongKeyRecords = FALSE;
  std::unique_ptr<CNX_AlarmsManager> m_pAlarms;
  std::unique_ptr<CNX_ParametricManager> m_pParametrics;
  int m_nLevelCount = 8;
};

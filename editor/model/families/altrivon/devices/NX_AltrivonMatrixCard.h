// CNX_AltrivonMatrixCard: one board in one slot of a router frame: its slot
// and width, the codes, flags and descriptions of its elevator, back panel,
// card class and card type, options, firmware version, port counts, up to
// ten daughter cards, an output monitor card, module parameters and plug-in
// options. Altrivon frames report their cards with it; Morvessa and
// Stravel frames keep their modules in it.
//
// Stored forms. Texts are w16 n + n 16-bit units, one per character, and
// hold at most 51 characters (longer stored texts are read whole and cut).
//  - Serialize (version 1, the old manager form): all 16-bit words:
//    1 | slot | elevator type, flags, text | back panel type, flags, text |
//    card class, flags, text | card type, flags, text | option flags |
//    version | daughter count | per daughter: position, present, flags, text
//  - SerializeVersioned writes version 11 and reads 1-11: w16 slot, w16
//    elevator type, i32 flags, text (likewise back panel, class, type), i32
//    options, i32 version, w16 daughter count, per daughter w16 position,
//    w16 present, i32 flags, text; then by version 2: 3 x w16 output
//    monitor | 3: i32 slot width | 4: i32 spare | 5: 2 x i32 physical
//    in/out | 6: i32 class ID | 7: i32 group ID | 8: CParameterManager |
//    9: i32 n + n x w16 plug-in options | 10: i32 audio reference |
//    11: u8 restricted, u8 incompatible, string XML name.
// A slot of -1 comes back as 65535. More than 10 daughter cards or a
// daughter position outside 0..9 refuse the record.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "editor/model/devices/ParameterManager.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CWordArray;
class CNX_PluginOptionDescriptions;

class CNX_AltrivonMatrixCard : public CObject {
  DECLARE_SERIAL(CNX_AltrivonMatrixCard)
 public:
  static constexpr WORD kVersion = 11;
  static constexpr int kMaxDescr = 51;
  static constexpr int kDaughterCards = 10;
  static constexpr int kNoCard = 15;
  static constexpr int kServiceIDs = 5;

  // One daughter card: present word, flags (bits 0-7 the type), text.
  struct DaughterCard {
    int nPresent = 0;
    int nFlags = 0;
    CString strDescr;
  };

  CNX_AltrivonMatrixCard();
  CNX_AltrivonMatrixCard(const CNX_AltrivonMatrixCard& other);
  ~CNX_AltrivonMatrixCard() override;

  void Serialize(CArchive& ar) override;
  virtual void SerializeVersioned(CArchive& ar);
  virtual CNX_AltrivonMatrixCard& operator=(const CNX_AltrivonMatrixCard& other);
  virtual BOOL operator==(const CNX_AltrivonMatrixCard& other) const;
  virtual BOOL operator!=(const CNX_AltrivonMatrixCard& other) const { return !(*this == other); }
  // The comparison without the parameter managers deciding: *pParamsEqual
  // tells whether they are equal once everything before them matched.
  BOOL CompareIgnoringParameters(const CNX_AltrivonMatrixCard& other, int* pParamsEqual) const;
  // Every field to its default, no daughter cards.
  void Reset();

  int GetSlot() const { return m_nSlot; }
  void SetSlot(int n) { m_nSlot = n; }
  int GetSlotWidth() const { return m_nSlotWidth; }
  void SetSlotWidth(int n) { m_nSlotWidth = n; }
  int GetSpareWord() const { return m_nSpareWord; }
  int GetNumPhysIns() const { return m_nNumPhysIns; }
  int SetNumPhysIns(int n) { return m_nNumPhysIns = n; }
  int GetNumPhysOuts() const { return m_nNumPhysOuts; }
  int SetNumPhysOuts(int n) { return m_nNumPhysOuts = n; }
  int GetElevatorType() const { return m_nElevatorType; }
  // 256 and more are ignored.
  void SetElevatorType(int n);
  int GetElevatorFlags() const { return m_nElevatorFlags; }
  void SetElevatorFlags(int n) { m_nElevatorFlags = n; }
  LPCTSTR GetElevatorDescr() const { return m_strElevatorDescr; }
  void SetElevatorDescr(LPCTSTR lpsz) { SetDescr(m_strElevatorDescr, lpsz); }
  int GetBackPanelType() const { return m_nBackPanelType; }
  void SetBackPanelType(int n);
  int GetBackPanelFlags() const { return m_nBackPanelFlags; }
  int SetBackPanelFlags(int n) { return m_nBackPanelFlags = n; }
  LPCTSTR GetBackPanelDescr() const { return m_strBackPanelDescr; }
  void SetBackPanelDescr(LPCTSTR lpsz) { SetDescr(m_strBackPanelDescr, lpsz); }
  int GetCardClass() const { return m_nCardClass; }
  // Above 15 ignored; returns the argument.
  int SetCardClass(int n);
  int GetCardClassFlags() const { return m_nCardClassFlags; }
  void SetCardClassFlags(int n) { m_nCardClassFlags = n; }
  LPCTSTR GetCardClassDescr() const { return m_strCardClassDescr; }
  void SetCardClassDescr(LPCTSTR lpsz) { SetDescr(m_strCardClassDescr, lpsz); }
  int GetCardType() const { return m_nCardType; }
  void SetCardType(int n);
  int GetCardTypeFlags() const { return m_nCardTypeFlags; }
  void SetCardTypeFlags(int n) { m_nCardTypeFlags = n; }
  LPCTSTR GetCardTypeDescr() const { return m_strCardTypeDescr; }
  void SetCardTypeDescr(LPCTSTR lpsz) { SetDescr(m_strCardTypeDescr, lpsz); }
  int GetCardOptionFlags() const { return m_nCardOptionFlags; }
  void SetCardOptionFlags(int n) { m_nCardOptionFlags = n; }
  int GetAudioRef() const { return m_nAudioRef; }
  void SetAudioRef(int n) { m_nAudioRef = n; }
  int GetVersion() const { return m_nVersion; }
  int SetVersion(int n) { return m_nVersion = n; }
  int GetVersionMajor() const { return (m_nVersion >> 8) & 0xFF; }
  int GetVersionMinor() const { return m_nVersion & 0xFF; }
  void SetVersionMajor(int n) { m_nVersion = (n << 8) | (m_nVersion & 0xFF); }
  void SetVersionMinor(int n) { m_nVersion = n | (m_nVersion & 0xFF00); }
  int GetCardClassID() const { return m_nCardClassID; }
  void SetCardClassID(int n) { m_nCardClassID = n; }
  // Sets the class ID; a parameter manager of another module type loses its
  // parameters and takes the ID. Returns the module type.
  int SetCardClassIDSyncParameters(int n);
  int GetCardGroupID() const { return m_nCardGroupID; }
  int SetCardGroupID(int n) { return m_nCardGroupID = n; }
  int GetIOStartPos() const { return m_nIOStartPos; }
  void SetIOStartPos(int n) { m_nIOStartPos = n; }
  BOOL IsRestricted() const { return m_byRestricted != 0; }
  void SetRestricted(int n) { m_byRestricted = static_cast<BYTE>(n); }
  BOOL IsIncompatible() const { return m_byIncompatible != 0; }
  void SetIncompatible(int n) { m_byIncompatible = static_cast<BYTE>(n); }
  CString GetXmlName() const { return m_strXmlName; }
  void SetXmlName(LPCTSTR lpsz) { m_strXmlName = lpsz != nullptr ? lpsz : ""; }
  int GetMixedState() const { return m_nMixedState; }
  void ResetMixedState() { m_nMixedState = -1; }
  void MergeState(int nValue);
  int IsOutputMonCardPresent() const { return m_nOutputMonPresent; }
  int GetOutputMonCardPrimaryFormat() const { return m_nOutputMonPrimary; }
  int GetOutputMonCardSecondaryFormat() const { return m_nOutputMonSecondary; }
  void SetOutputMonCard(int nPresent, int nPrimary, int nSecondary);
  int GetServiceID(int nIndex) const;
  void SetServiceID(int nIndex, int nID);
  CParameterManager& GetParameterManager() { return m_parameters; }
  const CParameterManager& GetParameterManager() const { return m_parameters; }
  BOOL IsBackPanel6or7() const { return m_nBackPanelFlags == 6 || m_nBackPanelFlags == 7; }
  BOOL IsEmptyModule() const { return m_nBackPanelFlags == 14; }

  // Daughter cards, positions 0..9.
  void SetDaughterCard(int nIndex, int nPresent, int nFlags, LPCTSTR lpszDescr);
  void RemoveDaughterCard(int nIndex);
  void RemoveAllDaughterCards();
  int GetDaughterCardCount() const { return m_nNumDaughterCards; }
  const DaughterCard* GetDaughterCard(int nIndex) const;
  int IsDaughterCardPresent(int nIndex) const;
  int GetDaughterCardFlags(int nIndex) const;
  int GetDaughterCardFlagsMid(int nIndex) const { return (GetDaughterCardFlags(nIndex) >> 8) & 0xF; }
  int GetDaughterCardFlagsHigh(int nIndex) const { return (GetDaughterCardFlags(nIndex) >> 12) & 0xF; }
  LPCTSTR GetDaughterCardDescr(int nIndex) const;
  // The daughter card's name; its type 1-8, 0 for type 0, -1 otherwise.
  int GetDaughterCardName(int nIndex, CString& strName) const;

  // Plug-in options: ids kept ascending without repeats.
  BOOL HasPluginOptions() const { return !m_pluginOptions.empty(); }
  void GetPluginOptions(CWordArray& options) const;
  void SetPluginOptions(const CWordArray& options);
  int AddPluginOption(int nID);
  void RemovePluginOption(int nID);
  void ClearPluginOptions() { m_pluginOptions.clear(); }
  int GetPluginOptionCount() const { return static_cast<int>(m_pluginOptions.size()); }
  // For the options 1 to 8: indexes 0..7 and 1 or 0 as each is listed.
  void GetPluginOptionFlags(CWordArray& indexes, CWordArray& flags) const;
  // Without module definitions option 3 is DX and option 4 MX; with them,
  // an option whose submodule is described "DX" ("MX"). A card of class ID
  // 56 or 57 never has MX.
  BOOL HasPluginOptionDX(const CNX_PluginOptionDescriptions* pDefinitions = nullptr) const;
  BOOL HasPluginOptionMX(const CNX_PluginOptionDescriptions* pDefinitions = nullptr) const;

  int GetPortList(CWordArray& ports, CWordArray& kinds) const;
  CString GetCardClassName() const;
  WORD CalculateCRC() const;

 private:
  static void SetDescr(CString& field, LPCTSTR lpsz);
  BOOL HasPluginOptionDescribed(const CNX_PluginOptionDescriptions* pDefinitions, int nPlainID,
                                LPCTSTR lpszDescription) const;
  void ReadDaughterCards(CArchive& ar, BOOL bVersioned);
  void WriteDaughterCards(CArchive& ar, BOOL bVersioned) const;
  BOOL CompareBeforeParameters(const CNX_AltrivonMatrixCard& other) const;
  BOOL CompareAfterParameters(const CNX_AltrivonMatrixCard& other) const;

  int m_nSlot = -1;
  int m_nSlotWidth = 0;
  int m_nSpareWord = 1;
  int m_nNumPhysIns = 0;
  int m_nNumPhysOuts = 0;
  int m_nElevatorType = 0;
  int m_nElevatorFlags = 0;
  CString m_strElevatorDescr;
  int m_nBackPanelType = 0;
  int m_nBackPanelFlags = 0;
  CString m_strBackPanelDescr;
  int m_nCardClass = kNoCard;
  int m_nCardClassFlags = 0;
  CString m_strCardClassDescr;
  int m_nCardType = kNoCard;
  int m_nCardTypeFlags = 0;
  CString m_strCardTypeDescr;
  int m_nCardOptionFlags = 0;
  int m_nAudioRef = 0;
  int m_nVersion = 0;
  int m_nNumDaughterCards = 0;
  std::array<std::unique_ptr<DaughterCard>, kDaughterCards> m_daughters;
  int m_nOutputMonPresent = 0;
  int m_nOutputMonPrimary = 28;
  int m_nOutputMonSecondary = 28;
  int m_nCardClassID = 0;
  int m_nCardGroupID = 0;
  int m_nIOStartPos = 0;
  int m_nMixedState = -1;
  CParameterManager m_parameters;
  std::vector<WORD> m_pluginOptions;
  BYTE m_byRestricted = 0;
  BYTE m_byIncompatible = 0;
  CString m_strXmlName;
  std::array<int, kServiceIDs> m_serviceIDs{-1, -1, -1, -1, -1};
};

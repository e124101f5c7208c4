// CSBAPanelButtonValidator: the key check of the 16x1 SBA panel. Every key
// that names a source, destination, salvo or command string must name one
// the document has, a breakaway key must hold a level of the panel among
// levels 0-7, and some functions need a partner key or may appear only
// once. Each broken rule adds one CNX_SBAPanelError per key to the list
// (none without a list); the verdict is TRUE only when nothing failed.
// Made on the stack for one check; the database counts are read when it is
// made (both 0 while the engine link is not connected).
//
// The 12x2 panel's check (CHDPanelButtonValidator) is a variant of this
// one: it walks its own banks, checks its own key functions and makes its
// own records through the hooks below.
#pragma once

#include "editor/model/panels/ButtonValidatorBase.h"

class CControlPanel;
class CNX_16x1SBA;

class CSBAPanelButtonValidator : public CButtonValidatorBase {
 public:
  CSBAPanelButtonValidator();
  ~CSBAPanelButtonValidator() override;

  // TRUE when the panel passes every rule.
  BOOL ValidateSBAPanel(const CNX_16x1SBA* pPanel);
  // One key of the panel; FALSE (with a record where the problem has a
  // message) when it names what does not exist.
  BOOL CheckKey(const CNX_16x1SBA* pPanel, int nBank, int nKey, const ButtonFunctionTriple& key);
  // The first key with the code, searching the first bank from the first
  // key and each later bank (up to bank 2) from key 0; -1, -1 and FALSE
  // when there is none.
  static BOOL FindKeyWithFunction(const CNX_16x1SBA* pPanel, int nCode, int nFirstBank, int nFirstKey, int& nBank,
                                  int& nKey);

 protected:
  // ---- what the check walks: banks 0 to GetLastBank, each of
  // GetBankSize keys.
  virtual int GetLastBank() const;
  virtual int GetBankSize(int nBank) const;
  virtual ButtonFunctionTriple GetKey(int nBank, int nKey) const;
  // The per-key check of the panel in hand.
  virtual BOOL CheckPanelKey(int nBank, int nKey, const ButtonFunctionTriple& key);
  // Whether Lock and Protect keys lack a destination key: no Destination key.
  virtual bool LacksDestination(int nDestinationKeys, int nCrosspointKeys) const;

  void AddRecord(int nType, int nBank, int nKey) override;
  BOOL FindNextKey(int nCode, int nStartBank, int nStartKey, int& nBank, int& nKey) const override;

  // The rules over the whole panel after the per-key checks.
  BOOL Validate();
  // Codes 1, 17, 19, 2, 3, 18, 20, 4 and 6 with the records 16, 17, 18;
  // -1 for a code that names no target, else whether the key passes. Both
  // ends of a crosspoint are reported unless bOneRecord is set.
  int CheckTargets(int nBank, int nKey, const ButtonFunctionTriple& key, bool bOneRecord);
  // Breakaway: some level 0-7 of the mask is a valid level of the panel.
  BOOL CheckBreakaway(int nBank, int nKey, const ButtonFunctionTriple& key);

 protected:
  // The panel in hand, for its valid levels.
  const CControlPanel* m_pCheckedPanel = nullptr;

 private:
  const CNX_16x1SBA* m_pPanel = nullptr;
};

// CHDPanelButtonValidator: the key check of the 12x2 panel, a variant of
// the 16x1 SBA panel's (CSBAPanelButtonValidator) over its two banks (0 the
// four auxiliary keys, 1 the 24 crosspoint keys). A crosspoint key gives
// one record at most (its destination first); the Swap, Dual Locks and
// Dual Protects keys need both destinations held by a Destination,
// Crosspoint or Status-Only Crosspoint key of the panel; Lock and Protect
// keys need a Destination or a Crosspoint key. Records are
// CNX_HDPanelError.
#pragma once

#include "editor/model/panels/SBAPanelButtonValidator.h"

class CNX_HD12x2Panel;

class CHDPanelButtonValidator : public CSBAPanelButtonValidator {
 public:
  CHDPanelButtonValidator();
  ~CHDPanelButtonValidator() override;

  // TRUE when the panel passes every rule.
  BOOL ValidateHDPanel(const CNX_HD12x2Panel* pPanel);
  BOOL CheckKey(const CNX_HD12x2Panel* pPanel, int nBank, int nKey, const ButtonFunctionTriple& key);
  // Whether some key of either bank with code 2, 3 or 20 has the
  // destination as argument 1.
  static BOOL IsDestinationOnKey(const CNX_HD12x2Panel* pPanel, int nDestination);

 protected:
  int GetLastBank() const override;
  int GetBankSize(int nBank) const override;
  ButtonFunctionTriple GetKey(int nBank, int nKey) const override;
  BOOL CheckPanelKey(int nBank, int nKey, const ButtonFunctionTriple& key) override;
  bool LacksDestination(int nDestinationKeys, int nCrosspointKeys) const override;
  void AddRecord(int nType, int nBank, int nKey) override;

 private:
  const CNX_HD12x2Panel* m_pPanel = nullptr;
};

// CPanelButtonValidator: the key check of the ABA panels. Every key of the
// panel's groups (fixed keys, category keys and, on the 2RU models, the
// second category block) is checked against the logical database, the
// document's local salvos and command strings and the panel's pages; then
// the rules on the number of keys of a function and on the panel's firmware
// are applied. Each broken rule adds one CNX_ABAPanelError to the list; a
// key that fails never stops the check. Made on the stack for one check.
#pragma once

#include "editor/model/panels/ButtonValidatorBase.h"

class CNX_ABAPanel;

class CPanelButtonValidator : public CButtonValidatorBase {
 public:
  // The key groups (the window keys belong to none).
  enum { kFixedKeys = 0, kCategoryKeys = 1, kIndexKeys = 2, kWindowKeys = 3 };

  CPanelButtonValidator();
  ~CPanelButtonValidator() override;

  // TRUE when the panel passes every rule.
  BOOL ValidateAbaPanel(CNX_ABAPanel* pPanel);
  // The Page keys of the groups and of the windows.
  static int CountPageButtons(const CNX_ABAPanel* pPanel);
  // One key; at most one record (two for a crosspoint with both ends out of
  // range). Page keys are checked against the panel being validated.
  BOOL CheckKey(int nGroup, int nNumber, const ButtonFunctionTriple& key);
  // The next key with the function code from (group, number) on; -1, -1
  // and FALSE when none is left.
  static BOOL FindKeyWithFunction(const CNX_ABAPanel* pPanel, int nCode, int nStartGroup, int nStartNumber,
                                  int& nGroup, int& nNumber);

  // The groups of a model, their sizes and their keys.
  static int GetGroupCount(int nModel);
  static int GetGroupSize(int nModel, int nGroup);
  static ButtonFunctionTriple GetGroupKey(const CNX_ABAPanel* pPanel, int nGroup, int nNumber);

 protected:
  void AddRecord(int nKind, int nGroup, int nNumber) override;
  BOOL FindNextKey(int nCode, int nStartGroup, int nStartNumber, int& nGroup, int& nNumber) const override;

 private:
  CNX_ABAPanel* m_pPanel = nullptr;
};

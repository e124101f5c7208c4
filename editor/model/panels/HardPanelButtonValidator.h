// CHardPanelButtonValidator: the key check of the hardware panels with key
// banks and LCD pages (the XY family). Bank 0 holds the two auxiliary keys,
// bank 1 the destination keys and bank 2 the source keys the model has.
// Every key is checked against the logical database, the document's local
// salvos and command strings; then the model's rules apply: keys that need
// a destination, keys a dual-bus panel cannot have, keys there may be only
// one of, and on the IDE panels the page keys and the reachability of the
// LCD pages. Each broken rule adds one CNX_XYPanelError to the list. Made
// on the stack for one check.
#pragma once

#include "editor/model/panels/ButtonValidatorBase.h"

class CHardControlPanel;

class CHardPanelButtonValidator : public CButtonValidatorBase {
 public:
  // Directions of IsPageReachable.
  enum { kGoingDown = 0, kGoingUp = 1 };
  // Page states: which of the page keys a page has.
  enum { kNoPageKey = 0, kPageUpKey = 1, kPageDownKey = 2, kBothPageKeys = 3 };

  CHardPanelButtonValidator();
  ~CHardPanelButtonValidator() override;

  // TRUE when the panel passes every rule.
  BOOL ValidateHardPanel(CHardControlPanel* pPanel);
  // One key of a bank; records as the ABA check makes them.
  BOOL CheckKey(int nBank, int nIndex, const ButtonFunctionTriple& key);
  // The next key with the function code from (bank, index) on, over the keys
  // the check counts; -1, -1 and FALSE when none is left.
  static BOOL FindKeyWithFunction(const CHardControlPanel* pPanel, int nCode, int nStartBank, int nStartIndex,
                                  int& nBank, int& nIndex);
  // Whether walking the pages from one to the other in the direction, page
  // by page and round from the last to the first, only passes pages that
  // have the key for that direction. A page reaches itself.
  static BOOL IsPageReachable(int nFrom, int nTo, int nPageCount, const int* pStates, int nDirection);
  // The keys the check covers in a bank of the panel.
  static int GetBankKeyCount(const CHardControlPanel* pPanel, int nBank);

 protected:
  void AddRecord(int nKind, int nBank, int nIndex) override;
  BOOL FindNextKey(int nCode, int nStartBank, int nStartIndex, int& nBank, int& nIndex) const override;

 private:
  // Whether some key of some LCD page has the code.
  static BOOL IsOnSomePage(CHardControlPanel* pPanel, int nCode);
  // FALSE (one kind-26 record) when some page cannot reach another.
  BOOL CheckPagesReachable(CHardControlPanel* pPanel);

  const CHardControlPanel* m_pPanel = nullptr;
};

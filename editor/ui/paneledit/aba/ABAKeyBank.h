// ABAKeyBank: the keys and used-name sets the ABA assignments page and its
// rules work on, by the page's key number. The single-unit and two-unit
// ABA panels hand their key bank over as it is (ABAPanelKeyBank); the
// Vestra ABA panel's keypad maps each page position to its main key.
#pragma once

#include <memory>

#include "platform/core/String.h"

class CNXTag;
class CNX_ABAPanel;
struct ButtonFunctionTriple;

class ABAKeyBank {
 public:
  virtual ~ABAKeyBank() = default;
  virtual int GetKeyCount() const = 0;
  virtual ButtonFunctionTriple GetKeyDefinition(int nKey) const = 0;
  virtual void SetKeyDefinition(int nKey, const ButtonFunctionTriple& key) = 0;
  // The key's category when it is a Category Index key with a named one; -1 otherwise.
  virtual int GetKeyCategory(int nKey) const = 0;
  virtual void SetKeyCategory(int nKey, int nCategory) = 0;
  virtual void ClearKey(int nKey) = 0;
  // The index that labels the key's place (added to the document's index
  // names when missing); -1 for a place without one.
  virtual int GetDefaultIndex(int nKey) const = 0;
  virtual BOOL IsNameOnKey(const char* pszName) const = 0;
  virtual CNXTag& GetSourceSet() = 0;
  virtual CNXTag& GetDestinationSet() = 0;
  // Marks what a key names (sources, destinations) as used by the panel.
  virtual void MarkKeyNamesUsed(const ButtonFunctionTriple& key) = 0;
  virtual int GetPanelModel() const = 0;
  virtual int GetLevelCount() const = 0;
  virtual int GetPageCount() const = 0;
  virtual void SetPageCount(int nCount) = 0;
  virtual int CountPageButtons() const = 0;
  // Whether a new Chop key is worth the firmware warning.
  virtual bool ChopNeedsWarning() const = 0;
  virtual int GetAlphaScrollView() const = 0;
  virtual void SetAlphaScrollView(int nAlphabetical) = 0;
};

// The key bank of a single-unit or two-unit ABA panel.
class ABAPanelKeyBank : public ABAKeyBank {
 public:
  explicit ABAPanelKeyBank(CNX_ABAPanel& panel) : m_panel(panel) {}
  int GetKeyCount() const override;
  ButtonFunctionTriple GetKeyDefinition(int nKey) const override;
  void SetKeyDefinition(int nKey, const ButtonFunctionTriple& key) override;
  int GetKeyCategory(int nKey) const override;
  void SetKeyCategory(int nKey, int nCategory) override;
  void ClearKey(int nKey) override;
  int GetDefaultIndex(int nKey) const override;
  BOOL IsNameOnKey(const char* pszName) const override;
  CNXTag& GetSourceSet() override;
  CNXTag& GetDestinationSet() override;
  void MarkKeyNamesUsed(const ButtonFunctionTriple& key) override;
  int GetPanelModel() const override;
  int GetLevelCount() const override;
  int GetPageCount() const override;
  void SetPageCount(int nCount) override;
  int CountPageButtons() const override;
  bool ChopNeedsWarning() const override;
  int GetAlphaScrollView() const override;
  void SetAlphaScrollView(int nAlphabetical) override;

 private:
  CNX_ABAPanel& m_panel;
};

// ABAPictureBank: what the ABA picture pages (CNX_EditABALevels) edit on a
// panel: its main, fixed and window keys by the numbers the picture's hot
// spots carry, its windows page by page, and its pages. The single-unit
// and two-unit ABA panels hand theirs over as they are (ABAPanelPictureBank);
// the Vestra ABA panel has one page of sixteen windows and writes a main key
// of the picture into the keypad key it shows.
#pragma once

#include <memory>

class CNX_ABAPanel;
class CNX_PageDefinition;
class CNX_WindowDefinition;
struct ButtonFunctionTriple;

class ABAPictureBank {
 public:
  virtual ~ABAPictureBank() = default;
  virtual int GetLevelCount() const = 0;
  // The main keys the picture shows and paints.
  virtual int GetMainKeyCount() const = 0;
  virtual ButtonFunctionTriple GetMainKey(int nKey) const = 0;
  virtual void SetMainKey(int nKey, const ButtonFunctionTriple& key) = 0;
  virtual ButtonFunctionTriple GetFixedKey(int nKey) const = 0;
  virtual void SetFixedKey(int nKey, const ButtonFunctionTriple& key) = 0;
  // The windows of a page, and those of them with a select and a function key.
  virtual int GetWindowCount() const = 0;
  virtual int GetWindowKeyCount() const = 0;
  virtual ButtonFunctionTriple GetWindowKey(int nWindow, int nHalf) const = 0;
  virtual void SetWindowKey(int nWindow, int nHalf, const ButtonFunctionTriple& key) = 0;
  virtual int GetPageCount() const = 0;
  virtual void SetPageCount(int nCount) = 0;
  virtual int CountPageKeys() const = 0;
  // Window nWindow of page nPage; nullptr when there is none.
  virtual CNX_WindowDefinition* GetWindow(int nPage, int nWindow) const = 0;
  // Puts the new definition in place and hands the old one back; nullptr
  // (the new one deleted) when the place has no window.
  virtual std::unique_ptr<CNX_WindowDefinition> ReplaceWindow(int nPage, int nWindow,
                                                              std::unique_ptr<CNX_WindowDefinition> pWindow) = 0;
};

// The picture page's view of a single-unit or two-unit ABA panel.
class ABAPanelPictureBank : public ABAPictureBank {
 public:
  explicit ABAPanelPictureBank(CNX_ABAPanel& panel) : m_panel(panel) {}
  int GetLevelCount() const override;
  int GetMainKeyCount() const override;
  ButtonFunctionTriple GetMainKey(int nKey) const override;
  void SetMainKey(int nKey, const ButtonFunctionTriple& key) override;
  ButtonFunctionTriple GetFixedKey(int nKey) const override;
  void SetFixedKey(int nKey, const ButtonFunctionTriple& key) override;
  int GetWindowCount() const override;
  int GetWindowKeyCount() const override;
  ButtonFunctionTriple GetWindowKey(int nWindow, int nHalf) const override;
  void SetWindowKey(int nWindow, int nHalf, const ButtonFunctionTriple& key) override;
  int GetPageCount() const override;
  void SetPageCount(int nCount) override;
  int CountPageKeys() const override;
  CNX_WindowDefinition* GetWindow(int nPage, int nWindow) const override;
  std::unique_ptr<CNX_WindowDefinition> ReplaceWindow(int nPage, int nWindow,
                                                      std::unique_ptr<CNX_WindowDefinition> pWindow) override;

 private:
  CNX_PageDefinition* Page(int nPage) const;
  CNX_ABAPanel& m_panel;
};

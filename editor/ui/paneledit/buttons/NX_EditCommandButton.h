// CNX_EditCommandButton: the editor of Command String keys. It picks the
// key's command and also keeps the document's command list: adds, deletes
// and renames commands and edits a command's text as ASCII, hexadecimal
// or a preformatted command. List changes apply at once, even when the
// dialog is cancelled later.
#pragma once

#include <functional>

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_CommandList;
class CNX_CommandString;

class CNX_EditCommandButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditCommandButton)
 public:
  static constexpr UINT IDC_COMMAND = 400;
  static constexpr UINT IDC_ADD = 410;
  static constexpr UINT IDC_DELETE = 420;
  static constexpr UINT IDC_NAME = 460;
  static constexpr UINT IDC_ASCII = 500;
  static constexpr UINT IDC_HEX = 501;
  static constexpr UINT IDC_FORMATTED = 502;
  static constexpr UINT IDC_TEXT = 470;
  static constexpr int kNameLimit = 20;
  static constexpr int kAsciiLimit = 30;
  static constexpr int kHexLimit = 60;

  // The open document's command list and its modified flag; without them
  // the editor lists no commands.
  struct CommandListAccess {
    std::function<CNX_CommandList*()> list;
    std::function<void()> modified;
  };
  static void SetCommandListAccess(CommandListAccess access);

  CNX_EditCommandButton();

 protected:
  const char* GetSection() const override { return "EditCommandPositions"; }
  void CreateControls() override;
  void LoadValues() override;
  void PlaceMore(CIniControlLayout& layout) override;

 private:
  CNX_CommandList* List() const;
  CNX_CommandString* Current() const;
  void Load();
  void FillList();
  void Enable();
  void ShowFormat();
  void ShowText();
  CString ShownText() const;
  void OnSelect();
  void OnNameChanged();
  void OnNameKillFocus();
  void OnTextChanged();
  void OnFormat(int nFormat);
  void RunPreformatted();
  void OnAdd();
  void OnDelete();
  void SetEditText(CEdit& edit, const CString& text);
  CComboBox* m_pCommands = nullptr;
  CEdit* m_pName = nullptr;
  CEdit* m_pText = nullptr;
  CWnd* m_pTextLabel = nullptr;
  CString m_strLastName;
  CString m_strLastText;
  int m_nIndex = 0;
  bool m_bQuiet = false;
};

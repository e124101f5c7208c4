// CNXSalvoDlg: the modal "Salvos" dialog a panel opens to pick a salvo and
// say what to do with it: execute it, edit it or add a new one in the
// separate salvo editor. It never edits itself; it hosts a salvo group in
// normal mode and hands back the chosen salvo and the action.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CButton;
class CNXSalvoControl;
class CNXSalvoMap;

class CNXSalvoDlg : public CDialog {
  DECLARE_DYNAMIC(CNXSalvoDlg)

 public:
  static constexpr UINT IDD = 145;
  enum : UINT { IDC_SALVO_CONTROL = 200 };
  enum : int { kActionNone = 0, kActionExecute = 1, kActionEdit = 2, kActionAdd = 3 };

  explicit CNXSalvoDlg(CWnd* pParent = nullptr);
  ~CNXSalvoDlg() override;

  // Before DoModal. The panel file defaults to the program's.
  void SetSalvoID(int id) { m_salvoId = id; }
  void SetHelpTopic(int topic) { m_helpTopic = topic; }
  void SetPanelFile(const char* path) { m_panelFile = path ? path : ""; }
  // After DoModal.
  int GetSalvoID() const { return m_salvoId; }
  int GetAction() const { return m_action; }
  int GetHelpTopic() const { return m_helpTopic; }

  // While the dialog runs (tests look at it).
  CNXSalvoControl* GetSalvoControl() const { return m_pControl.get(); }
  CNXSalvoMap* GetSalvoMap() const { return m_pMap.get(); }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void Choose(int action);
  void DestroySalvoChildren();

  int m_salvoId = 0;
  int m_action = kActionNone;
  int m_helpTopic = 114;
  CString m_panelFile;
  std::unique_ptr<CNXSalvoControl> m_pControl;
  std::unique_ptr<CNXSalvoMap> m_pMap;
  std::unique_ptr<CButton> m_cancel;
};

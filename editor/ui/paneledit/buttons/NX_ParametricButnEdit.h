// CNX_ParametricButnEdit: the editor of Parametric keys: the name of the
// key's rule set and its control, monitoring and blink rules, each sort in
// its own rule list dialog. The program registers it with the factory.
#pragma once

#include <functional>
#include <memory>

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_DeviceList;
class CValidParametricInformation;

class CNX_ParametricButnEdit : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_ParametricButnEdit)
 public:
  static constexpr UINT IDC_NAME = 481;
  static constexpr UINT IDC_CONFIGURE = 231;
  static constexpr UINT IDC_MONITOR = 232;
  static constexpr UINT IDC_BLINK = 6010;
  static constexpr int kNameLimit = 20;

  // The frames the rule dialogs offer (the open document's device list);
  // none until the program sets where they come from.
  static void SetDeviceListSource(std::function<CNX_DeviceList*()> source);
  // The creator the program registers with the factory.
  static CNX_EditButtonFuncWnd* Create(int nKind);

  explicit CNX_ParametricButnEdit(int nKind = 17);
  ~CNX_ParametricButnEdit() override;

  void SetTabOrder(CWnd* pAfter, CWnd* pBefore) override;

 protected:
  const char* GetSection() const override { return "EditParamPositions"; }
  void CreateControls() override;
  void LoadValues() override;

 private:
  enum RuleSort { kControl, kMonitor, kBlink };
  void OnNameChanged();
  void EditRules(RuleSort sort);
  std::unique_ptr<CValidParametricInformation> m_pDefinitions;
  CEdit* m_pName = nullptr;
  CButton* m_pConfigure = nullptr;
  CButton* m_pMonitor = nullptr;
  CButton* m_pBlink = nullptr;
  CString m_strLastName;
  bool m_bRestoring = false;
};

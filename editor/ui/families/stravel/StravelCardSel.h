// CStravelCardSel: "Select I/O Card Type", the format, the input and
// output card modules and their plug-ins for the slots Change Format was
// chosen on. The lists follow the Add Matrix rules except that dual-output
// modules are never offered; a side without a current module stays
// disabled and keeps its results at -1. A Pallasto row shows only the
// multiviewer on its output side, with every plug-in, and changes nothing
// there.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CComboBox;
class CListBox;
class CStravelModule;
class CStravelModuleHelper;

class CStravelCardSel : public CDialog {
  DECLARE_DYNAMIC(CStravelCardSel)
 public:
  static constexpr UINT IDD = 505;
  static constexpr int IDC_FORMAT = 437;
  static constexpr int IDC_INPUT_CARD = 441;
  static constexpr int IDC_OUTPUT_CARD = 442;
  static constexpr int IDC_INPUT_PLUGINS = 1001;
  static constexpr int IDC_OUTPUT_PLUGINS = 1002;
  static constexpr UINT kHelpTopic = 973;
  static constexpr LPCTSTR kCaption = "Change I/O Card Type";

  explicit CStravelCardSel(CWnd* pParent = nullptr);
  ~CStravelCardSel() override;

  // ---- inputs
  const CStravelModuleHelper* m_pHelper = nullptr;
  int m_nSmallFrame = 0;
  int m_nTdm = 0;
  int m_nMultiviewer = 0;
  int m_nCurrentFormat = -1;
  int m_nCurrentInputModule = -1;
  int m_nCurrentOutputModule = -1;
  std::vector<WORD> m_currentInputPlugins;
  std::vector<WORD> m_currentOutputPlugins;

  // ---- results
  int m_nFormat = -1;
  int m_nInputModule = -1;
  int m_nOutputModule = -1;
  std::vector<WORD> m_inputPlugins;
  std::vector<WORD> m_outputPlugins;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  // The modules the format offers, by card type (1 inputs, 0 outputs).
  std::vector<const CStravelModule*> ModulesFor(int nFormat, int nType) const;
  void FillCards(CComboBox& combo, const std::vector<const CStravelModule*>& modules);
  void FillPlugins(bool bInput, const CStravelModule* pModule, const std::vector<WORD>* pSelected);
  void OnFormatChanged();
  void OnInputCardChanged();
  void OnOutputCardChanged();
  int Selected(CComboBox& combo) const;
  static std::vector<WORD> SelectedItems(CListBox& list);

  std::unique_ptr<CComboBox> m_pFormat, m_pInputCard, m_pOutputCard;
  std::unique_ptr<CListBox> m_pInputPlugins, m_pOutputPlugins;
  bool m_bInputSide = false;
  bool m_bOutputSide = false;
};

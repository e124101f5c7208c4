// CNX_EditRouterSignalTypesDlg2: "Edit Component Signal Types", the input
// EQ and output reclocker settings of a multi-rate digital component,
// given as signal types: the source list with the EQ box (codes 46 and 47
// of the matrix's allowed types) and the destination list with the
// reclocker box (the other allowed types). OK writes every input's and
// output's row code; Cancel writes nothing.
#pragma once

#include <vector>

#include "editor/ui/frames/NX_IOSignalTypesSortedList.h"
#include "platform/ui/Dialog.h"

class CNX_Matrix;
class CNX_Component;

class CNX_EditRouterSignalTypesDlg2 : public CDialog {
 public:
  enum {
    IDD = 347,
    IDC_RECLOCKER = 780,
    IDC_EQ = 779,
    IDC_DESTINATIONS = 778,
    IDC_SOURCES = 775,
    IDC_FRAME_HEADER = 659,
    IDC_COMPONENT_HEADER = 777,
    IDC_LEVEL_HEADER = 776,
  };
  static constexpr int kHelpTopic = 819;

  CNX_EditRouterSignalTypesDlg2(CNX_Component* pComponent, CNX_Matrix* pMatrix, BOOL bEditable, CWnd* pParent);
  ~CNX_EditRouterSignalTypesDlg2() override;

  // The three header texts ("Frame:  %s", "Component:  %s", "Level:  %s").
  CString m_frameHeader, m_componentHeader, m_levelHeader;
  CNX_IOSignalTypesSortedList& GetSourceList() { return m_sources; }
  CNX_IOSignalTypesSortedList& GetDestinationList() { return m_destinations; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void FillList(CNX_IOSignalTypesSortedList& list, const char* title, const char* typeTitle, int nFirst,
                std::vector<unsigned>& types);

  CNX_IOSignalTypesSortedList m_sources, m_destinations;
  CNX_Component* m_pComponent;
  CNX_Matrix* m_pMatrix;
  std::vector<unsigned> m_inputTypes, m_outputTypes;
  BOOL m_bEditable;
};

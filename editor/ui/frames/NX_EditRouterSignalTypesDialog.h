// CNX_EditRouterSignalTypesDialog: "Edit Port Signal Types", the signal
// types of a data router component, whose ports are bidirectional: port i
// is input i and output i and carries one type. The rows show the port,
// its source and destination numbers and its type; the box gives its type
// to every selected row. OK writes each port's type to input i and output
// i (only below the component's output count for outputs); Cancel writes
// nothing. Without editing the box is disabled and OK writes the codes
// unchanged.
#pragma once

#include <vector>

#include "editor/ui/frames/NX_RouterPortSignalTypesList.h"
#include "platform/ui/Dialog.h"

class CNX_Matrix;
class CNX_Component;

class CNX_EditRouterSignalTypesDialog : public CDialog {
 public:
  enum {
    IDD = 329,
    IDC_APPLY = 689,
    IDC_PORTS = 687,
    IDC_SIGNAL_TYPE = 688,
    IDC_PORT_TITLE = 697,
    IDC_SOURCE_TITLE = 698,
    IDC_DEST_TITLE = 699,
    IDC_TYPE_TITLE = 700,
    IDC_FRAME_NAME = 692,
    IDC_LEVEL = 430,
    IDC_NAME = 693,
    IDC_NAME_LABEL = 691,
  };
  static constexpr int kHelpTopic = 819;

  explicit CNX_EditRouterSignalTypesDialog(CWnd* pParent);
  ~CNX_EditRouterSignalTypesDialog() override;

  // The frame name; with a component "Component Name:", without one
  // "Matrix Name:" and the matrix's component 0.
  void SetTarget(LPCTSTR lpszFrameName, CNX_Matrix* pMatrix, CNX_Component* pComponent);
  void SetEditable(int nFlag) { m_nEditable = nFlag; }
  CNX_RouterPortSignalTypesList& GetList() { return m_list; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnTypeChanged();
  void OnRowChanged(NMHDR*, LRESULT*);

  CNX_RouterPortSignalTypesList m_list;
  CString m_frameName, m_level, m_name, m_nameLabel;
  CNX_Matrix* m_pMatrix = nullptr;
  CNX_Component* m_pComponent = nullptr;
  std::vector<unsigned> m_types;
  int m_nEditable = 1;
};

/*
 * Loads an existing thread into the shared thread dialog and, on OK, compares the edited ends with
 * the original kept in m_oldThread. A real change is expanded twice, the edited thread into
 * m_newConnections and the original into m_replaced.
 */
#include "editor/ui/tielines/NX_EditTieLineDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditTieLineDlg, CNX_TieLineThreadDlg)

namespace {

using EditDlg = CNX_EditTieLineDlg;

const DialogTemplate& EditThreadTemplate() {
  static const DialogTemplate t =
      EditDlg::MakeTemplate(EditDlg::IDD, "Edit Meshline Thread", 140, "Level Output:", "Level Input:", FALSE, 118);
  return t;
}

}  // namespace

CNX_EditTieLineDlg::CNX_EditTieLineDlg(CNX_DeviceList* pDeviceList, const CNX_TieLineConnectionInfo& thread,
                                       CWnd* pParent)
    : CNX_TieLineThreadDlg(EditThreadTemplate(), pDeviceList, pParent, kHelpContext, "Edit Meshline Thread"),
      m_oldThread(thread) {
  // m_thread belongs to the base class, so it cannot be set in the initializer list. Edits go to
  // it, while m_oldThread keeps the values as they came.
  m_thread = thread;
}

CNX_EditTieLineDlg::~CNX_EditTieLineDlg() = default;

CNX_TieLineConnectionInfo* CNX_EditTieLineDlg::GetReplacedConnection(int nIndex) const {
  // The dialog keeps ownership, so the pointer is valid only while m_replaced holds the
  // connection. An index out of range gives null.
  return nIndex >= 0 && nIndex < GetReplacedConnectionCount() ? m_replaced[static_cast<std::size_t>(nIndex)].get()
                                                              : nullptr;
}

void CNX_EditTieLineDlg::ShowSide(BOOL bFrom) {
  const int nValue = m_builder.NormaliseEnd(bFrom ? m_thread.GetSourceFrameID() : m_thread.GetDestinationFrameID());
  if (bFrom) m_thread.SetSourceFrameID(nValue);
  else m_thread.SetDestinationFrameID(nValue);
  SelectValue(bFrom ? IDC_FROM_FRAME : IDC_TO_FRAME, nValue);
  // Works from frame to level to port, filling each list before selecting in it.
  FillLevels(bFrom);
  // A combiner system as an end gets no level selection.
  if (!m_builder.IsSystem(nValue)) {
    SelectValue(bFrom ? IDC_FROM_LEVEL : IDC_TO_LEVEL,
                bFrom ? m_thread.GetSourceLevel() : m_thread.GetDestinationLevel());
  }
  FillPorts(bFrom);
  SelectValue(bFrom ? IDC_OUTPUT : IDC_INPUT, bFrom ? m_thread.GetOutputNumber() : m_thread.GetInputNumber());
}

BOOL CNX_EditTieLineDlg::OnInitDialog() {
  CNX_TieLineThreadDlg::OnInitDialog();
  FillFrameLists();
  ShowSide(TRUE);
  ShowSide(FALSE);
  return TRUE;
}

void CNX_EditTieLineDlg::OnOK() {
  if (!CheckBlanks(TRUE)) return;
  CNX_TieLineConnectionInfo old(m_oldThread);
  // ShowSide normalised the ends of m_thread in the same way. Without this step an untouched
  // thread inside a system could differ from its original and be expanded.
  old.SetSourceFrameID(m_builder.NormaliseEnd(old.GetSourceFrameID()));
  old.SetDestinationFrameID(m_builder.NormaliseEnd(old.GetDestinationFrameID()));
  if (m_thread.HasSameEnds(old)) {
    EndDialog(IDCANCEL);
    return;
  }
  m_newConnections.clear();
  m_replaced.clear();
  const CNX_TieLineThreadBuilder::Classification code = m_builder.Classify(m_thread);
  if (code != CNX_TieLineThreadBuilder::kExpand) {
    if (AskRedo(code)) return;
    EndDialog(IDOK);
    return;
  }
  BOOL bAll = m_builder.Expand(m_thread, 1, TRUE, kMaxConnections, m_newConnections);
  // Expand stands left of && so that it runs even if the first expansion hit the limit; the other
  // order would leave m_replaced empty.
  bAll = m_builder.Expand(old, 1, FALSE, kMaxConnections, m_replaced) && bAll;
  if (!bAll) WarnCapacity(kMaxConnections);
  EndDialog(IDOK);
}

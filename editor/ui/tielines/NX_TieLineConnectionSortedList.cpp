/*
 * Turns connections into rows of text and keeps each connection's pointer as item data, from which
 * rows are rewritten and compared. Cells show names where there are any, while sorting compares
 * the numbers behind them. Producing a cell can have a side effect, as a port without a name calls
 * ShowError. The device list and both error windows should therefore be set before the first
 * AddRow.
 */
#include "editor/ui/tielines/NX_TieLineConnectionSortedList.h"

#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_TieLineConnectionSortedList, CSortedListCtrl)

namespace {

// The output (input) connectors as "001 , 012"; "NA" when there is none.
CString ConnectorText(const TLM_PhysicalConnectors& connectors, bool bOutputs) {
  const int nCount = bOutputs ? connectors.GetOutputConnectorCount() : connectors.GetInputConnectorCount();
  if (nCount == 0) return "NA";
  CString text;
  for (int i = 0; i < nCount; ++i) {
    CString one;
    // Connector numbers are stored from 0 and shown from 1, padded to three digits: stored 0 and
    // 11 come out as 001 and 012. Only the last one goes without a separator.
    one.Format(i + 1 < nCount ? "%.3d , " : "%.3d",
               (bOutputs ? connectors.GetOutputConnectorAt(i) : connectors.GetInputConnectorAt(i)) + 1);
    text += one;
  }
  return text;
}

// Compares instead of subtracting, so values far apart cannot overflow, and the result is exactly
// -1, 0 or 1.
int CompareInts(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

CNX_TieLineConnectionSortedList::CNX_TieLineConnectionSortedList() : CSortedListCtrl(TRUE, TRUE) {}

CNX_TieLineConnectionSortedList::~CNX_TieLineConnectionSortedList() = default;

void CNX_TieLineConnectionSortedList::CreateColumns() {
  static const char* const kHeaders[kColumnCount] = {"From Frame", "Level",      "Level Output", "To Frame",
                                                     "Level",      "Level Input", "Physical OUTs", "Physical INs"};
  CRect client;
  GetClientRect(&client);
  // Integer division drops the remainder: a client width of 605 gives columns of 75 and leaves 5
  // pixels unused. The width is read once, so the list should have its size before this call.
  const int w = client.Width() / kColumnCount;
  for (int i = 0; i < kColumnCount; ++i) InsertColumn(i, kHeaders[i], LVCFMT_LEFT, w);
}

void CNX_TieLineConnectionSortedList::ShowError() {
  if (m_pErrorWindow) m_pErrorWindow->ShowWindow(SW_SHOW);
  // The flag depends on the message window: while none is set, HasError stays 0 even if a cell
  // reads ERROR. Once set, the flag is not cleared by this class.
  if (m_pErrorMessageWindow) {
    m_bError = 1;
    m_pErrorMessageWindow->ShowWindow(SW_SHOW);
  }
}

CString CNX_TieLineConnectionSortedList::FrameText(int nFrameID) const {
  return CNX_TieLineThreadBuilder::FrameName(m_pDeviceList, nFrameID, "Altrivon %d");
}

CString CNX_TieLineConnectionSortedList::GetCellText(const CNX_TieLineConnectionInfo& c, int nColumn) {
  CString text;
  // Decides how the two port columns are filled. Outside a system the port's name is looked up,
  // and a failed lookup raises the error display. Inside one, only a source of role 2 or a
  // destination of role 3 shows its number; otherwise the cell stays blank and no error is raised.
  const BOOL bInSystem = c.GetCombinerSystemID() != -1;
  switch (nColumn) {
    case 0: return FrameText(c.GetSourceFrameID());
    case 1: return CNX_TieLineThreadBuilder::LevelName(c.GetSourceLevel());
    case 2:
      if (!bInSystem) {
        text = CNX_TieLineThreadBuilder::OutputName(c.GetSourceLevel(), c.GetOutputNumber());
        if (text.IsEmpty()) {
          text = "ERROR";
          ShowError();
        }
      } else if (CNX_TieLineThreadBuilder::FrameRole(m_pDeviceList, c.GetSourceFrameID()) == 2) {
        text.Format("OUT %d", c.GetOutputNumber());
      }
      return text;
    case 3: return FrameText(c.GetDestinationFrameID());
    case 4: return CNX_TieLineThreadBuilder::LevelName(c.GetDestinationLevel());
    case 5:
      if (!bInSystem) {
        text = CNX_TieLineThreadBuilder::InputName(c.GetDestinationLevel(), c.GetInputNumber());
        if (text.IsEmpty()) {
          text = "ERROR";
          ShowError();
        }
      } else if (CNX_TieLineThreadBuilder::FrameRole(m_pDeviceList, c.GetDestinationFrameID()) == 3) {
        text.Format("IN %d", c.GetInputNumber());
      }
      return text;
    case 6: return ConnectorText(c.GetPhysicalConnectors(), true);
    case 7: return ConnectorText(c.GetPhysicalConnectors(), false);
    default: return text;
  }
}

int CNX_TieLineConnectionSortedList::AddRow(CNX_TieLineConnectionInfo* pConnection) {
  // The row starts with empty text and the pointer as item data, because UpdateRow finds the
  // connection through that data. A negative result means no row was made, and it is passed on to
  // the caller.
  const int nRow =
      InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), "", 0, 0, 0, reinterpret_cast<LPARAM>(pConnection));
  if (nRow >= 0) UpdateRow(nRow);
  return nRow;
}

CNX_TieLineConnectionInfo* CNX_TieLineConnectionSortedList::GetRowConnection(int nRow) const {
  return reinterpret_cast<CNX_TieLineConnectionInfo*>(GetItemData(nRow));
}

void CNX_TieLineConnectionSortedList::UpdateRow(int nRow) {
  const CNX_TieLineConnectionInfo* p = GetRowConnection(nRow);
  // A row without a connection keeps its texts.
  if (!p) return;
  for (int i = 0; i < kColumnCount; ++i) SetItemText(nRow, i, GetCellText(*p, i));
}

int CNX_TieLineConnectionSortedList::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* a = reinterpret_cast<const CNX_TieLineConnectionInfo*>(lParam1);
  const auto* b = reinterpret_cast<const CNX_TieLineConnectionInfo*>(lParam2);
  // A missing connection compares as equal, which avoids reading through a null pointer.
  if (!a || !b) return 0;
  int r = 0;
  switch (GetSortColumn()) {
    case 0: r = CompareInts(a->GetSourceFrameID(), b->GetSourceFrameID()); break;
    case 1: r = CompareInts(a->GetSourceLevel(), b->GetSourceLevel()); break;
    case 2: r = CompareInts(a->GetOutputNumber(), b->GetOutputNumber()); break;
    case 3: r = CompareInts(a->GetDestinationFrameID(), b->GetDestinationFrameID()); break;
    case 4: r = CompareInts(a->GetDestinationLevel(), b->GetDestinationLevel()); break;
    case 5: r = CompareInts(a->GetInputNumber(), b->GetInputNumber()); break;
    // The two physical connector columns end up here with r at 0, so sorting by them treats all
    // rows as equal.
    default: break;
  }
  // r is only -1, 0 or 1, so changing its sign reverses the order without overflow and leaves ties
  // as ties.
  return IsSortAscending() ? r : -r;
}

#include "editor/ui/devicecomm/SnmpSortListCtrl.h"

#include <cstring>

#include "editor/link/SNMPData.h"

IMPLEMENT_DYNAMIC(CSnmpSortListCtrl, CSortedListCtrl)

namespace {

int CompareTrapNumbers(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

CSnmpSortListCtrl::CSnmpSortListCtrl() : CSortedListCtrl(TRUE, FALSE) {}

CString CSnmpSortListCtrl::GetCellText(const CTrapAddress& trap, int nColumn) const {
  CString text;
  switch (nColumn) {
    case kColAddress:
      text.Format("%s:%d", trap.GetAddress().GetString(), trap.GetPort());
      break;
    case kColTimeout:
      text.Format("%d", trap.GetTimeout());
      break;
    case kColRetry:
      text.Format("%d", trap.GetRetryCount());
      break;
    case kColCommunity:
      text = m_pData ? m_pData->GetCommunityName(trap.GetCommunityNumber()) : CString("---");
      break;
    case kColVersion:
      text = trap.GetVersionName();
      break;
    default:
      break;
  }
  return text;
}

CTrapAddress* CSnmpSortListCtrl::GetTrap(int nItem) const {
  return reinterpret_cast<CTrapAddress*>(GetItemData(nItem));
}

int CSnmpSortListCtrl::AppendRow(CTrapAddress* pTrap) {
  const int at = InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), "", 0, 0, 0, reinterpret_cast<LPARAM>(pTrap));
  if (at >= 0) RedrawRow(at);
  return at;
}

void CSnmpSortListCtrl::RedrawRow(int nItem) {
  const CTrapAddress* trap = GetTrap(nItem);
  if (trap == nullptr) return;
  for (int c = 0; c < kColCount; ++c) SetItemText(nItem, c, GetCellText(*trap, c));
}

void CSnmpSortListCtrl::RedrawAllRows() {
  for (int i = 0; i < GetItemCount(); ++i) RedrawRow(i);
}

int CSnmpSortListCtrl::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* a = reinterpret_cast<const CTrapAddress*>(lParam1);
  const auto* b = reinterpret_cast<const CTrapAddress*>(lParam2);
  if (a == nullptr || b == nullptr) return 0;
  int result = 0;
  switch (GetSortColumn()) {
    case kColAddress: {
      if (m_pData != nullptr) {
        int x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};
        CSNMPData::ParseDottedAddress(a->GetAddress(), x[0], x[1], x[2], x[3]);
        CSNMPData::ParseDottedAddress(b->GetAddress(), y[0], y[1], y[2], y[3]);
        for (int i = 0; i < 4 && result == 0; ++i) result = CompareTrapNumbers(x[i], y[i]);
      }
      if (result == 0) result = CompareTrapNumbers(a->GetPort(), b->GetPort());
      break;
    }
    case kColTimeout:
      result = CompareTrapNumbers(a->GetTimeout(), b->GetTimeout());
      break;
    case kColRetry:
      result = CompareTrapNumbers(a->GetRetryCount(), b->GetRetryCount());
      break;
    case kColCommunity: {
      const CString x = GetCellText(*a, kColCommunity), y = GetCellText(*b, kColCommunity);
      result = std::strcmp(x.GetString(), y.GetString());  // bytes as unsigned characters
      break;
    }
    case kColVersion:
      result = CompareTrapNumbers(a->GetVersion(), b->GetVersion());
      break;
    default:
      break;
  }
  return IsSortAscending() ? result : -result;
}

/*
 * Presents alarm items as rows of a report list and orders those rows. The item's address travels
 * as the row's data: InsertAlarm stores it, GetAlarm casts it back and CompareItems receives it
 * for sorting, so an item must outlive its row. GetCellText supplies both the texts drawn and the
 * texts compared, Frame ID alone being compared by number. Columns must exist before rows are
 * added, and without a catalogue the module cells and the names of extended alarms stay empty.
 */
#include "editor/ui/alarms/NX_AlarmsSortedList.h"

#include <cstring>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/alarms/NX_AlarmInfo.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_AlarmsSortedList, CSortedListCtrl)

namespace {

constexpr const char* kAlarmRowNone = "----";

bool IsUnsetAlarmField(int nValue) { return nValue == -1 || nValue == 0xFFFF; }

}  // namespace

CNX_AlarmsSortedList::CNX_AlarmsSortedList() : CSortedListCtrl(TRUE, FALSE) {}

CNX_AlarmsSortedList::~CNX_AlarmsSortedList() = default;

void CNX_AlarmsSortedList::CreateColumns() {
  // The client area is that of the window within its sunken edge (the
  // view's own client is laid out only once it is shown).
  CRect window;
  GetWindowRect(&window);
  // Room is kept for a vertical scroll bar. The widths below divide before they multiply, so w =
  // 610 gives 610 / 20 * 3 = 90, not 91.
  const int w = window.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
  const int nameWidth = w / 5 + w / 20;
  // The rows must follow the order of Column and number kColumnCount, because the loop uses i for
  // both the list column and this array.
  const struct {
    const char* heading;
    int width;
  } columns[] = {{"Frame ID", w / 20 * 3}, {"Frame Type", w / 5},      {"Module", w / 5},
                 {"Level/Slot", w / 15 * 2}, {"Alarm", w / 15 * 2},      {"Alarm Name", nameWidth},
                 {"Alarm Description", nameWidth * 2}};
  for (int i = 0; i < kColumnCount; ++i) InsertColumn(i, columns[i].heading, LVCFMT_LEFT, columns[i].width);
  // The sorted columns' headings are drawn here, in the list's font.
  if (CHeaderCtrl* pHeader = GetHeaderCtrl()) pHeader->SetFont(GetFont());
}

CString CNX_AlarmsSortedList::GetCellText(const CNX_AlarmInfo& item, int nColumn) const {
  CString text;
  const bool bExtended = item.IsExtended();
  switch (nColumn) {
    case kColFrameId:
      if (IsUnsetAlarmField(item.GetFrameId())) return kAlarmRowNone;
      text.Format("%d", item.GetFrameId());
      return text;
    case kColFrameType: {
      if (IsUnsetAlarmField(item.GetFrameType())) return kAlarmRowNone;
      const char* name = CNX_DownloadableDevice::GetDeviceTypeName(item.GetFrameType());
      // A frame type without a known name gives null, which must not reach the CString constructor
      // as a name.
      return name ? CString(name) : CString(kAlarmRowNone);
    }
    case kColModule:
      return m_pCatalogue ? m_pCatalogue->GetModuleName(item.GetFrameType(), item.GetModule()) : CString();
    case kColLevelSlot:
      if (IsUnsetAlarmField(item.GetLevelOrSlot())) return kAlarmRowNone;
      if (bExtended) {
        text.Format("Slot %d", item.GetLevelOrSlot());
      } else {
        GetEditorContext().GetLevelName(item.GetLevelOrSlot(), text);
      }
      return text;
    case kColAlarm:
      // Types count from 0 and show from 1: type 4 reads "005". The zero padding lets the text
      // sort follow the number up to 999, which the unpadded hex masks do not.
      if (bExtended) text.Format("%.3d", item.GetAlarmType() + 1);
      else text.Format("0x%X", static_cast<unsigned>(item.GetGeneralAlarms()));
      return text;
    case kColAlarmName:
    case kColDescription:
      if (!bExtended) return CNX_AlarmInfo::GetGeneralAlarmNameOfMask(item.GetGeneralAlarms());
      if (!m_pCatalogue) return CString();
      return nColumn == kColAlarmName
                 ? m_pCatalogue->GetPortAlarmTypeName(item.GetFrameType(), item.GetModule(), item.GetAlarmType())
                 : m_pCatalogue->GetAlarmTypeName(item.GetFrameType(), item.GetModule(), item.GetAlarmType());
    default: return CString();
  }
}

int CNX_AlarmsSortedList::InsertAlarm(int nIndex, CNX_AlarmInfo* pItem) {
  const int nRow = InsertItem(LVIF_TEXT | LVIF_PARAM, nIndex, GetCellText(*pItem, 0), 0, 0, 0,
                              reinterpret_cast<LPARAM>(pItem));
  // The insertion has filled the first column only; UpdateRow finds the item through the row data
  // just stored and writes the rest.
  if (nRow >= 0) UpdateRow(nRow);
  return nRow;
}

// Only texts change here: after an edit the row keeps its place until the list is sorted again.
void CNX_AlarmsSortedList::UpdateRow(int nRow) {
  const CNX_AlarmInfo* pItem = GetAlarm(nRow);
  if (!pItem) return;
  for (int i = 0; i < kColumnCount; ++i) SetItemText(nRow, i, GetCellText(*pItem, i));
}

CNX_AlarmInfo* CNX_AlarmsSortedList::GetAlarm(int nRow) const {
  return reinterpret_cast<CNX_AlarmInfo*>(GetItemData(nRow));
}

int CNX_AlarmsSortedList::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* a = reinterpret_cast<const CNX_AlarmInfo*>(lParam1);
  const auto* b = reinterpret_cast<const CNX_AlarmInfo*>(lParam2);
  if (!a || !b) return 0;
  int r = 0;
  const int nColumn = GetSortColumn();
  if (nColumn == kColFrameId) {
    r = a->GetFrameId() < b->GetFrameId() ? -1 : (a->GetFrameId() > b->GetFrameId() ? 1 : 0);
  } else {
    // Byte by byte as unsigned characters, with case.
    const int c = std::strcmp(GetCellText(*a, nColumn), GetCellText(*b, nColumn));
    r = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // r is -1, 0 or 1 by now, so negating it reverses the order without overflow and leaves equal
  // items equal.
  return IsSortAscending() ? r : -r;
}

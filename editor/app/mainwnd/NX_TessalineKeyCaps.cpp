// The router window's "&Print Key Caps": the key caps of the selected control
// panels, a landscape page each, with the document's hard-panel font and key
// colours.
#include "common/NXTag.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/panels/NX_PrintKeyCaps.h"

void CNX_TessalineMainWnd::OnPrintKeyCaps() {
  CSadiraDoc* doc = GetSadiraDoc();
  if (doc == nullptr || m_pTree == nullptr) return;
  // Every selected row's own device, as the menu that offered the command
  // takes it (a panel shown below its Vestra system is that panel); the
  // frames among them print nothing.
  CNXTag addresses;
  addresses.Create(CNX_PrintKeyCaps::kAddresses);
  for (HTREEITEM h : SelectedItems()) {
    const ItemRecord* record = GetItemRecord(h);
    const auto* panel = record ? dynamic_cast<const CControlPanel*>(record->pDevice) : nullptr;
    if (panel && panel->GetPanelId() >= 0 && panel->GetPanelId() < CNX_PrintKeyCaps::kAddresses)
      addresses.SetBit(panel->GetPanelId());
  }
  LOGFONT lf{};
  const BOOL bFont = doc->GetHardPanelFont(lf);
  PrintPanelKeyCaps(addresses, doc->GetDeviceList(), bFont ? &lf : nullptr, doc->GetButtonColors(), this);
}

// The router window's "&Print Key Caps": the key caps of the selected control
// panel, one landscape page, with the document's hard-panel font and key
// colours.
#include "common/NXTag.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/panels/NX_PrintKeyCaps.h"

void CNX_TessalineMainWnd::OnPrintKeyCaps() {
  auto* panel = dynamic_cast<CControlPanel*>(GetSelectedDevice());
  CSadiraDoc* doc = GetSadiraDoc();
  if (panel == nullptr || doc == nullptr) return;
  CNXTag addresses;
  addresses.Create(CNX_PrintKeyCaps::kAddresses);
  addresses.SetBit(panel->GetPanelId());
  LOGFONT lf{};
  const BOOL bFont = doc->GetHardPanelFont(lf);
  PrintPanelKeyCaps(addresses, doc->GetDeviceList(), bFont ? &lf : nullptr, doc->GetButtonColors(), this);
}

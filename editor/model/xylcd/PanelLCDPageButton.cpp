#include "editor/model/xylcd/PanelLCDPageButton.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

void PanelLCDPageButton::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_triple.code) << static_cast<WORD>(m_triple.arg1)
       << static_cast<WORD>(m_triple.arg2);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, "PanelLCDPageButton", "version")) return;
  WORD code = 0, arg1 = 0, arg2 = 0;
  ar >> code >> arg1 >> arg2;
  m_triple = {code, arg1, arg2};
}

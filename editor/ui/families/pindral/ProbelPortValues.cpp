#include "editor/ui/families/pindral/ProbelPortValues.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"

namespace probel {

bool HasLevels(int nProtocol) { return nProtocol == 24 || nProtocol == 25; }

CString FormatListValue(int nListValue, int nProtocol) {
  CString text;
  if (HasLevels(nProtocol))
    text.Format("%d-%d", nListValue / kLevelSpan, nListValue % kLevelSpan);
  else
    text.Format("%d", nListValue % kLevelSpan);
  return text;
}

int ParseStoredValue(const CString& text) {
  if (text.IsEmpty()) return -1;
  const int dash = text.Find('-');
  if (dash < 0) return std::atoi(text) - 1;
  return std::atoi(text.Left(dash)) * kLevelSpan + std::atoi(text.Mid(dash + 1)) - 1;
}

int InsertSorted(std::vector<int>& values, int nValue) {
  auto it = std::lower_bound(values.begin(), values.end(), nValue);
  if (it != values.end() && *it == nValue) return -1;
  const int at = static_cast<int>(it - values.begin());
  values.insert(it, nValue);
  return at;
}

int FindSorted(const std::vector<int>& values, int nValue) {
  auto it = std::lower_bound(values.begin(), values.end(), nValue);
  return it != values.end() && *it == nValue ? static_cast<int>(it - values.begin()) : -1;
}

CNX_Component* FirstComponent(const CMatrixDisplayInfo& row) {
  CNX_ComponentManager* pComponents = row.GetComponentManager();
  return pComponents && pComponents->GetCount() > 0 ? pComponents->GetComponent(0) : nullptr;
}

}  // namespace probel

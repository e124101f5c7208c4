#include "editor/model/families/stravel/StravelCardDescriptionSource.h"

namespace {

CStravelCardDescriptionSource* g_pSource = nullptr;

}  // namespace

CStravelCardDescriptionSource* GetStravelCardDescriptionSource() { return g_pSource; }

CStravelCardDescriptionSource* SetStravelCardDescriptionSource(CStravelCardDescriptionSource* pSource) {
  CStravelCardDescriptionSource* pPrevious = g_pSource;
  g_pSource = pSource;
  return pPrevious;
}

#include "editor/model/devices/NX_RulesDatabaseProvider.h"

#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"

namespace {
CNX_RulesDatabaseProvider* g_pRulesProvider = nullptr;
}  // namespace

CNX_RulesDatabaseProvider* GetRulesDatabaseProvider() { return g_pRulesProvider; }

CNX_RulesDatabaseProvider* SetRulesDatabaseProvider(CNX_RulesDatabaseProvider* pProvider) {
  CNX_RulesDatabaseProvider* pOld = g_pRulesProvider;
  g_pRulesProvider = pProvider;
  return pOld;
}

AllowedSizeInfo::AllowedSizeInfo() = default;
AllowedSizeInfo::~AllowedSizeInfo() = default;

namespace {
const CNX_AltrivonAllowedMatrixSize* FindSize(const CNX_AltrivonAllowedMatrixSizeList& list, int nInputs,
                                              int nOutputs, bool bLogical) {
  for (int i = 0; i < list.GetCount(); ++i) {
    const CNX_MatrixSize& size = *list.GetSize(i)->GetMatrixSize();
    const int in = bLogical ? size.GetLogicalInputs() : size.GetInputs();
    const int out = bLogical ? size.GetLogicalOutputs() : size.GetOutputs();
    if (in == nInputs && out == nOutputs) return list.GetSize(i);
  }
  return nullptr;
}
}  // namespace

void LookupAllowedMatrixSize(CNX_RulesDatabaseProvider& provider, int nFirmwareVersion, int nMatrixType,
                             int nInputs, int nOutputs, int nLogicalInputs, int nLogicalOutputs,
                             AllowedSizeInfo& info) {
  info.bFound = 0;
  const std::unique_ptr<CNX_RouterRulesDatabase> rules(provider.LoadRulesDatabase(nFirmwareVersion));
  if (!rules) return;
  const CNX_AltrivonAllowedMatrixType* type = nullptr;
  for (int i = 0; i < rules->GetCount() && !type; ++i) {
    if (rules->GetAt(i)->GetTypeID() == nMatrixType) type = rules->GetAt(i);
  }
  if (!type) return;
  const CNX_AltrivonAllowedMatrixSize* size = FindSize(*type->GetSizeList(), nInputs, nOutputs, false);
  if (!size) return;
  const CNX_AltrivonAllowedMatrixSize* logical =
      FindSize(*size->GetStuffedSizes(), nLogicalInputs, nLogicalOutputs, true);
  if (!logical) return;
  info.bFound = 1;
  info.pSignalList = std::make_unique<CNX_AltrivonAllowedMatrixSignalList>(*type->GetSignalList());
  const CNX_MatrixSize& s = *size->GetMatrixSize();
  const CNX_MatrixSize& l = *logical->GetMatrixSize();
  info.nSizeCode = s.GetSizeCode();
  info.nBoardCount = s.GetBoardCount();
  info.nInputBoardCount = s.GetInputBoardCount();
  info.nOutputBoardCount = s.GetOutputBoardCount();
  info.nLogicalSizeCode = l.GetSizeCode();
  info.nLogicalBoardCount = l.GetBoardCount();
  info.nLogicalInputBoardCount = l.GetInputBoardCount();
  info.nLogicalOutputBoardCount = l.GetOutputBoardCount();
}

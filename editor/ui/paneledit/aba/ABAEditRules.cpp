#include "editor/ui/paneledit/aba/ABAEditRules.h"

#include "common/NXTag.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/aba/ABAKeyBank.h"

namespace abaedit {

namespace {

using Def = CNX_ButtonDefinition;
constexpr int kMainKeys = 16;

void Clear(CNXTag& set, std::initializer_list<int> codes) {
  for (int nCode : codes) set.ClearBit(nCode);
}

void ClearRange(CNXTag& set, int nFirst, int nLast) {
  for (int nCode = nFirst; nCode <= nLast; ++nCode) set.ClearBit(nCode);
}

// A Category Index key's category, -1 for any other key or none.
int CategoryOf(const ButtonFunctionTriple& key) { return key.code == Def::kCategoryIndex ? key.arg1 : -1; }

}  // namespace

PanelStyle StyleOfModel(int nModel) {
  switch (nModel) {
    case 34:
    case 38:
    case 43: return PanelStyle::SingleBus;
    case 36:
    case 39:
    case 44: return PanelStyle::MultiBus;
    default: return PanelStyle::XY;
  }
}

void BuildFunctionSets(int nModel, CNXTag& keySet, CNXTag& disabledWindowSet) {
  for (CNXTag* pSet : {&keySet, &disabledWindowSet}) {
    pSet->Create(Def::kFunctionCount);
    pSet->SetAll();
  }
  Clear(keySet, {5, 13, 14, 15, 17, 18, 19, 20, 22});
  ClearRange(keySet, 27, 37);
  Clear(disabledWindowSet, {5, 9, 10, 13, 14, 15, 17, 18, 19, 20, 22, 23});
  ClearRange(disabledWindowSet, 27, 33);
  switch (StyleOfModel(nModel)) {
    case PanelStyle::MultiBus:
      for (CNXTag* pSet : {&keySet, &disabledWindowSet}) Clear(*pSet, {Def::kDestination, Def::kCrosspoint});
      break;
    case PanelStyle::SingleBus:
      for (CNXTag* pSet : {&keySet, &disabledWindowSet}) pSet->ClearBit(Def::kCrosspoint);
      break;
    case PanelStyle::XY: break;
  }
}

DropAnswer CheckDrop(const ABAKeyBank& keys, DropKind source, int nSourceIndex, DropKind target, bool bCtrl) {
  auto allowed = [target](std::initializer_list<DropKind> kinds) {
    for (DropKind kind : kinds)
      if (kind == target) return DropAnswer::Move;
    return DropAnswer::Refuse;
  };
  switch (source) {
    case DropKind::DatabaseDestinations:
      return allowed({DropKind::PanelDestinations, DropKind::Key, DropKind::DestinationButton});
    case DropKind::PanelDestinations: return allowed({DropKind::DatabaseDestinations, DropKind::Key, DropKind::Trash});
    case DropKind::DatabaseSources: return allowed({DropKind::PanelSources, DropKind::Key});
    case DropKind::PanelSources: return allowed({DropKind::DatabaseSources, DropKind::Key, DropKind::Trash});
    case DropKind::Categories: return allowed({DropKind::Key});
    case DropKind::DestinationButton: return allowed({DropKind::DatabaseDestinations, DropKind::Trash});
    case DropKind::Key: {
      const ButtonFunctionTriple key = keys.GetKeyDefinition(nSourceIndex);
      if (key.code == Def::kNone) return DropAnswer::Refuse;
      if (target == DropKind::Trash) return DropAnswer::Move;
      if (target != DropKind::Key) return DropAnswer::Refuse;
      if (key.code == Def::kCategoryIndex && keys.GetKeyCategory(nSourceIndex) == -1) return DropAnswer::Refuse;
      return bCtrl ? DropAnswer::Copy : DropAnswer::Move;
    }
    default: return DropAnswer::Refuse;
  }
}

bool DropKeyOntoKey(ABAKeyBank& keys, int nDragged, int nTarget, bool bCopy) {
  if (nDragged == nTarget) return false;
  ButtonFunctionTriple d = keys.GetKeyDefinition(nDragged);
  ButtonFunctionTriple t = keys.GetKeyDefinition(nTarget);
  const bool bDraggedCategory = d.code == Def::kCategoryIndex;
  if (bDraggedCategory && t.code == Def::kCategoryIndex) {
    if (keys.GetKeyCategory(nDragged) == -1) return false;
    t.arg1 = -1;
    const int a = d.arg2, b = t.arg2;
    d.arg2 = b;
    if (a == -1) t = {Def::kNone, -1, -1};
    else if (b != -1) t.arg2 = a;
  } else if (bDraggedCategory) {
    if (keys.GetKeyCategory(nDragged) == -1) return false;
    const int a = d.arg2;
    d.arg2 = keys.GetDefaultIndex(nTarget);
    if (a == -1) {
      const int nOwnLabel = keys.GetDefaultIndex(nDragged);
      t = nOwnLabel == -1 ? ButtonFunctionTriple{Def::kNone, -1, -1}
                          : ButtonFunctionTriple{Def::kCategoryIndex, -1, nOwnLabel};
    } else {
      t = {Def::kCategoryIndex, -1, a};
    }
  }
  keys.SetKeyDefinition(nTarget, d);
  if (!bCopy) keys.SetKeyDefinition(nDragged, t);
  return true;
}

int FindFreeCategoryKey(const ABAKeyBank& keys) {
  for (int k = 0; k < kMainKeys && k < keys.GetKeyCount(); ++k) {
    const ButtonFunctionTriple key = keys.GetKeyDefinition(k);
    if (key.code == Def::kNone || (key.code == Def::kCategoryIndex && keys.GetKeyCategory(k) == -1)) return k;
  }
  return -1;
}

int EnsureCategoryKey(ABAKeyBank& keys, const char* pszName) {
  const int nCategory = CNX_ABAPanel::FindCategoryOfName(pszName);
  if (nCategory < 0) return -1;
  for (int k = 0; k < kMainKeys && k < keys.GetKeyCount(); ++k)
    if (CategoryOf(keys.GetKeyDefinition(k)) == nCategory && keys.GetKeyCategory(k) == nCategory) return -1;
  const int nKey = FindFreeCategoryKey(keys);
  if (nKey >= 0) keys.SetKeyCategory(nKey, nCategory);
  return nKey;
}

bool ChopNeedsWarning(const CNX_ABAPanel& panel) {
  const int nFirmware = panel.GetFirmwareVersion();
  const int nMajor = (nFirmware >> 8) & 0xFF, nMinor = nFirmware & 0xFF;
  const bool bRecent = nMajor > 3 || (nMajor == 3 && nMinor >= 17);
  return !(panel.GetTransferMode() == 2 && bRecent);
}

PageEditStart PageEditStartOf(int nFunctionCode) {
  if (nFunctionCode == Def::kNone) return PageEditStart::PreselectPage;
  if (nFunctionCode == Def::kPage) return PageEditStart::AsItIs;
  return PageEditStart::Ask;
}

}  // namespace abaedit

/*
 * Keeps the Stravel definitions (modules, submodules, sync types, parameters) as lists of owned
 * objects, answers lookups over them and fills matrix cards from them. The finders scan in the
 * order of adding and return pointers into the lists, which hold until the list is emptied or
 * assigned. The card functions build on the module lookups: a detected card is matched to a module
 * by name, and further cards can be derived for slots that a wider module covers. Parameter
 * statuses get their display texts in a separate step, which needs the parameter definitions to be
 * loaded first.
 */
#include "editor/model/families/stravel/StravelModuleHelper.h"

#include <climits>

#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "platform/core/Exception.h"

namespace {

template <class T>
void CopyList(std::vector<std::unique_ptr<T>>& target, const std::vector<std::unique_ptr<T>>& source) {
  // The target is emptied before the source is read, so the two must be different lists. The
  // self-assignment check in operator= ensures that.
  target.clear();
  for (const auto& p : source) target.push_back(std::make_unique<T>(*p));
}

template <class T>
bool SameList(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Compares the objects, not the pointers, so a deep copy equals its source. Order counts.
    if (*a[i] != *b[i]) return false;
  }
  return true;
}

template <class T>
int Append(std::vector<std::unique_ptr<T>>& list, const T& item) {
  list.push_back(std::make_unique<T>(item));
  // The 0-based index of the new entry: the first item added to an empty list gives 0.
  return static_cast<int>(list.size()) - 1;
}

// A null text matches nothing, not even an empty name. An empty text does match an empty name.
bool SameNoCase(const CString& a, LPCTSTR b) { return b != nullptr && a.CompareNoCase(b) == 0; }

// Ids, names and types of the modules that match, into the emptied lists;
// their number.
template <class Match>
int ListModules(const std::vector<std::unique_ptr<CStravelModule>>& modules, CWordArray& ids, CStringArray& names,
                CWordArray& types, Match match) {
  ids.RemoveAll();
  names.RemoveAll();
  types.RemoveAll();
  for (const auto& p : modules) {
    if (!match(*p)) continue;
    // Ids and types are cut to 16 bits here. The three arrays grow together, so one index
    // addresses the same module in each of them.
    ids.Add(static_cast<WORD>(p->GetId()));
    names.Add(p->GetName());
    types.Add(static_cast<WORD>(p->GetType()));
  }
  return static_cast<int>(ids.GetSize());
}

// The first object of the list that matches; null when none does.
template <class T, class Match>
T* FirstOf(const std::vector<std::unique_ptr<T>>& list, Match match) {
  // With duplicates the one added first wins. The list keeps ownership of the object returned.
  for (const auto& p : list) {
    if (match(*p)) return p.get();
  }
  return nullptr;
}

}  // namespace

CStravelModuleHelper::CStravelModuleHelper() = default;

CStravelModuleHelper::CStravelModuleHelper(const CStravelModuleHelper& other)
    : CObject(), CNX_PluginOptionDescriptions() {
  *this = other;
}

CStravelModuleHelper::~CStravelModuleHelper() = default;

CStravelModuleHelper& CStravelModuleHelper::operator=(const CStravelModuleHelper& other) {
  // Without this check CopyList would clear the very lists it is about to read.
  if (this == &other) return *this;
  CopyList(m_modules, other.m_modules);
  CopyList(m_syncTypes, other.m_syncTypes);
  CopyList(m_submodules, other.m_submodules);
  CopyList(m_parameterDefs, other.m_parameterDefs);
  CopyList(m_parameterStatuses, other.m_parameterStatuses);
  return *this;
}

bool CStravelModuleHelper::operator==(const CStravelModuleHelper& other) const {
  // Parameter definitions and statuses take no part: two helpers that differ in those alone
  // compare equal.
  return SameList(m_modules, other.m_modules) && SameList(m_syncTypes, other.m_syncTypes) &&
         SameList(m_submodules, other.m_submodules);
}

// ---- adding and removing

int CStravelModuleHelper::AddModule(const CStravelModule& module) { return Append(m_modules, module); }
int CStravelModuleHelper::AddSyncType(const CStravelSyncType& syncType) { return Append(m_syncTypes, syncType); }
int CStravelModuleHelper::AddSubmodule(const CStravelSubmodule& submodule) { return Append(m_submodules, submodule); }
int CStravelModuleHelper::AddParameterDef(const CStravelParameterDef& definition) {
  return Append(m_parameterDefs, definition);
}
int CStravelModuleHelper::AddParameterStatus(const CStravelParameterStatus& status) {
  return Append(m_parameterStatuses, status);
}

// Destroys the definitions, so pointers handed out by the finders and by ListModulesByTraits are
// no longer valid afterwards. The option cards stay.
void CStravelModuleHelper::RemoveAll() {
  m_modules.clear();
  m_syncTypes.clear();
  m_submodules.clear();
  m_parameterDefs.clear();
  m_parameterStatuses.clear();
}

void CStravelModuleHelper::AddOptionCard(LPCTSTR lpszName, int nValue) {
  m_optionCards.emplace_back(CString(lpszName != nullptr ? lpszName : ""), nValue);
}

BOOL CStravelModuleHelper::GetOptionCard(int nIndex, CString& strName, int& nValue) const {
  // On FALSE both output arguments keep what the caller had in them.
  if (nIndex < 0 || nIndex >= GetOptionCardCount()) return FALSE;
  strName = m_optionCards[static_cast<std::size_t>(nIndex)].first;
  nValue = m_optionCards[static_cast<std::size_t>(nIndex)].second;
  return TRUE;
}

// ---- modules

const CStravelModule* CStravelModuleHelper::GetModuleAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetModuleCount() ? m_modules[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

const CStravelModule* CStravelModuleHelper::FindModule(int nId) const {
  return FirstOf(m_modules, [nId](const CStravelModule& m) { return m.GetId() == nId; });
}

const CStravelModule* CStravelModuleHelper::FindModuleByName(LPCTSTR lpszName) const {
  return FirstOf(m_modules, [lpszName](const CStravelModule& m) { return SameNoCase(m.GetName(), lpszName); });
}

// Modules with a dual output are passed over; FindDualOutputModule looks for those. Without a
// match the index becomes the module count, one past the last valid index, so a caller must check
// it or the pointer before using it.
const CStravelModule* CStravelModuleHelper::FindModuleByClassTdmType(int nClass, int nTdm, int nType,
                                                                     int* pIndex) const {
  for (std::size_t i = 0; i < m_modules.size(); ++i) {
    const CStravelModule& m = *m_modules[i];
    if (m.GetType() == nType && m.GetClass() == nClass && m.IsTDMCard() == nTdm && m.GetDualOutput() == 0) {
      if (pIndex != nullptr) *pIndex = static_cast<int>(i);
      return &m;
    }
  }
  if (pIndex != nullptr) *pIndex = GetModuleCount();
  return nullptr;
}

// Tries for a module that also agrees in the MX flag, then falls back to the search that ignores
// it. Asked for MX 1 when the one fitting module has MX 0, it returns that module. The fallback
// also sets the index, including the module count for no match.
const CStravelModule* CStravelModuleHelper::FindModuleByTraits(int nClass, int nMx, int nTdm, int nType,
                                                               int* pIndex) const {
  for (std::size_t i = 0; i < m_modules.size(); ++i) {
    const CStravelModule& m = *m_modules[i];
    if (m.GetType() == nType && m.GetClass() == nClass && m.IsMXCard() == nMx && m.IsTDMCard() == nTdm &&
        m.GetDualOutput() == 0) {
      if (pIndex != nullptr) *pIndex = static_cast<int>(i);
      return &m;
    }
  }
  return FindModuleByClassTdmType(nClass, nTdm, nType, pIndex);
}

const CStravelModule* CStravelModuleHelper::FindModuleByTraitsEx(int nClass, int nMx, int nTdm, int nOptions, int nType,
                                                                 int* pIndex) const {
  // The first pass demands the MX flag, the second drops it, so an exact match late in the list
  // beats a looser one before it. With fitting modules at index 2 (MX 0) and 5 (MX 1), a search
  // for MX 1 gives 5; without the latter it gives 2. The support options must agree in both
  // passes.
  for (bool bWithMx : {true, false}) {
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
      const CStravelModule& m = *m_modules[i];
      if (m.GetType() == nType && m.GetClass() == nClass && (!bWithMx || m.IsMXCard() == nMx) &&
          m.IsTDMCard() == nTdm && m.GetSupportOptions() == nOptions && m.GetDualOutput() == 0) {
        if (pIndex != nullptr) *pIndex = static_cast<int>(i);
        return &m;
      }
    }
  }
  if (pIndex != nullptr) *pIndex = GetModuleCount();
  return nullptr;
}

// The module type is not compared, and any nonzero dual output value counts.
const CStravelModule* CStravelModuleHelper::FindDualOutputModule(int nClass, int nMx) const {
  return FirstOf(m_modules, [=](const CStravelModule& m) {
    return m.GetClass() == nClass && m.IsMXCard() == nMx && m.GetDualOutput() != 0;
  });
}

// Any nonzero support options value counts here, while FindModuleByTraitsEx compares the exact
// value. Dual-output modules are not left out.
const CStravelModule* CStravelModuleHelper::FindOptionsModule(int nClass, int nType, int nMx) const {
  return FirstOf(m_modules, [=](const CStravelModule& m) {
    return m.GetClass() == nClass && m.IsMXCard() == nMx && m.GetType() == nType && m.GetSupportOptions() != 0;
  });
}

void CStravelModuleHelper::FindMultiviewerModules(int& nMode1Id, int& nMode0Id) const {
  // -1 stands for "not found" in both results, and the loop below uses it to tell when it can
  // stop.
  nMode1Id = -1;
  nMode0Id = -1;
  for (const auto& p : m_modules) {
    if (nMode1Id != -1 && nMode0Id != -1) break;
    if (p->GetClass() != 12) continue;
    if (p->GetMode() == 1) {
      // Until both modes are found, a later module of the same mode replaces the earlier one. Ids
      // 20 and 21 with Mode 1, followed by 30 with Mode 0, give 21 and 30.
      nMode1Id = p->GetId();
    } else if (p->GetMode() == 0) {
      nMode0Id = p->GetId();
    }
  }
}

int CStravelModuleHelper::IsMultiSlotModule(int nId) const {
  const CStravelModule* p = FindModule(nId);
  // An unknown id gives 0, the same answer as a module of another mode.
  return p != nullptr && p->GetMode() == 1 ? 1 : 0;
}

int CStravelModuleHelper::IsModeZeroModule(int nId) const {
  const CStravelModule* p = FindModule(nId);
  return p != nullptr && p->GetMode() == 0 ? 1 : 0;
}

int CStravelModuleHelper::ListMatchingModules(int nClass, int nMx, int nTdm, int nWithDual, CWordArray& ids,
                                              CStringArray& names, CWordArray& types) const {
  // The flags are not treated alike. The TDM flag must be equal, whereas nMx and nWithDual widen
  // the search: 0 leaves out MX or dual-output modules, nonzero takes those with and without.
  return ListModules(m_modules, ids, names, types, [=](const CStravelModule& m) {
    return m.GetClass() == nClass && m.IsTDMCard() == nTdm && (nWithDual != 0 || m.GetDualOutput() == 0) &&
           (nMx != 0 || m.IsMXCard() == 0);
  });
}

int CStravelModuleHelper::ListModulesOfClass(int nClass, int nMx, CWordArray& ids, CStringArray& names,
                                             CWordArray& types) const {
  // Takes modules with and without the TDM flag, and leaves out dual-output ones. As in
  // ListMatchingModules, a nonzero nMx admits MX cards without demanding them.
  return ListModules(m_modules, ids, names, types, [=](const CStravelModule& m) {
    return m.GetClass() == nClass && m.GetDualOutput() == 0 && (nMx != 0 || m.IsMXCard() == 0);
  });
}

int CStravelModuleHelper::ListModulesByTraits(int nClass, int nMx, int nTdm, CPtrList& modules) const {
  modules.RemoveAll();
  for (const auto& p : m_modules) {
    // The list receives pointers to the helper's own modules, not copies, so the caller must not
    // delete them. Here the MX flag must be equal, and dual-output modules are included.
    if (p->GetClass() == nClass && p->IsMXCard() == nMx && p->IsTDMCard() == nTdm) modules.AddTail(p.get());
  }
  return static_cast<int>(modules.GetCount());
}

// ---- submodules

const CStravelSubmodule* CStravelModuleHelper::FindSubmodule(int nProductId) const {
  return FirstOf(m_submodules, [nProductId](const CStravelSubmodule& m) { return m.GetProductId() == nProductId; });
}

const CStravelSubmodule* CStravelModuleHelper::FindSubmoduleByName(LPCTSTR lpszName) const {
  return FirstOf(m_submodules, [lpszName](const CStravelSubmodule& m) { return SameNoCase(m.GetName(), lpszName); });
}

void CStravelModuleHelper::ListSubmodules(bool bInput, int nClass, CWordArray& ids, CStringArray& names) const {
  ids.RemoveAll();
  names.RemoveAll();
  for (const auto& p : m_submodules) {
    // A submodule that is both input and output appears in the list for either direction. The
    // class must fit as well.
    if ((bInput ? p->IsInput() : p->IsOutput()) == 0 || p->FitsClass(nClass) == 0) continue;
    ids.Add(static_cast<WORD>(p->GetProductId()));
    names.Add(p->GetName());
  }
}

int CStravelModuleHelper::FindInputSubmodule(int nClass, LPCTSTR lpszDescription) const {
  const CStravelSubmodule* p = FirstOf(m_submodules, [=](const CStravelSubmodule& m) {
    return m.IsInput() != 0 && SameNoCase(m.GetDescription(), lpszDescription) && m.FitsClass(nClass) != 0;
  });
  // 0 means that no submodule fits, so a submodule with product id 0 could not be told apart from
  // that.
  return p != nullptr ? p->GetProductId() : 0;
}

int CStravelModuleHelper::FindOutputSubmodule(int nClass, LPCTSTR lpszDescription) const {
  const CStravelSubmodule* p = FirstOf(m_submodules, [=](const CStravelSubmodule& m) {
    return m.IsOutput() != 0 && SameNoCase(m.GetDescription(), lpszDescription) && m.FitsClass(nClass) != 0;
  });
  // As for inputs, the search goes by description, not by name, and 0 stands for no match.
  return p != nullptr ? p->GetProductId() : 0;
}

BOOL CStravelModuleHelper::GetSubmoduleDescription(int nProductId, CString& strDescription) const {
  const CStravelSubmodule* p = FindSubmodule(nProductId);
  // An unknown product id empties the text, so nothing from an earlier call is left in it.
  strDescription = p != nullptr ? p->GetDescription() : CString();
  return p != nullptr;
}

// ---- sync types

const CStravelSyncType* CStravelModuleHelper::GetSyncTypeAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetSyncTypeCount() ? m_syncTypes[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

int CStravelModuleHelper::GetSyncTypeDelay(int nId) const {
  for (const auto& p : m_syncTypes) {
    if (p->GetId() == nId) return p->GetTimeDelay();
  }
  // An unknown id gives 0, which a caller cannot tell from a sync type whose delay is 0.
  return 0;
}

int CStravelModuleHelper::GetSyncTypeDelayByName(LPCTSTR lpszName) const {
  for (const auto& p : m_syncTypes) {
    // This comparison is case-sensitive, unlike the name lookups of modules, submodules and
    // parameters. A null name gives 0.
    if (lpszName != nullptr && p->GetName() == lpszName) return p->GetTimeDelay();
  }
  return 0;
}

// ---- parameters

const CStravelParameterDef* CStravelModuleHelper::GetParameterDefAt(int nIndex) const {
  // A bad index throws here, where GetModuleAt and GetSyncTypeAt return null. Callers must keep
  // within the count.
  if (nIndex < 0 || nIndex >= GetParameterDefCount()) AfxThrowInvalidArgException();
  return m_parameterDefs[static_cast<std::size_t>(nIndex)].get();
}

const CStravelParameterDef* CStravelModuleHelper::FindParameterDefById(int nExtId) const {
  return FirstOf(m_parameterDefs, [nExtId](const CStravelParameterDef& d) { return d.GetExtId() == nExtId; });
}

const CStravelParameterDef* CStravelModuleHelper::FindParameterDef(LPCTSTR lpszName) const {
  return FirstOf(m_parameterDefs,
                 [lpszName](const CStravelParameterDef& d) { return SameNoCase(d.GetName(), lpszName); });
}

// The pointer is not const although the method is: a caller can change the stored status through
// it. A bad index throws.
CStravelParameterStatus* CStravelModuleHelper::GetParameterStatusAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetParameterStatusCount()) AfxThrowInvalidArgException();
  return m_parameterStatuses[static_cast<std::size_t>(nIndex)].get();
}

CStravelParameterStatus* CStravelModuleHelper::FindParameterStatus(LPCTSTR lpszName) const {
  return FirstOf(m_parameterStatuses,
                 [lpszName](const CStravelParameterStatus& d) { return SameNoCase(d.GetName(), lpszName); });
}

// Rebuilds the texts and the ExtId of the numeric statuses from their values; statuses that are
// text already are left alone. With nRaw nonzero the values are written as plain decimals, so 3
// and 7 become "3" and "7" and the ExtId is 1. Otherwise the definition of the same name formats
// them and supplies the ExtId.
void CStravelModuleHelper::ResolveParameterStatuses(int nRaw) {
  for (const auto& pStatus : m_parameterStatuses) {
    if (pStatus->IsText() != 0) continue;
    CDWordArray values;
    pStatus->GetValues(values);
    CStringArray texts;
    int nExtId = 1;
    if (nRaw != 0) {
      for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        CString text;
        // The stored values are unsigned 32-bit words. The cast prints them as signed, so
        // 0xFFFFFFFF becomes "-1".
        text.Format("%d", static_cast<int>(values[i]));
        texts.Add(text);
      }
    } else {
      // Sized before the lookup, so a status without a definition still gets one empty text per
      // value, and the ExtId 1.
      texts.SetSize(values.GetSize());
      if (const CStravelParameterDef* pDef = FindParameterDef(pStatus->GetName())) {
        nExtId = pDef->GetExtId();
        for (INT_PTR i = 0; i < values.GetSize(); ++i) texts[i] = pDef->FormatValue(static_cast<int>(values[i]));
      }
    }
    pStatus->SetTexts(texts);
    pStatus->SetExtId(nExtId);
  }
}

// ---- modules into cards

int CStravelModuleHelper::IsRealCard(const CNX_AltrivonMatrixCard& card) {
  // Gives 0 for card class 15 and for back panel flags 14, the mark that MakeCoveredSlotCard puts
  // on its cards. Such a card therefore does not serve as a source for FillCardFromCard.
  return card.GetCardClass() == 15 || card.GetBackPanelFlags() == 14 ? 0 : 1;
}

namespace {

// A card reset, then given what a card of the same module keeps from its
// source: slot and width, port counts, option and class flags,
// description, plug-in options, audio reference, XML name and the two
// restriction flags. The source may be the target itself.
void ResetToSourceCard(const CNX_AltrivonMatrixCard& source, CNX_AltrivonMatrixCard& target) {
  // Working from a copy keeps the values readable after the reset below, even when both references
  // name one card.
  const CNX_AltrivonMatrixCard from(source);
  target.Reset();
  target.SetSlot(from.GetSlot());
  target.SetSlotWidth(from.GetSlotWidth());
  target.SetNumPhysIns(from.GetNumPhysIns());
  target.SetNumPhysOuts(from.GetNumPhysOuts());
  target.SetCardOptionFlags(from.GetCardOptionFlags());
  target.SetCardClassFlags(from.GetCardClassFlags());
  target.SetCardClassDescr(from.GetCardClassDescr());
  CWordArray options;
  from.GetPluginOptions(options);
  target.SetPluginOptions(options);
  target.SetAudioRef(from.GetAudioRef());
  target.SetXmlName(from.GetXmlName());
  target.SetIncompatible(from.IsIncompatible());
  target.SetRestricted(from.IsRestricted());
}

}  // namespace

int CStravelModuleHelper::FillCardFromCard(const CNX_AltrivonMatrixCard& source, CNX_AltrivonMatrixCard& target) {
  // A refused source leaves the target as it was, unlike FillCardFromDetected, which resets it on
  // failure.
  if (IsRealCard(source) == 0) return 0;
  // Class, type and the two ids are read before the reset, because ResetToSourceCard does not
  // carry them over and the source may be the target.
  const int nClass = source.GetCardClass(), nType = source.GetCardType();
  const int nClassID = source.GetCardClassID(), nGroupID = source.GetCardGroupID();
  // These are the target's own parameters, not the source's. They are saved here and put back
  // after the reset, so the card keeps its settings while it takes on the source's identity.
  const CParameterManager parameters(target.GetParameterManager());
  ResetToSourceCard(source, target);
  target.GetParameterManager() = parameters;
  target.SetCardClass(nClass);
  target.SetCardType(nType);
  target.SetCardClassID(nClassID);
  target.SetCardGroupID(nGroupID);
  return 1;
}

int CStravelModuleHelper::FillCardFromDetected(const CNX_AltrivonMatrixCard& detected, CNX_AltrivonMatrixCard& target,
                                               int* pDualSlot) const {
  // Set first, so the caller has a defined value on every return path. -1 means that no second
  // slot is involved.
  if (pDualSlot != nullptr) *pDualSlot = -1;
  // The detected card's class description serves as the module name, ignoring case. If no module
  // has that name, the target ends up reset and the result is 0.
  const CStravelModule* pModule = FindModuleByName(detected.GetCardClassDescr());
  if (pModule == nullptr) {
    target.Reset();
    return 0;
  }
  const int nSlot = detected.GetSlot();
  ResetToSourceCard(detected, target);
  // Class, type, id and group come from the module definition, not from the detected card. The
  // target's former parameters are not put back as in FillCardFromCard.
  target.SetCardClass(pModule->GetClass());
  target.SetCardType(pModule->GetType());
  target.SetCardClassID(pModule->GetId());
  target.SetCardGroupID(pModule->GetGroup());
  if (pModule->GetType() == 0 && pModule->GetDualOutput() != 0) {
    target.SetBackPanelFlags(7);
    // Reports the slot before the card's own as the second one: slot 5 gives 4. Slot 0 gives -1,
    // the same as no second slot. The INT_MIN test keeps the subtraction from overflowing.
    if (pDualSlot != nullptr) *pDualSlot = nSlot > INT_MIN ? nSlot - 1 : -1;
  }
  return 1;
}

namespace {

void ClearServiceIDs(CNX_AltrivonMatrixCard& card) {
  // -1 goes into every service id, so a card copied from another slot does not carry that card's
  // ids.
  for (int i = 0; i < CNX_AltrivonMatrixCard::kServiceIDs; ++i) card.SetServiceID(i, -1);
}

}  // namespace

void CStravelModuleHelper::MakeCoveredSlotCard(const CNX_AltrivonMatrixCard& source, int nSlot,
                                               CNX_AltrivonMatrixCard& target) {
  // Slot -1 means there is nothing to build, and the target stays untouched. This matches the -1
  // that FillCardFromDetected reports when there is no second slot.
  if (nSlot == -1) return;
  // Starts as a full copy, so whatever is not overwritten below, such as the card class and type,
  // still comes from the source.
  target = source;
  target.SetSlot(nSlot);
  // With these flags IsRealCard gives 0 for the card. The ports, flags, ids and description are
  // cleared as well, so that it does not count the source's ports a second time.
  target.SetBackPanelFlags(14);
  target.SetNumPhysOuts(0);
  target.SetNumPhysIns(0);
  target.SetCardOptionFlags(0);
  target.SetAudioRef(0);
  target.SetCardClassFlags(0);
  target.SetCardClassID(0);
  target.SetCardGroupID(0);
  target.SetCardClassDescr("");
  ClearServiceIDs(target);
  target.ClearPluginOptions();
}

void CStravelModuleHelper::MakeMultiviewerSlotCard(const CNX_AltrivonMatrixCard& source, int nSlot,
                                                   CNX_AltrivonMatrixCard& target) const {
  if (nSlot == -1) return;
  // Unlike a covered slot card, this one keeps the source's port counts, option flags and back
  // panel flags.
  target = source;
  target.SetSlot(nSlot);
  // Without a module of that name in the definitions, the card keeps the class id, group and
  // description copied from the source.
  if (const CStravelModule* pModule = FindModuleByName(kMultiviewerSlotModule)) {
    target.SetCardClassID(pModule->GetId());
    target.SetCardGroupID(pModule->GetGroup());
    target.SetCardClassDescr(pModule->GetName());
  }
  // Service ids and plug-in options belong to the source card and are dropped whether or not the
  // module was found.
  ClearServiceIDs(target);
  target.ClearPluginOptions();
}

// CStravelModuleHelper: the Stravel module definitions the editor reads
// from the definitions document beside the program and from a frame's
// parameter documents (CStravelXML fills it): modules, sync reference
// types, option submodules, module parameter definitions, the parameter
// values of a snapshot, and the option-card table. Every lookup the frame
// model, the documents, the dialogs and the router-service bridge make on
// them, and the card operations that turn modules into I/O cards.
//
// Lists keep document order and the first match wins. Copies and equality
// cover modules, sync types and submodules (assignment also copies the
// parameter definitions and statuses); the option-card table is neither
// copied nor compared.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "editor/model/families/altrivon/devices/NX_PluginOptionDescriptions.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelParameterDef.h"
#include "editor/model/families/stravel/StravelParameterStatus.h"
#include "editor/model/families/stravel/StravelSubmodule.h"
#include "editor/model/families/stravel/StravelSyncType.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CNX_AltrivonMatrixCard;

class CStravelModuleHelper : public CObject, public CNX_PluginOptionDescriptions {
 public:
  // The module whose name the slots a four-slot multiviewer covers carry.
  static constexpr LPCTSTR kMultiviewerSlotModule = "PALLASTO-S";

  CStravelModuleHelper();
  CStravelModuleHelper(const CStravelModuleHelper& other);
  ~CStravelModuleHelper() override;
  // Replaces the five lists by copies of the other's; the option cards stay.
  CStravelModuleHelper& operator=(const CStravelModuleHelper& other);
  // Modules, sync types and submodules, pairwise in order.
  bool operator==(const CStravelModuleHelper& other) const;
  bool operator!=(const CStravelModuleHelper& other) const { return !(*this == other); }

  // ---- adding (a copy each; the index of the copy) and removing
  int AddModule(const CStravelModule& module);
  int AddSyncType(const CStravelSyncType& syncType);
  int AddSubmodule(const CStravelSubmodule& submodule);
  int AddParameterDef(const CStravelParameterDef& definition);
  int AddParameterStatus(const CStravelParameterStatus& status);
  // The five lists; the option-card table stays.
  void RemoveAll();
  void RemoveAllParameterDefs() { m_parameterDefs.clear(); }
  void RemoveAllParameterStatuses() { m_parameterStatuses.clear(); }
  void RemoveAllEnumerations() { RemoveAllParameterStatuses(); }

  // ---- the option-card table
  void AddOptionCard(LPCTSTR lpszName, int nValue);
  void RemoveAllOptionCards() { m_optionCards.clear(); }
  int GetOptionCardCount() const { return static_cast<int>(m_optionCards.size()); }
  // FALSE for an index outside the table.
  BOOL GetOptionCard(int nIndex, CString& strName, int& nValue) const;

  // ---- modules
  int GetModuleCount() const { return static_cast<int>(m_modules.size()); }
  // The module at a list position; null outside the list.
  const CStravelModule* GetModuleAt(int nIndex) const;
  const CStravelModule* FindModule(int nId) const;
  // The name compared without case.
  const CStravelModule* FindModuleByName(LPCTSTR lpszName) const;
  // Type, class and TDM flag, without dual output. *pIndex gets the
  // module's position, or the module count when there is none.
  const CStravelModule* FindModuleByClassTdmType(int nClass, int nTdm, int nType, int* pIndex = nullptr) const;
  // Type, class, MX and TDM flags, without dual output; when none, the
  // same without the MX flag (FindModuleByClassTdmType).
  const CStravelModule* FindModuleByTraits(int nClass, int nMx, int nTdm, int nType, int* pIndex = nullptr) const;
  // Type, class, MX, TDM and takes-options flags, without dual output;
  // then the same without the MX flag; *pIndex as above.
  const CStravelModule* FindModuleByTraitsEx(int nClass, int nMx, int nTdm, int nOptions, int nType,
                                             int* pIndex = nullptr) const;
  // Class and MX flag, a dual-output module.
  const CStravelModule* FindDualOutputModule(int nClass, int nMx) const;
  // Class, MX flag and type, a module that takes option submodules.
  const CStravelModule* FindOptionsModule(int nClass, int nType, int nMx) const;
  // The ids of the class-12 modules of Mode 1 and Mode 0; -1 for a missing one.
  void FindMultiviewerModules(int& nMode1Id, int& nMode0Id) const;
  // 1 when the module of that id exists and has Mode 1 (Mode 0).
  int IsMultiSlotModule(int nId) const;
  int IsModeZeroModule(int nId) const;
  // Ids, names and types of the modules of a class and TDM flag: with
  // dual-output modules when bWithDual is non-zero; MX cards only when nMx
  // is non-zero. Returns the count.
  int ListMatchingModules(int nClass, int nMx, int nTdm, int nWithDual, CWordArray& ids, CStringArray& names,
                          CWordArray& types) const;
  // The modules of a class without dual output; MX cards only when nMx is
  // non-zero.
  int ListModulesOfClass(int nClass, int nMx, CWordArray& ids, CStringArray& names, CWordArray& types) const;
  // The modules of a class, MX and TDM flag (any dual output), into the
  // emptied list (not owned by it); the count.
  int ListModulesByTraits(int nClass, int nMx, int nTdm, CPtrList& modules) const;

  // ---- submodules
  int GetSubmoduleCount() const { return static_cast<int>(m_submodules.size()); }
  const CStravelSubmodule* FindSubmodule(int nProductId) const;
  const CStravelSubmodule* FindSubmoduleByName(LPCTSTR lpszName) const;
  // Product ids and names of the input (output) submodules that fit the class.
  void GetInputSubmodules(int nClass, CWordArray& ids, CStringArray& names) const {
    ListSubmodules(true, nClass, ids, names);
  }
  void GetOutputSubmodules(int nClass, CWordArray& ids, CStringArray& names) const {
    ListSubmodules(false, nClass, ids, names);
  }
  // The product id of the input (output) submodule of that description
  // (without case) that fits the class; 0 when none does.
  int FindInputSubmodule(int nClass, LPCTSTR lpszDescription) const;
  int FindOutputSubmodule(int nClass, LPCTSTR lpszDescription) const;
  BOOL GetSubmoduleDescription(int nProductId, CString& strDescription) const override;

  // ---- sync types
  int GetSyncTypeCount() const { return static_cast<int>(m_syncTypes.size()); }
  const CStravelSyncType* GetSyncTypeAt(int nIndex) const;
  // The time delay of the sync type; 0 when there is none.
  int GetSyncTypeDelay(int nId) const;
  // By exact name.
  int GetSyncTypeDelayByName(LPCTSTR lpszName) const;

  // ---- parameter definitions and statuses
  int GetParameterDefCount() const { return static_cast<int>(m_parameterDefs.size()); }
  // An index outside the list raises CInvalidArgException.
  const CStravelParameterDef* GetParameterDefAt(int nIndex) const;
  const CStravelParameterDef* FindParameterDefById(int nExtId) const;
  // The name compared without case.
  const CStravelParameterDef* FindParameterDef(LPCTSTR lpszName) const;
  int GetParameterStatusCount() const { return static_cast<int>(m_parameterStatuses.size()); }
  // An index outside the list raises CInvalidArgException.
  CStravelParameterStatus* GetParameterStatusAt(int nIndex) const;
  CStravelParameterStatus* FindParameterStatus(LPCTSTR lpszName) const;
  // The texts and wire numbers of the numeric statuses: with nRaw the
  // values in decimal and ExtId 1; otherwise as their definitions show
  // them (empty texts and ExtId 1 without a definition).
  void ResolveParameterStatuses(int nRaw);

  // ---- modules into I/O cards
  // 0 for an empty slot (class 15) or one a neighbour covers (back-panel
  // flags 14), else 1.
  static int IsRealCard(const CNX_AltrivonMatrixCard& card);
  // The target reset, then the source's slot, counts, flags, class, type,
  // ids, description, options, audio reference, XML name and the two
  // restriction flags; 0 (target unchanged) for a source that is no real card.
  // The target keeps its own module parameters: a work card copied from its
  // slot card carries the slot card's parameters on.
  static int FillCardFromCard(const CNX_AltrivonMatrixCard& source, CNX_AltrivonMatrixCard& target);
  // The target from the module the detected card names; for a dual-output
  // module back-panel flags 7 and *pDualSlot the slot it covers (else -1).
  // 0 (target reset) when no module has that name.
  int FillCardFromDetected(const CNX_AltrivonMatrixCard& detected, CNX_AltrivonMatrixCard& target,
                           int* pDualSlot) const;
  // The target becomes the placeholder of a slot that a neighbouring
  // module covers; nothing for slot -1.
  static void MakeCoveredSlotCard(const CNX_AltrivonMatrixCard& source, int nSlot, CNX_AltrivonMatrixCard& target);
  // The target becomes a covered slot of a four-slot multiviewer, named
  // after the "PALLASTO-S" module; without that module it keeps the source
  // card's class id, group and description. Nothing for slot -1.
  void MakeMultiviewerSlotCard(const CNX_AltrivonMatrixCard& source, int nSlot, CNX_AltrivonMatrixCard& target) const;

 private:
  void ListSubmodules(bool bInput, int nClass, CWordArray& ids, CStringArray& names) const;

  std::vector<std::unique_ptr<CStravelModule>> m_modules;
  std::vector<std::unique_ptr<CStravelSyncType>> m_syncTypes;
  std::vector<std::unique_ptr<CStravelSubmodule>> m_submodules;
  std::vector<std::unique_ptr<CStravelParameterDef>> m_parameterDefs;
  std::vector<std::unique_ptr<CStravelParameterStatus>> m_parameterStatuses;
  std::vector<std::pair<CString, int>> m_optionCards;
};

// The I/O modules of Stravel frames as card rows of code 1: the configured
// modules in their own group (save steps 20, 21 and 25), the detected ones
// with the frame cards (steps 27, 29 and 33, see OrmistoFrameCards.cpp),
// 18 property rows per module, and the loads that merge the modules read
// into the frame's slot lists through the module definitions.
#include <memory>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSubmodule.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "platform/core/Collections.h"

namespace {

// The code under which module records are written, and the one the loads and the stale-record
// listing ask for. All three have to agree, or saved modules would not be found again.
constexpr int kModuleCode = 1;
// A description holding this is not extended by its options.
constexpr const char* kMultiviewerMark = "PALLASTO";

}  // namespace

// Calls fn with the device row, the card and its position for each real card of every Stravel
// frame. The position counts the passed-over entries too, so cards at 0 and 3 are reported as 0
// and 3. The walk follows row order, then position, and SaveConfiguredModuleRecords depends on two
// walks giving the same sequence.
void OrmistoDeviceListWrapper::ForEachStravelModule(bool bDetected, const ModuleVisitor& fn) const {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    if (m_deviceRows.Int(5, row) != CStravelRouter::kTypeCode) continue;
    auto* pFrame = dynamic_cast<CStravelRouter*>(DeviceOfRow(row));
    if (pFrame == nullptr) continue;
    CNX_AltrivonMatrixCardManager& cards = bDetected ? *pFrame->GetDetectedCards() : *pFrame->GetConfiguredCards();
    for (int p = 0; p < cards.GetSlotCount(); ++p) {
      CNX_AltrivonMatrixCard* pCard = cards.GetCard(p);
      if (pCard != nullptr && CStravelModuleHelper::IsRealCard(*pCard)) fn(row, *pCard, p);
    }
  }
}

void OrmistoDeviceListWrapper::AddModuleRecord(CServiceTable& table, int nRow, const CNX_AltrivonMatrixCard& module,
                                               int nPosition, int nDetected) {
  // Slot, width, class, card type and version are taken from this filled card, while the record ID
  // and position come from the module itself.
  CNX_AltrivonMatrixCard work;
  CStravelModuleHelper::FillCardFromCard(module, work);
  // Slots are stored counting from one: slot 0 goes out as 1, and LoadModules subtracts the one
  // again. The first eight columns stand in the order that LoadModules reads them. The record ID
  // of the frame's device row links the module to its frame.
  table.AddRow({module.GetServiceID(0), nPosition, work.GetSlot() + 1, work.GetSlotWidth(),
                CStravelTypeHelper::TypeFromCardClass(work.GetCardClass()), 1, work.GetCardType(),
                ServiceText(work.GetVersion()), kModuleCode, m_deviceRows.Int(0, nRow), nDetected});
}

// ---------------------------------------------------------------- steps 20, 21, 25

int OrmistoDeviceListWrapper::AddConfiguredModuleRecords() {
  // Rows are appended in walk order and nothing is sent yet; SaveConfiguredModuleRecords writes
  // them and needs that order.
  ForEachStravelModule(false, [&](int row, CNX_AltrivonMatrixCard& module, int p) {
    AddModuleRecord(m_configuredModules, row, module, p, 0);
  });
  return 1;
}

// Writes the collected rows, hands the returned record IDs to the modules, then deletes the module
// records that are no longer wanted. The rows must already have been gathered by
// AddConfiguredModuleRecords, with no change to frames or cards in between.
int OrmistoDeviceListWrapper::SaveConfiguredModuleRecords() {
  if (m_pDevice == nullptr) return 0;
  CServiceTable& t = m_configuredModules;
  const int nDone = Guard([&] {
    // The IDs travel both ways: they go in from column 0 and are passed by pointer, so that
    // TakeRecordIds can put the service's answer back into the table before anything uses it.
    VARIANT ids = t.ToVariant(0);
    m_pDevice->PrepareCardWrite(ids);
    VARIANT c[10];
    t.ToVariants(c, 1, 10);
    m_pDevice->WriteCards(&ids, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
    TakeRecordIds(t, ids);
    const std::vector<int>& written = t.Ints(0);
    // The second walk pairs the nth module with the nth row. A module inserted or removed since
    // the rows were built would shift every later ID onto the wrong card. The size check covers a
    // table with fewer rows than modules.
    std::size_t r = 0;
    ForEachStravelModule(false, [&](int, CNX_AltrivonMatrixCard& module, int) {
      if (r < written.size()) module.SetServiceID(0, written[r++]);
    });
    VARIANT listed;
    m_pDevice->ReadConfiguredCardIDsByCode(kModuleCode, &listed);
    // What the service lists under this code but was not just written is stale: with 4, 5 and 9
    // listed and 5 and 9 written, 4 is deleted. The listing is not limited to one frame, so the
    // table must hold the modules of all frames, and an empty table leads to the deletion of every
    // listed record.
    std::vector<int> stale = ServiceIntsOf(listed);
    RemoveFirstOccurrences(stale, written);
    if (!stale.empty()) m_pDevice->DeleteCards(ServiceIntColumn(stale));
  });
  // IDs already given stay with their modules when a call failed.
  if (nDone) t.Clear();
  return nDone;
}

// Has to run after SaveConfiguredModuleRecords, because the property rows are keyed by the service
// ID which that step gives to each module.
int OrmistoDeviceListWrapper::SaveConfiguredModuleProperties() {
  CStravelXML definitions;
  definitions.LoadHelperDefinitions();
  ForEachStravelModule(false, [&](int, CNX_AltrivonMatrixCard& module, int) {
    CNX_AltrivonMatrixCard work;
    // The card starts as an assignment of the module, so whatever the fill leaves untouched still
    // has the module's values, such as options and parameters.
    work = module;
    CStravelModuleHelper::FillCardFromCard(module, work);
    AddModulePropertyRows(work, module.GetServiceID(0), definitions.GetModuleHelper());
  });
  return 1;
}

// ---------------------------------------------------------------- property rows

int OrmistoDeviceListWrapper::AddModulePropertyRows(const CNX_AltrivonMatrixCard& module, int nRecordId,
                                                    const CStravelModuleHelper& definitions) {
  // The index tells apart rows that share a name, such as the parameters; single values use 0.
  const auto row = [&](LPCTSTR name, int value, int index = 0) {
    AddPropertyRow(kCardObject, nRecordId, name, index, kNumber, value);
  };
  const auto text = [&](LPCTSTR name, LPCTSTR value, int index = 0) {
    AddPropertyRow(kCardObject, nRecordId, name, index, kText, value);
  };
  // The description extended by the submodules of the options, and the
  // class ID an option-card entry of the extended text gives.
  CString description = module.GetCardClassDescr();
  // Zero stands for no override, in which case the card's own class ID is written below.
  int nOverride = 0;
  CWordArray options;
  module.GetPluginOptions(options);
  for (INT_PTR o = 0; o < options.GetSize(); ++o) {
    // Tested before each option, so a mark brought in by an earlier option also ends the
    // extension.
    if (description.Find(kMultiviewerMark) >= 0) break;
    const CStravelSubmodule* pSubmodule = definitions.FindSubmodule(options.GetAt(o));
    if (pSubmodule == nullptr) continue;
    // The text grows from option to option and is compared after each step. A card "M" with
    // submodules "A" and "B" is looked up as "MA" and then as "MAB", so the order of the options
    // matters, and a later match replaces an earlier one.
    description += pSubmodule->GetDescription();
    for (int e = 0; e < definitions.GetOptionCardCount(); ++e) {
      CString name;
      int nValue = 0;
      if (definitions.GetOptionCard(e, name, nValue) && name == description) nOverride = nValue;
    }
  }
  row("CardClassFlags", module.GetCardClassFlags());
  text("CardClassDescr", description);
  row("CardClassID", nOverride != 0 ? nOverride : module.GetCardClassID());
  row("CardGroupID", module.GetCardGroupID());
  row("CardOptionFlags", module.GetCardOptionFlags());
  row("NumPhysIns", module.GetNumPhysIns());
  row("NumPhysOuts", module.GetNumPhysOuts());
  const CParameterManager& parameters = module.GetParameterManager();
  row("NumParamsInParamMng", parameters.GetCount());
  // A missing parameter still gets its four rows, with zeros and an empty name. That keeps the
  // indexes without gaps, which matters because LoadModuleProperties stops at the first index that
  // has no ModuleParamID.
  for (int k = 0; k < parameters.GetCount(); ++k) {
    const CParameter* p = parameters.GetParameter(k);
    row("ModuleParamID", p != nullptr ? p->GetGroup() : 0, k);
    text("ModuleParamName", p != nullptr ? p->GetName() : CString(), k);
    row("ModuleParamSpitgotPos", p != nullptr ? p->GetIndex() : 0, k);
    row("ModuleParamData", p != nullptr ? p->GetValue() : 0, k);
  }
  row("NumPluginOptions", static_cast<int>(options.GetSize()));
  for (INT_PTR o = 0; o < options.GetSize(); ++o) row("PluginOptionID", options.GetAt(o), static_cast<int>(o));
  row("AudioRef", module.GetAudioRef());
  // A text that goes as a number, as the stored configurations have it.
  AddPropertyRow(kCardObject, nRecordId, "XmlName", 0, kNumber, module.GetXmlName());
  row("IfRestricted", module.IsRestricted() ? 1 : 0);
  row("IfIncompatible", module.IsIncompatible() ? 1 : 0);
  return 1;
}

// Takes its values from the property rows read last, so ReadPropertyRows must have run for this
// card's record. The names must match those of AddModulePropertyRows.
int OrmistoDeviceListWrapper::LoadModuleProperties(CNX_AltrivonMatrixCard& card,
                                                   const CStravelModuleHelper& definitions) {
  const auto get = [&](LPCTSTR name, int index = 0) { return GetPropertyInt(name, index); };
  card.SetCardClassFlags(get("CardClassFlags"));
  CString description = GetPropertyValue("CardClassDescr", 0, "0");
  int nCandidate = 0;
  const int nPlus = description.Find('+');
  // Only the part after the first plus is kept: "A+B" becomes "B" and "A+B+C" becomes "B+C". "A+"
  // stays whole, since nothing follows the sign. If the remainder names a known module, its ID
  // wins over the stored class ID; otherwise the stored one is used with the shortened text.
  if (nPlus >= 0 && nPlus + 1 < description.GetLength()) {
    description = description.Mid(nPlus + 1);
    if (const CStravelModule* pModule = definitions.FindModuleByName(description)) nCandidate = pModule->GetId();
  }
  card.SetCardClassDescr(description);
  const int nClassID = get("CardClassID");
  card.SetCardClassID(nCandidate != 0 ? nCandidate : nClassID);
  card.SetCardGroupID(get("CardGroupID"));
  card.SetCardOptionFlags(get("CardOptionFlags"));
  card.SetNumPhysIns(get("NumPhysIns"));
  card.SetNumPhysOuts(get("NumPhysOuts"));
  CParameterManager& parameters = card.GetParameterManager();
  parameters.RemoveAll();
  const int nParameters = get("NumParamsInParamMng");
  for (int k = 0; k < nParameters; ++k) {
    CString group;
    // The stored count is only an upper limit; the first index without a row ends the list.
    if (!FindPropertyValue("ModuleParamID", k, group)) break;
    auto pParameter = std::make_unique<CParameter>();
    pParameter->SetGroup(ServiceNumber(group));
    pParameter->SetName(GetPropertyValue("ModuleParamName", k, "0"));
    pParameter->SetIndex(get("ModuleParamSpitgotPos", k));
    pParameter->SetValue(get("ModuleParamData", k));
    // The manager owns the parameter once it returns an index; when it refuses, the unique_ptr
    // still holds the object and frees it.
    if (parameters.AddParameter(pParameter.get()) >= 0) pParameter.release();
  }
  const int nOptions = get("NumPluginOptions");
  if (nOptions < 1) {
    card.ClearPluginOptions();
  } else {
    CWordArray options;
    for (int o = 0; o < nOptions; ++o) {
      CString id;
      if (!FindPropertyValue("PluginOptionID", o, id)) break;
      // Option IDs are 16 bits wide, so a larger number loses its upper part: 65537 would become
      // 1.
      options.Add(static_cast<WORD>(ServiceNumber(id)));
    }
    card.SetPluginOptions(options);
  }
  card.SetAudioRef(get("AudioRef"));
  card.SetXmlName(GetPropertyValue("XmlName", 0, ""));
  card.SetRestricted(get("IfRestricted") != 0 ? 1 : 0);
  card.SetIncompatible(get("IfIncompatible") != 0 ? 1 : 0);
  return 1;
}

// ---------------------------------------------------------------- the loads

int OrmistoDeviceListWrapper::LoadModules(CNX_AltrivonMatrixCardManager& cards, int nRecordId, bool bDetected) {
  // Without a service device, or when the read fails, the result is 0 and the cards are left as
  // they were.
  if (m_pDevice == nullptr) return 0;
  // Record IDs, card numbers, slots, widths, matrix types, constants, card
  // types, version texts.
  CServiceTable rows{"iiiiiiit"};
  const int nRead = Guard([&] {
    VARIANT c[8];
    if (bDetected)
      m_pDevice->ReadCardsByCode(nRecordId, kModuleCode, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    else
      m_pDevice->ReadConfiguredCardsByCode(nRecordId, kModuleCode, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6],
                                           &c[7]);
    rows.FromVariants(c, 0, 8);
  });
  if (!nRead) return 0;
  CStravelXML definitions;
  definitions.LoadHelperDefinitions();
  // The helper is a reference obtained from definitions, which therefore has to live as long as
  // the loop.
  const CStravelModuleHelper& helper = definitions.GetModuleHelper();
  for (int i = 0; i < rows.GetRowCount(); ++i) {
    ReadPropertyRows(kCardObject, rows.Int(0, i));
    CNX_AltrivonMatrixCard read;
    read.SetServiceID(0, rows.Int(0, i));
    read.SetSlot(rows.Int(2, i) - 1);
    read.SetSlotWidth(rows.Int(3, i));
    CStravelTypeHelper type;
    type.SetType(rows.Int(4, i));
    read.SetCardClass(type.GetCardClass());
    read.SetCardType(rows.Int(6, i));
    read.SetVersion(ServiceNumber(rows.Text(7, i)));
    LoadModuleProperties(read, helper);
    CNX_AltrivonMatrixCard work;
    // Remains -1 unless the module also covers a second slot.
    int nCovered = -1;
    // A record naming no module of the definitions changes nothing.
    if (!helper.FillCardFromDetected(read, work, &nCovered)) continue;
    // The slot receives work and not read, so the record ID and the parameters are carried over
    // explicitly.
    work.SetServiceID(0, rows.Int(0, i));
    work.GetParameterManager() = read.GetParameterManager();
    // Records only fill entries that the manager already has; one whose slot and card type match
    // no entry is dropped, along with its effect on other slots.
    CNX_AltrivonMatrixCard* pSlot = cards.FindCard(work.GetSlot(), work.GetCardType());
    if (pSlot == nullptr) continue;
    *pSlot = work;
    if (nCovered != -1) {
      if (CNX_AltrivonMatrixCard* pCovered = cards.FindCard(nCovered, work.GetCardType()))
        CStravelModuleHelper::MakeCoveredSlotCard(work, nCovered, *pCovered);
      continue;
    }
    // Only detected modules spread to their neighbours; for configured ones the work ends with
    // their own and covered slots.
    if (!bDetected || !helper.IsMultiSlotModule(work.GetCardClassID())) continue;
    // The three slots below the module are tried, so a module in slot 7 reaches 6, 5 and 4.
    // Neighbours whose class is a mode zero module keep their card. The check sees the cards as
    // earlier records left them, and a later record for one of these slots replaces the card made
    // here.
    for (int k = 1; k <= 3; ++k) {
      const int nSlot = work.GetSlot() - k;
      CNX_AltrivonMatrixCard* pNeighbour = cards.FindCard(nSlot, work.GetCardType());
      if (pNeighbour != nullptr && !helper.IsModeZeroModule(pNeighbour->GetCardClassID()))
        helper.MakeMultiviewerSlotCard(work, nSlot, *pNeighbour);
    }
  }
  return 1;
}

int OrmistoDeviceListWrapper::LoadConfiguredModules(CNX_AltrivonMatrixCardManager& cards, int nRecordId) {
  return LoadModules(cards, nRecordId, false);
}

int OrmistoDeviceListWrapper::LoadDetectedModules(CNX_AltrivonMatrixCardManager& cards, int nRecordId) {
  return LoadModules(cards, nRecordId, true);
}

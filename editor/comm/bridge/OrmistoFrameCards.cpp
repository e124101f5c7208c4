// The I/O cards of Altrivon and Morvessa frames, and the detected modules
// of Stravel frames in their place of the walk, as card rows of code 1:
// save steps 27 (one record per card, per present daughter card of a
// tall-layout frame), 29 (the write, the record IDs back into the cards,
// the links to the detected matrices, a Morvessa card's alarm items, the
// stale records deleted) and 33 (31 property rows per record), and the
// load of a frame's cards.
#include <algorithm>
#include <memory>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Collections.h"

namespace {

constexpr int kFrameCardCode = 1;
// The slots of the tall card layout, and the daughter positions of a card.
constexpr int kTallSlots = 32;
constexpr int kDaughterSlots = 10;
// The alarm items of a card's matrix.
constexpr const char* kModuleCategory = "IO Module Type";
constexpr const char* kModuleItemType = "Module";
constexpr int kAlarmBits = 256;

CNX_AltrivonMatrixCardManager* CardsOf(CNX_DownloadableDevice& device) {
  if (auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(&device)) return pAltrivon->GetCardManager();
  if (auto* pMorvessa = dynamic_cast<CNX_MorvessaRouter*>(&device)) return pMorvessa->GetCardManager();
  return nullptr;
}

bool IsTall(CNX_DownloadableDevice& device) {
  auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(&device);
  return pAltrivon != nullptr && pAltrivon->GetDetectedFrameSize() == OrmistoDeviceListWrapper::kTallFrameSize;
}

}  // namespace

void OrmistoDeviceListWrapper::ForEachFrameCard(const FrameCardVisitor& fn) const {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    const int nType = m_deviceRows.Int(5, row);
    if (m_deviceRows.Int(4, row) != CNX_DownloadableDevice::kCategoryRouterFrame) continue;
    if (nType == CStravelRouter::kTypeCode) {
      // A Stravel frame's detected modules, in their place of the walk.
      auto* pStravel = dynamic_cast<CStravelRouter*>(DeviceOfRow(row));
      if (pStravel == nullptr) continue;
      CNX_AltrivonMatrixCardManager& modules = *pStravel->GetDetectedCards();
      for (int p = 0; p < modules.GetSlotCount(); ++p) {
        CNX_AltrivonMatrixCard* pModule = modules.GetCard(p);
        if (pModule != nullptr && CStravelModuleHelper::IsRealCard(*pModule))
          fn(row, *pStravel, *pModule, p, kModuleEntry);
      }
      continue;
    }
    if (nType != CNX_AltrivonFrame::kTypeCode && nType != CNX_MorvessaRouter::kTypeCode) continue;
    CNX_DownloadableDevice* pDevice = DeviceOfRow(row);
    CNX_AltrivonMatrixCardManager* pCards = pDevice != nullptr ? CardsOf(*pDevice) : nullptr;
    if (pCards == nullptr) continue;
    auto& frame = dynamic_cast<CNX_RouterFrame&>(*pDevice);
    const bool bTall = IsTall(*pDevice);
    for (int p = 0; p < pCards->GetSlotCount(); ++p) {
      CNX_AltrivonMatrixCard* pCard = pCards->GetCard(p);
      if (pCard == nullptr) continue;
      if (!bTall) {
        fn(row, frame, *pCard, p, -1);
        continue;
      }
      for (int j = 0; j < kDaughterPositions; ++j)
        if (pCard->IsDaughterCardPresent(j)) fn(row, frame, *pCard, p, j);
    }
  }
}

// ---------------------------------------------------------------- step 27

int OrmistoDeviceListWrapper::AddFrameCardRecords() {
  ForEachFrameCard([&](int row, CNX_RouterFrame&, CNX_AltrivonMatrixCard& card, int p, int j) {
    const int nType = CStravelTypeHelper::TypeFromCardClass(card.GetCardClass());
    const int nOwner = m_deviceRows.Int(0, row);
    if (j == kModuleEntry) {
      AddModuleRecord(m_frameCards, row, card, p, 1);
    } else if (j < 0) {
      m_frameCards.AddRow({card.GetServiceID(0), p, card.GetSlot() + 1, card.GetSlotWidth(), nType, 1,
                           card.GetCardType(), ServiceText(card.GetVersion()), kFrameCardCode, nOwner, 1});
    } else {
      m_frameCards.AddRow({card.GetServiceID(1 + j), kDaughterPositions * p + j, kDaughterPositions * p + j + 1, 1,
                           nType, 1, card.GetCardType(), ServiceText(card.GetVersion()), kFrameCardCode, nOwner, 1});
    }
  });
  return 1;
}

// ---------------------------------------------------------------- step 29

int OrmistoDeviceListWrapper::SaveFrameCardRecords() {
  if (m_pDevice == nullptr) return 0;
  CServiceTable& t = m_frameCards;
  return Guard([&] {
    VARIANT ids = t.ToVariant(0);
    m_pDevice->PrepareCardWrite(ids);
    VARIANT c[10];
    t.ToVariants(c, 1, 10);
    m_pDevice->WriteCards(&ids, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
    TakeRecordIds(t, ids);
    const std::vector<int>& written = t.Ints(0);
    std::vector<int> linkCards, linkMatrices;
    std::size_t r = 0;
    ForEachFrameCard([&](int, CNX_RouterFrame& frame, CNX_AltrivonMatrixCard& card, int, int j) {
      if (r >= written.size()) return;
      const int nRecord = written[r++];
      const CNX_MatrixManager& detected = *frame.GetDetectedMatrixManager();
      if (j == kModuleEntry) {
        // Detected modules get no links and no alarm items.
        card.SetServiceID(0, nRecord);
        return;
      }
      if (j >= 0) {
        card.SetServiceID(1 + j, nRecord);
        if (detected.GetCount() > 0 && detected.GetMatrix(0) != nullptr) {
          linkCards.push_back(nRecord);
          linkMatrices.push_back(detected.GetMatrix(0)->GetServiceRecordID());
        }
        return;
      }
      card.SetServiceID(0, nRecord);
      // The first detected matrix whose boards hold the card's slot, the
      // slot right after its last board included.
      for (int m = 0; m < detected.GetCount(); ++m) {
        CNX_Matrix* pMatrix = detected.GetMatrix(m);
        if (pMatrix == nullptr) continue;
        const int nFirst = pMatrix->GetFirstSlot();
        if (card.GetSlot() < nFirst || card.GetSlot() > nFirst + pMatrix->GetMatrixSize()->GetBoardCount()) continue;
        linkCards.push_back(nRecord);
        linkMatrices.push_back(pMatrix->GetServiceRecordID());
        if (dynamic_cast<CNX_MorvessaRouter*>(&frame) != nullptr) SaveCardAlarmModules(*pMatrix, nRecord);
        break;
      }
    });
    VARIANT listed;
    m_pDevice->ReadCardIDsByCode(kFrameCardCode, &listed);
    std::vector<int> stale = ServiceIntsOf(listed);
    RemoveFirstOccurrences(stale, written);
    if (!stale.empty()) m_pDevice->DeleteCards(ServiceIntColumn(stale));
    m_pDevice->WriteRecordLinks(ServiceIntColumn(linkCards), ServiceIntColumn(linkMatrices));
  });
}

int OrmistoDeviceListWrapper::SaveCardAlarmModules(const CNX_Matrix& matrix, int nRecordId) {
  if (m_pAlarm == nullptr) return 0;
  return Guard([&] {
    VARIANT numbers, ids;
    m_pAlarm->ReadCategoryItems(matrix.GetAlarmType(), kModuleCategory, &numbers, &ids);
    const std::vector<int> itemNumbers = ServiceIntsOf(numbers);
    const std::vector<int> itemIds = ServiceIntsOf(ids);
    std::vector<int> selected;
    for (std::size_t i = 0; i < std::min(itemNumbers.size(), itemIds.size()); ++i) {
      const int n = itemNumbers[i];
      if (n >= 1 && n <= kAlarmBits && matrix.IsAlarmAvailable(n - 1)) selected.push_back(itemIds[i]);
    }
    m_pAlarm->AssignCategoryItems(nRecordId, kModuleItemType, ServiceIntColumn(selected),
                                  ServiceIntColumn(std::vector<int>(selected.size(), 1)));
  });
}

// ---------------------------------------------------------------- step 33

int OrmistoDeviceListWrapper::SaveFrameCardProperties() {
  const std::vector<int>& written = m_frameCards.Ints(0);
  std::size_t r = 0;
  // The module definitions, read once the first Stravel module needs them.
  std::unique_ptr<CStravelXML> definitions;
  ForEachFrameCard([&](int, CNX_RouterFrame&, CNX_AltrivonMatrixCard& card, int, int j) {
    if (r >= written.size()) return;
    if (j != kModuleEntry) {
      AddCardPropertyRows(card, written[r++]);
      return;
    }
    if (!definitions) {
      definitions = std::make_unique<CStravelXML>();
      definitions->LoadHelperDefinitions();
    }
    CNX_AltrivonMatrixCard work;
    work = card;
    CStravelModuleHelper::FillCardFromCard(card, work);
    AddModulePropertyRows(work, written[r++], definitions->GetModuleHelper());
  });
  return 1;
}

int OrmistoDeviceListWrapper::AddCardPropertyRows(const CNX_AltrivonMatrixCard& card, int nRecordId) {
  const auto row = [&](LPCTSTR name, int value, int kind = kNumber, int index = 0) {
    AddPropertyRow(kCardObject, nRecordId, name, index, kind, value);
  };
  const auto text = [&](LPCTSTR name, LPCTSTR value, int index = 0) {
    AddPropertyRow(kCardObject, nRecordId, name, index, kText, value);
  };
  row("ElevatorType", card.GetElevatorType(), kTypeCode);
  row("ElevatorFlags", card.GetElevatorFlags());
  text("ElevatorDescr", card.GetElevatorDescr());
  row("BackPanelType", card.GetBackPanelType(), kTypeCode);
  row("BackPanelFlags", card.GetBackPanelFlags());
  text("BackPanelDescr", card.GetBackPanelDescr());
  row("CardClassFlags", card.GetCardClassFlags());
  text("CardClassDescr", card.GetCardClassDescr());
  row("CardClassID", card.GetCardClassID());
  row("CardGroupID", card.GetCardGroupID());
  row("CardTypeFlags", card.GetCardTypeFlags());
  text("CardTypeDescr", card.GetCardTypeDescr());
  row("CardOptionFlags", card.GetCardOptionFlags());
  // The daughter rows run over every position up to the last one set, so
  // that a card whose daughters leave a gap (positions 1 and 3) keeps each
  // at its position; a position without a daughter card goes as absent.
  int nDaughters = 0;
  for (int i = 0; i < kDaughterSlots; ++i)
    if (card.GetDaughterCard(i) != nullptr) nDaughters = i + 1;
  row("NumDaughterCards", nDaughters);
  for (int i = 0; i < nDaughters; ++i) {
    row("IsCardPresent", card.IsDaughterCardPresent(i), kNumber, i);
    row("DaughterCardFlags", card.GetDaughterCardFlags(i), kNumber, i);
    const LPCTSTR descr = card.GetDaughterCardDescr(i);
    text("DaughterCardDescr", descr != nullptr ? descr : "", i);
  }
  row("OutputMonCardPresent", card.IsOutputMonCardPresent());
  row("OutputMonCardPrimaryFormat", card.GetOutputMonCardPrimaryFormat(), kTypeCode);
  row("OutputMonCardSecondaryFormat", card.GetOutputMonCardSecondaryFormat(), kTypeCode);
  row("IOStartPos", card.GetIOStartPos());
  row("NumPhysIns", card.GetNumPhysIns());
  row("NumPhysOuts", card.GetNumPhysOuts());
  const CParameterManager& parameters = card.GetParameterManager();
  row("NumParamsInParamMng", parameters.GetCount());
  for (int k = 0; k < parameters.GetCount(); ++k) {
    const CParameter* p = parameters.GetParameter(k);
    row("ModuleParamID", p != nullptr ? p->GetGroup() : 0, kNumber, k);
    text("ModuleParamName", p != nullptr ? p->GetName() : CString(), k);
    row("ModuleParamSpitgotPos", p != nullptr ? p->GetIndex() : 0, kNumber, k);
    row("ModuleParamData", p != nullptr ? p->GetValue() : 0, kNumber, k);
  }
  CWordArray options;
  card.GetPluginOptions(options);
  row("NumPluginOptions", static_cast<int>(options.GetSize()));
  for (INT_PTR o = 0; o < options.GetSize(); ++o) row("PluginOptionID", options.GetAt(o), kNumber, static_cast<int>(o));
  row("AudioRef", card.GetAudioRef());
  return 1;
}

// ---------------------------------------------------------------- the load

int OrmistoDeviceListWrapper::LoadCardProperties(CNX_AltrivonMatrixCard& card) {
  const auto get = [&](LPCTSTR name, int index = 0) { return GetPropertyInt(name, index); };
  const auto text = [&](LPCTSTR name, int index = 0) { return GetPropertyValue(name, index, "0"); };
  card.SetElevatorType(get("ElevatorType"));
  card.SetElevatorFlags(get("ElevatorFlags"));
  card.SetElevatorDescr(text("ElevatorDescr"));
  card.SetBackPanelType(get("BackPanelType"));
  card.SetBackPanelFlags(get("BackPanelFlags"));
  card.SetBackPanelDescr(text("BackPanelDescr"));
  card.SetCardClassFlags(get("CardClassFlags"));
  card.SetCardClassDescr(text("CardClassDescr"));
  card.SetCardClassID(get("CardClassID"));
  card.SetCardGroupID(get("CardGroupID"));
  card.SetCardTypeFlags(get("CardTypeFlags"));
  card.SetCardTypeDescr(text("CardTypeDescr"));
  card.SetCardOptionFlags(get("CardOptionFlags"));
  const int nDaughters = get("NumDaughterCards");
  // Indexes above 9 have no place on the card; a count that promises more
  // rows than came back stops at the last.
  for (int i = 0; i < nDaughters; ++i) {
    CString present;
    if (!FindPropertyValue("IsCardPresent", i, present)) break;
    const int nPresent = ServiceNumber(present);
    const int nFlags = get("DaughterCardFlags", i);
    const CString descr = GetPropertyValue("DaughterCardDescr", i, "");
    // A position written as absent stays unset.
    if (nPresent == 0 && nFlags == 0 && descr.IsEmpty()) continue;
    card.SetDaughterCard(i, nPresent, nFlags, descr);
  }
  const int nPresent = get("OutputMonCardPresent");
  const int nPrimary = get("OutputMonCardPrimaryFormat");
  card.SetOutputMonCard(nPresent, nPrimary, get("OutputMonCardSecondaryFormat"));
  card.SetIOStartPos(get("IOStartPos"));
  card.SetNumPhysIns(get("NumPhysIns"));
  card.SetNumPhysOuts(get("NumPhysOuts"));
  CParameterManager& parameters = card.GetParameterManager();
  parameters.RemoveAll();
  const int nParameters = get("NumParamsInParamMng");
  for (int k = 0; k < nParameters; ++k) {
    CString group;
    if (!FindPropertyValue("ModuleParamID", k, group)) break;
    auto pParameter = std::make_unique<CParameter>();
    pParameter->SetGroup(ServiceNumber(group));
    pParameter->SetName(text("ModuleParamName", k));
    pParameter->SetIndex(get("ModuleParamSpitgotPos", k));
    pParameter->SetValue(get("ModuleParamData", k));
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
      // Option IDs keep their low 16 bits.
      options.Add(static_cast<WORD>(ServiceNumber(id)));
    }
    card.SetPluginOptions(options);
  }
  card.SetAudioRef(get("AudioRef"));
  return 1;
}

int OrmistoDeviceListWrapper::LoadFrameCards(CNX_AltrivonMatrixCardManager& cards, int nRecordId, int nTall) {
  if (m_pDevice == nullptr) return 0;
  // Record IDs, card numbers, slots, widths, matrix types, constants, card
  // types, version texts.
  CServiceTable rows{"iiiiiiit"};
  const int nRead = Guard([&] {
    VARIANT c[8];
    m_pDevice->ReadCardsByCode(nRecordId, kFrameCardCode, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    rows.FromVariants(c, 0, 8);
  });
  if (!nRead) return 0;
  const auto fill = [&](CNX_AltrivonMatrixCard& card, int i) {
    CStravelTypeHelper helper;
    helper.SetType(rows.Int(4, i));
    card.SetCardClass(helper.GetCardClass());
    card.SetCardType(rows.Int(6, i));
    card.SetVersion(ServiceNumber(rows.Text(7, i)));
  };
  cards.RemoveAllCards();
  if (!nTall) {
    for (int i = 0; i < rows.GetRowCount(); ++i) {
      ReadPropertyRows(kCardObject, rows.Int(0, i));
      auto pCard = std::make_unique<CNX_AltrivonMatrixCard>();
      pCard->SetServiceID(0, rows.Int(0, i));
      pCard->SetSlot(rows.Int(2, i) - 1);
      pCard->SetSlotWidth(rows.Int(3, i));
      fill(*pCard, i);
      LoadCardProperties(*pCard);
      // Cards beyond the list's 256 are discarded.
      const int nBefore = cards.GetCardCount();
      cards.AddCard(pCard.get());
      if (cards.GetCardCount() > nBefore) pCard.release();
    }
    return 1;
  }
  for (int p = 0; p < kTallPositions; ++p) cards.AddCard(new CNX_AltrivonMatrixCard);
  for (int i = 0; i < rows.GetRowCount();) {
    ReadPropertyRows(kCardObject, rows.Int(0, i));
    const int nSlot = rows.Int(2, i);
    const int p = nSlot <= 4 ? 0 : (nSlot - 1) / kDaughterPositions;
    auto pCard = std::make_unique<CNX_AltrivonMatrixCard>();
    pCard->SetSlot(p);
    pCard->SetSlotWidth(1);
    fill(*pCard, i);
    LoadCardProperties(*pCard);
    bool bAny = false;
    for (int j = 0; j < kDaughterPositions && i < rows.GetRowCount(); ++j) {
      if (!pCard->IsDaughterCardPresent(j)) continue;
      pCard->SetServiceID(1 + j, rows.Int(0, i));
      ++i;
      bAny = true;
    }
    if (!bAny) ++i;
    // A group whose first slot lies beyond the layout has no position.
    if (nSlot <= kTallSlots) cards.SetCard(p, pCard.release());
  }
  return 1;
}

// The poll of a Morvessa frame outside the advanced control style: its
// matrices and components from the discovery queries, and its modules read
// register by register into cards and detected matrices.
#include <algorithm>
#include <memory>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/devices/NX_RulesDatabaseProvider.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaComponent.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaMatrix.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

constexpr int kMaxQueriedOffset = 8190;
constexpr int kLastQueriedLevel = 7;
constexpr int kNoSignal = 30;
// The module registers.
enum {
  kRegModuleType = 2,
  kRegInterface = 3,
  kRegFour = 4,
  kRegSix = 6,
  kRegInputs = 7,
  kRegOutputs = 8,
  kRegPorts = 0xB,
  kRegSubmodules = 0x13,
  kRegPresence = 0x14,
  kRegSubmoduleTypes = 0x15,
};

CNX_AltrivonAllowedMatrixSignalList QueriedAllowedSignals(const CNX_RouterRulesDatabase* pRules, int nMatrixType) {
  if (pRules) {
    for (int i = 0; i < pRules->GetCount(); ++i) {
      const CNX_AltrivonAllowedMatrixType* pType = pRules->GetAt(i);
      if (pType && pType->GetTypeID() == nMatrixType && pType->GetSignalList()) return *pType->GetSignalList();
    }
  }
  return CNX_AltrivonAllowedMatrixSignalList();
}

// A new matrix of the module type sized for the ports, its board counts
// from the size, with one signal type for its components.
std::unique_ptr<CNX_Matrix> QueriedMatrix(const CNX_RouterRulesDatabase* pRules, int nModuleType, int nInputs,
                                          int nOutputs, int& nSignal) {
  const int nType = CNX_AltrivonTables::MatrixTypeFromMorvessaModuleType(nModuleType);
  std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(nType));
  if (!matrix) return nullptr;
  const CNX_AltrivonAllowedMatrixSignalList signals = QueriedAllowedSignals(pRules, nType);
  matrix->SetAllowedSignalList(signals);
  nSignal = signals.GetCount() > 0 ? signals.GetAt(0) : kNoSignal;
  const int nCode = CNX_AltrivonTables::GetMatrixSizeCode(nInputs, nOutputs);
  int nInBoards = 0, nOutBoards = 0;
  CNX_MorvessaRouter::GetBoardCounts(nCode, nInBoards, nOutBoards);
  CNX_MatrixSize& size = *matrix->GetMatrixSize();
  size.SetSizeCode(nCode, 0, 0);
  size.SetInputBoardCount(nInBoards);
  size.SetOutputBoardCount(nOutBoards);
  size.SetLogicalSizeCode(nCode, 0, 0);
  size.SetLogicalInputBoardCount(nInBoards);
  size.SetLogicalOutputBoardCount(nOutBoards);
  return matrix;
}

// The back-panel text of a card class and interface kind.
CString BackPanelText(int nCardClass, int nInterface) {
  const char* kind = nInterface == 1 ? "Coaxial" : nInterface == 2 ? "Balanced" : nInterface == 3 ? "600 ohms Balanced" : "";
  CString text;
  if (nCardClass == 3 || nCardClass == 4 || nCardClass == 9)
    text.Format("Audio %s Interface", kind);
  else if (nCardClass == 6 || nCardClass == 7 || nCardClass == 10 || nCardClass == 0 || nCardClass > 11)
    text.Format("%s", kind);
  else
    text.Format("Video %s Interface", kind);
  return text;
}

// A submodule's text and the module option it fixes (0: none) by card
// class and submodule type.
bool SubmoduleText(int nCardClass, int nType, CString& text, int& nOption) {
  struct Entry {
    const char* text;
    int nOption;
  };
  static const Entry kSdi[] = {{"SDI Clean Switch", 1}, {"SDI Reclocker", 2}, {"SDI CS AV Process", 10},
                               {"SDI CS AV Process", 13}};
  static const Entry kAes[] = {{"AES Quiet Switch", 4}, {"AES Quiet Switch", 5}, {"AES Quiet Switch", 6}, {nullptr, 0}};
  static const Entry kHd[] = {{"SD/HD Reclocker", 7}, {"HD Clean Switch", 8}, {"HD/SDI CS AV Process", 11},
                              {"HD/SDI CS AV Process", 14}};
  static const Entry kHd3g[] = {{"HD3G Reclocker", 12}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}};
  if (nType < 1 || nType > 4) return false;
  const Entry* table = nullptr;
  if (nCardClass == 2)
    table = kSdi;
  else if (nCardClass == 4)
    table = kAes;
  else if (nCardClass == 5 || nCardClass == 8)
    table = kHd;
  else if (nCardClass != 10 && nCardClass <= 11)
    table = kHd3g;
  if (table == nullptr || table[nType - 1].text == nullptr) return false;
  text = table[nType - 1].text;
  nOption = table[nType - 1].nOption;
  return true;
}

}  // namespace

int CNX_MorvessaRouter::PollByQueries(CNX_DownloadableDeviceInterface* pInterface, PollResults* pResults,
                                      int* pStatus) {
  auto setStatus = [pStatus](int n) {
    if (pStatus) *pStatus = n;
  };
  setStatus(0);
  auto* pChannel = dynamic_cast<CNX_MorvessaInterface*>(pInterface);
  if (pChannel == nullptr) {
    setStatus(1);
    return -2;
  }
  pChannel->SetFrameID(GetFrameID());
  pChannel->SetTargetFrameID(GetFrameID());
  std::unique_ptr<CNX_RouterRulesDatabase> rules;
  if (CNX_RulesDatabaseProvider* pProvider = GetRulesDatabaseProvider())
    rules.reset(pProvider->LoadRulesDatabase(GetFirmwareVersion()));

  // The matrices the frame reports, with their components.
  std::vector<std::unique_ptr<CNX_MorvessaMatrix>> records;
  int nResult = pChannel->QueryMatrixList(CNX_MorvessaInterface::kDiscoveryCard, records);
  for (size_t i = 0; nResult == 0 && i < records.size(); ++i)
    nResult = pChannel->QueryMatrixPartitions(CNX_MorvessaInterface::kDiscoveryCard, *records[i]);
  if (nResult == 0 && !records.empty()) {
    CNX_MatrixManager queried;
    for (size_t j = 0; j < records.size(); ++j) {
      const CNX_MorvessaMatrix& record = *records[j];
      // Module type 3: a matrix per component; else one for them all.
      std::vector<std::vector<const CNX_MorvessaComponent*>> groups;
      for (int c = 0; c < record.GetHeldComponentCount(); ++c) {
        if (record.m_nModuleType == 3 || groups.empty()) groups.emplace_back();
        groups.back().push_back(record.GetComponent(c));
      }
      for (const auto& group : groups) {
        int nInputs = 0, nOutputs = 0;
        for (const CNX_MorvessaComponent* p : group) {
          nInputs += p->m_nInputs;
          nOutputs += p->m_nOutputs;
        }
        int nSignal = kNoSignal;
        std::unique_ptr<CNX_Matrix> matrix = QueriedMatrix(rules.get(), record.m_nModuleType, nInputs, nOutputs, nSignal);
        if (!matrix) continue;
        const int nMatrixIndex = queried.GetCount();
        matrix->SetFirstSlot(static_cast<int>(j));
        matrix->SetPartitionType(group.size() > 1 ? 2 : 0, false);
        if (group.size() > 1) matrix->SetPartitioned(1);
        for (size_t c = 0; c < group.size(); ++c) {
          const CNX_MorvessaComponent& source = *group[c];
          auto component = std::make_unique<CNX_Component>();
          component->SetLevel(source.m_nLevel);
          component->SetInputCount(source.m_nInputs);
          component->SetOutputCount(source.m_nOutputs);
          component->SetFirstInput(std::min(source.m_nFirstInput, kMaxQueriedOffset));
          component->SetFirstOutput(std::min(source.m_nFirstOutput, kMaxQueriedOffset));
          component->SetSignalType(nSignal);
          if (pResults != nullptr && (source.m_nLevel > kLastQueriedLevel || source.m_nFirstInput > kMaxQueriedOffset ||
                                      source.m_nFirstOutput > kMaxQueriedOffset)) {
            auto row = std::make_unique<CNX_OutOfRangeMatrix>();
            row->m_nMatrixID = nMatrixIndex;
            row->m_nComponentID = static_cast<int>(c);
            row->m_nFrameID = GetFrameID();
            row->m_nDeviceType = kTypeCode;
            row->m_nLevel = source.m_nLevel;
            row->m_nSourceOffset = source.m_nFirstInput;
            row->m_nDestinationOffset = source.m_nFirstOutput;
            pResults->push_back(std::move(row));
          }
          matrix->GetComponentManager()->AddComponent(component.release());
        }
        queried.AddMatrix(matrix.release());
      }
    }
    if (queried.GetCount() > 0) {
      DeriveModuleOptionsFromCards(queried);
      setStatus(queried == *GetMatrixManager() ? 2 : 9);
      *GetMatrixManager() = queried;
    }
  }

  // The modules, register by register.
  if (nResult != -2) nResult = 0;
  if (CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(0)) pCard->SetFPGAVersion(0);
  CNX_MatrixManager detected;
  for (int k = 0; k < 2 && nResult == 0; ++k) {
    int values[kRegPresence + 1] = {};
    for (int reg : {kRegModuleType, kRegInterface, kRegFour, kRegSix, kRegInputs, kRegOutputs, kRegPorts,
                    kRegSubmodules, kRegPresence}) {
      if (nResult == 0) nResult = pChannel->ReadCardRegister(0, k, reg, values[reg], 0);
    }
    std::vector<int> types;
    for (int i = 0; nResult == 0 && i * 2 < values[kRegSubmodules]; ++i) {
      int nPair = 0;
      nResult = pChannel->ReadCardRegister(0, k, kRegSubmoduleTypes, nPair, i);
      types.push_back(nPair & 0xF);
      types.push_back((nPair >> 4) & 0xF);
    }
    if (nResult != 0) break;
    const int nModuleType = values[kRegModuleType], nInputs = values[kRegInputs], nOutputs = values[kRegOutputs];
    CNX_AltrivonMatrixCard* pCard = m_pCards->GetCard(k);
    if (pCard == nullptr) {
      // A position beyond the table's grows it; one inside it gets a card.
      while (m_pCards->GetSlotCount() <= k) m_pCards->AddCard(new CNX_AltrivonMatrixCard);
      if (m_pCards->GetCard(k) == nullptr) m_pCards->SetCard(k, new CNX_AltrivonMatrixCard);
      pCard = m_pCards->GetCard(k);
    }
    if (pCard == nullptr) break;
    const int nCardClass = CNX_AltrivonTables::CardClassFromMorvessaModuleType(nModuleType);
    pCard->SetCardClass(nCardClass);
    pCard->SetCardType(2);
    pCard->SetSlot(k);
    pCard->SetSlotWidth(nInputs > 16 || nOutputs > 16 ? 2 : 1);
    pCard->SetBackPanelDescr(BackPanelText(nCardClass, values[kRegInterface]));
    int nOption = 0;
    pCard->RemoveAllDaughterCards();
    for (int l = 0; l < values[kRegSubmodules] && l < 10; ++l) {
      const int nPresent = (values[kRegPresence] >> l) & 1;
      const int nType = static_cast<size_t>(l) < types.size() ? types[static_cast<size_t>(l)] : 0;
      CString text = nPresent ? "Unknown Submodule" : "Not Present or Undetectable";
      int nFound = 0;
      if (SubmoduleText(nCardClass, nType, text, nFound) && nOption == 0) nOption = nFound;
      pCard->SetDaughterCard(l, nPresent, nType, text);
    }
    int nSignal = kNoSignal;
    std::unique_ptr<CNX_Matrix> matrix = QueriedMatrix(rules.get(), nModuleType, nInputs, nOutputs, nSignal);
    if (!matrix) continue;
    const int nIndex = detected.GetCount();
    matrix->SetFirstSlot(nIndex);
    matrix->SetPartitionType(0, false);
    matrix->SetModuleOption(nOption);
    auto component = std::make_unique<CNX_Component>();
    component->SetLevel(nIndex);
    component->SetInputCount(nInputs);
    component->SetOutputCount(nOutputs);
    component->SetSignalType(nSignal);
    matrix->GetComponentManager()->AddComponent(component.release());
    // The module's port count flags its ports in use, in the detected
    // matrix and in the configured matrix of the same position.
    CNX_Matrix* pConfigured = GetMatrixManager()->GetMatrix(k);
    for (int nPort = 0; nPort < 256; ++nPort) {
      const int nInUse = nPort < values[kRegPorts] ? 1 : 0;
      for (int nSet = 0; nSet < 2; ++nSet) {
        matrix->SetPortFlag(nSet, nPort, nInUse);
        if (pConfigured) pConfigured->SetPortFlag(nSet, nPort, nInUse);
      }
    }
    detected.AddMatrix(matrix.release());
  }
  if (nResult != -2 && detected.GetCount() > 0) {
    setStatus(2);
    *GetDetectedMatrixManager() = detected;
    if (GetMatrixManager()->GetCount() == 0) {
      CopyDetectedToConfigured();
    } else {
      for (int k = 0; k < detected.GetCount() && k < GetMatrixManager()->GetCount(); ++k) {
        const CNX_Component* pFrom = GetMatrixManager()->GetMatrix(k)->GetComponentManager()->GetComponent(0);
        CNX_Component* pTo = GetDetectedMatrixManager()->GetMatrix(k)->GetComponentManager()->GetComponent(0);
        if (pFrom != nullptr && pTo != nullptr) *pTo = *pFrom;
      }
    }
    DeriveModuleOptions(FALSE);
    DeriveModuleOptions(TRUE);
  }
  UpdateFrameSizes();
  if (pStatus != nullptr && *pStatus == 0) *pStatus = 1;
  return nResult;
}

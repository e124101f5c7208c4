// The panels' record tables: key assignments (save step 7), alarms and
// their entries, parametric sets and their rules (steps 8-11), LCD legends,
// pages and their windows (steps 12-14), with the loaders the panel loader
// calls. Each table goes in one removal and one write for all panels; a
// child table takes its parents' record IDs from the write that stored
// them, walking the panels in the same order.
#include <algorithm>
#include <memory>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_PageManager.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "engine/RouterService.h"
#include "platform/com/ComError.h"

namespace {

// Groups and banks of the key-assignment rows.
constexpr int kOwnGroup = 0;
// Rows of the 16x1 and 12x2 panels' own key definitions go under this group. LoadKeyBanks takes
// group 0 only, so it passes over them, and Load16x1SBAKeys picks them out by this number.
constexpr int kModelGroup = 1;
// Banks 6 to 8 lie past kPanelBanks. Their rows can share group 0 with the panel's own banks, and
// LoadKeyBanks still leaves them to the ABA loaders.
constexpr int kCategoryKeyBank = 6;
constexpr int kFixedKeyBank = 7;
constexpr int kPairedKeyBank = 8;
constexpr int kPanelBanks = 6;  // banks 0-5 of the page-0 group
// The alarm and rule-set managers give out IDs 0-999.
constexpr int kManagerIds = 1000;

// The key-assignment read's columns: groups, banks, key indexes, function
// codes, first and second arguments.
constexpr const char* kKeyShape = "iiiiii";
// The legend columns after the device and page columns.
constexpr const char* kLegendAttributes = "iiiiitiiiiiiiiiittiiiiiiiiiiiiiii";

// Takes three neighbouring columns as function code, first and second argument. The first is
// column 3 in a whole-panel read and column 2 in a one-bank read, which has no bank column.
ButtonFunctionTriple TripleOf(const CServiceTable& t, int nFirstColumn, int nRow) {
  return {t.Int(nFirstColumn, nRow), t.Int(nFirstColumn + 1, nRow), t.Int(nFirstColumn + 2, nRow)};
}

// The legend's cells from its key part on, in member order.
void SetLegendFrom(PanelLCDDisplayObject& g, const CServiceTable& t, int c, int row) {
  // Each call reads one cell and moves c on by one, so the order of the calls below is the column
  // order and has to match kLegendAttributes and the row built in SaveLcdLegends. A member added
  // or moved in one place must be added or moved in all three.
  auto i = [&]() { return t.Int(c++, row); };
  auto s = [&]() { return t.Text(c++, row); };
  // Each cell is read in a statement of its own, which fixes the order. As arguments of a single
  // function call they could be evaluated in any order and land in the wrong members.
  g.bank = i(); g.index = i(); g.code = i(); g.arg1 = i(); g.arg2 = i();
  g.fontName = s();
  g.fontSize = i(); g.bold = i(); g.italic = i(); g.underline = i();
  g.line1X = i(); g.line1Y = i(); g.line2X = i(); g.line2Y = i(); g.useDefaultText = i(); g.showText = i();
  g.line1 = s(); g.line2 = s();
  g.opaque = i(); g.centre = i(); g.iconX = i(); g.iconY = i(); g.iconSize = i(); g.useDefaultIcon = i();
  g.showIcon = i(); g.iconIndex = i(); g.inactiveGreen = i(); g.inactiveRed = i(); g.activeGreen = i();
  g.activeRed = i(); g.inverseImage = i(); g.alarmGreen = i(); g.alarmRed = i();
}

}  // namespace

// ---------------------------------------------------------------- key assignments

int OrmistoDeviceListWrapper::SaveKeyAssignments() {
  // Gathers the key rows of all panels first and sends them once at the end. What the group column
  // means depends on the bank and panel type: a page number, a pair number, or a fixed group.
  ForEachPanel([&](int nRecord, CControlPanel& panel) {
    CControlPanel* pPanel = &panel;
    auto add = [&](int nGroup, int nBank, int nIndex, const ButtonFunctionTriple& t) {
      m_keyRows.AddRow({nRecord, nGroup, nBank, nIndex, t.code, t.arg1, t.arg2});
    };
    // The panel's own banks, assigned or not.
    for (int i = 0; i < 2; ++i) add(kOwnGroup, CControlPanel::kAncillaryBank, i, pPanel->GetButtonFunction(0, i));
    // The row carries the bank constant, and LoadKeyBanks hands that stored number straight back
    // to SetButtonFunction, so the numbers must keep their meaning between a save and a load.
    for (int i = 0; i < 32; ++i) add(kOwnGroup, CControlPanel::kDestinationBank, i, pPanel->GetButtonFunction(1, i));
    for (int i = 0; i < 64; ++i) add(kOwnGroup, CControlPanel::kSourceBank, i, pPanel->GetButtonFunction(2, i));
    // LCD pages 1 on (page 0 holds the panel's own banks).
    PanelLCDPageContainer& pages = pPanel->GetLCDPages();
    // The page number goes into the group column. Source key 5 of page 2 becomes group 2,
    // kSourceBank, index 5, and LoadLcdPages reads the group back as the page. Starting at 0 would
    // store the panel's own banks twice.
    for (int p = 1; p < pages.GetPageCount(); ++p) {
      const PanelLCDPageObject* pPage = pages.GetPage(p);
      for (std::size_t k = 0; k < pPage->sourceKeys.size(); ++k)
        add(p, CControlPanel::kSourceBank, static_cast<int>(k), pPage->sourceKeys[k].GetAssignment());
      for (std::size_t k = 0; k < pPage->destinationKeys.size(); ++k)
        add(p, CControlPanel::kDestinationBank, static_cast<int>(k), pPage->destinationKeys[k].GetAssignment());
    }
    const int nModel = pPanel->GetPanelModel();
    if (CPanelModelInfo().IsABAPanelModel(nModel)) {
      // The model number picks the branch and the cast confirms the class; a panel whose object is
      // of another class adds no rows here.
      if (auto* pABA = dynamic_cast<CNX_ABAPanel*>(pPanel)) {
        for (int i = 0; i < pABA->GetKeyCount(); ++i) add(kOwnGroup, kCategoryKeyBank, i, pABA->GetKeyDefinition(i));
        for (int i = 0; i < CNX_ABAPanel::kFixedKeys; ++i)
          add(kOwnGroup, kFixedKeyBank, i, pABA->GetFixedKeyDefinition(i));
        // Here the group is the pair number and the index is the half: the second half of pair 3
        // is stored as group 3, bank 8, index 1. LoadABAPairedKeys unpacks it the same way.
        for (int n = 0; n < pABA->GetPairedKeyCount(); ++n)
          for (int half = 0; half < 2; ++half) add(n, kPairedKeyBank, half, pABA->GetPairedKeyDefinition(n, half));
      }
    } else if (nModel == CPanelModelInfo::kSBAModel || CPanelModelInfo::Is12x2Model(nModel)) {
      // At most one of the two pointers is set. If both casts fail, nKeys below is 0 for each
      // bank, so the key loop does not run and p12x2 is not used while null.
      auto* pSBA = nModel == CPanelModelInfo::kSBAModel ? dynamic_cast<CNX_16x1SBA*>(pPanel) : nullptr;
      auto* p12x2 = CPanelModelInfo::Is12x2Model(nModel) ? dynamic_cast<CNX_HD12x2Panel*>(pPanel) : nullptr;
      for (int bank = 0; bank < 3; ++bank) {
        const int nKeys = pSBA    ? CNX_16x1SBA::GetBankKeyCount(bank)
                          : p12x2 ? CNX_HD12x2Panel::GetBankKeyCount(bank)
                                  : 0;
        for (int k = 0; k < nKeys; ++k) {
          const CNX_ButtonDefinition* pKey =
              pSBA ? pSBA->GetButtonDefinition(bank, k) : p12x2->GetButtonDefinition(bank, k);
          // A key without a definition still gets a row, holding the default triple, so the stored
          // bank has one row for each key position.
          ButtonFunctionTriple t;
          if (pKey) pKey->GetFunction(t.code, t.arg1, t.arg2);
          add(kModelGroup, bank, k, t);
        }
      }
    }
  });
  // Key rows have no child table, so there is no record ID column to fill in: all seven columns,
  // from column 0 on, are data for the write.
  return SendTable(m_keyRows, 0, &IDevice::DeleteKeyAssignments, [&] {
    VARIANT c[7];
    m_keyRows.ToVariants(c, 0, 7);
    m_pDevice->WriteKeyAssignments(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
  });
}

// Loads the panel's own banks only. If the read fails it returns 0 before touching the panel; a
// key for which no row comes back keeps the assignment it had.
int OrmistoDeviceListWrapper::LoadKeyBanks(CControlPanel& panel, int nRecordId) {
  CServiceTable keys(kKeyShape);
  if (!ReadTable(keys, [&](VARIANT* c) {
        m_pDevice->ReadKeyAssignments(nRecordId, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]);
      }))
    return 0;
  for (int row = 0; row < keys.GetRowCount(); ++row) {
    const int nBank = keys.Int(1, row);
    // Both tests are needed. A row of group 2 belongs to an LCD page or a key pair, and a row of
    // group 0, bank 6 to an ABA panel's category keys; neither may overwrite a key of the panel's
    // own banks.
    if (keys.Int(0, row) == kOwnGroup && nBank >= 0 && nBank < kPanelBanks)
      panel.SetButtonFunction(nBank, keys.Int(2, row), TripleOf(keys, 3, row));
  }
  return 1;
}

// The rows of one bank of one panel: groups, key indexes, function codes,
// first and second arguments; apply(group, index, triple) for each.
int OrmistoDeviceListWrapper::ReadKeyBank(int nRecordId, int nBank,
                                          const std::function<void(int, int, const ButtonFunctionTriple&)>& apply) {
  // The bank is fixed by the request and does not come back as a column, so the shape has five
  // columns and the triple starts at column 2.
  CServiceTable rows("iiiii");
  if (!ReadTable(rows, [&](VARIANT* c) {
        m_pDevice->ReadKeyAssignmentsOfBank(nRecordId, nBank, &c[0], &c[1], &c[2], &c[3], &c[4]);
      }))
    return 0;
  for (int row = 0; row < rows.GetRowCount(); ++row) apply(rows.Int(0, row), rows.Int(1, row), TripleOf(rows, 2, row));
  return 1;
}

int OrmistoDeviceListWrapper::LoadABAMainKeys(CNX_ABAPanel& panel, int nRecordId) {
  // The group is ignored because SaveKeyAssignments stores each category key under group 0; the
  // key index alone identifies the key.
  return ReadKeyBank(nRecordId, kCategoryKeyBank,
                  [&](int, int nIndex, const ButtonFunctionTriple& t) { panel.SetKeyDefinition(nIndex, t); });
}

int OrmistoDeviceListWrapper::LoadABAFixedKeys(CNX_ABAPanel& panel, int nRecordId) {
  return ReadKeyBank(nRecordId, kFixedKeyBank,
                  [&](int, int nIndex, const ButtonFunctionTriple& t) { panel.SetFixedKeyDefinition(nIndex, t); });
}

int OrmistoDeviceListWrapper::LoadABAPairedKeys(CNX_ABAPanel& panel, int nRecordId) {
  // Unlike the other two ABA banks, this one needs the group: it holds the pair number, and the
  // index is the half, 0 or 1.
  return ReadKeyBank(nRecordId, kPairedKeyBank, [&](int nGroup, int nHalf, const ButtonFunctionTriple& t) {
    panel.SetPairedKeyDefinition(nGroup, nHalf, t);
  });
}

int OrmistoDeviceListWrapper::Load16x1SBAKeys(CControlPanel& panel, int nRecordId) {
  // One loader serves both panel classes, since their keys are stored in the same form. For a
  // panel that is neither, it returns 0 without reading from the device.
  auto* pSBA = dynamic_cast<CNX_16x1SBA*>(&panel);
  auto* p12x2 = dynamic_cast<CNX_HD12x2Panel*>(&panel);
  if (pSBA == nullptr && p12x2 == nullptr) return 0;
  CServiceTable keys(kKeyShape);
  if (!ReadTable(keys, [&](VARIANT* c) {
        m_pDevice->ReadKeyAssignments(nRecordId, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]);
      }))
    return 0;
  for (int row = 0; row < keys.GetRowCount(); ++row) {
    // The read returns the rows of all groups for this panel, so those of group 0 are dropped
    // here; LoadKeyBanks deals with them.
    if (keys.Int(0, row) != kModelGroup) continue;
    // A new definition for each row, so nothing carries over from the key before; only the
    // function is set from the table.
    CNX_ButtonDefinition key;
    const ButtonFunctionTriple t = TripleOf(keys, 3, row);
    key.SetFunction(t.code, t.arg1, t.arg2);
    // The setters leave banks and keys outside the panel's alone.
    if (pSBA)
      pSBA->SetButtonDefinition(keys.Int(1, row), keys.Int(2, row), key);
    else
      p12x2->SetButtonDefinition(keys.Int(1, row), keys.Int(2, row), key);
  }
  return 1;
}

int OrmistoDeviceListWrapper::Load12x2Keys(CControlPanel& panel, int nRecordId) {
  // The shared loader finds out the panel's class by itself, so nothing differs here.
  return Load16x1SBAKeys(panel, nRecordId);
}

// ---------------------------------------------------------------- alarms and rule sets

namespace {
// The panel's alarms (rule sets) in list order, empty places left out.
template <class Fn>
void ForEachAlarm(const CControlPanel& panel, Fn fn) {
  // GetNextAlarm moves pos on before the null test, so an empty place is skipped without stopping
  // the walk. The alarm save and the entry save both use this function, which keeps their counts
  // in step.
  const CNX_AlarmsManager* pAlarms = panel.GetAlarmsManager();
  for (POSITION pos = pAlarms->GetHeadPosition(); pos;) {
    if (const CNX_Alarm* pAlarm = pAlarms->GetNextAlarm(pos)) fn(*pAlarm);
  }
}
// The same walk for rule sets. Any filter added here reaches both the set save and the rule save,
// as it must for rules to find their set's record.
template <class Fn>
void ForEachSet(const CControlPanel& panel, Fn fn) {
  const CNX_ParametricManager* pSets = panel.GetParametricManager();
  for (POSITION pos = pSets->GetHeadPosition(); pos;) {
    if (const CNX_Parametric* pSet = pSets->GetNextParametric(pos)) fn(*pSet);
  }
}
}  // namespace

int OrmistoDeviceListWrapper::SaveAlarms() {
  ForEachPanel([&](int nRecord, CControlPanel& panel) {
    ForEachAlarm(panel, [&](const CNX_Alarm& alarm) {
      // The -1 holds the place of the record ID in column 0, which SaveAlarmEntries reads after
      // the write.
      m_alarmRows.AddRow({-1, nRecord, alarm.GetId(), alarm.GetName()});
    });
  });
  return SendParentRows(m_alarmRows, &IDevice::DeleteAlarms, &IDevice::WriteAlarms);
}

int OrmistoDeviceListWrapper::SaveAlarmEntries() {
  // The k-th alarm met over all panels is the k-th row of step 8.
  int k = 0;
  // SaveAlarms must have run in the same save, with no alarm added, removed or moved since. With
  // two alarms on the first panel and one on the second, the second panel's alarm is k = 2 and
  // takes its ID from row 2.
  ForEachPanel([&](int, CControlPanel& panel) {
    ForEachAlarm(panel, [&](const CNX_Alarm& alarm) {
      // k moves on once for each alarm, before its entries are looked at. An alarm without entries
      // still uses up its row; counting inside the entry loop would attach later entries to the
      // wrong alarm.
      const int nAlarmRecord = m_alarmRows.Int(0, k++);
      for (int j = 0; j < alarm.GetEntryCount(); ++j) {
        const AlarmEntryRecord* e = alarm.GetEntry(j);
        if (e == nullptr) continue;
        m_alarmEntryRows.AddRow({-1, nAlarmRecord, e->detectionStyle, e->generalAlarms, e->alarmType, e->frameId,
                                 e->frameType, e->module, e->levelOrSlot, e->reserved1, e->reserved2});
      }
    });
  });
  // ids stands for column 0, so v[0] is the alarm's record ID and v[1] to v[9] are the nine entry
  // fields in row order.
  return SendChildRows(m_alarmEntryRows, [&](VARIANT* ids, const VARIANT* v) {
    m_pDevice->WriteAlarmEntries(ids, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
  });
}

int OrmistoDeviceListWrapper::SaveParametricSets() {
  ForEachPanel([&](int nRecord, CControlPanel& panel) {
    ForEachSet(panel, [&](const CNX_Parametric& set) { m_setRows.AddRow({-1, nRecord, set.GetId(), set.GetName()}); });
  });
  return SendParentRows(m_setRows, &IDevice::DeleteParametricSets, &IDevice::WriteParametricSets);
}

int OrmistoDeviceListWrapper::SaveParametricRules() {
  int k = 0;
  ForEachPanel([&](int, CControlPanel& panel) {
    ForEachSet(panel, [&](const CNX_Parametric& set) {
      // Works as in SaveAlarmEntries: the k-th set met is the k-th row that SaveParametricSets
      // built, so that save has to come first.
      const int nSetRecord = m_setRows.Int(0, k++);
      for (int j = 0; j < set.GetRuleCount(); ++j) {
        const CNX_ParametricInfo* pRule = set.GetRule(j);
        if (pRule == nullptr) continue;
        const ParametricRuleRecord& r = pRule->GetRecord();
        // The kind byte as a one-character text ("%c": none for 0).
        const CString kind = r.validArgument ? CString(r.validArgument, 1) : CString();
        m_ruleRows.AddRow({-1, nSetRecord, pRule->GetID(), kind, r.command, r.value, r.condition, r.logicalOperator,
                           r.frameId, r.index, r.matrix, r.input, r.level, r.output, r.reserved,
                           pRule->GetParameterId()});
      }
    });
  });
  // Fifteen columns follow the ID column: the set's record ID, the rule ID, the kind text, eleven
  // record fields and the parameter ID. Their order must match the row above.
  return SendChildRows(m_ruleRows, [&](VARIANT* ids, const VARIANT* v) {
    m_pDevice->WriteParametricRules(ids, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                                    v[12], v[13], v[14]);
  });
}

// The present alarms are removed only after the new rows have been read, so a failed read leaves
// the panel's list as it was.
int OrmistoDeviceListWrapper::LoadAlarms(CControlPanel& panel, int nRecordId) {
  CServiceTable rows("iit");
  if (!ReadTable(rows, [&](VARIANT* c) { m_pDevice->ReadAlarms(nRecordId, &c[0], &c[1], &c[2]); }))
    return 0;
  CNX_AlarmsManager* pAlarms = panel.GetAlarmsManager();
  pAlarms->RemoveAllAlarms();
  for (int row = 0; row < rows.GetRowCount(); ++row) {
    const int nId = rows.Int(1, row);
    // An ID the manager cannot hold, or one it holds already, is left out.
    if (nId < 0 || nId >= kManagerIds || pAlarms->FindAlarm(nId)) continue;
    CNX_Alarm alarm;
    alarm.SetId(nId);
    alarm.SetName(rows.Text(2, row));
    // The alarm is a local of this pass, so its entries are loaded before it is handed to the
    // manager. Column 0 is the alarm's record ID, which the entries refer to; nId is the number
    // the manager uses.
    LoadAlarmEntries(alarm, rows.Int(0, row));
    pAlarms->AddAlarmCopy(alarm, 1);
  }
  return 1;
}

int OrmistoDeviceListWrapper::LoadAlarmEntries(CNX_Alarm& alarm, int nAlarmRecordId) {
  CServiceTable rows("iiiiiiiiii");
  const int nRead = ReadTable(rows, [&](VARIANT* c) {
    m_pDevice->ReadAlarmEntries(nAlarmRecordId, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9]);
  });
  alarm.RemoveAllEntries();
  for (int row = 0; row < rows.GetRowCount(); ++row) {
    AlarmEntryRecord e;
    // Column 0 is not used. The nine fields follow in the order SaveAlarmEntries writes them, and
    // each c++ moves one column on, so these lines cannot be reordered freely.
    int c = 1;
    e.detectionStyle = rows.Int(c++, row);
    e.generalAlarms = rows.Int(c++, row);
    e.alarmType = rows.Int(c++, row);
    e.frameId = rows.Int(c++, row);
    e.frameType = rows.Int(c++, row);
    e.module = rows.Int(c++, row);
    e.levelOrSlot = rows.Int(c++, row);
    e.reserved1 = rows.Int(c++, row);
    e.reserved2 = rows.Int(c++, row);
    alarm.AddEntry(e);
  }
  return nRead;
}

int OrmistoDeviceListWrapper::LoadParametricSets(CControlPanel& panel, int nRecordId) {
  CServiceTable rows("iit");
  if (!ReadTable(rows, [&](VARIANT* c) { m_pDevice->ReadParametricSets(nRecordId, &c[0], &c[1], &c[2]); }))
    return 0;
  CNX_ParametricManager* pSets = panel.GetParametricManager();
  // As with alarms, the old sets go only once the read has succeeded.
  pSets->RemoveAllParametrics();
  for (int row = 0; row < rows.GetRowCount(); ++row) {
    const int nId = rows.Int(1, row);
    // The first row with an ID wins. Of rows with IDs 5, 1000 and 5, the first is kept, the second
    // is out of range and the third is already held.
    if (nId < 0 || nId >= kManagerIds || pSets->FindParametric(nId)) continue;
    CNX_Parametric set;
    set.SetId(nId);
    set.SetName(rows.Text(2, row));
    LoadParametricRules(set, rows.Int(0, row));
    pSets->AddParametricCopy(set, 1);
  }
  return 1;
}

int OrmistoDeviceListWrapper::LoadParametricRules(CNX_Parametric& set, int nSetRecordId) {
  CServiceTable rows("iitiiiiiiiiiiii");
  const int nRead = ReadTable(rows, [&](VARIANT* c) {
    m_pDevice->ReadParametricRules(nSetRecordId, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                                   &c[10], &c[11], &c[12], &c[13], &c[14]);
  });
  set.RemoveAllRules();
  for (int row = 0; row < rows.GetRowCount(); ++row) {
    ParametricRuleRecord r;
    const CString kind = rows.Text(2, row);
    // The reverse of the save: an empty text gives 0, otherwise the first character is the kind
    // byte. A byte of 65 is stored as "A" and comes back as 65.
    r.validArgument = kind.IsEmpty() ? 0 : kind[0];
    // Columns 1 and 2, the rule ID and the kind, are read by number; the eleven record fields run
    // from column 3 to column 13.
    int c = 3;
    r.command = rows.Int(c++, row);
    r.value = rows.Int(c++, row);
    r.condition = rows.Int(c++, row);
    r.logicalOperator = rows.Int(c++, row);
    r.frameId = rows.Int(c++, row);
    r.index = rows.Int(c++, row);
    r.matrix = rows.Int(c++, row);
    r.input = rows.Int(c++, row);
    r.level = rows.Int(c++, row);
    r.output = rows.Int(c++, row);
    r.reserved = rows.Int(c++, row);
    CNX_ParametricInfo rule;
    rule.SetFromRecord(r);
    rule.SetID(rows.Int(1, row));
    // After the eleven reads above c is 14, the last column, where the parameter ID stands. A
    // field added to the run shifts this too.
    rule.SetParameterId(rows.Int(c, row));
    set.AddRuleCopy(rule, 1);
  }
  return nRead;
}

// ---------------------------------------------------------------- LCD legends

int OrmistoDeviceListWrapper::SaveLcdLegends() {
  ForEachPanel([&](int nRecord, CControlPanel& panel) {
    CControlPanel* pPanel = &panel;
    auto add = [&](int nPage, int nIndex, const PanelLCDDisplayObject& g) {
      // Three key columns (record, page, index) and the 33 of kLegendAttributes make up the 36
      // sent below. A new legend member changes this row, the attribute string, SetLegendFrom and
      // both counts of 36.
      m_legendRows.AddRow({nRecord, nPage, nIndex, g.bank, g.index, g.code, g.arg1, g.arg2, g.fontName, g.fontSize,
                           g.bold, g.italic, g.underline, g.line1X, g.line1Y, g.line2X, g.line2Y, g.useDefaultText,
                           g.showText, g.line1, g.line2, g.opaque, g.centre, g.iconX, g.iconY, g.iconSize,
                           g.useDefaultIcon, g.showIcon, g.iconIndex, g.inactiveGreen, g.inactiveRed, g.activeGreen,
                           g.activeRed, g.inverseImage, g.alarmGreen, g.alarmRed});
    };
    const PanelLCDDisplayContainer& own = pPanel->GetLCDLegends();
    // Page 0 comes from the panel's own legends. The row keeps the legend's place, so if legend 3
    // is missing the rows go from index 2 to index 4 and the others load back where they were.
    for (int i = 0; i < own.GetCount(); ++i) {
      if (const PanelLCDDisplayObject* pLegend = own.GetLegend(i)) add(0, i, *pLegend);
    }
    // Every page holds as many legends as page 0; only those that exist go.
    PanelLCDPageContainer& pages = pPanel->GetLCDPages();
    // With no pages there is no page 0 to ask, so the count is 0 and GetPage(0) is not called.
    const std::size_t nPerPage = pages.GetPageCount() > 0 ? pages.GetPage(0)->legends.size() : 0;
    for (int p = 1; p < pages.GetPageCount(); ++p) {
      const PanelLCDPageObject* pPage = pages.GetPage(p);
      for (std::size_t i = 0; i < nPerPage && i < pPage->legends.size(); ++i)
        add(p, static_cast<int>(i), pPage->legends[i]);
    }
  });
  return SendTable(m_legendRows, 0, &IDevice::DeleteLcdLegends, [&] {
    VARIANT c[36];
    m_legendRows.ToVariants(c, 0, 36);
    m_pDevice->WriteLcdLegends(c);
  });
}

int OrmistoDeviceListWrapper::LoadPanelLcdLegends(CControlPanel& panel, int nRecordId) {
  // Columns from the legend index on.
  CServiceTable rows((CString("i") + kLegendAttributes).GetString());
  if (!ReadTable(rows, [&](VARIANT* c) { m_pDevice->ReadLcdLegendsOfPage(nRecordId, 0, c); }))
    return 0;
  PanelLCDDisplayContainer& legends = panel.GetLCDLegends();
  // Each legend is put back to its defaults first, so one that has no row does not keep its
  // earlier text or colours.
  for (int i = 0; i < PanelLCDDisplayContainer::kLegendCount; ++i) *legends.GetLegend(i) = PanelLCDDisplayObject();
  legends.SetCount(std::min(rows.GetRowCount(), PanelLCDDisplayContainer::kLegendCount));
  for (int row = 0; row < rows.GetRowCount(); ++row) {
    // The row's own index decides the place, not its position in the table. An index for which
    // GetLegend returns null is left out. Attributes start at column 1, as the page is not among
    // the columns.
    if (PanelLCDDisplayObject* pLegend = legends.GetLegend(rows.Int(0, row))) SetLegendFrom(*pLegend, rows, 1, row);
  }
  return 1;
}

int OrmistoDeviceListWrapper::LoadLcdPages(CControlPanel& panel, int nRecordId) {
  // Page 0 is the panel's own banks and legends.
  panel.StoreLCDPage(0);
  PanelLCDPageContainer& pages = panel.GetLCDPages();
  CServiceTable keys(kKeyShape);
  CServiceTable legends((CString("ii") + kLegendAttributes).GetString());
  // The && stops at the first failure: if the keys cannot be read, the legends are not asked for.
  // The result is 1 only when both reads succeed.
  const int nRead =
      ReadTable(keys, [&](VARIANT* c) {
        m_pDevice->ReadKeyAssignments(nRecordId, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]);
      }) &&
      ReadTable(legends, [&](VARIANT* c) { m_pDevice->ReadLcdPageLegends(nRecordId, c); });
  // Rows naming a page, key or legend the panel has not made are left out.
  for (int row = 0; row < keys.GetRowCount(); ++row) {
    const int nGroup = keys.Int(0, row);
    // Group 0 is turned away before the lookup, because those rows belong to the panel's own banks
    // and were not written for a page.
    PanelLCDPageObject* pPage = nGroup != 0 ? pages.GetPage(nGroup) : nullptr;
    if (pPage == nullptr) continue;
    const int nBank = keys.Int(1, row);
    // The bank has to be checked as well as the group: a paired key's row carries a pair number in
    // its group, which may equal a page number. Rows of banks other than these two have no list on
    // a page and are dropped.
    std::vector<PanelLCDPageButton>* pList = nBank == CControlPanel::kDestinationBank ? &pPage->destinationKeys
                                             : nBank == CControlPanel::kSourceBank    ? &pPage->sourceKeys
                                                                                      : nullptr;
    const int nIndex = keys.Int(2, row);
    if (pList == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pList->size())) continue;
    const ButtonFunctionTriple t = TripleOf(keys, 3, row);
    (*pList)[static_cast<std::size_t>(nIndex)].SetAssignment(t.code, t.arg1, t.arg2);
  }
  for (int row = 0; row < legends.GetRowCount(); ++row) {
    const int nPage = legends.Int(0, row);
    PanelLCDPageObject* pPage = nPage != 0 ? pages.GetPage(nPage) : nullptr;
    const int nIndex = legends.Int(1, row);
    if (pPage == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pPage->legends.size())) continue;
    // Page and index take the first two columns here, so the attributes start at column 2, not 1
    // as in LoadPanelLcdLegends.
    SetLegendFrom(pPage->legends[static_cast<std::size_t>(nIndex)], legends, 2, row);
  }
  return nRead;
}

// ---------------------------------------------------------------- pages and windows

void OrmistoDeviceListWrapper::ForEachABAPage(const std::function<void(int, CNX_PageDefinition&)>& fn) const {
  // SavePages and SavePageWindows both walk through here, so they meet the same pages in the same
  // order; SavePageWindows relies on that to match windows to page records.
  ForEachPanel([&](int nRecord, CControlPanel& panel) {
    if (!CPanelModelInfo().IsABAPanelModel(panel.GetPanelModel())) return;
    auto* pABA = dynamic_cast<CNX_ABAPanel*>(&panel);
    if (pABA == nullptr) return;
    CNX_PageManager* pPages = pABA->GetPageManager();
    for (POSITION pos = pPages->GetHeadPosition(); pos;) {
      if (CNX_PageDefinition* pPage = pPages->GetNext(pos)) fn(nRecord, *pPage);
    }
  });
}

int OrmistoDeviceListWrapper::SavePages() {
  ForEachABAPage([&](int nRecord, CNX_PageDefinition& page) {
    // Column 0 is again the place for the record ID, which SavePageWindows picks up.
    m_pageRows.AddRow({-1, nRecord, page.GetPageNumber(), page.GetAttribute()});
  });
  return SendParentRows(m_pageRows, &IDevice::DeletePages, &IDevice::WritePages);
}

int OrmistoDeviceListWrapper::SavePageWindows() {
  // The k-th page met is the k-th row of step 13.
  int k = 0;
  ForEachABAPage([&](int, CNX_PageDefinition& page) {
    // Moves on once for each page, with or without windows, to stay level with the rows of
    // SavePages.
    const int nPageRecord = m_pageRows.Int(0, k++);
    for (int j = 0; j < page.GetWindowCount(); ++j) {
      const CNX_WindowDefinition* pWindow = page.GetWindow(j);
      if (pWindow == nullptr) continue;
      // Columns that do not apply to a window's class stay at -1. A source window that is not a
      // single-bus one fills the first three and leaves the destination at -1; a window of another
      // class leaves all four.
      int nStatus = -1, nControlled = -1, nFollow = -1, nDestination = -1;
      if (const auto* pSource = dynamic_cast<const CNX_SourceWindowDefinition*>(pWindow)) {
        nStatus = pSource->GetEffectiveLevel();
        CNXBitFlag levels;
        pSource->GetControlledLevels(levels);
        // The level set is stored as one integer of bits. With the top bit set the number is
        // negative in the table; the cast to DWORD in LoadPageWindows gives the same bits back.
        nControlled = static_cast<int>(levels.Value());
        nFollow = pSource->GetFollowLowest();
        if (const auto* pBus = dynamic_cast<const CNX_SingleBusWindowDefinition*>(pWindow))
          nDestination = pBus->GetDestination();
      }
      m_windowRows.AddRow(
          {-1, nPageRecord, pWindow->GetValue(), pWindow->GetKind(), nStatus, nControlled, nFollow, nDestination});
    }
  });
  return SendChildRows(m_windowRows, [&](VARIANT* ids, const VARIANT* c) {
    m_pDevice->WritePageWindows(ids, c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
  });
}

int OrmistoDeviceListWrapper::LoadPages(CNX_ABAPanel& panel, int nRecordId) {
  CServiceTable rows("iii");
  if (!ReadTable(rows, [&](VARIANT* c) { m_pDevice->ReadPages(nRecordId, &c[0], &c[1], &c[2]); }))
    return 0;
  CNX_PageManager* pPages = panel.GetPageManager();
  // Reached only after a good read, so a failure leaves the present pages in place.
  pPages->RemoveAll();
  for (int row = 0; row < rows.GetRowCount(); ++row) {
    const int nNumber = rows.Int(1, row);
    // For a page number that comes twice, the first row is kept; the later row is skipped before
    // its windows are read.
    if (pPages->FindPage(nNumber) != nullptr) continue;
    auto pPage = std::make_unique<CNX_PageDefinition>();
    pPage->SetPageNumber(nNumber);
    pPage->SetAttribute(rows.Int(2, row));
    // The windows are read by the page's record ID from column 0, not by its page number, and are
    // in place before the page joins the manager.
    LoadPageWindows(*pPage, rows.Int(0, row));
    // release gives up ownership to the manager, so it comes last; until then the unique_ptr frees
    // the page if a step above throws.
    pPages->AddPage(pPage.release());
  }
  panel.RebuildIdManagers();
  return 1;
}

int OrmistoDeviceListWrapper::LoadPageWindows(CNX_PageDefinition& page, int nPageRecordId) {
  CServiceTable rows("iiiiiii");
  const int nRead = ReadTable(rows, [&](VARIANT* c) {
    m_pDevice->ReadPageWindows(nPageRecordId, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]);
  });
  page.DeleteWindows();
  // Counts windows placed, not rows read, so the places fill without gaps. If the second of three
  // rows has a kind that cannot be created, the first and third go to places 0 and 1 and the count
  // becomes 2.
  int nPlaced = 0;
  for (int row = 0; row < rows.GetRowCount() && nPlaced < CNX_PageDefinition::kMaxWindows; ++row) {
    std::unique_ptr<CNX_WindowDefinition> pWindow(CNX_WindowDefinition::CreateWindowDefinition(rows.Int(2, row)));
    if (!pWindow) continue;
    pWindow->SetValue(rows.Int(1, row));
    // Columns 3 to 6 are used only for the classes that have such settings, so the -1 fillers of
    // the save are not set on other windows.
    if (auto* pSource = dynamic_cast<CNX_SourceWindowDefinition*>(pWindow.get())) {
      pSource->SetStatusLevel(rows.Int(3, row));
      pSource->SetFollowLowest(rows.Int(5, row));
      pSource->SetControlledLevels(CNXBitFlag(static_cast<DWORD>(rows.Int(4, row))));
      if (auto* pBus = dynamic_cast<CNX_SingleBusWindowDefinition*>(pSource)) pBus->SetDestination(rows.Int(6, row));
    }
    // Ownership passes to the page only when SetWindow accepts the window. Otherwise the
    // unique_ptr frees it at the end of the pass and the next row tries the same place.
    if (page.SetWindow(nPlaced, pWindow.get())) {
      pWindow.release();
      ++nPlaced;
    }
  }
  page.SetWindowCount(nPlaced);
  return nRead;
}

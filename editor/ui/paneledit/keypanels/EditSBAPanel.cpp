#include "editor/ui/paneledit/keypanels/EditSBAPanel.h"

#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"

IMPLEMENT_DYNAMIC(CEditSBAPanel, CKeyPanelSheet)

namespace {

using Code = CNX_ButtonDefinition;

const KeyPageValues kSBAAuxiliary{"Auxiliary Keys", 254, 210, 0, {1000, 1001}, {keypage::IDC_PLACE_ENABLE, keypage::IDC_PLACE_LOCK},
                               {"Enable", "Lock"}, keypage::IDC_AUX_GROUP, "Auxiliary Keys", "sba_aux.bmp",
                               KeyKind::Auxiliary, false, false};
const KeyPageValues kSBABreakaway{"Breakaway Keys", 255, 243, 2, {1100, 1101}, {keypage::IDC_PLACE_VIDEO, keypage::IDC_PLACE_AUDIO},
                               {"Video", "Audio"}, keypage::IDC_BRK_GROUP, "Breakaway Keys", "sba_brk.bmp",
                               KeyKind::Breakaway, true, false};

constexpr int kSBADeleteId = 753;

AssignPageValues SBADestinationValues() {
  AssignPageValues v{"Destinations", 256, 244, KeyKind::Destination, 1, 600, 400, "Destination Select Keys",
                     "Dest", kSBADeleteId, true, 850, true, Code::kDestination, {}, false, false, false};
  v.flatKeys = true;
  return v;
}

const AssignPageValues kSBADestination = SBADestinationValues();
const AssignPageValues kSBASources{"Sources", 258, 239, KeyKind::Source, 16, 500, 1157, "Source Select Keys", nullptr,
                                kSBADeleteId, true, 750, false, Code::kSource, {}, false, false, true};

// Keys of one bank holding plain Source (argument 2) or Destination
// (argument 1) functions.
class SBAPlainRow : public keyassign::KeyRow {
 public:
  SBAPlainRow(KeyPanelKeys& keys, int nBank, int nCount, int nCode) : m_keys(keys), m_nBank(nBank), m_nCount(nCount), m_nCode(nCode) {}
  int GetKeyCount() const override { return m_nCount; }
  CNX_ButtonDefinition GetKey(int nKey) const override { return m_keys.GetKey(m_nBank, nKey); }
  void SetKey(int nKey, const CNX_ButtonDefinition& key) override { m_keys.SetKey(m_nBank, nKey, key); }
  int HeldEntry(int nKey) const override {
    const CNX_ButtonDefinition key = GetKey(nKey);
    if (key.GetFunctionCode() != m_nCode) return -1;
    return m_nCode == Code::kSource ? key.GetArg2() : key.GetArg1();
  }
  CNX_ButtonDefinition Assignment(int nEntry) const override {
    return m_nCode == Code::kSource ? CNX_ButtonDefinition(Code::kSource, 0, nEntry)
                                    : CNX_ButtonDefinition(Code::kDestination, nEntry, 0);
  }

 private:
  KeyPanelKeys& m_keys;
  int m_nBank, m_nCount, m_nCode;
};

}  // namespace

CEditSBAPanelAuxiliary::CEditSBAPanelAuxiliary(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelKeyPage(pSheet, kSBAAuxiliary, bSmall) {}

CEditSBAPanelBreakaway::CEditSBAPanelBreakaway(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelKeyPage(pSheet, kSBABreakaway, bSmall) {}

CEditSBAPanelDest::CEditSBAPanelDest(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelAssignPage(pSheet, kSBADestination, bSmall, std::make_unique<SBAPlainRow>(pSheet->Keys(), 2, 1, Code::kDestination)) {}

CEditSBAPanelSource::CEditSBAPanelSource(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelAssignPage(pSheet, kSBASources, bSmall, std::make_unique<SBAPlainRow>(pSheet->Keys(), 1, 16, Code::kSource)) {}

CEditSBAPanel::CEditSBAPanel(CNX_16x1SBA* pPanel, bool bSmall, CWnd* pParent)
    : CKeyPanelSheet(pPanel, std::make_unique<KeyPanelKeysOf<CNX_16x1SBA>>(pPanel), bSmall, pParent) {
  AddOwnedPage(new CEditSBAPanelAuxiliary(this, bSmall));
  AddOwnedPage(new CEditSBAPanelBreakaway(this, bSmall));
  AddOwnedPage(new CEditSBAPanelDest(this, bSmall));
  AddOwnedPage(new CEditSBAPanelSource(this, bSmall));
  AddOwnedPage(new CKeyPanelLevelsPage(this, bSmall ? 240 : 257, true));
  AddOwnedPage(new CKeyPanelNamePage(this, bSmall ? 241 : 252, 628, {41}, false));
}

void CEditSBAPanel::SetupFunctionSets() {
  SetFunctionSet(KeyKind::Auxiliary, {0, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15, 39});
  SetFunctionSet(KeyKind::Breakaway, {0, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 39});
  SetFunctionSet(KeyKind::Source, {0, 1, 3, 4, 6, 13, 19, 20, 39});
  SetFunctionSet(KeyKind::Destination, {0, 2});
}

CString CEditSBAPanel::GetTabTitle(int nPage) const {
  static const char* const kTitles[] = {"Auxiliary Keys", "Breakaway Keys", "Destination",
                                        "Sources",        "Levels",         "Name, ID, Style"};
  return nPage >= 0 && nPage < 6 ? kTitles[nPage] : "";
}

UINT CEditSBAPanel::GetHelpTopic(int nPage) const {
  static const UINT kTopics[] = {757, 796, 436, 436, 759, 755};
  return nPage >= 0 && nPage < 6 ? kTopics[nPage] : kOtherHelpTopic;
}

CString CEditSBAPanel::GetIniPath() const { return PanelEditorDataFile(kIniFile); }

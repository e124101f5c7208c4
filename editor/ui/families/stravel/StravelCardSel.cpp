/*
 * Lets the user pick a format, then an input and an output card module and the plug-ins for each.
 * OnInitDialog loads the current choices and fixes which sides are live; from then on a format
 * change refills the card lists, and a card change refills its plug-in list. Rows carry format
 * codes, module Ids and plug-in Ids as item data, so choices are read through Selected and
 * SelectedItems and not by position. OnOK copies them to the result fields and closes the dialog
 * once the TDM audio checks pass.
 */
#include "editor/ui/families/stravel/StravelCardSel.h"

#include <algorithm>
#include <cstring>

#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/ui/families/stravel/StravelCardRules.h"
#include "editor/ui/families/stravel/StravelNewMatrix.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CStravelCardSel, CDialog)

namespace {

using SelDlg = CStravelCardSel;

const DialogTemplate& CardSelTemplate() {
  using namespace dlg;
  constexpr DWORD kDrop = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  constexpr DWORD kMulti = LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  static const DialogTemplate t{SelDlg::IDD,
                                "Select I/O Card Type",
                                250,
                                150,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Format:", IDC_STATIC, 7, 9, 50, 9),
                                    COMBOBOX(SelDlg::IDC_FORMAT, 60, 7, 80, 100, kDrop),
                                    LTEXT("Input Card Type:", IDC_STATIC, 7, 27, 110, 9),
                                    COMBOBOX(SelDlg::IDC_INPUT_CARD, 7, 37, 112, 120, kDrop),
                                    LTEXT("Input Plugins:", IDC_STATIC, 7, 55, 110, 9),
                                    LISTBOX(SelDlg::IDC_INPUT_PLUGINS, 7, 65, 112, 54, kMulti),
                                    LTEXT("Output Card Type:", IDC_STATIC, 131, 27, 110, 9),
                                    COMBOBOX(SelDlg::IDC_OUTPUT_CARD, 131, 37, 112, 120, kDrop),
                                    LTEXT("Output Plugins:", IDC_STATIC, 131, 55, 110, 9),
                                    LISTBOX(SelDlg::IDC_OUTPUT_PLUGINS, 131, 65, 112, 54, kMulti),
                                    DEFPUSHBUTTON("OK", IDOK, 138, 129, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 193, 129, 50, 14),
                                }};
  return t;
}

using SelFormatEntry = stravelformats::Entry;
constexpr auto& kSelFormats = stravelformats::kFormats;

bool IsSelAudioFormat(int nFormat) { return stravelformats::IsAudio(nFormat); }
bool SelNameHas(const CString& text, const char* part) { return std::strstr(text.GetString(), part) != nullptr; }

}  // namespace

CStravelCardSel::CStravelCardSel(CWnd* pParent)
    : CDialog(CardSelTemplate(), pParent),
      m_pFormat(std::make_unique<CComboBox>()),
      m_pInputCard(std::make_unique<CComboBox>()),
      m_pOutputCard(std::make_unique<CComboBox>()),
      m_pInputPlugins(std::make_unique<CListBox>()),
      m_pOutputPlugins(std::make_unique<CListBox>()) {
  MapControl(CBN_SELCHANGE, IDC_FORMAT, [this] { OnFormatChanged(); });
  MapControl(CBN_SELCHANGE, IDC_INPUT_CARD, [this] { OnInputCardChanged(); });
  MapControl(CBN_SELCHANGE, IDC_OUTPUT_CARD, [this] { OnOutputCardChanged(); });
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

CStravelCardSel::~CStravelCardSel() = default;

// Walks the helper's modules in their own order. The format gives the card class to match, nType
// the side, dual-output modules drop out, and MX cards stay only when m_nSmallFrame is 1. Without
// a helper or with a negative format the list is empty.
std::vector<const CStravelModule*> CStravelCardSel::ModulesFor(int nFormat, int nType) const {
  std::vector<const CStravelModule*> modules;
  if (!m_pHelper || nFormat < 0) return modules;
  const int cls = CStravelTypeHelper(nFormat).GetCardClass();
  for (int i = 0; i < m_pHelper->GetModuleCount(); ++i) {
    const CStravelModule* m = m_pHelper->GetModuleAt(i);
    if (!m || m->GetClass() != cls || m->GetType() != nType || m->GetDualOutput()) continue;
    if (m->IsMXCard() && m_nSmallFrame != 1) continue;
    bool listed;
    // Without TDM, audio formats list TDM cards as well and the other formats leave them out. With
    // TDM, codes 4, 5 and 9 list only non-TDM cards with "+OPT" in the name, and the remaining
    // formats list only TDM cards.
    if (!m_nTdm) listed = IsSelAudioFormat(nFormat) || !m->IsTDMCard();
    else if (nFormat == 4 || nFormat == 5 || nFormat == 9) listed = !m->IsTDMCard() && SelNameHas(m->GetName(), "+OPT");
    else listed = m->IsTDMCard() != 0;
    if (listed) modules.push_back(m);
  }
  return modules;
}

void CStravelCardSel::FillCards(CComboBox& combo, const std::vector<const CStravelModule*>& modules) {
  combo.ResetContent();
  for (const CStravelModule* m : modules) combo.SetItemData(combo.AddString(m->GetName()), static_cast<DWORD_PTR>(m->GetId()));
}

// Gives the item data of the chosen row, or -1 when nothing is chosen, the same value the result
// fields start with.
int CStravelCardSel::Selected(CComboBox& combo) const {
  const int sel = combo.GetCurSel();
  return sel < 0 ? -1 : static_cast<int>(combo.GetItemData(sel));
}

std::vector<WORD> CStravelCardSel::SelectedItems(CListBox& list) {
  std::vector<WORD> ids;
  // GetSel is positive for a selected row, 0 for an unselected one and negative on an error, so
  // the test has to be greater than zero.
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetSel(i) > 0) ids.push_back(static_cast<WORD>(list.GetItemData(i)));
  return ids;
}

// A null module, or one without option support, leaves the list empty and returns before the
// enabling call. pSelected holds the Ids to preselect: OnInitDialog passes the current plug-ins,
// while the change handlers pass null so that a newly chosen card starts with none selected.
void CStravelCardSel::FillPlugins(bool bInput, const CStravelModule* pModule, const std::vector<WORD>* pSelected) {
  CListBox& list = bInput ? *m_pInputPlugins : *m_pOutputPlugins;
  list.ResetContent();
  if (!pModule || !pModule->GetSupportOptions()) return;
  CWordArray ids;
  CStringArray names;
  if (bInput) m_pHelper->GetInputSubmodules(pModule->GetClass(), ids, names);
  else m_pHelper->GetOutputSubmodules(pModule->GetClass(), ids, names);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const int at = list.AddString(names[i]);
    list.SetItemData(at, ids[i]);
    if (pSelected && std::find(pSelected->begin(), pSelected->end(), ids[i]) != pSelected->end()) list.SetSel(at, TRUE);
  }
  list.EnableWindow(TRUE);
}

BOOL CStravelCardSel::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pFormat->SubclassDlgItem(IDC_FORMAT, this);
  m_pInputCard->SubclassDlgItem(IDC_INPUT_CARD, this);
  m_pOutputCard->SubclassDlgItem(IDC_OUTPUT_CARD, this);
  m_pInputPlugins->SubclassDlgItem(IDC_INPUT_PLUGINS, this);
  m_pOutputPlugins->SubclassDlgItem(IDC_OUTPUT_PLUGINS, this);
  const bool full = m_pHelper && m_pHelper->GetModuleCount() == 80;
  int current = -1;
  for (const SelFormatEntry& f : kSelFormats) {
    // Under TDM the audio formats stay, and codes 9 and 4 only join them when the helper holds
    // exactly 80 modules. With 79 modules just codes 2 and 6 are listed.
    if (m_nTdm && !(IsSelAudioFormat(f.code) || (full && (f.code == 9 || f.code == 4)))) continue;
    const int at = m_pFormat->AddString(f.name);
    m_pFormat->SetItemData(at, static_cast<DWORD_PTR>(f.code));
    if (f.code == m_nCurrentFormat) current = at;
  }
  // If the current format was filtered out, this is still -1: the list shows no choice, and OnOK
  // leaves m_nFormat unchanged unless the user picks one.
  m_pFormat->SetCurSel(current);
  // Both flags are settled here for the life of the dialog. The format handler and OnOK test them,
  // so a side that starts without a module is neither refilled nor stored.
  m_bInputSide = m_nCurrentInputModule != -1;
  m_bOutputSide = m_nCurrentOutputModule != -1;
  // Selects the current module if it is listed, else the first module whose MX flag matches the
  // frame, else the first row. The helper is used without a test because rows exist only if
  // ModulesFor had one.
  auto choose = [this](CComboBox& combo, int nCurrent) {
    for (int i = 0; i < combo.GetCount(); ++i)
      if (static_cast<int>(combo.GetItemData(i)) == nCurrent) {
        combo.SetCurSel(i);
        return;
      }
    for (int i = 0; i < combo.GetCount(); ++i) {
      const CStravelModule* m = m_pHelper->FindModule(static_cast<int>(combo.GetItemData(i)));
      if (m && m->IsMXCard() == m_nSmallFrame) {
        combo.SetCurSel(i);
        return;
      }
    }
    combo.SetCurSel(combo.GetCount() > 0 ? 0 : -1);
  };
  if (m_bInputSide) {
    FillCards(*m_pInputCard, ModulesFor(m_nCurrentFormat, 1));
    choose(*m_pInputCard, m_nCurrentInputModule);
  }
  m_pInputCard->EnableWindow(m_bInputSide ? TRUE : FALSE);
  if (m_bOutputSide && !m_nMultiviewer) {
    FillCards(*m_pOutputCard, ModulesFor(m_nCurrentFormat, 0));
    choose(*m_pOutputCard, m_nCurrentOutputModule);
  }
  m_pOutputCard->EnableWindow(m_bOutputSide && !m_nMultiviewer ? TRUE : FALSE);
  // Looked up after the card list has its selection, since choose may have settled on another
  // module than the current one.
  const CStravelModule* in = m_pHelper && m_bInputSide ? m_pHelper->FindModule(Selected(*m_pInputCard)) : nullptr;
  FillPlugins(true, in, &m_currentInputPlugins);
  // FillPlugins can only enable the list, so the disabled state for a module without options is
  // set here.
  m_pInputPlugins->EnableWindow(in && in->GetSupportOptions() ? TRUE : FALSE);
  // The output card list was left empty and disabled above. Here it gets the multiviewer module as
  // its single row, with all plug-ins selected for display; OnOK skips this side, so the output
  // results keep their initial values.
  if (m_nMultiviewer) {
    m_pOutputPlugins->EnableWindow(FALSE);
    int mode1 = -1, mode0 = -1;
    if (m_pHelper) m_pHelper->FindMultiviewerModules(mode1, mode0);
    const CStravelModule* mv = m_pHelper && m_bOutputSide ? m_pHelper->FindModule(mode1) : nullptr;
    if (mv) {
      m_pOutputCard->SetItemData(m_pOutputCard->AddString(mv->GetName()), static_cast<DWORD_PTR>(mv->GetId()));
      m_pOutputCard->SetCurSel(0);
      CWordArray ids;
      CStringArray names;
      m_pHelper->GetOutputSubmodules(mv->GetClass(), ids, names);
      for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        const int at = m_pOutputPlugins->AddString(names[i]);
        m_pOutputPlugins->SetItemData(at, ids[i]);
        m_pOutputPlugins->SetSel(at, TRUE);
      }
    }
  } else {
    const CStravelModule* out = m_pHelper && m_bOutputSide ? m_pHelper->FindModule(Selected(*m_pOutputCard)) : nullptr;
    FillPlugins(false, out, &m_currentOutputPlugins);
    m_pOutputPlugins->EnableWindow(out && out->GetSupportOptions() ? TRUE : FALSE);
  }
  return TRUE;
}

// Setting a selection from code sends no CBN_SELCHANGE, so each refill is followed by a direct
// call of the card handler. Without it the plug-in list would still show the entries of the
// previous module.
void CStravelCardSel::OnFormatChanged() {
  const int format = Selected(*m_pFormat);
  auto refill = [&](CComboBox& combo, int nType, const char* mark) {
    const std::vector<const CStravelModule*> modules = ModulesFor(format, nType);
    FillCards(combo, modules);
    CString choice;
    for (const CStravelModule* m : modules) {
      // The first module that fits the frame and has no options becomes the choice.
      if (choice.IsEmpty() && m->IsMXCard() == m_nSmallFrame && !m->GetSupportOptions()) choice = m->GetName();
      // For a multiviewer, a module with options takes over if it is an MX card or while the
      // choice so far lacks the mark. A non-MX "X+PLO" thus replaces a plain "X" on the input
      // side, but a later non-MX module no longer replaces "X+PLO".
      if (m_nMultiviewer && m->GetSupportOptions() && (m->IsMXCard() || !SelNameHas(choice, mark))) choice = m->GetName();
    }
    // An empty choice is not searched for; it falls through to the first row, or to no selection
    // in an empty list.
    const int at = choice.IsEmpty() ? -1 : combo.FindStringExact(-1, choice);
    combo.SetCurSel(at >= 0 ? at : (combo.GetCount() > 0 ? 0 : -1));
  };
  if (m_bInputSide) {
    refill(*m_pInputCard, 1, "+PLO");
    OnInputCardChanged();
  }
  if (m_bOutputSide && !m_nMultiviewer) {
    refill(*m_pOutputCard, 0, "+OPT");
    OnOutputCardChanged();
  }
}

void CStravelCardSel::OnInputCardChanged() {
  const CStravelModule* m = m_pHelper ? m_pHelper->FindModule(Selected(*m_pInputCard)) : nullptr;
  m_pInputPlugins->ResetContent();
  if (m && m->GetSupportOptions()) FillPlugins(true, m, nullptr);
}

void CStravelCardSel::OnOutputCardChanged() {
  const CStravelModule* m = m_pHelper ? m_pHelper->FindModule(Selected(*m_pOutputCard)) : nullptr;
  m_pOutputPlugins->ResetContent();
  if (!m) return;
  if (m->GetSupportOptions()) FillPlugins(false, m, nullptr);
  else m_pOutputPlugins->EnableWindow(FALSE);
}

// Results are written before the checks, so a refused OK has already changed the public fields.
// They count only once DoModal has returned IDOK.
void CStravelCardSel::OnOK() {
  if (m_pFormat->GetCurSel() >= 0) m_nFormat = Selected(*m_pFormat);
  // An input failure is remembered instead of returned at once, so the output choices are still
  // stored. The output check is then skipped, which keeps it to one message per click.
  bool failed = false;
  if (m_bInputSide) {
    if (m_pInputCard->GetCurSel() >= 0) m_nInputModule = Selected(*m_pInputCard);
    m_inputPlugins = SelectedItems(*m_pInputPlugins);
    const CStravelModule* m = m_pHelper ? m_pHelper->FindModule(m_nInputModule) : nullptr;
    // Only modules that support options are tested; a module without them passes with an empty
    // plug-in list.
    if (m_nTdm && m && m->GetSupportOptions() && !stravelplugins::HasAudioOption(m_inputPlugins)) {
      ShowMessageBox(this,
                     "TDM audio matrix requires IB+ modules to have a SV-HDX or SV-SDX option for\naudio support.  "
                     "Please select an appropriate audio options to continue.",
                     kCaption, MB_OK);
      failed = true;
    }
  }
  if (m_bOutputSide && !m_nMultiviewer) {
    if (m_pOutputCard->GetCurSel() >= 0) m_nOutputModule = Selected(*m_pOutputCard);
    m_outputPlugins = SelectedItems(*m_pOutputPlugins);
    if (failed) return;
    const CStravelModule* m = m_pHelper ? m_pHelper->FindModule(m_nOutputModule) : nullptr;
    if (m_nTdm && m && m->GetSupportOptions() && !stravelplugins::HasAudioOption(m_outputPlugins)) {
      ShowMessageBox(this,
                     "TDM audio matrix requires OB+ modules to have a SV-HMX or SV-SMX option for\naudio support.  "
                     "Please select an appropriate audio options to continue.",
                     kCaption, MB_OK);
      return;
    }
  }
  if (failed) return;
  EndDialog(IDOK);
}

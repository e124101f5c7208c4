/*
 * Runs the dialog that gathers a new matrix's type, format, cards, slots and audio options into
 * m_result. The choices cascade: the type fills the formats, the format fills the card lists, the
 * chosen card sets the ports per slot, and that number with the free slots fills the count lists.
 * Each stage calls the next by hand, because selecting a combo row from code raises no change
 * notification. SetFreeSlots and the name setters must run before the dialog opens. The audio
 * handlers write to m_result at once; OnOK adds the rest after its checks.
 */
#include "editor/ui/families/stravel/StravelAddMatrix.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/ui/families/stravel/StravelCardRules.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CStravelAddMatrix, CDialog)

namespace stravelplugins {
namespace {
// The class checks below take a CWordArray, while the dialog keeps plugin ids in vectors.
CWordArray PluginArray(const std::vector<WORD>& ids) {
  CWordArray a;
  for (WORD w : ids) a.Add(w);
  return a;
}
}  // namespace
// Only a return value of exactly 1 counts as yes.
bool HasAudioOption(const std::vector<WORD>& ids) { return ContainsAudioOrDataClass(PluginArray(ids)) == 1; }
bool HasAnalogVideoOption(const std::vector<WORD>& ids) { return ContainsAnalogVideoClass(PluginArray(ids)) == 1; }
}  // namespace stravelplugins

namespace {

using AddDlg = CStravelAddMatrix;

// Some controls share a place on purpose: Level and the Pallasto module count both sit at 80, 55,
// and Input Offset and the starting Pallasto slot both at 80, 103. ApplyLayout shows one of each
// pair, so a control added here must also go into the list of its layout.
const DialogTemplate& AddMatrixTemplate() {
  using namespace dlg;
  // A drop-down list without free text, so each value read from a combo comes from a row filled by
  // this code. There is no sort style either, so rows stay in the order they were added.
  constexpr DWORD kDrop = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  // Extended selection lets several plugins be marked, which SelectedItems collects.
  constexpr DWORD kMulti = LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  static const DialogTemplate t{
      AddDlg::IDD,
      "Add Matrix",
      320,
      267,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Matrix Type:", IDC_STATIC, 7, 9, 70, 9),
          COMBOBOX(AddDlg::IDC_MATRIX_TYPE, 80, 7, 77, 80, kDrop),
          LTEXT("Name:", AddDlg::IDC_NAME_LABEL, 7, 25, 70, 9),
          EDITTEXT(AddDlg::IDC_NAME, 80, 23, 77, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Format:", IDC_STATIC, 7, 41, 70, 9),
          COMBOBOX(AddDlg::IDC_FORMAT, 80, 39, 77, 100, kDrop),
          LTEXT("Level:", AddDlg::IDC_LEVEL_LABEL, 7, 57, 70, 9),
          COMBOBOX(AddDlg::IDC_LEVEL, 80, 55, 77, 120, kDrop),
          LTEXT("# Pallasto Modules:", AddDlg::IDC_PALLASTO_COUNT_LABEL, 7, 57, 70, 9),
          COMBOBOX(AddDlg::IDC_PALLASTO_COUNT, 80, 55, 77, 120, kDrop),
          LTEXT("# of Physical INs:", IDC_STATIC, 7, 73, 70, 9),
          COMBOBOX(AddDlg::IDC_PHYS_IN, 80, 71, 77, 120, kDrop),
          LTEXT("# of Physical OUTs:", AddDlg::IDC_PHYS_OUT_LABEL, 7, 89, 70, 9),
          COMBOBOX(AddDlg::IDC_PHYS_OUT, 80, 87, 77, 120, kDrop),
          LTEXT("Input Offset:", AddDlg::IDC_IN_OFFSET_LABEL, 7, 105, 70, 9),
          EDITTEXT(AddDlg::IDC_INPUT_OFFSET, 80, 103, 40, 12, ES_NUMBER | WS_TABSTOP),
          LTEXT("Starting Pallasto Slot:", AddDlg::IDC_PALLASTO_START_LABEL, 7, 105, 72, 9),
          COMBOBOX(AddDlg::IDC_PALLASTO_START, 80, 103, 77, 120, kDrop),
          LTEXT("Output Offset:", AddDlg::IDC_OUT_OFFSET_LABEL, 7, 121, 70, 9),
          EDITTEXT(AddDlg::IDC_OUTPUT_OFFSET, 80, 119, 40, 12, ES_NUMBER | WS_TABSTOP),
          GROUPBOX("Options", AddDlg::IDC_OPTIONS_GROUP, 165, 3, 148, 130),
          LTEXT("Audio Type:", AddDlg::IDC_AUDIO_TYPE_LABEL, 172, 17, 50, 9),
          COMBOBOX(AddDlg::IDC_AUDIO_TYPE, 232, 15, 74, 60, kDrop),
          LTEXT("Number of independent mono audio channels per device?", AddDlg::IDC_INDEPENDENT_LABEL, 172, 33, 94, 27),
          COMBOBOX(AddDlg::IDC_INDEPENDENT, 270, 35, 36, 120, kDrop),
          AUTOCHECKBOX("Create and link to a monitor matrix", AddDlg::IDC_LINK_MONITOR, 172, 64, 136, 10, WS_TABSTOP),
          AUTOCHECKBOX("Breakaway audio from video?", AddDlg::IDC_BREAK_AUDIO, 172, 78, 136, 10, WS_TABSTOP),
          AUTOCHECKBOX("Breakaway individual stereo pairs?", AddDlg::IDC_BREAK_PAIRS, 172, 92, 136, 10, WS_TABSTOP),
          AUTOCHECKBOX("Breakaway individual audio channels?", AddDlg::IDC_BREAK_CHANNELS, 172, 106, 136, 10, WS_TABSTOP),
          GROUPBOX("I/O Card && Slots", AddDlg::IDC_CARDS_GROUP, 7, 137, 306, 104),
          AUTORADIOBUTTON("Auto", AddDlg::IDC_AUTO, 14, 149, 40, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Manual", AddDlg::IDC_MANUAL, 60, 149, 50, 10),
          LTEXT("Input Card Type:", IDC_STATIC, 14, 165, 64, 9),
          COMBOBOX(AddDlg::IDC_INPUT_CARD, 80, 163, 72, 120, kDrop),
          LTEXT("Input Plugins:", IDC_STATIC, 14, 181, 64, 9),
          LISTBOX(AddDlg::IDC_INPUT_PLUGINS, 80, 179, 72, 26, kMulti),
          LTEXT("Starting IN Slot:", IDC_STATIC, 14, 209, 64, 9),
          COMBOBOX(AddDlg::IDC_START_IN, 80, 207, 72, 120, kDrop),
          LTEXT("# IN Slots:", IDC_STATIC, 14, 225, 64, 9),
          COMBOBOX(AddDlg::IDC_IN_SLOTS, 80, 223, 72, 120, kDrop),
          LTEXT("Output Card Type:", AddDlg::IDC_OUTPUT_CARD_LABEL, 168, 165, 66, 9),
          COMBOBOX(AddDlg::IDC_OUTPUT_CARD, 236, 163, 70, 120, kDrop),
          LTEXT("Output Plugins:", AddDlg::IDC_OUTPUT_PLUGINS_LABEL, 168, 181, 66, 9),
          LISTBOX(AddDlg::IDC_OUTPUT_PLUGINS, 236, 179, 70, 26, kMulti),
          LTEXT("Starting OUT Slot:", AddDlg::IDC_START_OUT_LABEL, 168, 209, 66, 9),
          COMBOBOX(AddDlg::IDC_START_OUT, 236, 207, 70, 120, kDrop),
          LTEXT("# OUT Slots:", AddDlg::IDC_OUT_SLOTS_LABEL, 168, 225, 66, 9),
          COMBOBOX(AddDlg::IDC_OUT_SLOTS, 236, 223, 70, 120, kDrop),
          PUSHBUTTON("Test...", AddDlg::IDC_TEST, 7, 247, 50, 14),
          DEFPUSHBUTTON("OK", IDOK, 205, 247, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 263, 247, 50, 14),
      }};
  return t;
}

using AddFormatEntry = stravelformats::Entry;
constexpr auto& kAddFormats = stravelformats::kFormats;

bool IsAddAudioFormat(int nFormat) { return stravelformats::IsAudio(nFormat); }
// Cards are matched to a format by this class, not by the format code itself.
int ClassOfFormat(int nFormat) { return CStravelTypeHelper(nFormat).GetCardClass(); }
// A plain, case-sensitive substring test; several card rules below depend on name parts such as
// "+OPT".
bool NameHas(const CString& text, const char* part) { return std::strstr(text.GetString(), part) != nullptr; }

// The controls only the full layout shows (the audio ones follow the
// audio choices there).
constexpr int kFullOnly[] = {AddDlg::IDC_NAME_LABEL,       AddDlg::IDC_NAME,         AddDlg::IDC_LEVEL_LABEL,
                             AddDlg::IDC_LEVEL,            AddDlg::IDC_PHYS_OUT_LABEL, AddDlg::IDC_PHYS_OUT,
                             AddDlg::IDC_IN_OFFSET_LABEL,  AddDlg::IDC_INPUT_OFFSET, AddDlg::IDC_OUT_OFFSET_LABEL,
                             AddDlg::IDC_OUTPUT_OFFSET,    AddDlg::IDC_OPTIONS_GROUP, AddDlg::IDC_AUDIO_TYPE_LABEL,
                             AddDlg::IDC_AUDIO_TYPE,       AddDlg::IDC_OUTPUT_CARD_LABEL, AddDlg::IDC_OUTPUT_CARD,
                             AddDlg::IDC_OUTPUT_PLUGINS_LABEL, AddDlg::IDC_OUTPUT_PLUGINS, AddDlg::IDC_START_OUT_LABEL,
                             AddDlg::IDC_START_OUT,        AddDlg::IDC_OUT_SLOTS_LABEL, AddDlg::IDC_OUT_SLOTS,
                             AddDlg::IDC_LINK_MONITOR};
// Not part of the full-only list, because in the full layout they appear only for a TDM matrix
// with an audio type; UpdateAudioOptions decides that.
constexpr int kAudioControls[] = {AddDlg::IDC_INDEPENDENT, AddDlg::IDC_INDEPENDENT_LABEL, AddDlg::IDC_BREAK_AUDIO,
                                  AddDlg::IDC_BREAK_PAIRS, AddDlg::IDC_BREAK_CHANNELS};
constexpr int kCompactOnly[] = {AddDlg::IDC_PALLASTO_COUNT_LABEL, AddDlg::IDC_PALLASTO_COUNT, AddDlg::IDC_PALLASTO_START_LABEL,
                                AddDlg::IDC_PALLASTO_START};

}  // namespace

CStravelAddMatrix::CStravelAddMatrix(int nSmallFrame, CWnd* pParent)
    : CDialog(AddMatrixTemplate(), pParent), m_nSmallFrame(nSmallFrame) {
  // The wrappers are created here but attached to their controls only in OnInitDialog, so none of
  // them may be used for the window before then.
  for (auto* p : {&m_pType, &m_pFormat, &m_pLevel, &m_pPhysIn, &m_pPhysOut, &m_pAudio, &m_pIndependent, &m_pInputCard,
                  &m_pOutputCard, &m_pStartIn, &m_pStartOut, &m_pInSlots, &m_pOutSlots, &m_pPallastoCount,
                  &m_pPallastoStart})
    *p = std::make_unique<CComboBox>();
  m_pInputPlugins = std::make_unique<CListBox>();
  m_pOutputPlugins = std::make_unique<CListBox>();
  MapControl(CBN_SELCHANGE, IDC_MATRIX_TYPE, [this] { OnMatrixTypeChanged(); });
  MapControl(CBN_SELCHANGE, IDC_FORMAT, [this] { OnFormatChanged(); });
  // The card must be handled first: it sets the number of ports per slot from which FillSide then
  // rebuilds the lists of that side.
  MapControl(CBN_SELCHANGE, IDC_INPUT_CARD, [this] {
    OnInputCardChanged();
    FillSide(true);
  });
  MapControl(CBN_SELCHANGE, IDC_OUTPUT_CARD, [this] {
    OnOutputCardChanged();
    FillSide(false);
  });
  MapControl(CBN_SELCHANGE, IDC_AUDIO_TYPE, [this] { OnAudioTypeChanged(); });
  MapControl(CBN_SELCHANGE, IDC_PHYS_IN, [this] { OnPhysicalChanged(true); });
  MapControl(CBN_SELCHANGE, IDC_PHYS_OUT, [this] { OnPhysicalChanged(false); });
  MapControl(CBN_SELCHANGE, IDC_IN_SLOTS, [this] { OnSlotCountChanged(true); });
  MapControl(CBN_SELCHANGE, IDC_OUT_SLOTS, [this] { OnSlotCountChanged(false); });
  MapControl(CBN_SELCHANGE, IDC_INDEPENDENT, [this] { OnIndependentChanged(); });
  MapControl(EN_CHANGE, IDC_NAME, [this] { OnNameChanged(); });
  MapControl(EN_CHANGE, IDC_INPUT_OFFSET, [this] { OnOffsetChanged(IDC_INPUT_OFFSET); });
  MapControl(EN_CHANGE, IDC_OUTPUT_OFFSET, [this] { OnOffsetChanged(IDC_OUTPUT_OFFSET); });
  MapCommand(IDC_AUTO, [this] { OnAuto(); });
  MapCommand(IDC_MANUAL, [this] { OnManual(); });
  MapCommand(IDC_BREAK_AUDIO, [this] { OnBreakAudio(); });
  MapCommand(IDC_BREAK_PAIRS, [this] { OnBreakPairs(); });
  MapCommand(IDC_BREAK_CHANNELS, [this] { OnBreakChannels(); });
  MapCommand(IDC_TEST, [] {});
  MapMessage(WM_COMMANDHELP, &CStravelAddMatrix::OnCommandHelp);
}

CStravelAddMatrix::~CStravelAddMatrix() = default;

// Takes copies of the free slot numbers, counted from zero. They should be in ascending order,
// since the Pallasto groups and the dual output check compare neighbouring elements.
void CStravelAddMatrix::SetFreeSlots(const CWordArray& inputs, const CWordArray& outputs) {
  m_freeIn.assign(inputs.GetData(), inputs.GetData() + inputs.GetSize());
  m_freeOut.assign(outputs.GetData(), outputs.GetData() + outputs.GetSize());
}

void CStravelAddMatrix::SetMatrixNames(const CStringArray& names) { m_names.Copy(names); }
void CStravelAddMatrix::SetMonitorNames(const CStringArray& names) { m_monitorNames.Copy(names); }

// ---------------------------------------------------------------------------
// Shared rules

CString CStravelAddMatrix::DefaultName(const CStringArray& names) {
  // Starts one past the number of names and counts up while the name is taken. With "Matrix 1" and
  // "Matrix 3" it tries "Matrix 3" first and returns "Matrix 4". The loop ends because the list of
  // names is finite.
  int n = static_cast<int>(names.GetSize()) + 1;
  CString candidate;
  for (;;) {
    candidate.Format("Matrix %d", n);
    bool taken = false;
    for (INT_PTR i = 0; i < names.GetSize() && !taken; ++i) taken = names[i] == candidate;
    if (!taken) return candidate;
    ++n;
  }
}

// Removes control characters, bytes from 128 up and the listed punctuation, and tells whether
// anything went: "Cam/1" becomes "Cam1" and returns true. Spaces, hyphens and underscores stay.
// The string is written only when something was removed.
bool CStravelAddMatrix::CleanName(CString& strName) {
  static const char kRejected[] = "/\\,~.!?{}[]|%#@*&^'=+<>;:$()";
  std::string text = strName.GetString();
  bool removed = false;
  // Runs from the end, so erasing a character does not shift those still to be looked at.
  for (size_t i = text.size(); i-- > 0;) {
    // Unsigned, so that bytes from 128 up do not turn negative and pass for control characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c >= 128 || std::strchr(kRejected, static_cast<char>(c)) != nullptr) {
      text.erase(i, 1);
      removed = true;
    }
  }
  if (removed) strName = text.c_str();
  return removed;
}

// Tells whether four consecutive slots begin at position i of the free list. The index is a
// position in the vector; the slot number is the value found there.
bool CStravelAddMatrix::IsPallastoGroup(const std::vector<WORD>& free, size_t i) {
  if (i + 3 >= free.size()) return false;
  const int s = free[i];
  // A group never crosses a boundary of 16 slots.
  if (s % 16 >= 13) return false;
  return free[i + 1] == s + 1 && free[i + 2] == s + 2 && free[i + 3] == s + 3;
}

// Collects up to nModules groups of four from position nStart on, stepping over slots that start
// no group. From 0, 1, 2, 3, 5, 6, 7, 8 two modules take all eight. If the groups run out, the
// result is shorter than four times nModules.
std::vector<WORD> CStravelAddMatrix::TakePallastoSlots(const std::vector<WORD>& free, size_t nStart, int nModules) {
  std::vector<WORD> slots;
  int taken = 0;
  size_t i = nStart;
  while (i < free.size() && taken < nModules) {
    if (IsPallastoGroup(free, i)) {
      slots.insert(slots.end(), free.begin() + static_cast<long>(i), free.begin() + static_cast<long>(i) + 4);
      ++taken;
      // Skips the whole group, so that no slot is given to two modules.
      i += 4;
    } else {
      ++i;
    }
  }
  return slots;
}

// Follows the matrix type now selected, so the topic changes with it while the dialog is open.
UINT CStravelAddMatrix::GetHelpTopic() const {
  switch (m_nType) {
    case StravelNewMatrix::kWideband: return 64;
    case StravelNewMatrix::kTdm: return 60;
    case StravelNewMatrix::kMultiView: return 56;
    default: return 943;
  }
}

LRESULT CStravelAddMatrix::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(), HH_HELP_CONTEXT);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Opening

BOOL CStravelAddMatrix::OnInitDialog() {
  CDialog::OnInitDialog();
  const std::pair<CComboBox*, int> combos[] = {
      {m_pType.get(), IDC_MATRIX_TYPE},     {m_pFormat.get(), IDC_FORMAT},          {m_pLevel.get(), IDC_LEVEL},
      {m_pPhysIn.get(), IDC_PHYS_IN},       {m_pPhysOut.get(), IDC_PHYS_OUT},       {m_pAudio.get(), IDC_AUDIO_TYPE},
      {m_pIndependent.get(), IDC_INDEPENDENT}, {m_pInputCard.get(), IDC_INPUT_CARD}, {m_pOutputCard.get(), IDC_OUTPUT_CARD},
      {m_pStartIn.get(), IDC_START_IN},     {m_pStartOut.get(), IDC_START_OUT},     {m_pInSlots.get(), IDC_IN_SLOTS},
      {m_pOutSlots.get(), IDC_OUT_SLOTS},   {m_pPallastoCount.get(), IDC_PALLASTO_COUNT},
      {m_pPallastoStart.get(), IDC_PALLASTO_START}};
  // Attaches the wrappers to the template's controls; the filling below goes through them and must
  // come after this.
  for (const auto& c : combos) c.first->SubclassDlgItem(c.second, this);
  m_pInputPlugins->SubclassDlgItem(IDC_INPUT_PLUGINS, this);
  m_pOutputPlugins->SubclassDlgItem(IDC_OUTPUT_PLUGINS, this);
  if (CWnd* p = GetDlgItem(IDC_TEST)) p->ShowWindow(SW_HIDE);

  // Setting the text fires OnNameChanged, and the flag keeps the name check out while the code
  // itself sets a name.
  m_bCleaning = true;
  SetDlgItemText(IDC_NAME, DefaultName(m_names));
  m_bCleaning = false;
  if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_NAME))) pEdit->LimitText(20);

  // MultiView is offered only while m_nMultiviewerPresent is zero, and its group lists are filled
  // under the same condition.
  if (!m_nMultiviewerPresent) m_pType->SetItemData(m_pType->AddString("MultiView"), StravelNewMatrix::kMultiView);
  m_pType->SetItemData(m_pType->AddString("TDM"), StravelNewMatrix::kTdm);
  m_pType->SetItemData(m_pType->AddString("WB"), StravelNewMatrix::kWideband);
  m_pType->SelectString(-1, "WB");
  if (!m_nMultiviewerPresent) FillPallastoLists();

  m_pAudio->SetItemData(m_pAudio->AddString("Mono"), StravelNewMatrix::kMono);
  m_pAudio->SetItemData(m_pAudio->AddString("Stereo"), StravelNewMatrix::kStereo);
  // No audio type is selected at first. OnFormatChanged takes this as the sign that a TDM matrix
  // still needs its defaults.
  m_pAudio->SetCurSel(-1);
  m_pAudio->EnableWindow(FALSE);

  // Called by hand for the type selected above. It fills formats, cards and counts, so the audio
  // list it reads has to be ready by now.
  OnMatrixTypeChanged();
  CheckDlgButton(IDC_AUTO, BST_CHECKED);
  CheckDlgButton(IDC_MANUAL, BST_UNCHECKED);
  // Auto is the starting mode, in which the starting slots are not the user's to choose.
  m_pStartOut->EnableWindow(FALSE);
  m_pStartIn->EnableWindow(FALSE);

  for (int level = 0; level < 16; ++level) {
    CString text;
    text.Format("%d", level);
    // The level is kept as item data, which OnOK reads; here text and data are the same number, 0
    // to 15.
    m_pLevel->SetItemData(m_pLevel->AddString(text), static_cast<DWORD_PTR>(level));
  }
  m_pLevel->SetCurSel(0);
  for (int id : {IDC_INPUT_OFFSET, IDC_OUTPUT_OFFSET}) {
    if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(id))) pEdit->LimitText(4);
    SetDlgItemText(id, "0");
  }
  // With four monitor matrices present, no further one can be linked. OnMatrixTypeChanged applies
  // the same limit when the type changes.
  if (m_monitorNames.GetSize() >= 4)
    if (CWnd* p = GetDlgItem(IDC_LINK_MONITOR)) p->EnableWindow(FALSE);
  // Needs the card and count lists filled, since it selects cards and then rebuilds the counts
  // from them.
  OnAuto();
  m_result.nIndependent = 1;
  m_result.nBreakAudio = m_result.nBreakPairs = m_result.nBreakChannels = 0;
  // Last, so that the boxes and the audio fields of m_result start in agreement.
  UpdateAudioOptions();
  return TRUE;
}

// Gives -1 for no selection. Zero is a real value here, such as level 0 or slot 0, so callers test
// for a negative number or clamp it.
int CStravelAddMatrix::ItemData(CComboBox& combo) const {
  const int sel = combo.GetCurSel();
  return sel < 0 ? -1 : static_cast<int>(combo.GetItemData(sel));
}

// Null without a helper, without a selection or when FindModule finds nothing, so each caller
// checks the pointer.
const CStravelModule* CStravelAddMatrix::ModuleOf(CComboBox& combo) const {
  const int id = ItemData(combo);
  return m_pHelper && id >= 0 ? m_pHelper->FindModule(id) : nullptr;
}

// ---------------------------------------------------------------------------
// Type and format

void CStravelAddMatrix::OnMatrixTypeChanged() {
  const int type = ItemData(*m_pType);
  // Picking the same type again changes nothing, so the format, cards and counts already chosen
  // survive.
  if (type == m_nType || type < 0) return;
  m_nType = type;
  m_pFormat->ResetContent();
  auto addFormat = [this](const AddFormatEntry& f) { m_pFormat->SetItemData(m_pFormat->AddString(f.name), static_cast<DWORD_PTR>(f.code)); };
  CWnd* pLink = GetDlgItem(IDC_LINK_MONITOR);
  const BOOL linkAllowed = m_monitorNames.GetSize() < 4 ? TRUE : FALSE;
  if (type == StravelNewMatrix::kTdm) {
    // Starting values for the ports per slot. OnCardChanged replaces them where the selected card
    // states its own number.
    m_nInputsPerSlot = m_nOutputsPerSlot = 32;
    // The video formats carry audio only on the full module set.
    const bool full = m_pHelper && m_pHelper->GetModuleCount() == 80;
    // TDM lists the audio formats, and codes 9 and 4 besides when the helper holds exactly 80
    // modules.
    for (const AddFormatEntry& f : kAddFormats)
      if (IsAddAudioFormat(f.code) || (full && (f.code == 9 || f.code == 4))) addFormat(f);
    m_pFormat->SelectString(-1, "AES");
    if (pLink) pLink->EnableWindow(linkAllowed);
    SetWindowText("Add TDM Matrix");
  } else if (type == StravelNewMatrix::kMultiView) {
    m_nInputsPerSlot = m_nOutputsPerSlot = 8;
    for (const AddFormatEntry& f : kAddFormats)
      if (!IsAddAudioFormat(f.code)) addFormat(f);
    m_pFormat->SetCurSel(0);
    // A link ticked under another type must not stay set behind the disabled box, since OnOK reads
    // the box whatever the type.
    CheckDlgButton(IDC_LINK_MONITOR, BST_UNCHECKED);
    if (pLink) pLink->EnableWindow(FALSE);
    SetWindowText("Add Pallasto Matrices");
  } else {
    m_nInputsPerSlot = m_nOutputsPerSlot = 8;
    for (const AddFormatEntry& f : kAddFormats) addFormat(f);
    m_pFormat->SetCurSel(0);
    if (pLink) pLink->EnableWindow(linkAllowed);
    SetWindowText("Add WB Matrix");
  }
  // Must precede OnFormatChanged, because it sets m_bCompact, which UpdateAudioOptions reads at
  // the end of that call.
  ApplyLayout(type == StravelNewMatrix::kMultiView);
  OnFormatChanged();
}

// Rebuilds everything that depends on the format. The order matters: the card lists set the ports
// per slot, the audio type decides whether they are shown halved, and the count lists use both.
void CStravelAddMatrix::OnFormatChanged() {
  FillCardLists();
  if (m_nType == StravelNewMatrix::kTdm) {
    // Runs on entering TDM, when no audio type is selected yet. A later change of format finds one
    // and so keeps both the audio type and a name the user has typed.
    if (m_pAudio->GetCurSel() < 0) {
      m_pAudio->SelectString(-1, "Stereo");
      m_pAudio->EnableWindow(TRUE);
      m_bCleaning = true;
      SetDlgItemText(IDC_NAME, "Channel A");
      m_bCleaning = false;
    }
  } else {
    // Clearing the selection also makes a return to TDM apply the Stereo and "Channel A" defaults
    // again.
    m_pAudio->SetCurSel(-1);
    m_pAudio->EnableWindow(FALSE);
  }
  FillCountLists();
  UpdateAudioOptions();
}

void CStravelAddMatrix::FillCardLists() {
  m_pInputCard->ResetContent();
  m_pOutputCard->ResetContent();
  const int format = ItemData(*m_pFormat);
  // Without a helper or a format both lists stay empty. The card handlers still run, so that the
  // plugin lists are emptied and disabled too.
  if (!m_pHelper || format < 0) {
    OnOutputCardChanged();
    OnInputCardChanged();
    return;
  }
  const int cls = ClassOfFormat(format);
  for (int i = 0; i < m_pHelper->GetModuleCount(); ++i) {
    const CStravelModule* m = m_pHelper->GetModuleAt(i);
    if (!m || m->GetClass() != cls) continue;
    // MX cards are offered only when m_nSmallFrame is 1.
    if (m->IsMXCard() && m_nSmallFrame != 1) continue;
    // An audio format on TDM takes the TDM cards, and a video format there takes other cards with
    // "+OPT" in the name. On the other matrix types an audio format takes cards without dual
    // output, and a video format those that are not TDM cards.
    bool listed;
    if (m_nType == StravelNewMatrix::kTdm)
      listed = IsAddAudioFormat(format) ? m->IsTDMCard() != 0 : (!m->IsTDMCard() && NameHas(m->GetName(), "+OPT"));
    else
      listed = IsAddAudioFormat(format) ? m->GetDualOutput() == 0 : m->IsTDMCard() == 0;
    if (!listed) continue;
    // Type 0 goes to the output list, any other type to the input list. The module id is the item
    // data by which ModuleOf finds the card again.
    CComboBox& list = m->GetType() == 0 ? *m_pOutputCard : *m_pInputCard;
    list.SetItemData(list.AddString(m->GetName()), static_cast<DWORD_PTR>(m->GetId()));
  }
  ChooseDefaults(false);
}

// Selects a default card on each side by walking its list once, where a later card may replace an
// earlier choice. With bAutoOnly the preference for a plain optical card is left out.
void CStravelAddMatrix::ChooseDefaults(bool bAutoOnly) {
  for (bool output : {true, false}) {
    CComboBox& list = output ? *m_pOutputCard : *m_pInputCard;
    CString choice;
    for (int i = 0; i < list.GetCount(); ++i) {
      const CStravelModule* m = m_pHelper ? m_pHelper->FindModule(static_cast<int>(list.GetItemData(i))) : nullptr;
      if (!m) continue;
      // The base choice is the first card whose MX flag equals m_nSmallFrame.
      if (m->IsMXCard() == m_nSmallFrame) {
        const bool plainOptical = !bAutoOnly && m_nType == StravelNewMatrix::kWideband &&
                                  m->GetClass() == kStravelClassOptical && !m->GetSupportOptions() &&
                                  !NameHas(m->GetName(), "+");
        // On a wideband matrix a plain optical card, one without options or "+" in its name,
        // overrides that first choice; of several the last one wins.
        if (choice.IsEmpty() || plainOptical) choice = m->GetName();
      }
      // MultiView prefers a card with options until the choice carries the wanted tag. On the
      // output side, going through A without options, then B, C+OPT and D with options, none of
      // them MX cards, the choice moves from A to B to C+OPT and stays there. An MX card with
      // options replaces the choice in any case.
      if (m_nType == StravelNewMatrix::kMultiView && m->GetSupportOptions() &&
          (m->IsMXCard() || !NameHas(choice, output ? "+OPT" : "+PLO")))
        choice = m->GetName();
    }
    // A whole-text search, as one card name can be the beginning of another. If no choice was made
    // the first row is taken, and an empty list gets no selection.
    const int at = choice.IsEmpty() ? -1 : list.FindStringExact(-1, choice);
    list.SetCurSel(at >= 0 ? at : (list.GetCount() > 0 ? 0 : -1));
  }
  // The selections above raise no notification, so plugins and ports per slot are brought up to
  // date here.
  OnOutputCardChanged();
  OnInputCardChanged();
}

void CStravelAddMatrix::OnInputCardChanged() { OnCardChanged(true); }
void CStravelAddMatrix::OnOutputCardChanged() { OnCardChanged(false); }

// Refills the plugin list for the selected card and updates the ports per slot of that side. It
// does not touch the count lists; callers rebuild those afterwards where the number may have
// changed.
void CStravelAddMatrix::OnCardChanged(bool bInput) {
  CListBox& plugins = bInput ? *m_pInputPlugins : *m_pOutputPlugins;
  plugins.ResetContent();
  const CStravelModule* m = ModuleOf(bInput ? *m_pInputCard : *m_pOutputCard);
  int& perSlot = bInput ? m_nInputsPerSlot : m_nOutputsPerSlot;
  if (m && m->GetSupportOptions()) {
    CWordArray ids;
    CStringArray names;
    if (bInput) m_pHelper->GetInputSubmodules(m->GetClass(), ids, names);
    else m_pHelper->GetOutputSubmodules(m->GetClass(), ids, names);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
      const int at = plugins.AddString(names[i]);
      plugins.SetItemData(at, ids[i]);
      // Ids 2 to 7 are marked from the start on TDM, also in Auto, where the list is disabled and
      // the user could not mark them.
      if (m_nType == StravelNewMatrix::kTdm && ids[i] >= 2 && ids[i] <= 7) plugins.SetSel(at, TRUE);
    }
    // On TDM the card's audio port count applies, not its general one.
    if (m_nType == StravelNewMatrix::kTdm) perSlot = bInput ? m->GetAudioInputs() : m->GetAudioOutputs();
    // Plugins can be picked only in Manual. OnManual runs this method again for that reason.
    plugins.EnableWindow(IsDlgButtonChecked(IDC_MANUAL) == BST_CHECKED ? TRUE : FALSE);
    return;
  }
  if (m) {
    perSlot = bInput ? m->GetInputs() : m->GetOutputs();
    // A TDM card in a wideband matrix counts as eight ports, whatever number it states itself.
    if (m_nType == StravelNewMatrix::kWideband && m->IsTDMCard()) perSlot = 8;
  }
  // Reached for a card without options and for no card at all; in both cases the list is empty.
  plugins.EnableWindow(FALSE);
}

// ---------------------------------------------------------------------------
// Count lists

int CStravelAddMatrix::PortsShown(bool bInput) const {
  // The number of ports per slot as the user reads it. A TDM slot of 32 channels appears as 16 in
  // stereo, since each shown port is a pair; in all other cases it is the true number. Only texts
  // use it, while item data stays in true ports.
  const int p = bInput ? m_nInputsPerSlot : m_nOutputsPerSlot;
  const bool stereo = m_pAudio->GetCurSel() >= 0 && static_cast<int>(m_pAudio->GetItemData(m_pAudio->GetCurSel())) ==
                                                        StravelNewMatrix::kStereo;
  return m_nType == StravelNewMatrix::kTdm && p == 32 && stereo ? p / 2 : p;
}

void CStravelAddMatrix::FillCountLists() {
  FillSide(true);
  FillSide(false);
}

// Rebuilds the physical, slot count and starting slot lists of one side and selects the largest
// size from the first free slot. Earlier selections in the three lists are lost.
void CStravelAddMatrix::FillSide(bool bInput) {
  CComboBox& physical = bInput ? *m_pPhysIn : *m_pPhysOut;
  CComboBox& start = bInput ? *m_pStartIn : *m_pStartOut;
  CComboBox& counts = bInput ? *m_pInSlots : *m_pOutSlots;
  const std::vector<WORD>& free = bInput ? m_freeIn : m_freeOut;
  const int p = bInput ? m_nInputsPerSlot : m_nOutputsPerSlot;
  const int shown = PortsShown(bInput);
  // A module without ports on this side takes no slots.
  const int f = p > 0 ? static_cast<int>(free.size()) : 0;
  physical.ResetContent();
  start.ResetContent();
  counts.ResetContent();
  CString text;
  // Row 0 is always there, so the matrix can leave this side out and the size lists are never
  // empty.
  physical.SetItemData(physical.AddString("0"), 0);
  counts.SetItemData(counts.AddString("0"), 0);
  for (int k = 1; k <= f; ++k) {
    text.Format("%d", k * shown);
    // Text and data can differ: for two stereo TDM slots of 32 the text is "32" and the data 64.
    physical.SetItemData(physical.AddString(text), static_cast<DWORD_PTR>(k * p));
    text.Format("%d", k);
    counts.SetItemData(counts.AddString(text), static_cast<DWORD_PTR>(k));
  }
  for (WORD s : free) {
    // Slots are stored from zero and shown from one, with the port numbers they cover. With eight
    // ports slot 4 reads "Slot 5 [33 - 40]".
    text.Format("Slot %d [%d - %d]", s + 1, p * (s + 1) - p + 1, p * (s + 1));
    start.SetItemData(start.AddString(text), s);
  }
  physical.SetCurSel(physical.GetCount() - 1);
  counts.SetCurSel(counts.GetCount() - 1);
  start.SetCurSel(start.GetCount() > 0 ? 0 : -1);
}

// Keeps the slot count in step with the physical size. No loop arises with OnSlotCountChanged, as
// selecting a row from code does not notify.
void CStravelAddMatrix::OnPhysicalChanged(bool bInput) {
  CComboBox& physical = bInput ? *m_pPhysIn : *m_pPhysOut;
  CComboBox& counts = bInput ? *m_pInSlots : *m_pOutSlots;
  const int p = bInput ? m_nInputsPerSlot : m_nOutputsPerSlot;
  const int value = ItemData(physical);
  CString text;
  // The data holds true ports: a stereo TDM size shown as "48" carries 96, and 96 / 32 gives 3
  // slots. A side without ports gives 0 instead of a division by zero.
  text.Format("%d", p > 0 && value > 0 ? value / p : 0);
  counts.SetCurSel(counts.FindStringExact(-1, text));
}

void CStravelAddMatrix::OnSlotCountChanged(bool bInput) {
  CComboBox& physical = bInput ? *m_pPhysIn : *m_pPhysOut;
  CComboBox& counts = bInput ? *m_pInSlots : *m_pOutSlots;
  const int n = ItemData(counts);
  CString text;
  // The search goes by the shown text, so the shown ports per slot are needed here: 3 slots of
  // stereo TDM look for "48".
  text.Format("%d", n > 0 ? n * PortsShown(bInput) : 0);
  physical.SetCurSel(physical.FindStringExact(-1, text));
}

void CStravelAddMatrix::OnAuto() {
  // The first free slot is the starting slot in Auto. The physical size lists are not disabled
  // below, so the size stays the user's choice.
  m_pStartIn->SetCurSel(m_pStartIn->GetCount() > 0 ? 0 : -1);
  m_pStartOut->SetCurSel(m_pStartOut->GetCount() > 0 ? 0 : -1);
  for (CComboBox* p : {m_pStartIn.get(), m_pStartOut.get(), m_pInSlots.get(), m_pOutSlots.get()}) p->EnableWindow(FALSE);
  ChooseDefaults(true);
  // The card put back may carry another number of ports a slot than the
  // one chosen by hand: the counts are those of the card now shown.
  FillCountLists();
  // Disabled last, because the card handlers run by ChooseDefaults set the state of the plugin
  // lists themselves.
  for (CWnd* p : {static_cast<CWnd*>(m_pInputCard.get()), static_cast<CWnd*>(m_pOutputCard.get()),
                  static_cast<CWnd*>(m_pInputPlugins.get()), static_cast<CWnd*>(m_pOutputPlugins.get())})
    p->EnableWindow(FALSE);
}

void CStravelAddMatrix::OnManual() {
  for (CComboBox* p : {m_pStartIn.get(), m_pStartOut.get(), m_pInputCard.get(), m_pOutputCard.get(), m_pInSlots.get(),
                       m_pOutSlots.get()})
    p->EnableWindow(TRUE);
  // Run again so that the plugin lists are enabled for cards with options. This also refills them,
  // which puts the plugin marks back to their defaults.
  OnOutputCardChanged();
  OnInputCardChanged();
}

// ---------------------------------------------------------------------------
// Audio options

void CStravelAddMatrix::UpdateAudioOptions() {
  // Without a selection the value 0 stands in for the audio type.
  const int audio = m_pAudio->GetCurSel() >= 0 ? static_cast<int>(m_pAudio->GetItemData(m_pAudio->GetCurSel())) : 0;
  const bool shown = !m_bCompact && m_nType == StravelNewMatrix::kTdm && audio != StravelNewMatrix::kNoAudio;
  auto show = [this](int id, bool on) {
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  // Matches the first row of the list of independent channels, which is selected below without a
  // notification.
  m_result.nIndependent = 1;
  if (!shown) {
    // Hiding alone is not enough: the boxes and the result fields are cleared as well, so that no
    // breakaway option of an earlier TDM choice reaches the result.
    for (int id : kAudioControls) show(id, false);
    for (int id : {IDC_BREAK_AUDIO, IDC_BREAK_PAIRS, IDC_BREAK_CHANNELS}) CheckDlgButton(id, BST_UNCHECKED);
    m_result.nBreakAudio = m_result.nBreakPairs = m_result.nBreakChannels = 0;
    // The monitor link and the audio options exclude each other on screen, and the compact layout
    // shows neither.
    show(IDC_LINK_MONITOR, !m_bCompact);
    return;
  }
  show(IDC_LINK_MONITOR, false);
  const bool stereo = audio == StravelNewMatrix::kStereo;
  m_pIndependent->ResetContent();
  CString text;
  // Eight stereo pairs or sixteen mono channels, so sixteen channels at most either way.
  for (int n = 1; n <= (stereo ? 8 : 16); ++n) {
    text.Format("%d", n);
    m_pIndependent->AddString(text);
  }
  m_pIndependent->SetCurSel(0);
  SetDlgItemText(IDC_INDEPENDENT_LABEL, stereo ? "Number of independent stereo pairs per device?"
                                               : "Number of independent mono audio channels per device?");
  show(IDC_INDEPENDENT, true);
  show(IDC_INDEPENDENT_LABEL, true);
  show(IDC_BREAK_AUDIO, true);
  CheckDlgButton(IDC_BREAK_AUDIO, BST_CHECKED);
  // The pairs box itself is not moved here, so it serves as a fixed anchor and repeated calls do
  // not shift the channels box any further.
  const CRect pairs = slotmap::ClientRectOf(this, IDC_BREAK_PAIRS);
  if (stereo) {
    show(IDC_BREAK_PAIRS, true);
    CheckDlgButton(IDC_BREAK_PAIRS, BST_CHECKED);
    // In stereo the channels box sits below the pairs box and starts unticked.
    slotmap::MoveItem(this, IDC_BREAK_CHANNELS, pairs.left, pairs.top + 22, pairs.Width(), pairs.Height());
    CheckDlgButton(IDC_BREAK_CHANNELS, BST_UNCHECKED);
  } else {
    show(IDC_BREAK_PAIRS, false);
    CheckDlgButton(IDC_BREAK_PAIRS, BST_UNCHECKED);
    // In mono the pairs box is hidden, and the channels box takes its place and starts ticked.
    slotmap::MoveItem(this, IDC_BREAK_CHANNELS, pairs.left, pairs.top, pairs.Width(), pairs.Height());
    CheckDlgButton(IDC_BREAK_CHANNELS, BST_CHECKED);
  }
  show(IDC_BREAK_CHANNELS, true);
  // OnBreakAudio or OnBreakPairs may have disabled these boxes for an earlier audio type.
  for (int id : {IDC_BREAK_PAIRS, IDC_BREAK_CHANNELS})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(TRUE);
  // Ticking a box from code runs no click handler, so the result fields are set to match.
  m_result.nBreakAudio = 1;
  m_result.nBreakPairs = stereo ? 1 : 0;
  m_result.nBreakChannels = stereo ? 0 : 1;
}

void CStravelAddMatrix::OnAudioTypeChanged() {
  // Stereo and mono show different sizes for the same slots, so the lists are rebuilt. This puts
  // them back to the largest size.
  FillCountLists();
  UpdateAudioOptions();
}

// The breakaway options form a chain: audio from video, then pairs, then single channels.
// Switching one off also clears those that depend on it, in the boxes and in m_result.
void CStravelAddMatrix::OnBreakAudio() {
  const bool on = IsDlgButtonChecked(IDC_BREAK_AUDIO) == BST_CHECKED;
  m_result.nBreakAudio = on ? 1 : 0;
  if (!on) {
    for (int id : {IDC_BREAK_PAIRS, IDC_BREAK_CHANNELS}) {
      CheckDlgButton(id, BST_UNCHECKED);
      if (CWnd* p = GetDlgItem(id)) p->EnableWindow(FALSE);
    }
    m_result.nBreakPairs = m_result.nBreakChannels = 0;
    return;
  }
  if (m_nType != StravelNewMatrix::kTdm) return;
  const int audio = ItemData(*m_pAudio);
  // Enables only the next link: pairs in stereo, channels in mono. In stereo the channels box
  // waits until the pairs box is ticked.
  if (CWnd* p = GetDlgItem(audio == StravelNewMatrix::kStereo ? IDC_BREAK_PAIRS : IDC_BREAK_CHANNELS))
    p->EnableWindow(TRUE);
}

void CStravelAddMatrix::OnBreakPairs() {
  const bool on = IsDlgButtonChecked(IDC_BREAK_PAIRS) == BST_CHECKED;
  m_result.nBreakPairs = on ? 1 : 0;
  if (!on) {
    CheckDlgButton(IDC_BREAK_CHANNELS, BST_UNCHECKED);
    m_result.nBreakChannels = 0;
  }
  // Single channels can be split only where the pairs are already split.
  if (CWnd* p = GetDlgItem(IDC_BREAK_CHANNELS)) p->EnableWindow(on ? TRUE : FALSE);
}

void CStravelAddMatrix::OnBreakChannels() {
  m_result.nBreakChannels = IsDlgButtonChecked(IDC_BREAK_CHANNELS) == BST_CHECKED ? 1 : 0;
}

void CStravelAddMatrix::OnIndependentChanged() { m_result.nIndependent = m_pIndependent->GetCurSel() + 1; }

// ---------------------------------------------------------------------------
// Name and offsets

void CStravelAddMatrix::OnNameChanged() {
  // Returns while the code itself sets the name or the message below is open, so the correction is
  // not checked again.
  if (m_bCleaning) return;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  // A name with nothing to remove is left alone, which spares the user a reset of the caret on
  // each key.
  if (!CleanName(name)) return;
  m_bCleaning = true;
  ShowMessageBox(this, kInvalidNameMessage, "Invalid Name", MB_OK);
  SetDlgItemText(IDC_NAME, name);
  m_bCleaning = false;
}

// Corrects a value that is too large while it is being typed. The fields take at most four
// characters, so the conversion cannot overflow, and an empty field counts as 0.
void CStravelAddMatrix::OnOffsetChanged(int nId) {
  CString text;
  GetDlgItemText(nId, text);
  if (std::atoi(text.GetString()) > kMaxOffset) SetDlgItemText(nId, "8191");
}

// ---------------------------------------------------------------------------
// Pallasto groups and the layouts

void CStravelAddMatrix::FillPallastoLists() {
  // Two views of the same free output slots: the count list says how many separate groups fit, the
  // start list names each slot where a group can begin. With slots 0 to 7 free, the counts are 1
  // and 2 and the starts are "Slot 1" to "Slot 5".
  m_pPallastoCount->ResetContent();
  m_pPallastoStart->ResetContent();
  int groups = 0;
  for (size_t i = 0; i < m_freeOut.size();) {
    if (IsPallastoGroup(m_freeOut, i)) {
      ++groups;
      // Steps past the group, so overlapping groups are not counted twice.
      i += 4;
    } else {
      ++i;
    }
  }
  CString text;
  for (int n = 1; n <= groups; ++n) {
    text.Format("%d", n);
    m_pPallastoCount->SetItemData(m_pPallastoCount->AddString(text), static_cast<DWORD_PTR>(n));
  }
  m_pPallastoCount->SetCurSel(m_pPallastoCount->GetCount() - 1);
  // Steps one slot at a time here, so overlapping starts are all offered.
  for (size_t i = 0; i < m_freeOut.size(); ++i) {
    if (!IsPallastoGroup(m_freeOut, i)) continue;
    text.Format("Slot %d", m_freeOut[i] + 1);
    m_pPallastoStart->SetItemData(m_pPallastoStart->AddString(text), m_freeOut[i]);
  }
  m_pPallastoStart->SetCurSel(m_pPallastoStart->GetCount() > 0 ? 0 : -1);
}

// Switches between the full dialog and the narrow one for Pallasto matrices. New positions come
// from controls that do not move, or from sizes and gaps that stay the same, so it can be run any
// number of times without drift.
void CStravelAddMatrix::ApplyLayout(bool bCompact) {
  m_bCompact = bCompact;
  auto show = [this](int id, bool on) {
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  for (int id : kFullOnly) show(id, !bCompact);
  for (int id : kCompactOnly) show(id, bCompact);
  // The full layout does not show the audio controls here; UpdateAudioOptions does that, as it
  // depends on the audio type.
  if (bCompact)
    for (int id : kAudioControls) show(id, false);
  // The cards group spans the dialog or only the input column; the buttons
  // sit under it at its right edge.
  const CRect group = slotmap::ClientRectOf(this, IDC_CARDS_GROUP);
  const CRect outLabel = slotmap::ClientRectOf(this, IDC_OUTPUT_CARD_LABEL);
  const CRect options = slotmap::ClientRectOf(this, IDC_OPTIONS_GROUP);
  const int right = bCompact ? outLabel.left - 4 : options.right;
  slotmap::MoveItem(this, IDC_CARDS_GROUP, group.left, group.top, right - group.left, group.Height());
  // Both button positions are read before either is moved, so the gap is the true one.
  const CRect ok = slotmap::ClientRectOf(this, IDOK);
  const CRect cancel = slotmap::ClientRectOf(this, IDCANCEL);
  const int gap = cancel.left - ok.right;
  slotmap::MoveItem(this, IDCANCEL, right - cancel.Width(), cancel.top, cancel.Width(), cancel.Height());
  // Cancel ends at the right edge and OK stands one gap to its left. With right = 300, widths of
  // 50 and a gap of 8, Cancel starts at 250 and OK at 192.
  slotmap::MoveItem(this, IDOK, right - cancel.Width() - gap - ok.Width(), ok.top, ok.Width(), ok.Height());
  const int width = bCompact ? kCompactWidth : kFullWidth;
  // Only the size changes; the zero position is ignored because of SWP_NOMOVE.
  SetWindowPos(nullptr, 0, 0, width, kFullHeight, SWP_NOMOVE | SWP_NOZORDER);
}

// Returns the item data of the marked rows in list order. The test for above zero leaves out the
// negative error value as well as unmarked rows.
std::vector<WORD> CStravelAddMatrix::SelectedItems(CListBox& list) {
  std::vector<WORD> ids;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetSel(i) > 0) ids.push_back(static_cast<WORD>(list.GetItemData(i)));
  return ids;
}

// ---------------------------------------------------------------------------
// OK

void CStravelAddMatrix::OnOK() {
  // Works on a copy that starts with the audio options already stored. Each failed check returns
  // with the dialog open and m_result unchanged.
  StravelNewMatrix r = m_result;
  GetDlgItemText(IDC_NAME, r.strName);
  if (r.strName.IsEmpty()) {
    ShowMessageBox(this, "Please specify a matrix name.", "Invalid Name", MB_OK);
    return;
  }
  r.nMatrixType = m_nType;
  r.nFormat = ItemData(*m_pFormat);
  r.nInputModule = ItemData(*m_pInputCard);
  // The item data, so true ports even where stereo shows half. No selection becomes 0.
  r.nPhysicalInputs = std::max(0, ItemData(*m_pPhysIn));
  CString text;

  // The n free slots from the chosen starting slot on.
  auto takeSlots = [](const std::vector<WORD>& free, int nStart, int n, std::vector<WORD>& out) {
    // A start that is not in the free list gives the end of the list, so any n above 0 then fails.
    // With n = 0 the result is an empty list and succeeds.
    auto from = std::find(free.begin(), free.end(), static_cast<WORD>(std::max(nStart, 0)));
    if (nStart < 0) from = free.begin();
    if (std::distance(from, free.end()) < n) return false;
    // Takes the next n free slots, which need not be adjacent: from 2 in 1, 2, 5, 6 three slots
    // are 2, 5 and 6.
    out.assign(from, from + n);
    return true;
  };
  // 24 inputs at 8 a slot need 3 slots. A side without ports needs none, which also avoids
  // dividing by zero.
  const int nIn = m_nInputsPerSlot > 0 ? r.nPhysicalInputs / m_nInputsPerSlot : 0;
  if (!takeSlots(m_freeIn, ItemData(*m_pStartIn), nIn, r.inputSlots)) {
    text.Format("For %d physical inputs, you need %d input slots.  Please\nchange the physical inputs or the starting input slot.",
                r.nPhysicalInputs, nIn);
    ShowMessageBox(this, text, "Invalid Size", MB_OK);
    return;
  }
  r.inputPlugins.clear();
  r.outputPlugins.clear();
  r.nPallastoModules = 0;
  if (m_nType == StravelNewMatrix::kMultiView) {
    r.nPallastoModules = std::max(0, ItemData(*m_pPallastoCount));
    const int first = ItemData(*m_pPallastoStart);
    const auto at = std::find(m_freeOut.begin(), m_freeOut.end(), static_cast<WORD>(std::max(first, 0)));
    // The group search wants a position in the free list, so the chosen slot number is looked up
    // first. Without a starting slot there are no output slots.
    r.outputSlots = first < 0 ? std::vector<WORD>{}
                              : TakePallastoSlots(m_freeOut, static_cast<size_t>(at - m_freeOut.begin()), r.nPallastoModules);
    // Both ids stay -1 when there is no helper to look them up.
    int mode1 = -1, mode0 = -1;
    if (m_pHelper) m_pHelper->FindMultiviewerModules(mode1, mode0);
    r.nOutputModule = mode1;
    r.nSecondOutputModule = mode0;
    CWordArray ids;
    CStringArray names;
    if (m_pHelper) m_pHelper->GetOutputSubmodules(kStravelClassMultiviewer, ids, names);
    // The output plugin list is hidden in the compact layout, so all submodules of the multiviewer
    // class are taken, not a selection.
    r.outputPlugins.assign(ids.GetData(), ids.GetData() + ids.GetSize());
  } else {
    r.nOutputModule = ItemData(*m_pOutputCard);
    r.nSecondOutputModule = 0;
    r.nPhysicalOutputs = std::max(0, ItemData(*m_pPhysOut));
    const CStravelModule* out = ModuleOf(*m_pOutputCard);
    const bool dual = out && out->GetDualOutput() != 0;
    int nOut = m_nOutputsPerSlot > 0 ? r.nPhysicalOutputs / m_nOutputsPerSlot : 0;
    // A dual output card fills two slots for each group of outputs: 16 outputs at 8 a slot need 4
    // slots instead of 2.
    if (dual) nOut *= 2;
    if (!takeSlots(m_freeOut, ItemData(*m_pStartOut), nOut, r.outputSlots)) {
      if (dual)
        text = "Dual outputs requires two slots per output module (every 8 outputs).  As configured, there are"
               "\nnot enough slots available either total or based on your starting slot.  Suggested alternatives:"
               "\n\n1)  Select a larger frame size"
               "\n2)  Start this matrix at a lesser slot number than currently selected"
               "\n3)  Select non-dual outputs and then manually edit a fewer number of"
               "\n    output modules as requiring dual outputs";
      else
        text.Format("For %d physical outputs, you need %d output slots.  Please\nchange the physical outputs or the starting output slot.",
                    r.nPhysicalOutputs, nOut);
      ShowMessageBox(this, text, "Invalid Size", MB_OK);
      return;
    }
    // Each pair needs its neighbour, and the pairs follow on one another.
    if (dual)
      for (size_t i = 0; i + 1 < r.outputSlots.size(); ++i)
        if (r.outputSlots[i + 1] != r.outputSlots[i] + 1) {
          // The whole run has to be consecutive: 4, 5, 6, 7 passes, while 4, 5, 8, 9 is refused at
          // the step from 5 to 8.
          ShowMessageBox(this,
                         "One or more available output slots are not side-by-side pairs to have\ndual output.  "
                         "Please change the physical outputs or the starting output slot.",
                         "Invalid Size", MB_OK);
          return;
        }
    r.outputPlugins = SelectedItems(*m_pOutputPlugins);
  }
  r.inputPlugins = SelectedItems(*m_pInputPlugins);
  if (m_nType == StravelNewMatrix::kTdm) {
    const CStravelModule* in = ModuleOf(*m_pInputCard);
    const CStravelModule* out = ModuleOf(*m_pOutputCard);
    // If either card supports options, both sides must have an audio plugin marked, not just the
    // side with that card.
    const bool options = (in && in->GetSupportOptions()) || (out && out->GetSupportOptions());
    if (options && (!stravelplugins::HasAudioOption(r.inputPlugins) || !stravelplugins::HasAudioOption(r.outputPlugins))) {
      ShowMessageBox(this,
                     "IB+ and OB+ modules required to have mux/demux option to operate as a TDM audio matrix.\n"
                     "Please select a SV-DX for input module and a SV-MX for output module.",
                     "Missing Audio Option", MB_OK);
      return;
    }
  }
  r.nLevel = std::max(0, ItemData(*m_pLevel));
  GetDlgItemText(IDC_INPUT_OFFSET, text);
  r.nInputOffset = std::atoi(text.GetString());
  GetDlgItemText(IDC_OUTPUT_OFFSET, text);
  r.nOutputOffset = std::atoi(text.GetString());
  r.nLinkMonitor = IsDlgButtonChecked(IDC_LINK_MONITOR) == BST_CHECKED ? 1 : 0;
  // Without an audio type the field keeps the value copied from m_result.
  if (m_pAudio->GetCurSel() >= 0) r.nAudioType = ItemData(*m_pAudio);
  // Stored only now that all checks have passed, and before the dialog closes with IDOK.
  m_result = r;
  EndDialog(IDOK);
}

/*
 * Carries what the audio processing pages have in common: the choice of output and group, the
 * presence box, Set and Refresh, and the question about unsent changes. Derived pages supply the
 * values through virtual calls, and this class decides when each runs: ShowGroup shows or clears
 * them, Refresh reads them and WriteOutput writes them. m_nOutput and m_nGroup select the part of
 * the effects table on show; m_bModified marks edits not yet sent.
 */
#include "editor/ui/families/morvessa/NX_MorvessaTransitionPage.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"
#include "editor/ui/families/morvessa/NX_MorvessaTransitionMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaTransitionPage, CNX_MorvessaLivePage)

namespace {
// The first refresh, half a second after the second activation.
constexpr UINT kFirstRefreshDelay = 500;
}  // namespace

DialogTemplate CNX_MorvessaTransitionPage::MakeTemplate(UINT nID, const char* caption,
                                                        std::vector<DialogItem> channels) {
  using namespace dlg;
  // WS_GROUP on "Group 1" opens the radio group and WS_GROUP on the presence box ends it, so the
  // arrow keys stay among the four buttons.
  std::vector<DialogItem> items = {
      LTEXT("Output:", IDC_STATIC, 7, 9, 36, 8),
      COMBOBOX(IDC_MATRIX_LIST, 46, 7, 80, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
      GROUPBOX("Group", IDC_STATIC, 7, 24, 286, 26),
      AUTORADIOBUTTON("Group 1", IDC_GROUP_1, 16, 35, 60, 10, WS_GROUP | WS_TABSTOP),
      AUTORADIOBUTTON("Group 2", IDC_GROUP_1 + 1, 86, 35, 60, 10),
      AUTORADIOBUTTON("Group 3", IDC_GROUP_1 + 2, 156, 35, 60, 10),
      AUTORADIOBUTTON("Group 4", IDC_GROUP_4, 226, 35, 60, 10),
      AUTOCHECKBOX("Audio Group Present In Output", IDC_PRESENT, 7, 56, 200, 10, WS_GROUP | WS_TABSTOP),
  };
  // The tab order follows the order of the items, so the page's own controls come between the
  // presence box and "Set".
  items.insert(items.end(), channels.begin(), channels.end());
  for (const DialogItem& item : {PUSHBUTTON("Set", IDC_SET, 167, 158, 60, 14),
                                 PUSHBUTTON("Refresh", IDC_REFRESH, 233, 158, 60, 14),
                                 LTEXT("Status:", IDC_STATIC, 7, 180, 36, 8),
                                 LTEXT("", IDC_STATUS, 46, 180, 247, 10)})
    items.push_back(item);
  DialogTemplate made;
  made.id = nID;
  made.caption = caption;
  made.cx = 300;
  made.cy = 196;
  made.style = WS_CHILD | WS_CAPTION;
  made.items = items;
  return made;
}

CNX_MorvessaTransitionPage::CNX_MorvessaTransitionPage(const DialogTemplate& tmpl, Kind kind, int nMatrix,
                                                       CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel,
                                                       CNX_MorvessaParametricTransition* pTransition)
    : CNX_MorvessaLivePage(tmpl, pFrame, pChannel), m_kind(kind), m_pTransition(pTransition) {
  m_nMatrix = nMatrix;
  MapCommand(IDC_REFRESH, &CNX_MorvessaTransitionPage::Refresh);
  // Reads m_nOutput at the click, not when the command is mapped, so "Set" writes the output
  // chosen at that time.
  MapCommand(IDC_SET, std::function<void()>([this] { WriteOutput(m_nOutput); }));
  MapCommand(IDC_PRESENT, &CNX_MorvessaTransitionPage::OnPresenceClicked);
  MapCommandRange(IDC_GROUP_1, IDC_GROUP_4, &CNX_MorvessaTransitionPage::OnGroupChosen);
  MapControl(CBN_SELCHANGE, IDC_MATRIX_LIST, &CNX_MorvessaTransitionPage::OnOutputChosen);
}

BOOL CNX_MorvessaTransitionPage::OnInitDialog() {
  CNX_MorvessaLivePage::OnInitDialog();
  if (m_pFrame == nullptr || m_pChannel == nullptr || m_pTransition == nullptr) return TRUE;
  CComboBox& outputs = Combo(IDC_MATRIX_LIST);
  const CNX_Matrix* matrix = Matrix();
  const std::vector<int> programOutputs = matrix ? ProgramOutputs(*matrix) : std::vector<int>();
  // The list is sorted, so each entry's matrix output is kept as item data at the index AddString
  // returns: "PGM 1" carries 0 and "PGM 2" carries 4.
  for (size_t i = 0; i < programOutputs.size(); ++i)
    outputs.SetItemData(outputs.AddString("PGM " + MorvessaNumber(static_cast<int>(i) + 1)),
                        static_cast<DWORD_PTR>(programOutputs[i]));
  if (outputs.GetCount() > 0) {
    outputs.SetCurSel(0);
    m_nOutput = static_cast<int>(outputs.GetItemData(0));
  }
  // Has to come before ShowGroup, which selects list entries and sets slider positions that exist
  // only once the lists and ranges are filled.
  FillChannels();
  m_nGroup = 0;
  CheckRadioButton(IDC_GROUP_1, IDC_GROUP_4, IDC_GROUP_1);
  ShowGroup();
  return TRUE;
}

void CNX_MorvessaTransitionPage::EnableChannels(BOOL bEnable) {
  int n = 0;
  const int* ids = ChannelIDs(n);
  for (int i = 0; i < n; ++i) Enable(ids[i], bEnable);
}

void CNX_MorvessaTransitionPage::EnableControls(BOOL bEnable) {
  for (int id : {static_cast<int>(IDC_MATRIX_LIST), static_cast<int>(IDC_SET), static_cast<int>(IDC_REFRESH),
                 static_cast<int>(IDC_PRESENT)})
    Enable(id, bEnable);
  // Enabling goes through ShowGroup because the channels of an absent group must stay disabled.
  // The presence box has to be enabled before this, as ShowGroup looks at its state.
  if (!bEnable) EnableChannels(FALSE);
  else ShowGroup();
}

void CNX_MorvessaTransitionPage::OnOK() {
  // OK ends only this page's work; the channel stays usable for the
  // transition page.
  m_bAbort = TRUE;
  CNX_MorvessaLivePage::OnOK();
}

void CNX_MorvessaTransitionPage::ShowGroup() {
  if (m_pTransition == nullptr) return;
  // The effects table alone decides presence, for the gains as much as for the effects.
  const BOOL present = m_pTransition->IsGroupPresent(m_nOutput, m_nGroup);
  SetChecked(IDC_PRESENT, present);
  if (present) ShowValues();
  else ClearValues();
  const CWnd* box = GetDlgItem(IDC_PRESENT);
  // While EnableControls has the presence box disabled, the channels stay disabled too, even if
  // the group is shown again in the meantime.
  EnableChannels(present && box && box->IsWindowEnabled());
}

void CNX_MorvessaTransitionPage::OnSecondActivation() { SetTimer(TimerID(), kFirstRefreshDelay); }

void CNX_MorvessaTransitionPage::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != TimerID()) {
    CNX_MorvessaLivePage::OnTimer(nIDEvent);
    return;
  }
  // A Windows timer repeats until it is killed. Stopping it before the read makes this a single
  // refresh, however long the read takes.
  KillTimer(nIDEvent);
  Refresh();
}

// The format needs exactly one %d, which receives the program number worked out from the matrix
// output.
void CNX_MorvessaTransitionPage::SetStatus(LPCTSTR lpszFormat, int nOutput) {
  CString text;
  text.Format(lpszFormat, PgmNumber(nOutput));
  SetStatus(text);
}

void CNX_MorvessaTransitionPage::SetPairZero(BOOL bPresent) {
  // 1 is the effect code "None", so a group newly made present starts with pair 0 unchanged in
  // sound; 0 marks it absent.
  if (m_pTransition) m_pTransition->SetEffect(m_nOutput, m_nGroup, 0, bPresent ? 1 : 0);
}

void CNX_MorvessaTransitionPage::TellSheet() {
  // In a sheet of another kind there are no sibling pages to tell, and nothing happens.
  if (auto* sheet = dynamic_cast<CNX_MorvessaTransitionMain*>(GetParentSheet()))
    sheet->NotifyGroupPresence(m_kind, m_nOutput, m_nGroup);
}

void CNX_MorvessaTransitionPage::OnGroupChosen(UINT nID) {
  // Relies on the four radio button IDs being consecutive: IDC_GROUP_1 + 2 gives group 2, shown as
  // "Group 3".
  m_nGroup = static_cast<int>(nID) - IDC_GROUP_1;
  ShowGroup();
}

void CNX_MorvessaTransitionPage::OnPresenceClicked() {
  // The effects table must change before the sheet is told, since the other pages read the
  // presence back from it and would otherwise show the old state.
  OnPresence(IsChecked(IDC_PRESENT));
  SetModified();
  TellSheet();
}

void CNX_MorvessaTransitionPage::OnOutputChosen() {
  const int output = SelectedData(Combo(IDC_MATRIX_LIST));
  // Choosing the output already on show neither asks about changes nor reads again.
  if (output < 0 || output == m_nOutput) return;
  if (m_bModified) {
    // Cleared before asking, so the same edits do not raise the question twice, whatever the
    // answer.
    m_bModified = FALSE;
    CString question;
    question.Format(QuestionFormat(), PgmNumber(m_nOutput));
    // m_nOutput is still the output being left, so the edits go to the output they were made for;
    // it changes only after this.
    if (AskYesNo(question, QuestionTitle(), MB_ICONQUESTION)) WriteOutput(m_nOutput);
  }
  m_nOutput = output;
  // A page that holds the values of one output at a time has to read the new one. The effects
  // table holds both outputs, so that page only shows the group again.
  if (RereadsOnOutput()) Refresh();
  else ShowGroup();
}

void CNX_MorvessaTransitionPage::Refresh() {
  // A negative output means that none is chosen, so there is nothing to read.
  if (m_nOutput < 0 || m_pChannel == nullptr) return;
  m_bRefreshing = TRUE;
  LockSheet(FALSE);
  ReadValues();
  // The values now come from the frame, so edits that were not sent are gone and there is nothing
  // left to ask about.
  m_bModified = FALSE;
  LockSheet(TRUE);
  m_bRefreshing = FALSE;
  ++m_nRefreshes;
}

void CNX_MorvessaTransitionPage::WriteOutput(int nOutput) {
  if (nOutput < 0 || m_pChannel == nullptr) return;
  LockSheet(FALSE);
  WriteValues(nOutput);
  m_bModified = FALSE;
  LockSheet(TRUE);
}

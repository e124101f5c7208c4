/*
 * Builds the dialog template that the source and destination grids share, and keeps its check
 * boxes in step with one preferences object. LoadBoxes copies the object into the boxes when the
 * dialog opens and again after a reset; the click handlers copy single boxes back, so no step
 * gathers values on OK here. The object is the authority: ApplyNameBoxRules decides from it, not
 * from the boxes, what is enabled. The space pair and the capitalization pair exclude each other,
 * so ticking one box of a pair also rewrites the option behind its partner.
 */
#include "editor/ui/logicaldb/NX_GridPreferencesDialog.h"

#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_GridPreferencesDialog, CNX_LogicalDbDialog)

DialogTemplate MakeGridPreferencesTemplate(UINT nID, const char* lpszTitle, const char* lpszSpacesGroup,
                                           const char* lpszDuplicates, const char* lpszHidePhysical) {
  using namespace dlg;
  using Dlg = CNX_GridPreferencesDialog;
  // Positions are in dialog units. The right button column starts at 186 and is 57 wide, ending at
  // 243, so 7 units stay free up to the width of 250; the reset button ends at 175 + 14 = 189,
  // again 7 short of the height of 196.
  return DialogTemplate(nID, lpszTitle, 250, 196, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, {
      AUTOCHECKBOX("Auto Generate Categories", Dlg::IDC_AUTO_GENERATE, 7, 7, 170, 10, WS_TABSTOP),
      GROUPBOX(lpszSpacesGroup, IDC_STATIC, 7, 21, 170, 38),
      AUTOCHECKBOX("Don't Check for Spaces", Dlg::IDC_DONT_CHECK_SPACES, 14, 32, 156, 10, WS_TABSTOP),
      AUTOCHECKBOX("Add Spaces Automatically", Dlg::IDC_ADD_SPACES, 14, 45, 156, 10, WS_TABSTOP),
      GROUPBOX("When Adding Categories", IDC_STATIC, 7, 63, 170, 38),
      AUTOCHECKBOX("Don't Check Capitalization", Dlg::IDC_DONT_CHECK_CASE, 14, 74, 156, 10, WS_TABSTOP),
      AUTOCHECKBOX("Correct Capitalization Errors Automatically", Dlg::IDC_CORRECT_CASE, 14, 87, 156, 10,
                   WS_TABSTOP),
      AUTOCHECKBOX("Link Level Inputs", Dlg::IDC_LINK_LEVEL_INPUTS, 7, 108, 170, 10, WS_TABSTOP),
      AUTOCHECKBOX(lpszDuplicates, Dlg::IDC_DUPLICATES_AS_WARNINGS, 7, 122, 170, 10, WS_TABSTOP),
      AUTOCHECKBOX(lpszHidePhysical, Dlg::IDC_HIDE_PHYSICAL, 7, 136, 170, 10, WS_TABSTOP),
      PUSHBUTTON("Reset All Preferences", Dlg::IDC_RESET_ALL, 7, 175, 90, 14),
      DEFPUSHBUTTON("OK", IDOK, 186, 7, 57, 14),
      PUSHBUTTON("Cancel", IDCANCEL, 186, 25, 57, 14),
      PUSHBUTTON("Help", CNX_LogicalDbDialog::IDC_HELP_BUTTON, 186, 43, 57, 14),
  });
}

// Binds the boxes to their handlers. The duplicates box gets none here, and LoadBoxes only enables
// it; LoadBoxes is virtual and Preferences() is protected, so a derived dialog can load and store
// that box.
CNX_GridPreferencesDialog::CNX_GridPreferencesDialog(const DialogTemplate& tmpl, CWnd* pParent, DWORD nHelpTopic)
    : CNX_LogicalDbDialog(tmpl, pParent, nHelpTopic) {
  MapCommand(IDC_AUTO_GENERATE, &CNX_GridPreferencesDialog::OnAutoGenerate);
  MapCommand(IDC_DONT_CHECK_SPACES, &CNX_GridPreferencesDialog::OnDontCheckSpaces);
  MapCommand(IDC_ADD_SPACES, &CNX_GridPreferencesDialog::OnAddSpaces);
  MapCommand(IDC_DONT_CHECK_CASE, &CNX_GridPreferencesDialog::OnDontCheckCase);
  MapCommand(IDC_CORRECT_CASE, &CNX_GridPreferencesDialog::OnCorrectCase);
  // This option has no partner box, so storing it is enough and no enabling rule has to run again.
  MapCommand(IDC_LINK_LEVEL_INPUTS, [this] {
    if (m_pPreferences) m_pPreferences->SetLinkLevelInputs(IsDlgButtonChecked(IDC_LINK_LEVEL_INPUTS));
  });
  MapCommand(IDC_HIDE_PHYSICAL, [this] {
    if (m_pPreferences) m_pPreferences->SetHidePhysical(IsDlgButtonChecked(IDC_HIDE_PHYSICAL));
  });
  MapCommand(IDC_RESET_ALL, &CNX_GridPreferencesDialog::OnResetAll);
}

CNX_GridPreferencesDialog::~CNX_GridPreferencesDialog() = default;

BOOL CNX_GridPreferencesDialog::OnInitDialog() {
  CNX_LogicalDbDialog::OnInitDialog();
  LoadBoxes();
  // TRUE leaves the first focus to the dialog manager.
  return TRUE;
}

void CNX_GridPreferencesDialog::LoadBoxes() {
  // Enabling comes before the check for an object, so without one the boxes can still be clicked;
  // the handlers then return without storing anything.
  for (int id : {IDC_AUTO_GENERATE, IDC_DONT_CHECK_SPACES, IDC_ADD_SPACES, IDC_DONT_CHECK_CASE, IDC_CORRECT_CASE,
                 IDC_LINK_LEVEL_INPUTS, IDC_DUPLICATES_AS_WARNINGS, IDC_HIDE_PHYSICAL})
    EnableItem(id, TRUE);
  if (!m_pPreferences) return;
  const CNX_EditDatabasePreferences& p = *m_pPreferences;
  CheckDlgButton(IDC_AUTO_GENERATE, p.GetAutoGenerateCategories() ? 1 : 0);
  // The "Don't" boxes show the reverse of the stored option: GetCheckSpaces() TRUE leaves the box
  // empty, FALSE ticks it. The capitalization box below works the same way.
  CheckDlgButton(IDC_DONT_CHECK_SPACES, p.GetCheckSpaces() ? 0 : 1);
  CheckDlgButton(IDC_ADD_SPACES, p.GetAddSpacesAutomatically() ? 1 : 0);
  CheckDlgButton(IDC_DONT_CHECK_CASE, p.GetCheckCapitalization() ? 0 : 1);
  CheckDlgButton(IDC_CORRECT_CASE, p.GetCorrectCapitalizationAutomatically() ? 1 : 0);
  CheckDlgButton(IDC_LINK_LEVEL_INPUTS, p.GetLinkLevelInputs() ? 1 : 0);
  CheckDlgButton(IDC_HIDE_PHYSICAL, p.GetHidePhysical() ? 1 : 0);
  // Has to follow the loop above, which enabled every box and would otherwise undo these rules.
  ApplyNameBoxRules();
}

// With auto generate on, a box is free only while its partner's option
// leaves it free; with auto generate off all four are disabled (their
// values stay).
void CNX_GridPreferencesDialog::ApplyNameBoxRules() {
  const CNX_EditDatabasePreferences* p = m_pPreferences;
  const bool on = p && p->GetAutoGenerateCategories();
  // With checking on and automatic adding off, both space boxes are free; ticking either one then
  // locks the other until it is cleared again.
  EnableItem(IDC_ADD_SPACES, on && p->GetCheckSpaces());
  EnableItem(IDC_DONT_CHECK_SPACES, on && !p->GetAddSpacesAutomatically());
  EnableItem(IDC_CORRECT_CASE, on && p->GetCheckCapitalization());
  EnableItem(IDC_DONT_CHECK_CASE, on && !p->GetCorrectCapitalizationAutomatically());
}

// The option is stored before the rules run, because they read it from the object and not from the
// box.
void CNX_GridPreferencesDialog::OnAutoGenerate() {
  if (!m_pPreferences) return;
  m_pPreferences->SetAutoGenerateCategories(IsDlgButtonChecked(IDC_AUTO_GENERATE));
  ApplyNameBoxRules();
}

// The box is worded as a negative, so a tick stores FALSE. Ticking it also switches automatic
// adding off, since ProcessName in the data source looks for a missing space only while checking
// is on.
void CNX_GridPreferencesDialog::OnDontCheckSpaces() {
  if (!m_pPreferences) return;
  const bool checked = FollowBoxPair(IDC_DONT_CHECK_SPACES, IDC_ADD_SPACES);
  m_pPreferences->SetCheckSpaces(!checked);
  if (checked) m_pPreferences->SetAddSpacesAutomatically(FALSE);
}

// The mirror of OnDontCheckSpaces: a tick turns checking on as well, because adding depends on it.
// Clearing the box leaves the checking option as it was.
void CNX_GridPreferencesDialog::OnAddSpaces() {
  if (!m_pPreferences) return;
  const bool checked = FollowBoxPair(IDC_ADD_SPACES, IDC_DONT_CHECK_SPACES);
  m_pPreferences->SetAddSpacesAutomatically(checked);
  if (checked) m_pPreferences->SetCheckSpaces(TRUE);
}

// Same inversion as for the spaces: a tick stores FALSE for checking and drops automatic
// correction, which works only on differences that checking finds.
void CNX_GridPreferencesDialog::OnDontCheckCase() {
  if (!m_pPreferences) return;
  const bool checked = FollowBoxPair(IDC_DONT_CHECK_CASE, IDC_CORRECT_CASE);
  m_pPreferences->SetCheckCapitalization(!checked);
  if (checked) m_pPreferences->SetCorrectCapitalizationAutomatically(FALSE);
}

// A tick forces checking on; clearing the box changes the correction option alone.
void CNX_GridPreferencesDialog::OnCorrectCase() {
  if (!m_pPreferences) return;
  const bool checked = FollowBoxPair(IDC_CORRECT_CASE, IDC_DONT_CHECK_CASE);
  m_pPreferences->SetCorrectCapitalizationAutomatically(checked);
  if (checked) m_pPreferences->SetCheckCapitalization(TRUE);
}

void CNX_GridPreferencesDialog::OnResetAll() {
  if (!m_pPreferences) return;
  m_pPreferences->SetDefaults();
  // SetDefaults changes only the object, so the boxes must be loaded again. The call is virtual
  // and reaches a derived dialog's boxes too.
  LoadBoxes();
}

// CNX_GridPreferencesDialog: what the preferences dialogs of the logical
// source and destination grids share. The dialog is given the preferences
// object to edit and writes every change into it at once; the grid hands
// it a copy and takes the copy over after OK only when it differs.
#pragma once

#include "editor/ui/logicaldb/NX_LogicalDbDialog.h"

class CNX_EditDatabasePreferences;

class CNX_GridPreferencesDialog : public CNX_LogicalDbDialog {
  DECLARE_DYNAMIC(CNX_GridPreferencesDialog)

 public:
  static constexpr int IDC_RESET_ALL = 4;
  static constexpr int IDC_DONT_CHECK_SPACES = 228;
  static constexpr int IDC_ADD_SPACES = 229;
  static constexpr int IDC_DONT_CHECK_CASE = 345;
  static constexpr int IDC_CORRECT_CASE = 346;
  static constexpr int IDC_LINK_LEVEL_INPUTS = 347;
  static constexpr int IDC_DUPLICATES_AS_WARNINGS = 348;
  static constexpr int IDC_HIDE_PHYSICAL = 349;
  static constexpr int IDC_AUTO_GENERATE = 361;

  ~CNX_GridPreferencesDialog() override;

  // The object the dialog edits (not owned); set before the dialog starts.
  void SetPreferences(CNX_EditDatabasePreferences* pPreferences) { m_pPreferences = pPreferences; }

  BOOL OnInitDialog() override;

 protected:
  CNX_GridPreferencesDialog(const DialogTemplate& tmpl, CWnd* pParent, DWORD nHelpTopic);
  // Every box enabled and loaded from the object, then the space and
  // capitalization boxes enabled by the rules.
  virtual void LoadBoxes();
  CNX_EditDatabasePreferences* Preferences() const { return m_pPreferences; }

 private:
  void ApplyNameBoxRules();
  void OnAutoGenerate();
  void OnDontCheckSpaces();
  void OnAddSpaces();
  void OnDontCheckCase();
  void OnCorrectCase();
  void OnResetAll();

  CNX_EditDatabasePreferences* m_pPreferences = nullptr;
};

// The template of a grid preferences dialog; the texts that differ between
// the source and the destination dialog are given.
DialogTemplate MakeGridPreferencesTemplate(UINT nID, const char* lpszTitle, const char* lpszSpacesGroup,
                                           const char* lpszDuplicates, const char* lpszHidePhysical);

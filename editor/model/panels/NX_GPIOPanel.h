// CNX_GPIOPanel: a GPI panel of the XY family (models 21-28): contacts
// instead of labelled keys, assigned in the GPI panel file beside the
// database. It has no members of its own and stores exactly as an XY panel.
#pragma once

#include "editor/model/panels/XYControlPanel.h"

class CNX_CStringList;

class CNX_GPIOPanel : public CXYControlPanel {
  DECLARE_SERIAL(CNX_GPIOPanel)
 public:
  CNX_GPIOPanel();
  CNX_GPIOPanel(const CNX_GPIOPanel& other);
  ~CNX_GPIOPanel() override;

  CNX_GPIOPanel& operator=(const CNX_GPIOPanel& other);
  using CXYControlPanel::operator=;
  int GetPanelTraitA() const override { return 0; }
  int GetPanelTraitB() const override { return 0; }
  // For models 21-28: model, key counts, hardware code and device type;
  // other models change nothing. The keys are not trimmed.
  void SetPanelModel(int nModel) override;
  int ChangeGPIModel(int nModel);

  // Reads this panel's block of the GPI panel file into the physical
  // panel; 1 when it was found and read without error, else 0. The error
  // lines go to the list when one is given.
  virtual int LoadGpiFile(CNXPhysicalPanel& physical, CNX_CStringList* pErrors) const;
  // The contacts of the GPI file's block, sent as a single-page download
  // (no panel query); -2 when the block cannot be read.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override;
  int ComputeConfigurationCRC() override;
  // Whether the block reads without error; no records are made.
  BOOL CheckConfiguration(CNX_ErrorList& errors) override;
  BOOL CheckAllPages(CNX_ErrorList& errors) override;
  // The errors of the panel's block in the GPI errors dialog, or, when it
  // reads cleanly, the file in the user's text editor.
  void Edit(CWnd* pParent) override;
  BOOL HasEditor() const override { return TRUE; }

  // How Edit shows the errors of a block (the dialogs of the panel editing
  // install it); without one the lines go to the editor context's messages.
  using ErrorsDialog = void (*)(CNX_GPIOPanel& panel, CNX_CStringList& errors, CWnd* pParent);
  static void SetErrorsDialog(ErrorsDialog fnShow);

 private:
  // A physical panel of the level count with long key records, filled from the block.
  int LoadBlock(CNXPhysicalPanel& physical, CNX_CStringList* pErrors) const;
};

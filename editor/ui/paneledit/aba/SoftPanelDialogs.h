// The editors of the control program's soft panels: CEditSingleBus (the
// single-bus panel, device type 0x1C) and CEditMultiBusPanel (the
// multi-bus panel, 0x1D). Neither editor exists yet: each dialog only says
// so, and OK and Cancel leave the panel and the document as they were.
#pragma once

#include "platform/ui/Dialog.h"

class CEditSingleBus : public CDialog {
  DECLARE_DYNAMIC(CEditSingleBus)
 public:
  static constexpr UINT IDD = 131;
  explicit CEditSingleBus(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
};

class CEditMultiBusPanel : public CDialog {
  DECLARE_DYNAMIC(CEditMultiBusPanel)
 public:
  static constexpr UINT IDD = 132;
  explicit CEditMultiBusPanel(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
};

constexpr int kSoftPanelTextId = 1000;
constexpr const char* kSoftPanelUnderConstruction = "This dialog is under construction! Please, come back later.";

// Installs both dialogs as the soft panels' Edit.
void InstallSoftPanelEditors();

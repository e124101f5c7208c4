// CEditBlinkingParametricInformation: the blink rule editor: conditions of
// type Blink, readable parameters, and the Signal Presence parameters'
// inputs and outputs taken from the chosen frame.
#pragma once

#include "editor/ui/alarms/EditParametricInformation.h"

class CEditBlinkingParametricInformation : public CEditParametricInformation {
  DECLARE_DYNAMIC(CEditBlinkingParametricInformation)
 public:
  static constexpr UINT IDD = 386;

  explicit CEditBlinkingParametricInformation(CWnd* pParent = nullptr);
  ~CEditBlinkingParametricInformation() override;
};

// CEditControllingParametricInformation: the control rule editor: every
// writable parameter (ReadWrite or WriteOnly) whatever the frame,
// conditions of type Write, no logical operator, inputs 1-16 or "PGM1" and
// "PGM2" never taken from a frame. A new rule opens on the first
// qualifying frame (a Morvessa frame with a clean, quiet or clean-quiet
// switch matrix); the editing controls and OK are enabled only while such
// a frame is chosen (a free frame ID changes nothing) and while there is a
// parameter to choose.
#pragma once

#include "editor/ui/alarms/EditParametricInformation.h"

class CEditControllingParametricInformation : public CEditParametricInformation {
  DECLARE_DYNAMIC(CEditControllingParametricInformation)
 public:
  static constexpr UINT IDD = 383;

  explicit CEditControllingParametricInformation(CWnd* pParent = nullptr);
  ~CEditControllingParametricInformation() override;

 protected:
  BOOL OffersAccess(int nAccess) const override;
  void SelectInitialFrame() override;
  void OnDefinitionsLoaded() override;
  void RefreshForParameter() override;
  void OnFrameChanged() override;
  void OnMatrixLevelChanged() override;
  bool ListsFrameInputs(const CParameter&) const override { return false; }
  bool ListsFrameOutputs(const CParameter&) const override { return false; }

 private:
  // The editing controls and OK; never enabled without a parameter.
  void EnableEditing(bool bEnable);
};

// CNX_EditRouterMatrixOutputLevel: "Output Monitoring", the page on which
// the user places the output-monitoring matrix (N inputs by 1 output) of
// the frame's current matrix in the router system: its level, its
// destination and its first source. It edits the matrix selected in the
// frame's matrix manager, taken again at every activation; every choice is
// written into the matrix at once. Without a current matrix the boxes and
// texts stay empty and nothing is written.
#pragma once

#include "platform/ui/PropertyPage.h"

class CNX_Matrix;
class CNX_RouterFrame;

class CNX_EditRouterMatrixOutputLevel : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditRouterMatrixOutputLevel)
 public:
  enum {
    IDD = 424,
    IDC_TYPE_TEXT = 769,
    IDC_SIZE_TEXT = 770,
    IDC_SIGNAL_TEXT = 771,
    IDC_LEVEL = 495,
    IDC_DESTINATION = 492,
    IDC_FIRST_SOURCE = 501,
  };
  static constexpr int kHelpTopic = 597;
  static constexpr int kDestinations = 16383;

  CNX_EditRouterMatrixOutputLevel();
  explicit CNX_EditRouterMatrixOutputLevel(CNX_RouterFrame* pFrame);
  ~CNX_EditRouterMatrixOutputLevel() override;

  BOOL OnSetActive() override;

 private:
  void OnLevelChanged();
  void OnDestinationChanged();
  void OnFirstSourceChanged();

  CNX_RouterFrame* m_pFrame = nullptr;
  CNX_Matrix* m_pMatrix = nullptr;
};

// CNXEditUnknownRouterFrame3: "Edit Unknown Router Frame...", where the user
// tells the real model and matrix type of a frame that the poll reported as
// an unknown router frame (0x31). The caller gives the values the poll
// recorded (shown only) and, after OK, reads the chosen device type code and
// matrix type; the router window then replaces the unknown frame by a frame
// of that type (unless the choice is still 0x31).
#pragma once

#include "platform/ui/Dialog.h"

class CNXEditUnknownRouterFrame3 : public CDialog {
  DECLARE_DYNAMIC(CNXEditUnknownRouterFrame3)
 public:
  static constexpr UINT IDD = 427;
  static constexpr int IDC_EXPLANATION = 531;
  static constexpr int IDC_FRAME_TYPES = 526;
  static constexpr int IDC_MATRIX_TYPES = 422;
  static constexpr int IDC_LEVEL = 527;
  static constexpr int IDC_FIRST_SOURCE = 528;
  static constexpr int IDC_FIRST_DESTINATION = 529;
  static constexpr int IDC_MATRIX_SIZE = 530;
  static constexpr int IDC_HELP_BUTTON = 525;
  static constexpr UINT kHelpTopic = 723;
  static constexpr int kUnknownRouter = 0x31;
  static constexpr int kUndetermined = 7;
  static constexpr const char* kExplanation =
      "This device is an unknown router frame. For example, a Marl16x, Sundral, Corda, Tornel, Kelvasta, Omenral, "
      "Vestra, or 3rd party router frame. These frames can not be downloaded and Tessaline can not detect the exact "
      "type of the frame. So, please select the Frame Type and Matrix Type below and this information will be "
      "updated in the database.";

  // The frame ID is not used by the dialog.
  CNXEditUnknownRouterFrame3(CWnd* pParent, int nFrameID, int nLevel, int nInputs, int nOutputs, int nFirstInput,
                             int nFirstOutput);
  ~CNXEditUnknownRouterFrame3() override;

  int GetFrameType() const { return m_nFrameType; }
  int GetMatrixType() const { return m_nMatrixType; }

  // The type code of a frame-type entry (0x31 outside the table).
  static int FrameTypeOfEntry(int nEntry);
  // The matrix type of a matrix-type entry (entry 10 stands for type 11).
  static int MatrixTypeOfEntry(int nEntry);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OnFrameTypeChanged();
  void OnMatrixTypeChanged();

  int m_nLevel;
  int m_nInputs;
  int m_nOutputs;
  int m_nFirstInput;
  int m_nFirstOutput;
  int m_nFrameType = kUnknownRouter;
  int m_nMatrixType = kUndetermined;
};

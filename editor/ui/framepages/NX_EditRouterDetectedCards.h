// CNX_EditRouterDetectedCards: the read-only "Detected Cards" page of the
// frame edit sheet: a picture of the card slots an Altrivon or Morvessa
// frame reported at its last poll; a click on a slot shows that card's
// type, elevator, back panel, version, output monitoring and daughter
// cards. A tall Altrivon frame (detected size code 5) shows its daughter
// cards as 32 positions around the cross-point card.
#pragma once

#include "editor/ui/families/morvessa/NX_MorvessaFrameCardsGUI.h"
#include "editor/ui/framepictures/NX_AltrivonFrameCardsGUI.h"
#include "platform/ui/PropertyPage.h"

class CNX_AltrivonMatrixCard;
class CNX_AltrivonMatrixCardManager;
class CNX_RouterFrame;

class CNX_EditRouterDetectedCards : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditRouterDetectedCards)
 public:
  enum {
    IDD = 426,
    IDC_DAUGHTER_LIST = 437,
    IDC_CARD_TYPE_LABEL = 509,
    IDC_ELEVATOR_LABEL = 510,
    IDC_BACK_PANEL_LABEL = 511,
    IDC_VERSION_LABEL = 512,
    IDC_OUTPUT_MON_LABEL = 513,
    IDC_CARD_TYPE = 514,
    IDC_ELEVATOR = 515,
    IDC_BACK_PANEL = 516,
    IDC_VERSION = 517,
    IDC_OUTPUT_MON = 518,
    IDC_CARD_GROUP = 519,
    IDC_PRESENT_LABEL = 520,
    IDC_OPTIONS_LABEL = 521,
    IDC_PRESENT = 522,
    IDC_OPTIONS = 523,
    IDC_DAUGHTER_GROUP = 524,
    IDC_FRAME_SIZE = 467,
    IDC_PICTURE = 737,
  };
  static constexpr int kHelpTopic = 735;
  // The cross-point card's position on a tall frame.
  static constexpr int kCrossPoint = 33;

  CNX_EditRouterDetectedCards();
  explicit CNX_EditRouterDetectedCards(CNX_RouterFrame* pFrame);

  CNX_HotSpotManager& GetPicture();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

  // The board name of a Morvessa card class.
  static const char* BoardName(int nCardClass);

 private:
  bool IsMorvessa() const;
  bool IsTall() const;
  void ArrangeCardControls();
  void MoveControl(int nId, int dx, int dy, int dWidth, int dHeight);
  void ShowCard();
  void ShowDaughter(int nIndex);
  void ShowDaughterPosition(int nPosition);
  void SetFields(const char* type, const char* elevator, const char* backPanel, const CString& version,
                 const char* monitoring);
  void OnDaughterCardSelected();
  LRESULT OnCardHotSpotChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnCardToolTipText(WPARAM wParam, LPARAM lParam);

  CNX_AltrivonFrameCardsGUI m_altrivonPicture;
  CNX_RouterFrame* m_pFrame = nullptr;
  CNX_MorvessaFrameCardsGUI m_morvessaPicture;
  CNX_AltrivonMatrixCardManager* m_pCards = nullptr;
  CNX_AltrivonMatrixCard* m_pCard = nullptr;
};

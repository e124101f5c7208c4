// CRouterSize ("Router Level Definitions"): the names and colours of the
// levels, the logical router's source and destination counts, and each
// level's physical size, on a router image the caller hands over. Names and
// colours are written into the image as the user edits them, the counts on
// OK; the caller gives a copy and takes it over only after OK.
#pragma once

#include <memory>

#include "platform/ui/Dialog.h"

class CRouterImage;
class CCustomButton;

class CRouterSize : public CDialog {
  DECLARE_DYNAMIC(CRouterSize)

 public:
  static constexpr UINT IDD = 129;
  static constexpr int kRows = 8;
  static constexpr int IDC_LEVEL_NAME = 104;          // + row
  static constexpr int IDC_PHYSICAL_SOURCES = 500;    // + row
  static constexpr int IDC_PHYSICAL_DESTINATIONS = 700;  // + row
  static constexpr int IDC_COLOR = 920;               // + row
  static constexpr int IDC_COLORS_GROUP = 271;
  static constexpr int IDC_SOURCES = 508;
  static constexpr int IDC_SOURCES_SPIN = 608;
  static constexpr int IDC_DESTINATIONS = 708;
  static constexpr int IDC_DESTINATIONS_SPIN = 808;
  static constexpr int kMinSources = 2;
  static constexpr int kMinDestinations = 1;
  static constexpr int kMaxCount = 16383;
  static constexpr int kNameLength = 8;
  static constexpr UINT kHelpTopic = 716;

  explicit CRouterSize(CWnd* pParent = nullptr);
  ~CRouterSize() override;

  void SetRouterImage(CRouterImage* pImage) { m_pImage = pImage; }
  // The colour button of a row (null before the dialog opens).
  CCustomButton* GetColorButton(int nRow) const;

  // 1 when the text may be a level name; otherwise says which character is
  // refused and returns 0.
  static int ValidateLevelName(const char* pszText);

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;

 private:
  void OnNameChange(int nRow);
  void OnColor(int nRow);
  void OnCountKillFocus(int nEdit, int nSpin);
  LRESULT OnCommandHelp(WPARAM, LPARAM);
  void CreateColorButtons();

  CRouterImage* m_pImage = nullptr;
  std::unique_ptr<CCustomButton> m_buttons[kRows];
  BOOL m_bFilling = FALSE;
};

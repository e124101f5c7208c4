// CEditMCGenlock: "Genlock", the frame's operation standard and, per
// standard, the AES DARS reference and the genlock source type. The page
// talks to the target frame while the sheet is open: its first activation
// asks the frame for its standard, a standard chosen in the list is sent
// at once (the configuration keeps it only through OK), and "Timing Set
// Up" queries the frame's reference sources and timing for the timing
// adjustment dialog. A frame created in this run has no known standard
// ("Choose a Standard") until one is chosen. A standard the frame answers
// outside the twelve is ignored.
#pragma once

#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMCGenlockTiming;

class CEditMCGenlock : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCGenlock)
 public:
  static constexpr UINT IDD = 278;
  enum : int {
    IDC_DARS = 594,
    IDC_SOURCE_TYPE = 595,
    IDC_STANDARDS = 599,
    IDC_TIMING_SET_UP = 672,
    IDC_QUERY_PROGRESS = 673,
    IDC_QUERY_CAPTION = 674,
  };
  static constexpr int kHelpTopic = 775;
  static constexpr int kStandards = 12;
  static constexpr int kNoStandard = 255;
  // Program-time wait for the frame's information, and between status reads.
  static constexpr DWORD kQueryWaitMs = 10000;
  static constexpr DWORD kStatusIntervalMs = 1000;

  explicit CEditMCGenlock(CEditVestraMasterControl* pSheet);

  const McGenlock& GetGenlock() const { return m_genlock; }
  int GetShownStandard() const { return m_nShown; }
  BOOL HasNoStandard() const { return m_bNoStandard; }
  static const char* StandardText(int nCode);

  // ---- for the timing adjustment dialog
  // Reads the frame's current H and V timing of the stored standard; 1
  // when both were read (and stored into the standard's entry), else 0.
  int RefreshCurrentTiming();
  // Sends the value to the frame as the stored standard's H timing (flag
  // set) or V timing; the frame's result.
  BOOL ApplyTiming(BOOL bHorizontal, int nValue);
  // The stored standard with its samples per line, lines per frame and
  // active samples (the last three untouched outside the twelve).
  void GetStandardGeometry(int& nStandard, int& nSamples, int& nLines, int& nActive) const;
  int GetCurrentH() const { return m_wCurrentH; }
  int GetCurrentV() const { return m_wCurrentV; }
  // Starts the frame's information query, waits for it (progress window
  // over the page) and hands every reference source to the dialog. FALSE
  // after a failure (the user was told).
  BOOL QueryFrameInformation(CEditMCGenlockTiming& dialog);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;

 private:
  void ShowStandardSettings(int nStandard);
  void SaveShownStandard();
  void SelectStandardText(int nCode);
  void FirstActivation();
  void OnStandardChange();
  void OnTimingSetUp();
  BOOL QuerySources(CEditMCGenlockTiming& dialog, class CProgressCtrl& bar);

  McGenlock m_genlock{};
  int m_nShown = 0;
  BOOL m_bNoStandard = FALSE;
  BOOL m_bFirstActivation = TRUE;
  std::uint16_t m_wCurrentH = 0;
  std::uint16_t m_wCurrentV = 0;
};

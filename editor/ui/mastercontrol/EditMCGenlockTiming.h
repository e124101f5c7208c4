// CEditMCGenlockTiming: "Timing Adjustment", the frame's reference sources
// (primary inputs 1-16, key inputs 1-4, fill inputs 1-4) with the H and V
// phases the frame measured. "Change" computes a recommended H and V
// timing from the selected sources and the frame's current timing and
// opens the timing set-up dialog; after its OK the phases are read again.
// The genlock page creates and fills it; the set-up dialog reaches the
// genlock page through it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Dialog.h"

class CEditMCGenlock;

class CEditMCGenlockTiming : public CDialog {
  DECLARE_DYNAMIC(CEditMCGenlockTiming)
 public:
  static constexpr UINT IDD = 285;
  enum : int {
    IDC_SOURCES = 1001,
    IDC_CHANGE = 673,
    IDC_SELECT_ALL = 674,
    IDC_DESELECT_ALL = 675,
  };
  static constexpr int kSources = 24;
  // Program-time pause before the phases are read again.
  static constexpr DWORD kRequeryDelayMs = 2000;

  explicit CEditMCGenlockTiming(CEditMCGenlock* pGenlock);

  // kind 0 primary (index 0-15), 1 key, 2 fill (0-3); FALSE outside.
  BOOL SetSourcePresent(int nKind, int nIndex, BYTE byPresent);
  BOOL SetSourceHPhase(int nKind, int nIndex, int nValue);
  BOOL SetSourceVPhase(int nKind, int nIndex, int nValue);
  int GetRecommendedH() const { return m_wRecommendedH; }
  int GetRecommendedV() const { return m_wRecommendedV; }
  void SetRecommendedH(int n) { m_wRecommendedH = static_cast<std::uint16_t>(n); }
  void SetRecommendedV(int n) { m_wRecommendedV = static_cast<std::uint16_t>(n); }

  // ---- the way back to the genlock page
  BOOL ApplyTiming(BOOL bHorizontal, int nValue);
  void GetStandardGeometry(int& nStandard, int& nSamples, int& nLines, int& nActive) const;
  int RefreshCurrentTiming();
  int GetCurrentH() const;
  int GetCurrentV() const;

  // The recommended H and V for the phases (H, V) of the chosen sources,
  // with S samples per line, L lines per frame, A active samples and the
  // frame's current timing Hc, Vc.
  struct Phase {
    int h;
    int v;
  };
  static void Recommend(const std::vector<Phase>& phases, int nSamples, int nLines, int nActive, int nCurrentH,
                        int nCurrentV, int& nH, int& nV);

  // The list's text of a source.
  static CString RowText(int nSource, int nH, int nV);

  BOOL OnInitDialog() override;

 private:
  struct Source {
    BYTE present = 0;
    std::uint16_t h = 0;
    std::uint16_t v = 0;
    int row = -1;
  };
  Source* SourceAt(int nKind, int nIndex);
  void ListSources();
  void OnChange();
  void OnSelectAll();
  void OnDeselectAll();

  CEditMCGenlock* m_pGenlock;
  Source m_sources[kSources];
  std::uint16_t m_wRecommendedH = 0;
  std::uint16_t m_wRecommendedV = 0;
  int m_nFirstRow = -1;
  int m_nLastRow = -1;
};

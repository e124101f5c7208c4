// CSignalPresenceIndicatorExEx: the round indicator on a source button. A
// circle cut into equal pie slices, one per shown level section, each
// coloured by whether the source's signal is present on that level,
// absent, or unknown.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Static.h"

class CDC;

class CSignalPresenceIndicatorExEx : public CStatic {
  DECLARE_DYNAMIC(CSignalPresenceIndicatorExEx)
 public:
  // Section states.
  static constexpr int STATE_NOT_PRESENT = 0;
  static constexpr int STATE_PRESENT = 1;
  static constexpr int STATE_UNKNOWN = -1;

  // One level section: its two colours and its state (1 present, 0 not
  // present, anything else unknown).
  struct CSignalInfo {
    COLORREF crNotPresent = RGB(255, 0, 0);
    COLORREF crPresent = RGB(0, 255, 0);
    int nState = STATE_UNKNOWN;
  };

  CSignalPresenceIndicatorExEx();
  ~CSignalPresenceIndicatorExEx() override;

  // Appends a section; returns its number.
  int AddSection(COLORREF crPresent, COLORREF crNotPresent, int nState);
  void RemoveAllSections();
  int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
  // Section numbers outside the sections are ignored (reads give unknown).
  void SetSectionState(int nSection, int nState);
  int GetSectionState(int nSection) const;
  void SetSectionColors(int nSection, COLORREF crPresent, COLORREF crNotPresent);
  BOOL GetSectionColors(int nSection, COLORREF* pcrPresent, COLORREF* pcrNotPresent) const;
  // Keeps the list's section numbers that name a section, in its order.
  void SetVisibleSections(const std::vector<int>& sections);
  void GetVisibleSections(std::vector<int>& sections) const;

  // The colour a section is drawn in now.
  COLORREF SectionColor(int nSection) const;
  // Paints the indicator into a client rectangle.
  void Draw(CDC* pDC, const CRect& rcClient) const;

 protected:
  void OnPaint() override;

 private:
  void Repaint();

  std::vector<std::unique_ptr<CSignalInfo>> m_sections;
  std::vector<int> m_visible;
};

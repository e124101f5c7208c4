// CNXFontManager: fits one font to all key buttons of a panel page, as
// large as the longest caption allows, so that every key shares it.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

class CCustomButton;
class CFont;

// A list of the page's key buttons (not owned) and the font made for them
// (owned, replaced at every fitting).
class CNXFontManager : public CObList {
  DECLARE_DYNCREATE(CNXFontManager)
 public:
  // The first height tried.
  static constexpr int kLargestHeight = 75;
  // Size of the engine's font record: five 32-bit fields, eight style
  // bytes and a face name of at most 32 characters with its terminator.
  static constexpr int kFontRecordSize = 60;

  CNXFontManager();
  ~CNXFontManager() override;
  CNXFontManager(const CNXFontManager&) = delete;
  CNXFontManager& operator=(const CNXFontManager&) = delete;

  // Takes the description from an engine font record; the position just
  // behind the face name's terminator (behind the record when the name
  // fills it without one).
  const BYTE* ReadFontRecord(const BYTE* pRecord);
  const BYTE* ReadFontRecord(const LOGFONT& record) { return ReadFontRecord(reinterpret_cast<const BYTE*>(&record)); }

  void AddButton(CCustomButton* pButton);
  // Makes the largest font, from height 75 down to 2, at which every
  // button's caption fits, and gives it to every button; the height-2 font
  // stays when nothing fits.
  void CreateFonts();

  const LOGFONT& GetFontDescription() const { return m_logFont; }
  LOGFONT& GetFontDescription() { return m_logFont; }
  CFont* GetFont() const { return m_pFont; }
  // The height of the font made last (0 before any).
  int GetFontHeight() const { return m_pFont ? m_nFontHeight : 0; }

 private:
  int m_nLargestHeight = kLargestHeight;
  LOGFONT m_logFont;
  CFont* m_pFont = nullptr;
  int m_nFontHeight = 0;
};

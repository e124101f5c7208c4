// CNX_ABAHotSpotPositions: where the windows and keys of an ABA panel's
// front picture lie, as fractions of the picture, so that the editors can
// draw and hit-test the picture at any size. The editor gives the object
// the picture's pixel frame; the object answers in pixels of that frame.
// One subclass per picture adds its key blocks and key rows:
// CNX_1RU_ABAHotSpotPositions, CNX_2RU_ABAHotSpotPositions and
// CNX_2RU_VestraABAHotSpotPositions. Their position files ship beside the
// program with the pictures (tools/abapictures draws both).
//
// Stored record (little-endian): w16 schema 2 | 32 window, 48 key, 4
// function-key and 5 x 2 window-button rectangles, each four f64 (left,
// top, right, bottom) | i32 window count, key count, function-key switch,
// window-button switch | i32 frame left, top, right, bottom. Schema 1 holds
// only 5 window rectangles (windows 5-31 keep theirs); another schema reads
// nothing more. A subclass adds w16 1 after the base (read and skipped).
// Counts beyond the tables refuse the record; a record is taken whole or
// not at all.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"

class CArchive;
class CNX_HotSpotDescription;

class CNX_ABAHotSpotPositions : public CObject {
  DECLARE_SERIAL(CNX_ABAHotSpotPositions)
 public:
  static constexpr int kWindows = 32;
  static constexpr int kKeys = 48;
  static constexpr int kFunctionKeys = 4;
  static constexpr int kButtonWindows = 5;
  static constexpr int kWindowButtons = 2;

  CNX_ABAHotSpotPositions();
  ~CNX_ABAHotSpotPositions() override;
  CNX_ABAHotSpotPositions(const CNX_ABAHotSpotPositions&) = delete;

  void Serialize(CArchive& ar) override;
  // Computes the key blocks, the window area and the key area in pixels.
  virtual void Recalculate();
  // The point lies on a key (the base knows no keys).
  virtual BOOL IsOnKey(int x, int y) const;
  // Copies nothing: the target keeps its values.
  virtual CNX_ABAHotSpotPositions& operator=(const CNX_ABAHotSpotPositions& other);
  // Both of the same class, whatever their values.
  virtual BOOL operator==(const CNX_ABAHotSpotPositions& other) const;
  virtual BOOL operator!=(const CNX_ABAHotSpotPositions& other) const { return !(*this == other); }
  // A new key description at the point, or nullptr; the caller owns it.
  virtual CNX_HotSpotDescription* HitKey(int x, int y) const;

  // Reads a position file (strict); FALSE leaves the object as it was.
  BOOL LoadFile(LPCTSTR lpszPath);
  BOOL SaveFile(LPCTSTR lpszPath);

  void SetFrame(int nLeft, int nTop, int nRight, int nBottom);
  CRect GetFrame() const { return CRect(m_frame[0], m_frame[1], m_frame[2], m_frame[3]); }
  // Store a pixel rectangle as fractions of the frame. A frame of zero
  // width or height stores nothing (the slot keeps its fractions).
  void SetWindowRect(int nWindow, const CRect& rc);
  void SetKeyRect(int nKey, const CRect& rc);
  void SetFunctionKeyRect(int nKey, const CRect& rc);
  void SetWindowButtonRect(int nWindow, int nButton, const CRect& rc);
  // The stored rectangle in pixels of the frame.
  void GetWindowRect(int nWindow, CRect& rc) const;
  void GetKeyRect(int nKey, CRect& rc) const;
  void GetFunctionKeyRect(int nKey, CRect& rc) const;
  void GetWindowButtonRect(int nWindow, int nButton, CRect& rc) const;
  // By the description's kind: window, key, function key, window key;
  // another kind gives an all-zero rectangle.
  void GetHotSpotRect(const CNX_HotSpotDescription& hotSpot, CRect& rc) const;

  int GetWindowCount() const { return m_nWindowCount; }
  int GetKeyCount() const { return m_nKeyCount; }
  int GetFunctionKeySwitch() const { return m_nFunctionKeySwitch; }
  int GetWindowButtonSwitch() const { return m_nWindowButtonSwitch; }
  const CRect& GetWindowArea() const { return m_rcWindowArea; }
  const CRect& GetKeyArea() const { return m_rcKeyArea; }

  BOOL IsOnHotSpot(int x, int y) const;
  // A new description of what the point hits, or nullptr; the caller owns it.
  CNX_HotSpotDescription* HitTest(int x, int y) const;

  // Adds 0.5 and truncates toward zero (values beyond int are held at its ends).
  static int RoundToInt(double d);

 protected:
  // The subclasses' counts and switches.
  void SetCounts(int nWindows, int nKeys, int nFunctionKeySwitch, int nWindowButtonSwitch);
  // The rectangle from the top-left corner of one key to the bottom-right
  // corner of another.
  CRect KeyBlock(int nFirst, int nLast) const;
  // The key of rows starting at the given keys, each nRowLength long: the
  // first row whose first key spans y vertically, then the first key of
  // that row that spans x; -1 when none.
  int FindKeyInRows(int x, int y, const int* pRowStarts, int nRows, int nRowLength) const;
  // A new category/index key description of the key the rows find at the
  // point, when the point lies in the block; else nullptr.
  CNX_HotSpotDescription* HitKeyInBlock(int x, int y, const CRect& block, const int* pRowStarts, int nRows,
                                        int nRowLength) const;
  // The base record, then the subclass's own word (w16 1, skipped on reading).
  void SerializeWithClassWord(CArchive& ar);

 private:
  struct Fractions {
    double v[4];
  };
  BOOL ToFractions(const CRect& rc, Fractions& f) const;
  CRect ToPixels(const Fractions& f) const;

  Fractions m_windows[kWindows] = {};
  Fractions m_keys[kKeys] = {};
  Fractions m_functionKeys[kFunctionKeys] = {};
  Fractions m_buttons[kButtonWindows][kWindowButtons] = {};
  int m_nWindowCount = 0;
  int m_nKeyCount = 0;
  int m_nFunctionKeySwitch = 4;
  int m_nWindowButtonSwitch = 2;
  int m_frame[4] = {};
  CRect m_rcWindowArea;
  CRect m_rcKeyArea;
};

// CNX_AltrivonManager: an owned list of up to 60 Altrivon frames, without
// gaps, with the position of the frame added last (the current index).
//
// Stored record, version 1 only: w16 1 | w16 count | each frame's
// device-list record | w16 current index. A count above 60 refuses the
// record. No file uses the record.
#pragma once

#include <array>
#include <memory>

#include "platform/core/Object.h"

class CArchive;
class CNX_AltrivonFrame;

class CNX_AltrivonManager : public CObject {
  DECLARE_SERIAL(CNX_AltrivonManager)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxFrames = 60;

  CNX_AltrivonManager();
  CNX_AltrivonManager(const CNX_AltrivonManager& other);
  ~CNX_AltrivonManager() override;

  void Serialize(CArchive& ar) override;
  // Deep copies of the other's frames; the current index is not copied.
  virtual CNX_AltrivonManager& operator=(const CNX_AltrivonManager& other);
  // Equal counts and equal frames position by position.
  virtual BOOL operator==(const CNX_AltrivonManager& other) const;
  virtual BOOL operator!=(const CNX_AltrivonManager& other) const { return !(*this == other); }

  int GetFrameCount() const { return m_nCount; }
  CNX_AltrivonFrame* GetFrame(int nPosition) const;
  // Takes the frame over at the end and makes it current: its position, or
  // -1 when 60 are held or no frame is given (the frame stays the caller's).
  int AddFrame(CNX_AltrivonFrame* pFrame);
  // Replaces the frame at a used position (the old one is deleted); FALSE
  // outside 0..count-1, and the frame stays the caller's.
  BOOL SetFrame(int nPosition, CNX_AltrivonFrame* pFrame);
  // Deletes the frame; the later ones move down.
  void RemoveFrame(int nPosition);
  // Lets every frame go without deleting it (its owner is elsewhere).
  void DetachAll();
  int GetCurrentIndex() const { return m_nCurrentIndex; }
  void SetCurrentIndex(int n) { m_nCurrentIndex = n; }

 private:
  std::array<CNX_AltrivonFrame*, kMaxFrames> m_frames{};
  int m_nCount = 0;
  int m_nCurrentIndex = 0;
};

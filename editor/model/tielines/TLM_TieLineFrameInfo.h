// TLM_TieLineFrameInfo: one frame that a connection of the connections file
// touches: its frame ID, its combiner system, its tie-line mode and its name
// (at most 20 characters).
//
// Written as version 2: w16 2 | i32 frame | i32 combiner system | w16 mode |
// i32 L | L name bytes. The reader accepts 1-2 (version 1 has no name).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class TLM_TieLineFrameInfo : public CObject {
  DECLARE_SERIAL(TLM_TieLineFrameInfo)
 public:
  static constexpr WORD kVersion = 2;
  static constexpr int kMaxName = 20;

  TLM_TieLineFrameInfo();
  TLM_TieLineFrameInfo(int nFrameID, int nCombinerSystemID, int nTieLineMode, LPCTSTR lpszName);
  TLM_TieLineFrameInfo(const TLM_TieLineFrameInfo& other);
  ~TLM_TieLineFrameInfo() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_TieLineFrameInfo& operator=(const TLM_TieLineFrameInfo& other);
  virtual BOOL operator==(const TLM_TieLineFrameInfo& other) const;
  virtual BOOL operator!=(const TLM_TieLineFrameInfo& other) const { return !(*this == other); }

  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  int GetCombinerSystemID() const { return m_nCombinerSystemID; }
  void SetCombinerSystemID(int n) { m_nCombinerSystemID = n; }
  int GetTieLineMode() const { return m_nTieLineMode; }
  void SetTieLineMode(int n) { m_nTieLineMode = n; }
  // The name, or when it is empty "Altrivon" (frame ID -1) or "Altrivon %d".
  CString GetName() const;
  // The name as held (empty when none was given).
  const CString& GetStoredName() const { return m_strName; }
  // Cut to 20 characters; a null text empties the name.
  void SetName(LPCTSTR lpszName);

 private:
  int m_nFrameID = -1;
  int m_nCombinerSystemID = -1;
  int m_nTieLineMode = 0;
  CString m_strName;
};

// CNX_PageDefinition: one page of an ABA-style panel: its number, the
// attribute byte sent with it and up to five window definitions, which the
// page owns.
//
// Stored record: w16 1 | w16 page number | w16 attribute | w16 n |
// n x (w16 window kind, the window's record). Words are read back without
// sign (a page number of -1 comes back as 65535). Another schema leaves the
// page as it was (an archive error in a database file). A page declaring
// more than five windows, or a window kind that is none of 0, 1, 2 and
// 0xFFFF, refuses the record (badIndex) before anything is placed.
#pragma once

#include "platform/core/Object.h"

class CArchive;
class CNX_WindowDefinition;

class CNX_PageDefinition : public CObject {
  DECLARE_SERIAL(CNX_PageDefinition)
 public:
  static constexpr int kMaxWindows = 5;

  CNX_PageDefinition();
  // A deep copy (operator=).
  CNX_PageDefinition(const CNX_PageDefinition& other);
  ~CNX_PageDefinition() override;

  void Serialize(CArchive& ar) override;
  // DeleteWindows, then copies number, count and attribute and makes a new
  // definition of the same kind for each window of the other page.
  virtual CNX_PageDefinition& operator=(const CNX_PageDefinition& other);
  virtual bool operator==(const CNX_PageDefinition& other) const;
  virtual bool operator!=(const CNX_PageDefinition& other) const { return !(*this == other); }

  void SetPageNumber(int nNumber) { m_nPageNumber = nNumber; }
  int GetPageNumber() const { return m_nPageNumber; }
  // The number of used slots (the caller fills the slots).
  void SetWindowCount(int nCount) { m_nWindowCount = nCount; }
  int GetWindowCount() const { return m_nWindowCount; }
  void SetAttribute(int nAttribute) { m_nAttribute = nAttribute; }
  int GetAttribute() const { return m_nAttribute; }
  // Puts the definition into slot 0-4 and takes it over; a definition
  // already in the slot is the caller's to delete first. Another slot:
  // nothing happens and the caller keeps the definition (FALSE).
  BOOL SetWindow(int nSlot, CNX_WindowDefinition* pWindow);
  // The definition in slot 0-4; nullptr for an empty slot or another slot.
  CNX_WindowDefinition* GetWindow(int nSlot) const;
  // Deletes the definitions of all five slots and sets the count to 0.
  void DeleteWindows();

 private:
  int m_nPageNumber = -1;
  int m_nWindowCount = 0;
  int m_nAttribute = 0;
  CNX_WindowDefinition* m_windows[kMaxWindows] = {};
};

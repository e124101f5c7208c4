// CStravelXpointCard: a crosspoint card of a Stravel frame, a CCard (kind 2,
// class id 12, group id 3) with a present flag (1 when a card is fitted in
// the slot).
//
// Stored record: the CCard record, then i32 version 1 | i32 present. Another
// version word leaves the flag (an archive error in a database file).
#pragma once

#include "editor/model/devices/Card.h"

class CStravelXpointCard : public CCard {
  DECLARE_SERIAL(CStravelXpointCard)
 public:
  static constexpr LONG kXpointVersion = 1;
  static constexpr int kKind = 2;
  static constexpr int kDefaultClassId = 12;
  static constexpr int kDefaultGroupId = 3;

  CStravelXpointCard();
  CStravelXpointCard(const CStravelXpointCard& other);
  ~CStravelXpointCard() override;

  void Serialize(CArchive& ar) override;
  using CCard::operator=;
  using CCard::operator==;
  using CCard::operator!=;
  CStravelXpointCard& operator=(const CStravelXpointCard& other);
  BOOL operator==(const CStravelXpointCard& other) const;
  BOOL operator!=(const CStravelXpointCard& other) const { return !operator==(other); }

  int IsPresent() const { return m_nPresent; }
  void SetPresent(int n) { m_nPresent = n; }
  // "SV-128x256-X15" (class 21), "QD-64x64-X9" (32), "QD-128x128-X9" (33),
  // "SV-XP" for any other class.
  CString GetModelName() const;

 private:
  int m_nPresent = 0;
};

// CStravelParameterStatus: the current value or values of one module
// parameter as a frame's hardware snapshot reports them, with the text each
// value is shown as (or the text value itself when the text flag is set)
// and the parameter's wire number from its definition.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CStravelParameterStatus : public CObject {
 public:
  CStravelParameterStatus() = default;
  CStravelParameterStatus(const CStravelParameterStatus& other);
  CStravelParameterStatus& operator=(const CStravelParameterStatus& other);
  ~CStravelParameterStatus() override;
  bool operator==(const CStravelParameterStatus& other) const;
  bool operator!=(const CStravelParameterStatus& other) const { return !(*this == other); }

  CString GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  int GetExtId() const { return m_nExtId; }
  void SetExtId(int n) { m_nExtId = n; }
  int IsText() const { return m_nText; }
  void SetText(int n) { m_nText = n; }
  void SetTextValue(int n) { SetText(n); }
  // Each getter empties the given arrays first.
  void GetValues(CDWordArray& values) const { values.Copy(m_values); }
  void GetTexts(CStringArray& texts) const { texts.Copy(m_texts); }
  void GetValuesAndTexts(CDWordArray& values, CStringArray& texts) const {
    GetValues(values);
    GetTexts(texts);
  }
  void SetValuesAndTexts(const CDWordArray& values, const CStringArray& texts) {
    m_values.Copy(values);
    m_texts.Copy(texts);
  }
  void SetValues(const CDWordArray& values, const CStringArray& texts) { SetValuesAndTexts(values, texts); }
  void SetTexts(const CStringArray& texts) { m_texts.Copy(texts); }

 private:
  CString m_strName;
  int m_nExtId = 1;
  int m_nText = 0;
  CDWordArray m_values;
  CStringArray m_texts;
};

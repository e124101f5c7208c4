// CValidParametricInformation: the valid parametric definitions, read from
// "ParametricInfo.xml" beside the program: which numerical operators
// (conditions; their type is the sort of a rule that uses them: 0 Read =
// monitoring, 1 Write = control, 2 Blink), logical operators and parameters
// exist, and for each parameter what a rule on it addresses (its
// valid-argument letter: 's' an input and a level, 'd' or 'e' an output and
// a matrix, 'x' a matrix only), its values, indices and operators.
//
//   <ParametricInformation>
//     <NumericalOperators><NumOperator Name= Value= Type="Read|Write|Blink"/>...
//     <LogicalOperators><LogOperator Name= Value=/>...
//     <Parameters>
//       <Parameter Name= ID= Command= ValidArgument= Type="ReadOnly|ReadWrite|WriteOnly">
//         <ValidValues Type="Enumeration"><Enum Name= Value=/>...</ValidValues>
//           or <ValidValues Type="Range|Duration"/> <Range|Duration Low= High= Units=/>
//         <ValidOperators><ValidOperator Value=/>...</ValidOperators>
//         <Indices><Index Name= Value=/>...</Indices>
//
// Sections are found anywhere below the document element; a missing
// integer attribute reads -1, a missing text empty. A later entry with the
// same key replaces an earlier one. A load that fails keeps what it read
// before the failing step. Lookups are by key; walks run in ascending
// order of the key as an unsigned number.
#pragma once

#include <map>
#include <vector>

#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/alarms/NX_NumOperatorLookup.h"
#include "platform/core/String.h"

class CValidParametricInformation : public CMSXMLUtility, public CNX_NumOperatorLookup {
 public:
  // Valid-values types.
  enum { kEnumeration = 0, kRange = 1, kDuration = 2 };
  // Accesses.
  enum { kReadOnly = 0, kReadWrite = 1, kWriteOnly = 2 };

  // A condition: its name, type (kRead, kWrite, kBlink) and value.
  class CNumOperator {
   public:
    CString GetName() const { return m_name; }
    void SetName(LPCTSTR lpszName) { m_name = lpszName ? lpszName : ""; }
    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }

   private:
    CString m_name;
    int m_nType = 0;
    int m_nValue = 0;
  };

  // An operator joining a rule to the others: its name and value.
  class CLogOperator {
   public:
    CString GetName() const { return m_name; }
    void SetName(LPCTSTR lpszName) { m_name = lpszName ? lpszName : ""; }
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }

   private:
    CString m_name;
    int m_nValue = 0;
  };

  // One parameter of the frames.
  class CParameter {
   public:
    CString GetName() const { return m_name; }
    void SetName(LPCTSTR lpszName) { m_name = lpszName ? lpszName : ""; }
    CString GetUnits() const { return m_units; }
    void SetUnits(LPCTSTR lpszUnits) { m_units = lpszUnits ? lpszUnits : ""; }
    char GetValidArgument() const { return m_cValidArgument; }
    void SetValidArgument(char c) { m_cValidArgument = c; }
    int GetCommandCode() const { return m_nCommand; }
    void SetCommandCode(int n) { m_nCommand = n; }
    int GetId() const { return m_nId; }
    void SetId(int n) { m_nId = n; }
    int GetValidValuesType() const { return m_nValidValuesType; }
    void SetValidValuesType(int n) { m_nValidValuesType = n; }
    int GetAccess() const { return m_nAccess; }
    void SetAccess(int n) { m_nAccess = n; }
    void GetRange(int& nLow, int& nHigh) const {
      nLow = m_nLow;
      nHigh = m_nHigh;
    }
    void SetRange(int nLow, int nHigh) {
      m_nLow = nLow;
      m_nHigh = nHigh;
    }
    int GetLow() const { return m_nLow; }
    int GetHigh() const { return m_nHigh; }

    // The values of the numerical operators a rule on it may use, in the
    // document's order.
    int GetOperatorCount() const { return static_cast<int>(m_operators.size()); }
    DWORD GetOperatorAt(int nIndex) const;
    void SetValidOperators(const std::vector<DWORD>& operators) { m_operators = operators; }
    void AddValidOperator(DWORD dwValue) { m_operators.push_back(dwValue); }

    // Index entries (groups, channels) and enumeration entries: value to
    // name; walks in ascending order of value.
    void AddIndex(DWORD dwValue, LPCTSTR lpszName) { m_indices[dwValue] = lpszName ? lpszName : ""; }
    void AddEnum(DWORD dwValue, LPCTSTR lpszName) { m_enums[dwValue] = lpszName ? lpszName : ""; }
    int GetIndexCount() const { return static_cast<int>(m_indices.size()); }
    int GetEnumCount() const { return static_cast<int>(m_enums.size()); }
    POSITION GetIndexStartPosition() const;
    void GetNextIndex(POSITION& pos, DWORD& dwValue, CString& name) const;
    POSITION GetEnumStartPosition() const;
    void GetNextEnum(POSITION& pos, DWORD& dwValue, CString& name) const;
    BOOL FindIndexName(DWORD dwValue, CString& name) const;
    BOOL FindEnumName(DWORD dwValue, CString& name) const;

   private:
    CString m_name;
    CString m_units;
    char m_cValidArgument = 0;
    int m_nCommand = 0;
    int m_nId = 0;
    int m_nValidValuesType = kEnumeration;
    int m_nAccess = kReadOnly;
    int m_nLow = 0;
    int m_nHigh = 0;
    std::map<DWORD, CString> m_indices;
    std::map<DWORD, CString> m_enums;
    std::vector<DWORD> m_operators;
  };

  CValidParametricInformation() = default;

  // Reads the document; 0 when it loaded (IsLoaded then holds), else the
  // file's failure (-9 missing or not well-formed) or -8 for a document
  // element of another name or a missing section.
  int Load(LPCTSTR lpszPath);
  BOOL IsLoaded() const { return m_bLoaded ? TRUE : FALSE; }

  BOOL FindNumOperator(DWORD dwValue, CNumOperator& op) const;
  // The rule sets' lookup: the type of the operator of that value.
  bool FindNumOperator(int nCondition, int& nType) const override;
  BOOL FindLogOperator(DWORD dwValue, CLogOperator& op) const;
  BOOL FindParameter(DWORD dwId, CParameter& parameter) const;
  // The parameter of that ID without a copy; nullptr when there is none.
  const CParameter* GetParameter(DWORD dwId) const;

  // Walks; a start position is null for an empty map.
  POSITION GetNumOperatorStartPosition() const;
  void GetNextNumOperator(POSITION& pos, DWORD& dwKey, CNumOperator& op) const;
  POSITION GetLogOperatorStartPosition() const;
  void GetNextLogOperator(POSITION& pos, DWORD& dwKey, CLogOperator& op) const;
  POSITION GetParameterStartPosition() const;
  void GetNextParameter(POSITION& pos, DWORD& dwKey, CParameter& parameter) const;
  int GetNumOperatorCount() const { return static_cast<int>(m_numOperators.size()); }
  int GetLogOperatorCount() const { return static_cast<int>(m_logOperators.size()); }
  int GetParameterCount() const { return static_cast<int>(m_parameters.size()); }

 protected:
  void ReadNumericalOperators(const CXmlNode& section);
  void ReadLogicalOperators(const CXmlNode& section);
  void ReadParameters(const CXmlNode& section);
  // The "Value" of each direct child element of that name; the count.
  int ReadValueList(const CXmlNode& node, LPCTSTR lpszElement, std::vector<DWORD>& values);
  // "Name" and "Value" of each direct child element of that name; the count.
  int ReadNameValueList(const CXmlNode& node, LPCTSTR lpszElement, std::vector<DWORD>& values,
                        std::vector<CString>& names);

 private:
  // The sections of the loaded document; 0 or -8.
  int ReadSections();
  DWORD ReadKey(const CXmlNode& node, LPCTSTR lpszName);

  std::map<DWORD, CNumOperator> m_numOperators;
  std::map<DWORD, CLogOperator> m_logOperators;
  std::map<DWORD, CParameter> m_parameters;
  bool m_bLoaded = false;
};

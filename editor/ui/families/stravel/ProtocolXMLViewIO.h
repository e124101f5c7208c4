// CProtocolXMLViewIO: "Input & Output Ranges", the read-only view of the
// inputs and outputs whose status a gateway connection or server posts,
// one row per number of its ranges, labelled with the level's and the
// logical source's or destination's names. Each list sorts by a click on
// a column header, numbers in natural order.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/StravelProtocolEntries.h"
#include "editor/widgets/SortedListCtrl.h"
#include "platform/ui/Dialog.h"

// One row of an allow list: its level and object texts.
class CProtocolXMLItemInfo : public CObject {
 public:
  CProtocolXMLItemInfo(LPCTSTR lpszLevel, LPCTSTR lpszObject) : m_strLevel(lpszLevel), m_strObject(lpszObject) {}
  ~CProtocolXMLItemInfo() override = default;
  CString m_strLevel;
  CString m_strObject;
};

// The two-column list of the dialog; it owns its rows' records.
class CProtocolXMLSortedAllowList : public CSortedListCtrl {
  DECLARE_DYNAMIC(CProtocolXMLSortedAllowList)
 public:
  CProtocolXMLSortedAllowList() : CSortedListCtrl(TRUE, TRUE) {}
  // Appends a row; the list owns the record.
  int AddRow(CProtocolXMLItemInfo* pInfo);
  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;
};

class CProtocolXMLViewIO : public CDialog {
  DECLARE_DYNAMIC(CProtocolXMLViewIO)
 public:
  enum {
    IDD = 531,
    IDC_INPUTS_GROUP = 1404,
    IDC_INPUTS = 1406,
    IDC_OUTPUTS_GROUP = 1405,
    IDC_OUTPUTS = 1407,
  };
  static constexpr UINT kHelpTopic = 94;

  explicit CProtocolXMLViewIO(CWnd* pParent = nullptr);
  CProtocolXMLViewIO(const std::vector<LevelRange>& inputs, const std::vector<LevelRange>& outputs,
                     CWnd* pParent = nullptr);
  CProtocolXMLViewIO(const ConnectionEntry& entry, CWnd* pParent = nullptr);
  ~CProtocolXMLViewIO() override;

  BOOL OnInitDialog() override;
  CProtocolXMLSortedAllowList& GetInputs() { return *m_pInputs; }
  CProtocolXMLSortedAllowList& GetOutputs() { return *m_pOutputs; }
  int GetInputRowCount() const { return m_nInputRows; }
  int GetOutputRowCount() const { return m_nOutputRows; }

 private:
  void Init();
  int Fill(CProtocolXMLSortedAllowList& list, const std::vector<LevelRange>& ranges, bool bInputs);

  std::unique_ptr<CProtocolXMLSortedAllowList> m_pInputs;
  std::unique_ptr<CProtocolXMLSortedAllowList> m_pOutputs;
  ConnectionEntry m_entry;
  std::vector<LevelRange> m_inputRanges;
  std::vector<LevelRange> m_outputRanges;
  int m_nInputRows = 0;
  int m_nOutputRows = 0;
};

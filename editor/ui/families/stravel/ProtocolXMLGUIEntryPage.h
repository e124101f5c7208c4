// CProtocolXMLGUIEntryPage: what the "Connections" and "Servers" pages of
// the protocol settings sheet share (one template): the entry list with
// its check marks, Add, Edit and Delete; the inputs and outputs of each
// level whose status the entry posts; the device ids it posts for, or all
// detected devices. The two pages say only what differs: their records,
// their property controls and their messages.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/StravelProtocolEntries.h"
#include "platform/core/Collections.h"
#include "platform/ui/PropertyPage.h"

class CCheckListBox;
class CListBox;
class CProtocolXMLGUIEditSheet;

class CProtocolXMLGUIEntryPage : public CPropertyPage {
  DECLARE_DYNAMIC(CProtocolXMLGUIEntryPage)
 public:
  enum {
    IDD = 519,
    IDC_ENTRIES = 1352,
    IDC_ADD = 1410,
    IDC_EDIT = 1409,
    IDC_DELETE = 1408,
    IDC_LEVEL = 1393,
    IDC_VIEW = 1397,
    IDC_AVAILABLE_INPUTS = 1350,
    IDC_INPUT_ADD = 1006,
    IDC_INPUT_REMOVE = 1007,
    IDC_INPUT_ADD_ALL = 1002,
    IDC_INPUT_REMOVE_ALL = 1000,
    IDC_ALLOWED_INPUTS = 1349,
    IDC_AVAILABLE_OUTPUTS = 1351,
    IDC_OUTPUT_ADD = 1009,
    IDC_OUTPUT_REMOVE = 1010,
    IDC_OUTPUT_ADD_ALL = 1003,
    IDC_OUTPUT_REMOVE_ALL = 1001,
    IDC_ALLOWED_OUTPUTS = 1348,
    IDC_DEVICE_IDS = 1334,
    IDC_DEVICE_ID_EDIT = 1344,
    IDC_DEVICE_ID_DELETE = 1346,
    IDC_DEVICE_ID_DELETE_ALL = 1345,
    IDC_DEVICE_ID_ADD = 1347,
    IDC_ALL_DEVICES = 1336,
    IDC_ALL_DEVICES_TEXT = 1403,
    IDC_SERVER_IP_LABEL = 1401,
    IDC_SERVER_IP = 1392,
    IDC_SERVER_PORT_LABEL = 1402,
    IDC_SERVER_PORT = 1360,
    IDC_RECONNECT = 1361,
    IDC_LISTENING_PORT_LABEL = 1355,
    IDC_LISTENING_PORT = 1353,
    IDC_MAX_CLIENTS_LABEL = 1356,
    IDC_MAX_CLIENTS = 1354,
  };
  static constexpr LPCTSTR kPortCaption = "Port Number Error";

  ~CProtocolXMLGUIEntryPage() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The entry shown (its index in the page's records); -1 when none is
  // listed.
  int GetCurrentEntry() const { return m_nCurrentEntry; }
  int GetCurrentLevel() const { return m_nCurrentLevel; }
  CCheckListBox& GetEntryList() { return *m_pEntries; }

 protected:
  // The fields of one record the shared code works on.
  struct Fields {
    CString* pName = nullptr;
    CString* pType = nullptr;
    CString* pEnabled = nullptr;
    CString* pEditable = nullptr;
    CString* pAutoDeviceFilter = nullptr;
    bool* pConnectsToXY = nullptr;
    std::vector<LevelRange>* pDestinations = nullptr;
    std::vector<LevelRange>* pSources = nullptr;
    std::vector<LevelRange>* pDeviceIds = nullptr;
    std::vector<SettingPair>* pConnectTo = nullptr;
    // The generic setting pairs that hold the ranges.
    std::vector<SettingPair>* pPairs = nullptr;
  };
  // The texts of the page's messages.
  struct Texts {
    LPCTSTR lpszKind;         // "connection" or "server"
    LPCTSTR lpszEditCaption;  // "Connection Edit Error"
    LPCTSTR lpszDeleteCaption;
    LPCTSTR lpszDeleteQuestionCaption;
  };

  CProtocolXMLGUIEntryPage(CProtocolXMLGUIEditSheet* pSheet, const Texts& texts);

  virtual int GetEntryCount() = 0;
  virtual Fields GetEntry(int nIndex) = 0;
  virtual void EraseEntry(int nIndex) = 0;
  // The page's own controls: hidden at opening, shown for an entry.
  virtual void InitPropertyControls() = 0;
  virtual void ShowProperties() = 0;
  // Before another entry is selected or one is added; false refuses.
  virtual bool StoreProperties() { return true; }
  // Runs the add dialog and appends the new record; its index, or -1.
  virtual int AddEntry() = 0;
  // Runs the edit dialog on the current record; false when cancelled.
  virtual bool EditEntry(CString& strNewName) = 0;
  // The last step of OK.
  virtual void FinishOK() {}

  CProtocolXMLGUIEditSheet* m_pSheet;
  int m_nCurrentEntry = -1;
  int m_nCurrentItem = -1;
  int m_nCurrentLevel = 0;
  BYTE m_byRefreshDeviceIds = 1;

  // The names of every record, for the add dialog.
  void ListNames(CStringArray& names);
  // Selects the item and shows its record in full.
  void SelectItem(int nItem);
  void ShowEntry(bool bFull);
  // The label of an input (output) number.
  static CString InputText(int n);
  static CString OutputText(int n);
  // The position of the first character that is not a digit, or -1.
  static int FindNonDigit(const CString& text);
  // The number of an all-digit text; values past 65535 read as 65536.
  static long ReadPortNumber(const CString& text);

 private:
  void FillEntryList();
  void EnableEntryControls(bool bEnable);
  void OnSelectEntry();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnLevel();
  void OnMove(bool bInputs, bool bToAllowed, bool bAll);
  void OnView();
  void OnDeviceIdChange();
  void OnDeviceIdFocus(bool bFocus);
  void OnAddDeviceIds();
  void OnDeleteDeviceIds();
  void OnDeleteAllDeviceIds();
  void OnDeviceIdSelection();
  void OnAllDevices();
  void FillDeviceIds(const std::vector<int>& ids);
  std::vector<int> ListedDeviceIds();
  void StoreDeviceIds();
  void FillNumbers(int nListId, const std::vector<LevelRange>& ranges, bool bInputs);
  void FillAvailable(int nAvailableId, int nAllowedId, int nCount, bool bInputs);
  bool IsDefaultItem(int nItem, CString& strText);

  Texts m_texts;
  std::unique_ptr<CCheckListBox> m_pEntries;
  CString m_strDeviceIdChars = "0123456789,-";
  CString m_strLastDeviceIdText;
  bool m_bRestoringDeviceIds = false;
  BYTE m_byDeviceIdFocus = 0;
};

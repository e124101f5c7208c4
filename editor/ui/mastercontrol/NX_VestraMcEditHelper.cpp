#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"

namespace {

template <class Entry>
BOOL FindName(const Entry* pTable, int nCount, int nCode, char* pOut, int nOutSize) {
  if (pTable == nullptr || pOut == nullptr || nOutSize <= 0) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    if (pTable[i].code != nCode) continue;
    const std::size_t nField = sizeof pTable[i].text;
    const std::size_t nLength = strnlen(pTable[i].text, nField);
    const std::size_t nCopy = nLength < static_cast<std::size_t>(nOutSize - 1) ? nLength : nOutSize - 1;
    std::memcpy(pOut, pTable[i].text, nCopy);
    pOut[nCopy] = '\0';
    return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL CNX_VestraMcEditHelper::FindNameByCode(const McCodeText16* pTable, int nCount, int nCode, char* pOut,
                                            int nOutSize) const {
  return FindName(pTable, nCount, nCode, pOut, nOutSize);
}

BOOL CNX_VestraMcEditHelper::FindNameByCode(const McCodeText8* pTable, int nCount, int nCode, char* pOut,
                                            int nOutSize) const {
  return FindName(pTable, nCount, nCode, pOut, nOutSize);
}

BOOL CNX_VestraMcEditHelper::FindCodeByName(const McCodeText8* pTable, int nCount, int& nCode,
                                            LPCTSTR lpszText) const {
  if (pTable == nullptr || lpszText == nullptr) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    if (std::string(pTable[i].text, strnlen(pTable[i].text, sizeof pTable[i].text)) == lpszText) {
      nCode = pTable[i].code;
      return TRUE;
    }
  }
  return FALSE;
}

void CNX_VestraMcEditHelper::GetComboText(const CComboBox* pCombo, CString& out) const {
  out.Empty();
  if (pCombo == nullptr) return;
  const int nSel = pCombo->GetCurSel();
  if (nSel >= 0) pCombo->GetLBText(nSel, out);
}

int CNX_VestraMcEditHelper::GetComboNumber(const CComboBox* pCombo) const {
  CString text;
  GetComboText(pCombo, text);
  return std::atoi(text);
}

int CNX_VestraMcEditHelper::GetControlKind(LPCTSTR lpszText) const {
  if (lpszText == nullptr) return kDisable;
  if (std::strcmp(lpszText, "GPO") == 0) return kGpo;
  if (std::strcmp(lpszText, "Serial") == 0) return kSerial;
  return kDisable;
}

void CNX_VestraMcEditHelper::DropLastCharacter(CEdit* pEdit, int /*nBufferSize*/) const {
  if (pEdit == nullptr) return;
  CString text;
  pEdit->GetWindowText(text);
  if (text.IsEmpty()) return;
  pEdit->SetWindowText(text.Left(text.GetLength() - 1));
}

void CNX_VestraMcEditHelper::SelectListItemByNumber(CListBox* pList, int nIndex) const {
  if (pList == nullptr) return;
  const std::string prefix = std::to_string(nIndex + 1);
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString text;
    pList->GetText(i, text);
    if (std::strncmp(text, prefix.c_str(), prefix.size()) == 0) {
      pList->SetCurSel(i);
      return;
    }
  }
}

void CNX_VestraMcEditHelper::ReadMachineControl(McGpioRef& out, const CComboBox* pKind,
                                                const CComboBox* pValue) const {
  CString kindText;
  GetComboText(pKind, kindText);
  CString valueText;
  GetComboText(pValue, valueText);
  const int nKind = GetControlKind(kindText);
  out.kind = static_cast<std::uint8_t>(nKind);
  if (nKind == kGpo) {
    if (valueText == "No Source") {
      out.kind = kDisable;
      out.index = static_cast<std::uint16_t>(pValue ? pValue->GetCurSel() : 0);
    } else {
      out.index = static_cast<std::uint16_t>(std::atoi(valueText) - 1);
    }
  } else if (nKind == kSerial) {
    if (valueText == "None") {
      out.kind = kDisable;
    } else {
      out.index = static_cast<std::uint16_t>(std::atoi(valueText));
    }
  }
}

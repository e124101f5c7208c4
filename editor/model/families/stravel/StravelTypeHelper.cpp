/*
 * Converts between matrix types, card classes and signal types through two constant tables whose
 * row position is the number looked up. Numbers outside a table get a fallback instead of an
 * error. Going from a card class to a signal takes two steps, first to a matrix type and then to
 * that type's signal. The tables are not exact inverses: type 10 gives class 9, but class 9 gives
 * type 6.
 */
#include "editor/model/families/stravel/StravelTypeHelper.h"

namespace {

// By matrix type 0-11: card class, input and output signal types.
struct TypeRow {
  int nCardClass;
  int nInputSignal;
  int nOutputSignal;
};
// The position is the key, so a row can't be moved or left out without changing the meaning of
// those after it.
constexpr TypeRow kTypeRows[] = {
    {1, 0, 0},     // 0 analog video
    {3, 19, 19},   // 1 analog mono audio
    {4, 22, 22},   // 2 AES EBU
    {5, 20, 20},   // 3 high definition
    {2, 12, 12},   // 4 SDI
    {10, 25, 25},  // 5 RS422
    {9, 18, 18},   // 6 analog stereo audio
    {0, 30, 30},   // 7 undetermined
    {7, 34, 34},   // 8 data router
    {8, 46, 44},   // 9 multi-rate digital
    {9, 18, 18},   // 10 stereo audio
    {11, 30, 30},  // 11 HD 3G
};
constexpr int kTypeRowCount = static_cast<int>(sizeof(kTypeRows) / sizeof(kTypeRows[0]));

const TypeRow* RowOfType(int nType) { return nType >= 0 && nType < kTypeRowCount ? &kTypeRows[nType] : nullptr; }

// By card class 0-12: matrix type and name.
struct ClassRow {
  int nType;
  LPCTSTR lpszName;
};
// Classes 0, 6 and 12 share type 7, so the type alone can't tell them apart.
constexpr ClassRow kClassRows[] = {
    {7, " "},    {0, "Analog Video"}, {4, "SD-SDI"},       {1, "Audio"},   {2, "AES"}, {3, "3G-SDI"},   {7, "MC"},
    {8, "Data"}, {9, "HD-SDI"},       {6, "Analog Audio"}, {5, "Optical"}, {11, " "},  {7, "PALLASTO"},
};
constexpr int kClassRowCount = static_cast<int>(sizeof(kClassRows) / sizeof(kClassRows[0]));

}  // namespace

CStravelTypeHelper::~CStravelTypeHelper() = default;

int CStravelTypeHelper::GetCardClass() const {
  const TypeRow* row = RowOfType(m_nType);
  return row != nullptr ? row->nCardClass : 0;
}

int CStravelTypeHelper::TypeFromCardClass(int nClass) {
  return nClass >= 0 && nClass < kClassRowCount ? kClassRows[nClass].nType : 7;
}

int CStravelTypeHelper::GetInputSignalType() const {
  const TypeRow* row = RowOfType(m_nType);
  return row != nullptr ? row->nInputSignal : kNoSignal;
}

int CStravelTypeHelper::GetOutputSignalType() const {
  const TypeRow* row = RowOfType(m_nType);
  return row != nullptr ? row->nOutputSignal : kNoSignal;
}

int CStravelTypeHelper::InputSignalTypeFromCardClass(int nClass) {
  // Class 2, for example, becomes type 4, whose input signal is 12.
  return CStravelTypeHelper(TypeFromCardClass(nClass)).GetInputSignalType();
}

int CStravelTypeHelper::OutputSignalTypeFromCardClass(int nClass) {
  // This must come before the table lookup: class 12 maps to type 7 there, which would give 30
  // instead of 50.
  if (nClass == 12) return kMultiviewerSignal;
  return CStravelTypeHelper(TypeFromCardClass(nClass)).GetOutputSignalType();
}

bool CStravelTypeHelper::IsAudioType(int nType) { return nType == 2 || nType == 6; }

bool CStravelTypeHelper::IsDigitalVideoType(int nType) { return nType == 4 || nType == 5 || nType == 9; }

CString CStravelTypeHelper::GetCardClassName(int nClass) {
  return CString(nClass >= 0 && nClass < kClassRowCount ? kClassRows[nClass].lpszName : " ");
}

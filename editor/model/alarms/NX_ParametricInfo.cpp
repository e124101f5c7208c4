/*
 * Keeps one parametric rule as a plain record plus a mask of the fields that hold a value. The
 * field setters change value and mask together: -1 in a number, or a zero letter, clears the bit.
 * SetFromRecord derives the whole mask from a record, while assignment, SetFieldMask and loading
 * take a mask as given. Setting one member of the pairs matrix/level and input/output clears the
 * other.
 */
#include "editor/model/alarms/NX_ParametricInfo.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ParametricInfo, CItemInfo, 1)

namespace {

// The stored rule: schema, id, letter, eleven numbers, mask, parameter id.
constexpr UINT kStoredRuleBytes = 2 + 4 + 1 + 11 * 4 + 2 + 4;

}  // namespace

CNX_ParametricInfo::CNX_ParametricInfo() : CItemInfo(-1) {}

CNX_ParametricInfo::CNX_ParametricInfo(const CNX_ParametricInfo& other) : CItemInfo(-1) { *this = other; }

CNX_ParametricInfo::CNX_ParametricInfo(const ParametricRuleRecord& record) : CItemInfo(-1) { SetFromRecord(record); }

// The mask is copied as held, not derived again, so one given to SetFieldMask survives the copy.
// The copy constructor also runs this, which replaces the -1 it first hands to the base.
CNX_ParametricInfo& CNX_ParametricInfo::operator=(const CNX_ParametricInfo& other) {
  SetID(other.GetID());
  m_record = other.m_record;
  m_wMask = other.m_wMask;
  m_nParameterId = other.m_nParameterId;
  return *this;
}

bool CNX_ParametricInfo::operator==(const CNX_ParametricInfo& o) const {
  const ParametricRuleRecord& a = m_record;
  const ParametricRuleRecord& b = o.m_record;
  return GetID() == o.GetID() && a.validArgument == b.validArgument && a.command == b.command &&
         a.value == b.value && a.condition == b.condition && a.logicalOperator == b.logicalOperator &&
         a.frameId == b.frameId && a.index == b.index && a.matrix == b.matrix && a.input == b.input &&
         a.level == b.level && a.output == b.output && a.reserved == b.reserved && m_wMask == o.m_wMask &&
         m_nParameterId == o.m_nParameterId;
}

// The ID and the parameter ID stay as they were. With letter 's', command 3, input 4, level 1,
// reserved 0 and -1 elsewhere, the mask becomes 0x0001 | 0x0002 | 0x0200 | 0x0100 | 0x0800 =
// 0x0B03; reserved counts as present at 0.
void CNX_ParametricInfo::SetFromRecord(const ParametricRuleRecord& record) {
  m_record = record;
  const ParametricRuleRecord& r = m_record;
  unsigned short mask = r.validArgument ? kMaskValidArgument : 0;
  const struct {
    int value;
    unsigned short bit;
  } fields[] = {{r.command, kMaskCommand},   {r.value, kMaskValue}, {r.condition, kMaskCondition},
                {r.logicalOperator, kMaskLogicalOperator}, {r.frameId, kMaskFrameId}, {r.index, kMaskIndex},
                {r.matrix, kMaskMatrix},     {r.input, kMaskInput}, {r.level, kMaskLevel},
                {r.output, kMaskOutput},     {r.reserved, kMaskReserved}};
  for (const auto& f : fields)
    if (f.value != -1) mask |= f.bit;
  m_wMask = mask;
}

void CNX_ParametricInfo::SetField(int& field, int n, unsigned short wBit) {
  field = n;
  if (n == -1)
    m_wMask &= static_cast<unsigned short>(~wBit);
  else
    m_wMask |= wBit;
}

void CNX_ParametricInfo::SetValidArgument(char c) {
  m_record.validArgument = c;
  if (c)
    m_wMask |= kMaskValidArgument;
  else
    m_wMask &= static_cast<unsigned short>(~kMaskValidArgument);
}

// The test for -1 ends the mutual call: SetMatrix(5) calls SetLevel(-1), which stops there.
// SetMatrix(-1) leaves the level alone.
void CNX_ParametricInfo::SetMatrix(int n) {
  SetField(m_record.matrix, n, kMaskMatrix);
  if (n != -1) SetLevel(-1);
}

void CNX_ParametricInfo::SetLevel(int n) {
  SetField(m_record.level, n, kMaskLevel);
  if (n != -1) SetMatrix(-1);
}

void CNX_ParametricInfo::SetInput(int n) {
  SetField(m_record.input, n, kMaskInput);
  if (n != -1) SetField(m_record.output, -1, kMaskOutput);
}

void CNX_ParametricInfo::SetOutput(int n) {
  SetField(m_record.output, n, kMaskOutput);
  if (n != -1) SetInput(-1);
}

void CNX_ParametricInfo::Serialize(CArchive& ar) {
  // Storing and loading both follow the order of this pointer list, so reordering it would misread
  // records already stored. Input comes before level here, although its mask bit is the higher
  // one.
  ParametricRuleRecord& r = m_record;
  int* const ints[] = {&r.command, &r.value, &r.condition, &r.logicalOperator, &r.frameId, &r.index,
                       &r.matrix,  &r.input, &r.level,     &r.output,          &r.reserved};
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(GetID()) << static_cast<BYTE>(r.validArgument);
    for (int* p : ints) ar << static_cast<LONG>(*p);
    ar << static_cast<WORD>(m_wMask) << static_cast<LONG>(m_nParameterId);
    return;
  }
  WORD schema = 0;
  // A rule is 57 bytes whatever its schema: one it does not know is passed
  // over and the rule keeps its values.
  if (!ReadSchema16Sized(ar, schema, 1, 1, kStoredRuleBytes)) return;
  LONG id = 0;
  BYTE letter = 0;
  ar >> id >> letter;
  SetID(id);
  r.validArgument = static_cast<char>(letter);
  for (int* p : ints) {
    LONG v = 0;
    ar >> v;
    *p = v;
  }
  WORD mask = 0;
  LONG parameter = 0;
  ar >> mask >> parameter;
  m_wMask = mask;
  m_nParameterId = parameter;
}

// CNX_ParametricInfo: one parametric rule of a panel's parametric key: a
// parameter of a router frame, where it applies, a condition operator and
// a value. Its sort (monitoring, control, blink) is the type of its
// condition operator in the valid parametric definitions.
//
// The rule record (48 bytes) is what the panel model and the router-service
// bridge exchange; a field mask tells which fields hold a value (bit 0 the
// letter, bits 1-7 command to matrix, bit 8 level, bit 9 input, bit 10
// output, bit 11 reserved). Matrix and level exclude each other, and so do
// input and output.
//
// Stored record (57 bytes): w16 1 | i32 ID | u8 letter | 11 x i32 (command,
// value, condition, logical operator, frame, index, matrix, input, level,
// output, reserved) | w16 mask as held | i32 parameter ID. Another schema
// reads nothing more (an archive error in a database file).
#pragma once

#include "editor/widgets/ItemInfo.h"

// The 48-byte rule record.
struct ParametricRuleRecord {
  char validArgument = 0;  // 's' input and level; 'd'/'e' output and matrix; 'x' matrix
  char pad[3] = {};
  int command = -1;
  int value = -1;
  int condition = -1;
  int logicalOperator = -1;
  int frameId = -1;
  int index = -1;
  int matrix = -1;
  int input = -1;
  int level = -1;
  int output = -1;
  int reserved = 0;
};
static_assert(sizeof(ParametricRuleRecord) == 48, "the rule record is 48 bytes");

class CNX_ParametricInfo : public CItemInfo {
  DECLARE_SERIAL(CNX_ParametricInfo)
 public:
  enum : unsigned short {
    kMaskValidArgument = 0x0001, kMaskCommand = 0x0002, kMaskValue = 0x0004, kMaskCondition = 0x0008,
    kMaskLogicalOperator = 0x0010, kMaskFrameId = 0x0020, kMaskIndex = 0x0040, kMaskMatrix = 0x0080,
    kMaskLevel = 0x0100, kMaskInput = 0x0200, kMaskOutput = 0x0400, kMaskReserved = 0x0800
  };

  CNX_ParametricInfo();
  CNX_ParametricInfo(const CNX_ParametricInfo& other);
  explicit CNX_ParametricInfo(const ParametricRuleRecord& record);

  void Serialize(CArchive& ar) override;
  using CItemInfo::operator=;
  virtual CNX_ParametricInfo& operator=(const CNX_ParametricInfo& other);
  // ID, letter, the eleven ints, mask and parameter ID.
  virtual bool operator==(const CNX_ParametricInfo& other) const;
  virtual bool operator!=(const CNX_ParametricInfo& other) const { return !(*this == other); }

  // Copies the record and rebuilds the mask from it.
  void SetFromRecord(const ParametricRuleRecord& record);
  const ParametricRuleRecord& GetRecord() const { return m_record; }

  char GetValidArgument() const { return m_record.validArgument; }
  void SetValidArgument(char c);
  int GetCommand() const { return m_record.command; }
  void SetCommand(int n) { SetField(m_record.command, n, kMaskCommand); }
  int GetValue() const { return m_record.value; }
  void SetValue(int n) { SetField(m_record.value, n, kMaskValue); }
  int GetCondition() const { return m_record.condition; }
  void SetCondition(int n) { SetField(m_record.condition, n, kMaskCondition); }
  int GetLogicalOperator() const { return m_record.logicalOperator; }
  void SetLogicalOperator(int n) { SetField(m_record.logicalOperator, n, kMaskLogicalOperator); }
  int GetFrameId() const { return m_record.frameId; }
  void SetFrameId(int n) { SetField(m_record.frameId, n, kMaskFrameId); }
  int GetIndex() const { return m_record.index; }
  void SetIndex(int n) { SetField(m_record.index, n, kMaskIndex); }
  int GetReserved() const { return m_record.reserved; }
  void SetReserved(int n) { SetField(m_record.reserved, n, kMaskReserved); }
  int GetMatrix() const { return m_record.matrix; }
  void SetMatrix(int n);  // clears the level
  int GetLevel() const { return m_record.level; }
  void SetLevel(int n);  // clears the matrix
  int GetInput() const { return m_record.input; }
  void SetInput(int n);  // clears the output
  int GetOutput() const { return m_record.output; }
  void SetOutput(int n);  // clears the input

  int HasValidArgument() const { return (m_wMask & kMaskValidArgument) != 0; }
  int HasCommand() const { return (m_wMask & kMaskCommand) != 0; }
  int HasValue() const { return (m_wMask & kMaskValue) != 0; }
  int HasCondition() const { return (m_wMask & kMaskCondition) != 0; }
  int HasLogicalOperator() const { return (m_wMask & kMaskLogicalOperator) != 0; }
  int HasFrameId() const { return (m_wMask & kMaskFrameId) != 0; }
  int HasIndex() const { return (m_wMask & kMaskIndex) != 0; }
  int HasMatrix() const { return (m_wMask & kMaskMatrix) != 0; }
  int HasLevel() const { return (m_wMask & kMaskLevel) != 0; }
  int HasInput() const { return (m_wMask & kMaskInput) != 0; }
  int HasOutput() const { return (m_wMask & kMaskOutput) != 0; }
  int HasReserved() const { return (m_wMask & kMaskReserved) != 0; }

  unsigned short GetFieldMask() const { return m_wMask; }
  void SetFieldMask(unsigned short wMask) { m_wMask = wMask; }
  int GetParameterId() const { return m_nParameterId; }
  void SetParameterId(int n) { m_nParameterId = n; }

 private:
  void SetField(int& field, int n, unsigned short wBit);

  ParametricRuleRecord m_record;
  unsigned short m_wMask = 0;
  int m_nParameterId = 0;
};

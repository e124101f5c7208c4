// CNX_NumOperatorLookup: what the parametric rule sets need of the valid
// parametric definitions: the type of the numerical operator whose value is
// a rule's condition. The definitions read from "ParametricInfo.xml"
// implement it; tests give a table.
#pragma once

class CNX_NumOperatorLookup {
 public:
  // Operator types: a rule's sort.
  enum { kRead = 0, kWrite = 1, kBlink = 2 };

  virtual ~CNX_NumOperatorLookup() = default;
  // TRUE and the operator's type when nCondition is the value of a known
  // numerical operator; FALSE when it is none.
  virtual bool FindNumOperator(int nCondition, int& nType) const = 0;
};

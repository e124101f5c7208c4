/*
 * Copies, compares and resets a row as a whole. The copy constructor goes through operator=, and
 * operator== and Reset cover the same five members, so a new member has to be added to all three
 * or copies and comparisons will miss it.
 */
#include "editor/model/families/stravel/StravelXMLComponent.h"

CStravelXMLComponent::CStravelXMLComponent() { Reset(); }

CStravelXMLComponent::CStravelXMLComponent(const CStravelXMLComponent& other) : CObject() { *this = other; }

CStravelXMLComponent& CStravelXMLComponent::operator=(const CStravelXMLComponent& other) {
  m_numbers = other.m_numbers;
  m_strPhysType = other.m_strPhysType;
  m_steps = other.m_steps;
  m_strStepPhysType = other.m_strStepPhysType;
  m_nRepeatCount = other.m_nRepeatCount;
  return *this;
}

CStravelXMLComponent::~CStravelXMLComponent() = default;

bool CStravelXMLComponent::operator==(const CStravelXMLComponent& other) const {
  return m_numbers == other.m_numbers && m_strPhysType == other.m_strPhysType && m_steps == other.m_steps &&
         m_strStepPhysType == other.m_strStepPhysType && m_nRepeatCount == other.m_nRepeatCount;
}

void CStravelXMLComponent::Reset() {
  m_numbers.fill(-1);
  m_strPhysType.Empty();
  ResetStep();
  m_nRepeatCount = 0;
}

// The rows' own numbers and repeat counts are ignored: rows 3 and 4 match when their steps agree.
bool CStravelXMLComponent::IsSameStep(const CStravelXMLComponent& other) const {
  return m_steps == other.m_steps && m_strStepPhysType == other.m_strStepPhysType;
}

void CStravelXMLComponent::ResetStep() {
  m_steps.fill(-1);
  m_strStepPhysType.Empty();
}

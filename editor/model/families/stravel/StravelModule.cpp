/*
 * Copies, compares and classifies the definition of one module type. The copy constructor goes
 * through the assignment, so the member list used for copying stands in one place, and the
 * comparison walks the same members. The tests at the end sort a module by its class code, most of
 * them also by its TDM flag.
 */
#include "editor/model/families/stravel/StravelModule.h"

#include "editor/model/families/stravel/StravelCardClasses.h"

CStravelModule::CStravelModule(const CStravelModule& other) : CObject() { *this = other; }

CStravelModule::~CStravelModule() = default;

// A new member must be added here and in operator==, or copies lose it and a difference in it goes
// unnoticed.
CStravelModule& CStravelModule::operator=(const CStravelModule& other) {
  if (this == &other) return *this;
  m_nId = other.m_nId;
  m_strName = other.m_strName;
  m_nGroup = other.m_nGroup;
  m_nType = other.m_nType;
  m_nClass = other.m_nClass;
  m_nDualOutput = other.m_nDualOutput;
  m_nInputs = other.m_nInputs;
  m_nOutputs = other.m_nOutputs;
  m_nAudioInputs = other.m_nAudioInputs;
  m_nAudioOutputs = other.m_nAudioOutputs;
  m_nMXCard = other.m_nMXCard;
  m_nTDMCard = other.m_nTDMCard;
  m_nSupportDual = other.m_nSupportDual;
  m_nMode = other.m_nMode;
  m_nSupportOptions = other.m_nSupportOptions;
  m_nUpgrade = other.m_nUpgrade;
  m_nFirmwareVersion = other.m_nFirmwareVersion;
  m_strFirmwareFile = other.m_strFirmwareFile;
  m_firmwareFiles.Copy(other.m_firmwareFiles);
  return *this;
}

bool CStravelModule::operator==(const CStravelModule& other) const {
  if (m_nId != other.m_nId || m_strName != other.m_strName || m_nGroup != other.m_nGroup || m_nType != other.m_nType ||
      m_nClass != other.m_nClass || m_nDualOutput != other.m_nDualOutput || m_nInputs != other.m_nInputs ||
      m_nOutputs != other.m_nOutputs || m_nAudioInputs != other.m_nAudioInputs ||
      m_nAudioOutputs != other.m_nAudioOutputs || m_nMXCard != other.m_nMXCard || m_nTDMCard != other.m_nTDMCard ||
      m_nSupportDual != other.m_nSupportDual || m_nMode != other.m_nMode ||
      m_nSupportOptions != other.m_nSupportOptions || m_nUpgrade != other.m_nUpgrade ||
      m_nFirmwareVersion != other.m_nFirmwareVersion || m_strFirmwareFile != other.m_strFirmwareFile ||
      m_firmwareFiles.GetSize() != other.m_firmwareFiles.GetSize()) {
    return false;
  }
  // The sizes are equal by now, so one index serves both lists. The same files in another order
  // compare as different.
  for (INT_PTR i = 0; i < m_firmwareFiles.GetSize(); ++i) {
    if (m_firmwareFiles[i] != other.m_firmwareFiles[i]) return false;
  }
  return true;
}

void CStravelModule::SetClassFromText(LPCTSTR lpszText) {
  // Starting from 0 gives class 0 whenever StravelClassFromText leaves the code alone.
  int nCode = 0;
  StravelClassFromText(lpszText, nCode);
  m_nClass = nCode;
}

void CStravelModule::SetSingleFirmwareFile(LPCTSTR lpsz) {
  m_firmwareFiles.RemoveAll();
  AddFirmwareFile(lpsz);
}

// Differs from IsAudioModule in the TDM flag alone, so a module of these two classes passes
// exactly one of the two tests.
BOOL CStravelModule::IsTdmAudioModule() const {
  return m_nTDMCard != 0 && (m_nClass == kStravelClassAes || m_nClass == kStravelClassStereo);
}

BOOL CStravelModule::IsAudioModule() const {
  return m_nTDMCard == 0 && (m_nClass == kStravelClassAes || m_nClass == kStravelClassStereo);
}

BOOL CStravelModule::IsDigitalVideoModule() const {
  return m_nTDMCard == 0 &&
         (m_nClass == kStravelClassSdi || m_nClass == kStravelClassHd || m_nClass == kStravelClassOptical);
}

// The TDM flag plays no part here, unlike in the digital video test.
BOOL CStravelModule::IsAnalogVideoModule() const { return m_nClass == kStravelClassAnalogVideo; }

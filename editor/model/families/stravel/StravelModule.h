// CStravelModule: one module type of the Stravel module definitions (an I/O
// card, a crosspoint, control or resource card, the multiviewer card): the
// id, name and group its cards take, its card type and class, its port
// counts and flags, and the firmware the firmware page chose for it (never
// read from a document).
//
// Mode 1 marks a module that also covers the three slots before its own (a
// four-slot multiviewer), Mode 0 a multiviewer module alone in its slot,
// -1 neither.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CStravelModule : public CObject {
 public:
  CStravelModule() = default;
  CStravelModule(const CStravelModule& other);
  CStravelModule& operator=(const CStravelModule& other);
  ~CStravelModule() override;
  // Every member, the firmware choice included.
  bool operator==(const CStravelModule& other) const;
  bool operator!=(const CStravelModule& other) const { return !(*this == other); }

  int GetId() const { return m_nId; }
  void SetId(int n) { m_nId = n; }
  CString GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  int GetGroup() const { return m_nGroup; }
  void SetGroup(int n) { m_nGroup = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetClass() const { return m_nClass; }
  void SetClass(int n) { m_nClass = n; }
  // The class of a definitions text (0 for a text outside the rule).
  void SetClassFromText(LPCTSTR lpszText);
  int GetDualOutput() const { return m_nDualOutput; }
  void SetDualOutput(int n) { m_nDualOutput = n; }
  int GetInputs() const { return m_nInputs; }
  void SetInputs(int n) { m_nInputs = n; }
  int GetOutputs() const { return m_nOutputs; }
  void SetOutputs(int n) { m_nOutputs = n; }
  int GetAudioInputs() const { return m_nAudioInputs; }
  void SetAudioInputs(int n) { m_nAudioInputs = n; }
  int GetAudioOutputs() const { return m_nAudioOutputs; }
  void SetAudioOutputs(int n) { m_nAudioOutputs = n; }
  int IsMXCard() const { return m_nMXCard; }
  void SetMXCard(int n) { m_nMXCard = n; }
  int IsTDMCard() const { return m_nTDMCard; }
  void SetTDMCard(int n) { m_nTDMCard = n; }
  int GetSupportDual() const { return m_nSupportDual; }
  void SetSupportDual(int n) { m_nSupportDual = n; }
  int GetMode() const { return m_nMode; }
  void SetMode(int n) { m_nMode = n; }
  int GetSupportOptions() const { return m_nSupportOptions; }
  void SetSupportOptions(int n) { m_nSupportOptions = n; }
  int GetUpgrade() const { return m_nUpgrade; }
  void SetUpgrade(int n) { m_nUpgrade = n; }

  // The firmware chosen for an upgrade: the version word (major in bits
  // 8-15, minor in bits 0-7), a file text and the packages found.
  int GetFirmwareVersion() const { return m_nFirmwareVersion; }
  void SetFirmwareVersion(int n) { m_nFirmwareVersion = n & 0xFFFF; }
  int GetFirmwareMajor() const { return (m_nFirmwareVersion >> 8) & 0xFF; }
  int GetFirmwareMinor() const { return m_nFirmwareVersion & 0xFF; }
  void SetFirmwareMajor(int n) { m_nFirmwareVersion = ((n & 0xFF) << 8) | (m_nFirmwareVersion & 0xFF); }
  void SetFirmwareMinor(int n) { m_nFirmwareVersion = (m_nFirmwareVersion & 0xFF00) | (n & 0xFF); }
  CString GetFirmwareFile() const { return m_strFirmwareFile; }
  void SetFirmwareFile(LPCTSTR lpsz) { m_strFirmwareFile = lpsz != nullptr ? lpsz : ""; }
  // Empties the array, then copies the list.
  void GetFirmwareFileList(CStringArray& files) const { files.Copy(m_firmwareFiles); }
  void SetFirmwareFileList(const CStringArray& files) { m_firmwareFiles.Copy(files); }
  void AddFirmwareFile(LPCTSTR lpsz) { m_firmwareFiles.Add(CString(lpsz != nullptr ? lpsz : "")); }
  // The list becomes the one file.
  void SetSingleFirmwareFile(LPCTSTR lpsz);
  void RemoveAllFirmwareFiles() { m_firmwareFiles.RemoveAll(); }

  // TDM card of class 4 or 9.
  BOOL IsTdmAudioModule() const;
  // No TDM card, class 4 or 9.
  BOOL IsAudioModule() const;
  // No TDM card, class 2, 8 or 10.
  BOOL IsDigitalVideoModule() const;
  // Class 1.
  BOOL IsAnalogVideoModule() const;

 private:
  int m_nId = 0;
  CString m_strName;
  int m_nGroup = 0;
  int m_nType = 15;
  int m_nClass = 0;
  int m_nDualOutput = 0;
  int m_nInputs = 0;
  int m_nOutputs = 0;
  int m_nAudioInputs = 0;
  int m_nAudioOutputs = 0;
  int m_nMXCard = 0;
  int m_nTDMCard = 0;
  int m_nSupportDual = 0;
  int m_nMode = -1;
  int m_nSupportOptions = 0;
  int m_nUpgrade = 1;
  int m_nFirmwareVersion = 0;
  CString m_strFirmwareFile;
  CStringArray m_firmwareFiles;
};

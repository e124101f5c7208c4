// CNX_AltrivonRulesFactory: the catalogue of Altrivon rules ("rulefact.ini"
// in the editor's program folder) and the loader that turns a firmware
// version into its rules database. The catalogue holds sections "Rule0",
// "Rule1", ... without gaps, each with "MinFirmwareVersion" and
// "MaxFirmwareVersion" (major.minor; a value without a point reads as
// major.0), "RulesObjectID" (0: the only database revision) and
// "RulesDatabaseFilename" (a file of the program folder). The first
// section that is missing, or whose minimum begins with "Z", ends the
// catalogue; at most 20 rules are read.
//
// A factory is made where it is needed and reads the catalogue once. It is
// also the program's rules-database provider (InstallAltrivonRulesFactory):
// each load then reads the catalogue anew.
//
// Stored record: w16 1 and nothing else (the catalogue is never stored).
#pragma once

#include <memory>

#include "editor/model/devices/NX_RulesDatabaseProvider.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabaseRev1.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CNX_FirmwareVersionsCovered;

class CNX_AltrivonRulesFactory : public CObject, public CNX_RulesDatabaseProvider {
 public:
  static constexpr int kMaxRules = 20;
  static constexpr const char* kCatalogueName = "rulefact.ini";
  // What windows say when a rules database file cannot be read (%s its
  // file name).
  static constexpr const char* kUnreadableMessage = "The rules database \"%s\" cannot be read.";

  // The catalogue of the program folder.
  CNX_AltrivonRulesFactory();
  // The catalogue of another folder.
  explicit CNX_AltrivonRulesFactory(LPCTSTR lpszFolder);
  CNX_AltrivonRulesFactory(const CNX_AltrivonRulesFactory& other);
  ~CNX_AltrivonRulesFactory() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonRulesFactory& operator=(const CNX_AltrivonRulesFactory& other) { return Assign(other); }
  virtual BOOL operator==(const CNX_AltrivonRulesFactory& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_AltrivonRulesFactory& other) const { return !IsEqual(other); }
  CNX_AltrivonRulesFactory& Assign(const CNX_AltrivonRulesFactory& other);
  BOOL IsEqual(const CNX_AltrivonRulesFactory& other) const;

  // The rules database of the last rule covering the version (the caller
  // owns it); null when none covers it, its object ID is not 0 or its file
  // cannot be read (a line on the "altrivon" trace channel and the file
  // name in GetLastUnreadableFile).
  CNX_AltrivonRulesDatabaseRev1* LoadRulesDatabase(int nFirmwareVersion) override;
  // The database of the last rule's maximum version.
  CNX_AltrivonRulesDatabaseRev1* LoadLatestRulesDatabase();
  const CString& GetLastUnreadableFile() const { return m_lastUnreadable; }

  const CString& GetIniPath() const { return m_iniPath; }
  int GetRuleCount() const { return m_nCount; }
  // Null beyond the rule count.
  const CNX_FirmwareVersionsCovered* GetRange(int nRule) const;
  int GetRulesObjectID(int nRule) const;
  CString GetFileName(int nRule) const;

  // A version text "major.minor" (decimal; leading digits, none reading as
  // 0; no point: major.0) as its word.
  static int ParseVersion(LPCTSTR lpszText);

 private:
  void ReadCatalogue(LPCTSTR lpszFolder);
  void ReadRules();
  void Clear();

  CString m_folder;
  CString m_iniPath;
  std::unique_ptr<CNX_FirmwareVersionsCovered> m_ranges[kMaxRules];
  int m_objectIDs[kMaxRules] = {};
  CString m_fileNames[kMaxRules];
  int m_nCount = 0;
  CString m_lastUnreadable;
};

// Makes the factory the program's rules-database provider unless another
// one is installed.
void InstallAltrivonRulesFactory();

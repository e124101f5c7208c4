// The module definitions document and the parameter documents of
// CStravelXML, and the device versions and parameter values of a hardware
// snapshot.
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "editor/model/families/stravel/StravelXML.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

namespace {

// A definitions number: its leading sign and digits; 0 for empty or other
// text, clamped to int.
int DefinitionNumber(const CString& text) {
  // strtol stops at the first character that is not a digit, so "12 ports" gives 12. The result
  // stays a long until the two checks below, because a plain cast could turn a large value into an
  // unrelated int.
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// How a Module's Parameter sets its property: the value as it is, the
// value when above 0, 1 when above 0, or 0 when it is 0.
enum class ModuleRule { kAny, kPositive, kFlag, kZero };
// One table row ties a parameter name to its rule and to the CStravelModule setter called through
// the member pointer. A new numeric parameter needs only a row here, provided one of the four
// rules fits it.
struct ModuleParameter {
  LPCTSTR lpszName;
  ModuleRule rule;
  void (CStravelModule::*set)(int);
};
constexpr ModuleParameter kModuleParameters[] = {
    {"Type", ModuleRule::kAny, &CStravelModule::SetType},
    {"DualOutput", ModuleRule::kFlag, &CStravelModule::SetDualOutput},
    {"Inputs", ModuleRule::kPositive, &CStravelModule::SetInputs},
    {"Outputs", ModuleRule::kPositive, &CStravelModule::SetOutputs},
    {"MXCard", ModuleRule::kFlag, &CStravelModule::SetMXCard},
    {"TDMCard", ModuleRule::kFlag, &CStravelModule::SetTDMCard},
    {"SupportDual", ModuleRule::kFlag, &CStravelModule::SetSupportDual},
    {"Mode", ModuleRule::kAny, &CStravelModule::SetMode},
    {"AudioInputs", ModuleRule::kPositive, &CStravelModule::SetAudioInputs},
    {"AudioOutputs", ModuleRule::kPositive, &CStravelModule::SetAudioOutputs},
    {"SupportOptions", ModuleRule::kFlag, &CStravelModule::SetSupportOptions},
    {"Upgrade", ModuleRule::kZero, &CStravelModule::SetUpgrade},
};

// Applies one Parameter of a Module element by its name (exactly); names
// outside the table change nothing.
void ApplyModuleParameter(CStravelModule& module, const CString& name, const CString& valueText) {
  // Class is the one parameter taken as text, so it is handled before the value is turned into a
  // number.
  if (name == "Class") {
    module.SetClassFromText(valueText);
    return;
  }
  const int v = DefinitionNumber(valueText);
  for (const ModuleParameter& parameter : kModuleParameters) {
    if (name != parameter.lpszName) continue;
    switch (parameter.rule) {
      case ModuleRule::kAny:
        (module.*parameter.set)(v);
        break;
      case ModuleRule::kPositive:
        // A value of 0 or below leaves what the module already holds, so "Inputs" with "0" does
        // not overwrite the count.
        if (v > 0) (module.*parameter.set)(v);
        break;
      case ModuleRule::kFlag:
        // The value is reduced to 1: both "1" and "5" set the flag, while "0" leaves it as it was
        // and does not clear it.
        if (v > 0) (module.*parameter.set)(1);
        break;
      case ModuleRule::kZero:
        // Only 0 is passed on, and text without a leading number also counts as 0. With "1" the
        // setter is not called.
        if (v == 0) (module.*parameter.set)(0);
        break;
    }
    return;
  }
}

// The last component of a name given for a file of the program's folders,
// so that no name leads out of them; empty for "." and "..".
CString FileNameOnly(LPCTSTR lpszName) {
  const CString name = PathFileName(lpszName != nullptr ? lpszName : "");
  return name == "." || name == ".." ? CString() : name;
}

bool IsFile(const CString& path) {
  // The error_code overload reports failure through ec instead of throwing, so a path that does
  // not exist or cannot be examined simply gives false.
  std::error_code ec;
  return std::filesystem::is_regular_file(path.str(), ec);
}

}  // namespace

// ---- the module definitions

void CStravelXML::GetHelperDefinitionsPath(CString& strPath) { strPath = FindProgramFile(kHelperFileName); }

int CStravelXML::LoadHelperDefinitions() {
  CString path;
  GetHelperDefinitionsPath(path);
  return LoadHelperDefinitionsFrom(path);
}

int CStravelXML::LoadHelperDefinitionsFrom(LPCTSTR path) {
  const int nLoaded = LoadForReading(path);
  if (nLoaded != 0) return Done(nLoaded);
  // Cleared only once the document is loaded, so a failed load keeps the earlier definitions. A
  // document with the wrong root is found out after this point and leaves the helper empty.
  m_helper.RemoveAll();
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kHelperRoot) return Done(kMissing);

  // Each section in turn; the first element that fails ends the load.
  int nResult = 0;
  // Finds a section under the root and hands its elements to the given member function until one
  // returns nonzero. A section that is absent is an error, but one without matching elements gives
  // 0.
  auto readSection = [&](LPCTSTR lpszSection, LPCTSTR lpszElement, int (CStravelXML::*read)(const CXmlNode&)) {
    const CXmlElement section = FindElement(root, lpszSection);
    if (section.IsNull()) return kMissing;
    int nRead = 0;
    ForEachChildNamed(section, lpszElement, [&](const CXmlNode& element) {
      nRead = (this->*read)(element);
      return nRead == 0;
    });
    return nRead;
  };
  // Each later section is read only while the result is still 0. Whatever was added before a
  // failure stays in m_helper, so a nonzero result can go with a partly filled helper.
  nResult = readSection("Modules", "Module", &CStravelXML::ReadModuleElement);
  if (nResult == 0) nResult = readSection("SyncReferenceTypes", "Sync", &CStravelXML::ReadSyncElement);
  if (nResult == 0) nResult = readSection("Submodules", "Submodule", &CStravelXML::ReadSubmoduleDefinition);
  if (nResult != 0) return Done(nResult);

  const CXmlElement cards = FindElement(root, "OptionCardsMap");
  if (cards.IsNull()) return Done(kMissing);
  m_helper.RemoveAllOptionCards();
  ForEachChildNamed(cards, "Card", [&](const CXmlNode& card) {
    CString name;
    // Name and value start out fresh for each card and the attribute results are not checked, so a
    // card lacking either attribute is still added and does not fail the load.
    int nValue = 0;
    GetAttribute(card, "Name", name);
    GetAttributeInt(card, "Value", nValue);
    m_helper.AddOptionCard(name, nValue);
    return true;
  });
  return Done(0);
}

// Only a failure on Group or on a Parameter's Name becomes the result; Id, the module's Name and a
// parameter's Value may fail unnoticed. The module is added to the helper in either case, before
// the caller sees the status and ends the load.
int CStravelXML::ReadModuleElement(const CXmlNode& element) {
  int nId = 0;
  int nGroup = 0;
  CString name;
  GetAttributeInt(element, "Id", nId);
  GetAttribute(element, "Name", name);
  int nStatus = GetAttributeInt(element, "Group", nGroup);
  CStravelModule module;
  module.SetId(nId);
  module.SetName(name);
  module.SetGroup(nGroup);
  // A failed Group skips this loop entirely, and a Parameter whose Name fails is the last one
  // handled.
  for (CXmlNode child = element.GetFirstChild(); child && nStatus == 0; child = child.GetNextSibling()) {
    if (child.GetNodeType() != XmlNodeType::Element || child.GetNodeName() != "Parameter") continue;
    CString value;
    CString parameterName;
    GetAttribute(child, "Value", value);
    nStatus = GetAttribute(child, "Name", parameterName);
    ApplyModuleParameter(module, parameterName, value);
  }
  m_helper.AddModule(module);
  return nStatus;
}

int CStravelXML::ReadSyncElement(const CXmlNode& element) {
  int nId = 0;
  int nDelay = 0;
  CString name;
  GetAttributeInt(element, "Id", nId);
  GetAttribute(element, "Name", name);
  // The delay is read as hexadecimal, unlike the Id, and it alone decides the result. The sync
  // type is added even when this fails.
  const int nStatus = GetAttributeHex(element, "TimeDelay", nDelay);
  CStravelSyncType syncType;
  syncType.SetId(nId);
  syncType.SetName(name);
  syncType.SetTimeDelay(nDelay);
  m_helper.AddSyncType(syncType);
  return nStatus;
}

// The five attributes are optional as far as the result goes; the status comes from the instance
// list alone. As with modules, the submodule is added before that status is returned.
int CStravelXML::ReadSubmoduleDefinition(const CXmlNode& element) {
  int nProductId = 0;
  int nInput = 0;
  int nOutput = 0;
  CString name;
  CString description;
  GetAttributeInt(element, "ProductId", nProductId);
  GetAttribute(element, "Name", name);
  GetAttribute(element, "Description", description);
  GetAttributeInt(element, "Input", nInput);
  GetAttributeInt(element, "Output", nOutput);
  CStravelSubmodule submodule;
  submodule.SetProductId(nProductId);
  submodule.SetName(name);
  submodule.SetDescription(description);
  submodule.SetInput(nInput);
  submodule.SetOutput(nOutput);
  // The Instance names are the classes the submodule fits; their values
  // are not kept.
  CWordArray values;
  CStringArray classes;
  const int nStatus = ReadNamedWordInstances(element, values, classes);
  for (INT_PTR i = 0; i < classes.GetSize(); ++i) submodule.AddClassFromText(classes[i]);
  m_helper.AddSubmodule(submodule);
  return nStatus;
}

// ---- parameter documents

void CStravelXML::GetParameterDefinitionsPath(CString& strPath, LPCTSTR lpszModule, LPCTSTR lpszFile) {
  // The file asked for wins if it exists as a regular file. Otherwise the path is built from the
  // module name in lower case, so module "ABC" leads to "abc.xml". That second path is not tested
  // here; a missing file shows up when the caller loads it.
  const CString file = FileNameOnly(lpszFile);
  if (!file.IsEmpty()) {
    const CString preferred = FindProgramFile(file);
    if (IsFile(preferred)) {
      strPath = preferred;
      return;
    }
  }
  CString name = FileNameOnly(lpszModule);
  name.MakeLower();
  strPath = FindProgramFile(name + ".xml");
}

int CStravelXML::ReadModuleParameters(LPCTSTR lpszModule, int& nMajor, int& nMinor, LPCTSTR lpszFile) {
  // Both are zeroed before anything can fail, so the caller reads 0 and 0 after every early
  // return.
  nMajor = 0;
  nMinor = 0;
  CString path;
  GetParameterDefinitionsPath(path, lpszModule, lpszFile);
  const int nLoaded = LoadForReading(path);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull()) return Done(kMissing);
  CString name;
  GetAttribute(root, "Name", name);
  // The document has to name the module that was asked for, ignoring case, because the path may
  // have come from lpszFile and not from the module name. A null module is compared as empty text.
  if (name.CompareNoCase(lpszModule != nullptr ? lpszModule : "") != 0) return Done(kMissing);

  int nVersion = 0;
  // A missing version does not stop the reading: the parameters are still collected, and the
  // status is returned at the end unless a missing section replaces it with kMissing.
  const int nResult = GetAttributeInt(root, "SWVersion", nVersion);
  if (nResult == 0) {
    // The low four bits are the minor number and the rest the major: 35 gives 2 and 3, since 35 =
    // 2 * 16 + 3.
    nMajor = nVersion / 16;
    nMinor = nVersion % 16;
  }
  const CXmlElement parameters = FindElement(root, "Parameters");
  const CXmlElement enumerations = FindElement(root, "Enumerations");
  // Both sections are required before the first parameter is read, because each parameter may
  // refer to a list in Enumerations.
  if (parameters.IsNull() || enumerations.IsNull()) return Done(kMissing);
  ForEachChildNamed(parameters, "Parameter", [&](const CXmlNode& parameter) {
    ReadParameterDefinition(parameter, enumerations);
    return true;
  });
  return Done(nResult);
}

void CStravelXML::ReadParameterDefinition(const CXmlNode& parameter, const CXmlNode& enumerations) {
  CStravelParameterDef definition;
  CString text;
  // n is reused for one attribute after another. Each use first checks that the read returned 0
  // and otherwise falls back to a fixed default, so a value left from the previous attribute is
  // never stored.
  int n = 0;
  GetAttribute(parameter, "Name", text);
  definition.SetName(text);
  definition.SetExtId(GetAttributeInt(parameter, "ExtId", n) == 0 ? n : 0);
  if (GetAttributeInt(parameter, "EnumReference", n) == 0) {
    CDWordArray values;
    CStringArray names;
    // A reference to no list, or to a list without "Count", gives no choices.
    if (FindDWordEnumList(enumerations, n, values, names) != 0) {
      values.RemoveAll();
      names.RemoveAll();
    }
    definition.SetEnumeration(values, names);
  }
  GetAttribute(parameter, "Units", text);
  definition.SetUnits(text);
  int nHigh = 0;
  int nLow = 0;
  // The range is set only when both limits can be read; with just one of them the definition keeps
  // the range it was built with.
  if (GetAttributeInt(parameter, "RangeHigh", nHigh) == 0 && GetAttributeInt(parameter, "RangeLow", nLow) == 0) {
    definition.SetRange(nLow, nHigh);
  }
  definition.SetPrecision(GetAttributeInt(parameter, "Precision", n) == 0 ? n : 0);
  definition.SetParameterType(GetAttributeInt(parameter, "ParameterType", n) == 0 ? n : 0);
  // Access and Count fall back to 1 when absent, while the other numbers fall back to 0.
  definition.SetAccess(GetAttributeInt(parameter, "Access", n) == 0 ? n : 1);
  definition.SetCount(GetAttributeInt(parameter, "Count", n) == 0 ? n : 1);
  definition.SetSigned(GetAttributeInt(parameter, "Signed", n) == 0 && n > 0 ? 1 : 0);
  definition.SetSize(GetAttributeInt(parameter, "Size", n) == 0 ? n : 0);
  // The frame's name and number are never set from a parameter dialog.
  if (definition.GetName() == "Frame Name" || definition.GetName() == "Frame Id") definition.SetAccess(0);
  m_helper.AddParameterDef(definition);
}

int CStravelXML::ReadFrameEnumeration(CWordArray& values, CStringArray& names) {
  // Emptied first, so a failure before the list lookup does not leave the caller with entries from
  // an earlier call.
  values.RemoveAll();
  names.RemoveAll();
  CString path;
  // With no file name given, the path always comes from the frame module's name. The load goes
  // through m_pDocument, like the other readers here, so this should not be called while another
  // document is still being read.
  GetParameterDefinitionsPath(path, kFrameModule, "");
  const int nLoaded = LoadForReading(path);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull()) return Done(kMissing);
  CString name;
  GetAttribute(root, "Name", name);
  if (name.CompareNoCase(kFrameModule) != 0) return Done(kMissing);
  const CXmlElement enumerations = FindElement(root, "Enumerations");
  if (enumerations.IsNull()) return Done(kMissing);
  return Done(FindWordEnumList(enumerations, kSyncTypeEnumeration, values, names));
}

// ---- a hardware snapshot's versions and parameter values

CXmlElement CStravelXML::FindDetectedElement(const CXmlNode& group, int nSlotId) {
  const CXmlElement slot = FindChildWithNumber(group, "Slot", "Id", nSlotId);
  return slot.IsNull() ? CXmlElement() : FindElement(slot, "Detected");
}

// A result of 0 does not mean that something was found. When the group, the slot or its Detected
// element is absent, 0 is returned and strDevice and strVersion are left untouched, so the caller
// should empty them beforehand.
int CStravelXML::ReadDeviceVersions(LPCTSTR lpszPath, int nSlot, int nGroup, CString& strDevice, CString& strVersion) {
  const int nLoaded = LoadForReading(lpszPath);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kSnapshotRoot) return Done(kMissing);

  // Slot 0 of group 0 stands for the frame itself, which has its own element outside DeviceGroups.
  // Its Version is optional here, whereas a detected card without SWVersion gives kMissing.
  if (nSlot == 0 && nGroup == 0) {
    const CXmlElement frame = FindElement(root, "Frame");
    if (!frame.IsNull()) {
      strDevice = kFrameModule;
      GetAttribute(frame, "Version", strVersion);
      ReadParameterStatuses(frame);
    }
    return Done(0);
  }
  const CXmlElement groups = FindElement(root, "DeviceGroups");
  if (groups.IsNull()) return Done(kMissing);
  // Every group number other than 1, 2 and 3 ends up as "Control Cards", including group 0 with a
  // slot other than 0.
  LPCTSTR lpszGroup = nGroup == 1   ? "Input Cards"
                      : nGroup == 2 ? "Output Cards"
                      : nGroup == 3 ? "Crosspoint Cards"
                                    : "Control Cards";
  // Only the group of the module's kind answers.
  const CXmlElement group = FindChildWithText(groups, "Group", "Name", lpszGroup);
  if (group.IsNull()) return Done(0);
  const CXmlElement detected = FindDetectedElement(group, nSlot);
  if (detected.IsNull()) return Done(0);
  // A detected card must carry both attributes. If only SWVersion is missing, strDevice has
  // already been filled when kMissing is returned, and no parameter values are read.
  if (GetAttribute(detected, "Device", strDevice) != 0) return Done(kMissing);
  if (GetAttribute(detected, "SWVersion", strVersion) != 0) return Done(kMissing);
  ReadParameterStatuses(detected);
  return Done(0);
}

// Builds one status per Parameter, with values and texts as parallel lists: entry i of one belongs
// to entry i of the other. A parameter without a readable ValueType or value is still added, with
// empty lists.
void CStravelXML::ReadParameterStatuses(const CXmlNode& element) {
  ForEachChildNamed(element, "Parameter", [&](const CXmlNode& parameter) {
    CStravelParameterStatus status;
    CString name;
    GetAttribute(parameter, "Name", name);
    status.SetName(name);
    CDWordArray values;
    CStringArray texts;
    int nType = 0;
    if (GetAttributeInt(parameter, "ValueType", nType) == 0) {
      if (nType == 2) {
        status.SetText(1);
        CString text;
        if (GetAttribute(parameter, "Value", text) == 0) {
          // For a text the number list gets the type 2 as a filler, which keeps it as long as the
          // text list.
          values.Add(2);
          texts.Add(text);
        }
      } else {
        long lValue = 0;
        // A single Value is tried first; only when it cannot be read are the instances collected.
        if (GetAttributeLong(parameter, "Value", lValue) == 0) {
          // Negative numbers keep their bit pattern in the unsigned type: -1 is stored as
          // 4294967295.
          values.Add(static_cast<DWORD>(lValue));
          texts.Add(CString());
        } else {
          CWordArray instances;
          ReadDWordInstances(parameter, values, instances);
          // Numbers have no text, so the list is grown with empty strings to match; three
          // instances give three empty texts. The instance numbers themselves are dropped.
          texts.SetSize(values.GetSize());
        }
      }
    }
    status.SetValuesAndTexts(values, texts);
    m_helper.AddParameterStatus(status);
    return true;
  });
}

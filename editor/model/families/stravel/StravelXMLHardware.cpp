// The hardware configuration document of a Stravel frame (root
// "SV-HW-CONFIG"): the partial "hardware.xml" the editor writes for a
// download, the snapshot the frame prepares for an upload, the frame's own
// "hardware.xml", and the card slot elements of its groups.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSubmodule.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "platform/xml/XmlNode.h"

namespace {

// The document's frame type of a size code, and back.
LPCTSTR FrameTypeText(int nSizeCode) {
  // Together with SizeCodeOfFrameType this must stay a matching pair: 7, 6 and 9 become "1", "2"
  // and "3" and come back unchanged. Anything else becomes "0", which reads back as size code 8.
  switch (nSizeCode) {
    case 7:
      return "1";
    case 6:
      return "2";
    case 9:
      return "3";
    default:
      return "0";
  }
}

int SizeCodeOfFrameType(int nType) {
  switch (nType) {
    case 2:
      return 6;
    case 1:
      return 7;
    case 3:
      return 9;
    default:
      return 8;
  }
}

// "major.minor" as two numbers of 0-255; a number the text does not give
// (or gives out of range) counts as 0.
void ParseVersion(const CString& text, int& nMajor, int& nMinor) {
  int a = 0, b = 0;
  const int n = std::sscanf(text, "%d.%d", &a, &b);
  // Each part is tested on its own: "12.300" gives 12 and 0, and "7" gives 7 and 0. The limit of
  // 255 lets callers pack both parts as major * 256 + minor, at most 65535, which fits a WORD.
  nMajor = n >= 1 && a >= 0 && a <= 255 ? a : 0;
  nMinor = n >= 2 && b >= 0 && b <= 255 ? b : 0;
}

// A missing Device attribute leaves the text blank, so it counts the same as the word "Empty" that
// WriteCardGroup writes for an unused slot.
bool IsEmptyDevice(const CString& device) { return device.IsEmpty() || device.CompareNoCase("Empty") == 0; }

}  // namespace

// The document is released whether or not the save worked; the result of the save is kept first
// and returned.
int CStravelXML::SaveAndRelease(LPCTSTR lpszPath) {
  const int nSaved = SaveFile(lpszPath);
  ReleaseDocument();
  return nSaved;
}

// ---- writing

int CStravelXML::WriteHardwareConfig(LPCTSTR lpszPath) {
  // Writes the frame parameters and the two card groups, then saves. The helpers below use
  // m_pFrame without a test of their own, so this check has to come first.
  if (m_pFrame == nullptr) return kMissing;
  const int nCreated = CreateDocument();
  if (nCreated != 0) return nCreated;
  const CXmlElement root = CreateElement(kSnapshotRoot);
  SetAttribute(root, "Type", "Partial");
  WriteFrameParameters(AppendElement(root, "Frame"));
  const CXmlElement groups = AppendElement(root, "DeviceGroups");
  SetAttributeInt(groups, "Count", 2);
  // Must come before the card groups, which read the mixed state this leaves on the TDM cards.
  MarkTdmCardUsage();
  WriteInputCardGroup(groups);
  WriteOutputCardGroup(groups);
  m_pDocument->AppendChild(root);
  return SaveAndRelease(lpszPath);
}

void CStravelXML::WriteFrameParameters(const CXmlElement& frame) {
  CStravelRouter& router = *m_pFrame;
  WriteParameterText(frame, 0, "Frame Type", FrameTypeText(router.GetFrameSize()));
  WriteParameterInt(frame, 0, "Frame Id", router.GetFrameID());
  CString name;
  router.GetFrameName(name);
  WriteParameterText(frame, 0, "Frame Name", name);

  // The modes cover every sync port, while a port appears in the reference list only in mode 1 and
  // in the timing list only in mode 2. That is why each list has its own port numbers beside its
  // values.
  CWordArray modePorts, referencePorts, timingPorts;
  CDWordArray modes, references, timings;
  if (const CStravelSyncCard* pSync = router.GetSyncCardManager()->GetCard(0)) {
    for (int i = 0; i < pSync->GetSyncPortCount(); ++i) {
      const StravelSyncPort& port = *pSync->GetSyncPort(i);
      modePorts.Add(static_cast<WORD>(port.nPort));
      modes.Add(static_cast<DWORD>(port.nSwitchMode));
      if (port.nSwitchMode == 1) {
        referencePorts.Add(static_cast<WORD>(port.nPort));
        references.Add(static_cast<DWORD>(port.nIOSyncType));
      } else if (port.nSwitchMode == 2) {
        timingPorts.Add(static_cast<WORD>(port.nPort));
        timings.Add(static_cast<DWORD>(port.nDelay * 2 + 2 * CStravelSyncCard::kDelayBias));
      }
    }
  }
  // The parameter gets the number of entries and -1 as its value, and the entries follow as
  // instances of port and value. An empty list is left out unless bAlways is set.
  auto writeList = [&](LPCTSTR lpszName, const CWordArray& ports, const CDWordArray& values, bool bAlways) {
    if (!bAlways && ports.GetSize() == 0) return;
    WriteDWordInstances(WriteParameterInt(frame, static_cast<int>(ports.GetSize()), lpszName, -1), ports, values);
  };
  // Written even when there is no sync card, because ReadFrameParameters looks at the other sync
  // lists only after it has found this one.
  writeList("Sync Mode", modePorts, modes, true);
  writeList("Sync Reference", referencePorts, references, false);
  writeList("Sync Timing", timingPorts, timings, false);
  CWordArray lines, enabled;
  const int nLines = GetSyncEnables(lines, enabled);
  WriteWordInstances(WriteParameterInt(frame, nLines, "Sync Enable", -1), lines, enabled);
  WriteParameterInt(frame, 0, "Redundant Switch Mode", router.GetRedundantSwitchOver());
  WriteParameterInt(frame, 0, "Double Density Mode", router.GetRedundantPath());
  // Slots count from 0 in the frame and from 1 in the document; ReadFrameParameters takes the 1
  // off again.
  WriteParameterInt(frame, 0, "TDM Starting Slot", router.GetTdmStartingSlot() + 1);
}

// Writes one Slot for each card position found on the chosen side. A position with no card object
// gets no element, while one without a usable module gets a Slot marked "Empty" that carries
// neither parameters nor a Count. Both sorts of Slot element that are written add to the group's
// Count.
void CStravelXML::WriteCardGroup(const CXmlElement& groups, bool bInputs) {
  CStravelRouter& router = *m_pFrame;
  const CXmlElement group = AppendElement(groups, "Group");
  SetAttribute(group, "Name", bInputs ? "Input Cards" : "Output Cards");
  const int nSize = router.GetFrameSize();
  const int nSlots = bInputs ? CStravelRouter::GetInputSlotCount(nSize) : CStravelRouter::GetOutputSlotCount(nSize);
  int nWritten = 0;
  for (int i = 0; i < nSlots; ++i) {
    CNX_AltrivonMatrixCard* pCard =
        router.GetConfiguredCards()->FindCard(i, bInputs ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard);
    if (pCard == nullptr) continue;
    const CXmlElement slot = AppendElement(group, "Slot");
    ++nWritten;
    SetAttributeInt(slot, "Id", i + 1);
    const CXmlElement configured = AppendElement(slot, "Configured");
    const CStravelModule* pModule = m_helper.FindModule(pCard->GetCardClassID());
    if (pCard->GetCardClass() == CStravelRouter::kNoCardClass || pModule == nullptr ||
        (!bInputs && pCard->IsEmptyModule())) {
      SetAttribute(configured, "Device", "Empty");
      continue;
    }
    CString device = pModule->GetName();
    if (pModule->GetSupportOptions() != 0) {
      CWordArray options;
      pCard->GetPluginOptions(options);
      // The options are sorted by id so that the same set gives the same device text, whatever
      // order the card holds them in.
      std::vector<WORD> sorted(options.GetData(), options.GetData() + options.GetSize());
      std::sort(sorted.begin(), sorted.end());
      for (WORD option : sorted) {
        // The descriptions are joined straight onto the module name. ModuleOfDevice later splits
        // the text at the first '+', which it counts as part of the name.
        if (const CStravelSubmodule* pSubmodule = m_helper.FindSubmodule(option)) device += pSubmodule->GetDescription();
      }
    }
    SetAttribute(configured, "Device", device);
    // Stands for "Sync Select" and "Audio Reference", which are written for every fitted card.
    // Each optional parameter below adds to it, so the Count attribute can be set only at the end.
    int nCount = 2;
    WriteParameterInt(configured, 0, "Sync Select", pCard->GetCardOptionFlags());
    WriteParameterInt(configured, 0, "Audio Reference", pCard->GetAudioRef());
    int nDelay = 0;
    // The card's sync selection doubles as the port number looked up on the sync card. No delay is
    // written when that port has no timing.
    if (GetSyncPortTiming(pCard->GetCardOptionFlags(), &nDelay)) {
      WriteParameterInt(configured, 0, "Trigger Delay", nDelay);
      ++nCount;
    }
    // The derived type is written only for a TDM card whose state is known, -1 meaning unknown. If
    // the card already has a parameter of that name, WriteCardParameters writes it, and adding one
    // here would put it in the element twice.
    if (pModule->IsTDMCard() != 0 && pCard->GetMixedState() != -1 &&
        pCard->GetParameterManager().FindParameterByName("Crosspoint Type") == nullptr) {
      WriteParameterInt(configured, 0, "Crosspoint Type", pCard->GetMixedState());
      ++nCount;
    }
    nCount += WriteCardParameters(configured, &pCard->GetParameterManager());
    SetAttributeInt(configured, "Count", nCount);
  }
  SetAttributeInt(group, "Count", nWritten);
}

// Returns the number of Parameter elements written, not of parameters read. Three entries of one
// name with indexes 0, 1 and 2 become a single element with three instances and count as 1.
int CStravelXML::WriteCardParameters(const CXmlElement& configured, const CParameterManager* pParameters) {
  if (pParameters == nullptr) return 0;
  int nWritten = 0;
  CWordArray indexes;
  CDWordArray values;
  const int nCount = pParameters->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const CParameter& parameter = *pParameters->GetParameter(i);
    const CString name = parameter.GetName();
    // These three are written by WriteCardGroup from the card's own fields and the sync port, so a
    // stored copy would repeat them.
    if (name == "Audio Reference" || name == "Sync Select" || name == "Trigger Delay") continue;
    // Index -1 marks a plain value, which is written directly; any other index makes the parameter
    // one entry of a list.
    if (parameter.GetIndex() == -1) {
      WriteParameterInt(configured, 0, name, parameter.GetValue());
      ++nWritten;
      continue;
    }
    indexes.Add(static_cast<WORD>(parameter.GetIndex()));
    values.Add(static_cast<DWORD>(parameter.GetValue()));
    const CParameter* pNext = i + 1 < nCount ? pParameters->GetParameter(i + 1) : nullptr;
    // The list stays open while the next parameter has the same name. This relies on entries of
    // one name standing next to each other; a name that comes back later starts a second element.
    if (pNext != nullptr && pNext->GetName() == name) continue;
    WriteDWordInstances(WriteParameterInt(configured, static_cast<int>(indexes.GetSize()), name, -1), indexes, values);
    ++nWritten;
    indexes.RemoveAll();
    values.RemoveAll();
  }
  return nWritten;
}

// ---- reading

int CStravelXML::ReadHardwareSnapshot(LPCTSTR lpszPath) {
  if (m_pFrame == nullptr) return kMissing;
  const int nLoaded = LoadForReading(lpszPath);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kSnapshotRoot) return Done(kMissing);
  const CXmlElement frame = FindElement(root, "Frame");
  // Has to run before the groups: it sets the frame size and resets the card slots, so cards read
  // earlier would be lost. Its result is not used, so a frame element without an id does not stop
  // the cards from being read.
  if (!frame.IsNull()) ReadFrameParameters(frame);
  const CXmlElement groups = FindElement(root, "DeviceGroups");
  if (groups.IsNull()) return Done(kMissing);
  int nResult = 0;
  ForEachChildNamed(groups, "Group", [&](const CXmlNode& group) {
    CString name;
    GetAttribute(group, "Name", name);
    if (name == "Input Cards" || name == "Output Cards") {
      nResult = ReadSnapshotCardGroup(group);
    } else if (name == "Crosspoint Cards") {
      nResult = ReadCrosspointCardSlots(group);
    }
    return nResult == 0;
  });
  return Done(nResult);
}

int CStravelXML::ReadFrameParameters(const CXmlNode& frame) {
  CStravelRouter& router = *m_pFrame;
  int nFrameId = 0;
  // The id is required, and without it nothing in the frame is changed. It is not stored; its one
  // use is to name a frame whose name is blank, so id 3 gives "Stravel 3".
  if (FindParameterInt(frame, "Frame Id", nFrameId) != 0) return kMissing;
  CString name;
  if (FindParameterText(frame, "Frame Name", name) == 0) {
    if (name.IsEmpty()) name.Format("Stravel %d", nFrameId);
    router.SetFrameName(static_cast<LPCTSTR>(name));
  }
  int nValue = 0;
  if (FindParameterInt(frame, "Frame Type", nValue) == 0) {
    router.SetFrameSize(SizeCodeOfFrameType(nValue));
    // The slots follow the frame size, so they are reset after the size is set: true here for the
    // configured size, false below for the detected one.
    router.ResetCardSlots(true);
  }
  if (FindParameterInt(frame, "Detected Frame Type", nValue) == 0) {
    router.SetDetectedFrameSize(SizeCodeOfFrameType(nValue));
    router.ResetCardSlots(false);
  }

  // The sync lists: the modes first, the rest only with them.
  int nResult = 0;
  CStravelSyncCard* pSync = router.GetSyncCardManager()->GetCard(0);
  // The instances are read as values first and ports second, the reverse of this helper's own
  // parameters.
  auto readList = [&](LPCTSTR lpszName, CWordArray& ports, CWordArray& values) {
    const CXmlElement parameter = FindChildWithText(frame, "Parameter", "Name", lpszName);
    return parameter.IsNull() ? kMissing : ReadWordInstances(parameter, values, ports);
  };
  CWordArray modePorts, modes;
  // Without this list the result is kMissing, which is returned at the end, but the frame's
  // remaining settings are still read.
  nResult = readList("Sync Mode", modePorts, modes);
  if (nResult == 0 && pSync != nullptr) {
    // The modes have to be on the sync card before the timings are read, because the loop below
    // tests each port's mode.
    pSync->SetSwitchModes(modePorts, modes);
    CWordArray ports, values;
    if (readList("Sync Reference", ports, values) == 0) pSync->SetIOSyncTypes(ports, values);
    if (readList("Sync Timing", ports, values) == 0) {
      // A timing counts only for a port in mode 2, matched by its port (the
      // list names only some ports, so positions need not match the modes').
      for (INT_PTR i = 0; i < ports.GetSize() && i < values.GetSize(); ++i) {
        const StravelSyncPort* pPort = pSync->FindSyncPort(ports[i]);
        // The value is set to 0 rather than removed, so ports and values keep the same positions.
        if (pPort == nullptr || pPort->nSwitchMode != 2) values[i] = 0;
      }
      pSync->SetDelays(ports, values);
    }
    nResult = readList("Detected Reference", ports, values);
    if (nResult == 0) pSync->SetDetectedSyncTypes(ports, values);
    // Only "Detected Reference" may be absent without changing the result; any other error from
    // reading it is passed on.
    if (nResult == kMissing) nResult = 0;
  }
  if (FindParameterInt(frame, "Redundant Switch Mode", nValue) == 0) router.SetRedundantSwitchOver(nValue);
  if (FindParameterInt(frame, "Double Density Mode", nValue) == 0) {
    // Values 0, 1 and 2 are accepted; anything else falls back to 0.
    router.SetRedundantPath(nValue < 0 || nValue > 2 ? 0 : nValue);
  }
  if (FindParameterInt(frame, "TDM Starting Slot", nValue) == 0) router.SetTdmStartingSlot(nValue - 1);
  return nResult;
}

int CStravelXML::ReadSnapshotCardGroup(const CXmlNode& group) {
  int nGroupId = 0;
  // The group id is optional and becomes 0 when it is missing or cannot be read. It is handed on
  // to each card of the group.
  if (GetAttributeInt(group, "Id", nGroupId) != 0) nGroupId = 0;
  ForEachChildNamed(group, "Slot", [&](const CXmlNode& slot) {
    int nSlotId = 0;
    GetAttributeInt(slot, "Id", nSlotId);
    // One slot may describe both what is set up and what was found. The two are read separately,
    // each into its own card manager, and either may be absent.
    const CXmlElement configured = FindElement(slot, "Configured");
    if (!configured.IsNull()) ReadSnapshotCard(configured, nSlotId, true, nGroupId);
    const CXmlElement detected = FindElement(slot, "Detected");
    if (!detected.IsNull()) ReadSnapshotCard(detected, nSlotId, false, nGroupId);
    return true;
  });
  return 0;
}

// Splits a device text into the module name, which keeps the '+', and the options behind it. As an
// example, "AB+DXMX" looks up "AB+" with the options "DXMX". Without a '+' the whole text serves
// as both. The result is null when the helper knows no module of that name.
const CStravelModule* CStravelXML::ModuleOfDevice(const CString& device, CString& options) const {
  CString name = device;
  options = device;
  const int nPlus = device.Find('+');
  if (nPlus >= 0) {
    name = device.Left(nPlus + 1);
    options = device.Mid(nPlus + 1);
  }
  return m_helper.FindModuleByName(name);
}

// Puts a module on a card, for both the snapshot and the hardware document. The general port
// counts are set first because the option branches further down may replace them with the audio
// counts.
void CStravelXML::ApplyModuleToCard(CNX_AltrivonMatrixCardManager& cards, CNX_AltrivonMatrixCard& card,
                                    const CStravelModule& module, const CString& options, int nCardType) {
  card.SetCardClass(module.GetClass());
  card.SetCardClassDescr(module.GetName());
  card.SetNumPhysOuts(module.GetOutputs());
  card.SetNumPhysIns(module.GetInputs());
  card.SetCardClassID(module.GetId());
  // A dual-output module takes two slots: its own and the one below. The lower card gets the same
  // class but no description, ports, class id or group, so the module is counted once. In slot 0
  // there should be nothing below to cover, and a card that is not found is skipped.
  if (module.GetDualOutput() != 0) {
    card.SetBackPanelFlags(7);
    if (CNX_AltrivonMatrixCard* pCovered = cards.FindCard(card.GetSlot() - 1, nCardType)) {
      pCovered->SetBackPanelFlags(14);
      pCovered->SetCardClass(module.GetClass());
      pCovered->SetCardClassDescr("");
      pCovered->SetNumPhysOuts(0);
      pCovered->SetNumPhysIns(0);
      pCovered->SetCardClassID(0);
      pCovered->SetCardGroupID(0);
    }
  }
  if (module.GetSupportOptions() != 0) {
    CWordArray added;
    // The option text is only searched for these codes, so their order and what stands between
    // them do not matter. "DX" becomes the submodule name "SV-DX"; a submodule the helper does not
    // know is left out.
    for (LPCTSTR lpszOption : {"DX", "MX"}) {
      if (options.Find(lpszOption) < 0) continue;
      CString submodule;
      submodule.Format("SV-%s", lpszOption);
      if (const CStravelSubmodule* pSubmodule = m_helper.FindSubmoduleByName(submodule)) {
        added.Add(static_cast<WORD>(pSubmodule->GetProductId()));
      }
    }
    if (added.GetSize() == 0) {
      // With no option recognised, earlier options are cleared, so the card does not keep those of
      // its former module.
      card.ClearPluginOptions();
    } else {
      card.SetPluginOptions(added);
      if (ContainsAudioOrDataClass(added) == 1) {
        card.SetNumPhysOuts(module.GetAudioOutputs());
        card.SetNumPhysIns(module.GetAudioInputs());
      }
    }
  } else if (module.GetMode() >= 0) {
    CWordArray ids;
    CStringArray names;
    m_helper.GetOutputSubmodules(12, ids, names);
    card.SetPluginOptions(ids);
    card.SetNumPhysOuts(module.GetAudioOutputs());
    card.SetNumPhysIns(module.GetAudioInputs());
  }
}

// Fills one card of the configured or the detected manager from a snapshot element. An empty
// device, an unknown module or a position that is not found ends the call before any card is
// touched. Attributes and parameters that are absent count as 0.
void CStravelXML::ReadSnapshotCard(const CXmlNode& element, int nSlotId, bool bConfigured, int nGroupId) {
  CString device, version, xmlName;
  GetAttribute(element, "Device", device);
  const bool bHasVersion = GetAttribute(element, "SWVersion", version) == 0;
  GetAttribute(element, "XmlName", xmlName);
  int nRestricted = 0, nIncompatible = 0, nSyncSelect = 0, nAudioReference = 0;
  GetAttributeInt(element, "Restricted", nRestricted);
  GetAttributeInt(element, "Incompatible", nIncompatible);
  FindParameterInt(element, "Sync Select", nSyncSelect);
  FindParameterInt(element, "Audio Reference", nAudioReference);
  if (IsEmptyDevice(device)) return;
  CString options;
  const CStravelModule* pModule = ModuleOfDevice(device, options);
  if (pModule == nullptr) return;
  CNX_AltrivonMatrixCardManager& cards = bConfigured ? *m_pFrame->GetConfiguredCards() : *m_pFrame->GetDetectedCards();
  // The side is taken from the module's type, not from the group the slot stands in. Slot ids
  // count from 1, card positions from 0.
  CNX_AltrivonMatrixCard* pCard = cards.FindCard(nSlotId - 1, pModule->GetType());
  if (pCard == nullptr) return;
  pCard->SetCardOptionFlags(nSyncSelect);
  pCard->SetAudioRef(nAudioReference);
  pCard->SetCardGroupID(nGroupId);
  pCard->SetXmlName(xmlName);
  pCard->SetRestricted(nRestricted == 1 ? 1 : 0);
  pCard->SetIncompatible(nIncompatible == 1 ? 1 : 0);
  if (!bConfigured) {
    int nMajor = 0, nMinor = 0;
    // Only detected cards carry a version, packed as major * 256 + minor: "2.10" gives 2 * 256 +
    // 10 = 522. Without the attribute it is set to 0.
    if (bHasVersion) ParseVersion(version, nMajor, nMinor);
    pCard->SetVersion(nMajor * 256 + nMinor);
  }
  ApplyModuleToCard(cards, *pCard, *pModule, options, pModule->GetType());
}

// Reads back only the configured input and output cards. Unlike ReadHardwareSnapshot it applies no
// frame parameters and resets no slots, so the card positions must already exist for the cards to
// be found.
int CStravelXML::ReadHardwareConfig(LPCTSTR lpszPath) {
  if (m_pFrame == nullptr) return kMissing;
  const int nLoaded = LoadForReading(lpszPath);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kSnapshotRoot) return Done(kMissing);
  const CXmlElement groups = FindElement(root, "DeviceGroups");
  if (groups.IsNull()) return Done(kMissing);
  int nResult = 0;
  ForEachChildNamed(groups, "Group", [&](const CXmlNode& group) {
    CString name;
    GetAttribute(group, "Name", name);
    if (name == "Input Cards" || name == "Output Cards") nResult = ReadConfiguredCards(group, name == "Input Cards");
    return nResult == 0;
  });
  return Done(nResult);
}

// The group decides the side here, where ReadSnapshotCard goes by the module's type. Slots that
// are empty, name an unknown module or have no card position are skipped without an error.
int CStravelXML::ReadConfiguredCards(const CXmlNode& group, bool bInputs) {
  int nResult = 0;
  const int nCardType = bInputs ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard;
  CNX_AltrivonMatrixCardManager& cards = *m_pFrame->GetConfiguredCards();
  ForEachChildNamed(group, "Slot", [&](const CXmlNode& slot) {
    int nSlotId = 0;
    GetAttributeInt(slot, "Id", nSlotId);
    const CXmlElement configured = FindElement(slot, "Configured");
    if (configured.IsNull()) return true;
    CString device, options;
    GetAttribute(configured, "Device", device);
    if (IsEmptyDevice(device)) return true;
    const CStravelModule* pModule = ModuleOfDevice(device, options);
    CNX_AltrivonMatrixCard* pCard = pModule != nullptr ? cards.FindCard(nSlotId - 1, nCardType) : nullptr;
    if (pCard == nullptr) return true;
    int nSyncSelect = 0, nAudioReference = 0;
    FindParameterInt(configured, "Sync Select", nSyncSelect);
    FindParameterInt(configured, "Audio Reference", nAudioReference);
    pCard->SetCardOptionFlags(nSyncSelect);
    pCard->SetAudioRef(nAudioReference);
    // The document names no group: the card takes its module's, as every
    // placement of a module gives it. A card read with none would differ
    // from the one it was written from, and the comparison after an upload
    // would find every frame changed.
    pCard->SetCardGroupID(pModule->GetGroup());
    // Comes after the card's own group is set. For a dual-output module it also clears the group
    // of the card in the slot below.
    ApplyModuleToCard(cards, *pCard, *pModule, options, nCardType);
    nResult = ReadCardParameters(configured, &pCard->GetParameterManager());
    return true;
  });
  return nResult;
}

// Replaces all parameters of the card with those in the element, the reverse of
// WriteCardParameters. Each new parameter is handed to the manager as a pointer and not freed
// here. A null manager gives kMissing.
int CStravelXML::ReadCardParameters(const CXmlNode& card, CParameterManager* pParameters) {
  if (pParameters == nullptr) return kMissing;
  pParameters->RemoveAll();
  int nResult = 0;
  auto add = [pParameters](const CString& name, int nIndex, int nValue) {
    auto* pParameter = new CParameter;
    pParameter->SetName(name);
    pParameter->SetIndex(nIndex);
    pParameter->SetValue(nValue);
    pParameter->SetGroup(0);
    pParameters->AddParameter(pParameter);
  };
  ForEachChildNamed(card, "Parameter", [&](const CXmlNode& parameter) {
    CString name;
    GetAttribute(parameter, "Name", name);
    // The first two are kept in fields of the card and the delay is worked out from the sync port,
    // so none of them belongs in the parameter list.
    if (name.CompareNoCase("Sync Select") == 0 || name.CompareNoCase("Audio Reference") == 0 ||
        name.CompareNoCase("Trigger Delay") == 0) {
      return true;
    }
    int nValue = 0;
    nResult = GetAttributeInt(parameter, "Value", nValue);
    if (nResult == 0) {
      // A readable Value means a plain parameter, stored with index -1, which is the mark
      // WriteCardParameters looks for.
      add(name, -1, nValue);
      return true;
    }
    CDWordArray values;
    CWordArray indexes;
    nResult = ReadDWordInstances(parameter, values, indexes);
    // Each instance becomes a parameter of its own under the shared name. They are added one after
    // another, the order WriteCardParameters needs to join them again. The cast back to int
    // restores negative values that were stored as DWORD.
    for (INT_PTR i = 0; i < values.GetSize(); ++i) add(name, indexes[i], static_cast<int>(values[i]));
    return true;
  });
  return nResult;
}

// Needs no frame: the results go only into the caller's arrays. Those of a group are cleared when
// the group is found, so if the document lacks it, or loading fails, they keep what they held
// before the call.
int CStravelXML::ReadControlAndCrosspointCards(LPCTSTR lpszPath, CWordArray& controlSlots,
                                               CStringArray& controlDevices, CWordArray& controlVersions,
                                               CWordArray& controlReserved, CWordArray& xpointSlots,
                                               CStringArray& xpointDevices, CWordArray& xpointVersions,
                                               CWordArray& xpointReserved) {
  const int nLoaded = LoadForReading(lpszPath);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kSnapshotRoot) return Done(kMissing);
  const CXmlElement groups = FindElement(root, "DeviceGroups");
  if (groups.IsNull()) return Done(kMissing);
  int nResult = 0;
  ForEachChildNamed(groups, "Group", [&](const CXmlNode& group) {
    CString name;
    GetAttribute(group, "Name", name);
    if (name == "Control Cards") {
      nResult = ReadCardGroupSlots(group, controlSlots, controlDevices, controlVersions, controlReserved);
    } else if (name == "Crosspoint Cards") {
      nResult = ReadCardGroupSlots(group, xpointSlots, xpointDevices, xpointVersions, xpointReserved);
    }
    return nResult == 0;
  });
  return Done(nResult);
}

// ---- card slot elements

int CStravelXML::ReadCrosspointCardSlots(const CXmlNode& group) {
  if (m_pFrame == nullptr) return 0;
  CStravelXpointCardMng& cards = *m_pFrame->GetXpointCardManager();
  cards.RemoveAllCards();
  ForEachChildNamed(group, "Slot", [&](const CXmlNode& slot) {
    auto* pCard = new CStravelXpointCard;
    const CXmlElement detected = FindElement(slot, "Detected");
    if (!detected.IsNull()) {
      int nId = -1, nRestricted = -1, nIncompatible = -1;
      CString device, xmlName, version;
      GetAttributeInt(slot, "Id", nId);
      GetAttribute(detected, "Device", device);
      GetAttribute(detected, "XmlName", xmlName);
      GetAttributeInt(detected, "Restricted", nRestricted);
      GetAttributeInt(detected, "Incompatible", nIncompatible);
      pCard->SetName(xmlName);
      // Only a value of exactly 1 sets the flag; the starting value of -1, kept when the attribute
      // is absent, counts as not set.
      pCard->SetRestricted(nRestricted == 1 ? 1 : 0);
      pCard->SetIncompatible(nIncompatible == 1 ? 1 : 0);
      if (GetAttribute(detected, "SWVersion", version) == 0) {
        int nMajor = 0, nMinor = 0;
        ParseVersion(version, nMajor, nMinor);
        pCard->SetVersionMajor(nMajor);
        pCard->SetVersionMinor(nMinor);
      }
      pCard->SetSlot(nId - 1);
      pCard->SetPosition(1);
      // An empty slot keeps its card but is marked as not present, and its product id is not read.
      if (!IsEmptyDevice(device)) {
        pCard->SetPresent(1);
        int nProductId = 0;
        if (GetAttributeInt(detected, "ProductId", nProductId) == 0) pCard->SetClassId(nProductId);
      } else {
        pCard->SetPresent(0);
      }
    }
    // The manager gets the pointer once the card is filled; nothing here deletes it.
    cards.AddCard(pCard);
    return true;
  });
  return 0;
}

// The four arrays are parallel, so each slot adds to all of them or to none. A slot that was not
// detected or has no SWVersion is left out, which means an index here is not a slot number; use
// the entry in slots.
int CStravelXML::ReadCardGroupSlots(const CXmlNode& group, CWordArray& slots, CStringArray& devices,
                                    CWordArray& versions, CWordArray& reserved) {
  slots.RemoveAll();
  devices.RemoveAll();
  versions.RemoveAll();
  reserved.RemoveAll();
  ForEachChildNamed(group, "Slot", [&](const CXmlNode& slot) {
    const CXmlElement detected = FindElement(slot, "Detected");
    CString version;
    if (detected.IsNull() || GetAttribute(detected, "SWVersion", version) != 0) return true;
    int nId = 0, nMajor = 0, nMinor = 0;
    CString device;
    GetAttributeInt(slot, "Id", nId);
    GetAttribute(detected, "Device", device);
    ParseVersion(version, nMajor, nMinor);
    slots.Add(static_cast<WORD>(nId - 1));
    devices.Add(device);
    // Packed as for the detected cards, "1.4" giving 260. ParseVersion keeps both parts within
    // 255, so the cast loses nothing.
    versions.Add(static_cast<WORD>(nMajor * 256 + nMinor));
    reserved.Add(0);
    return true;
  });
  return 0;
}

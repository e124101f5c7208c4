// The firmware upgrade document of a Stravel frame ("sv-firmware.xml",
// root "SV-FW-CONFIG"): which slots take which firmware files, by card
// group in the order the groups first appear among the rows.
#include <map>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "platform/core/FilePath.h"
#include "platform/xml/XmlNode.h"

namespace {

// The group a firmware row's kind belongs to: its Id and Name.
struct UpgradeGroup {
  int nId;
  LPCTSTR lpszName;
};

UpgradeGroup GroupOfKind(int nKind) {
  switch (nKind) {
    case 1:
      return {1, "Input Cards"};
    case 0:
      return {2, "Output Cards"};
    case 6:
      return {3, "Crosspoint Cards"};
    default:
      return {4, "Control Cards"};
  }
}

// The row kind of the resource card, the only one upgraded to "Active".
constexpr int kResourceCard = 4;

}  // namespace

int CStravelXML::WriteFirmwareConfig(LPCTSTR lpszPath, const std::vector<const CMatrixDisplayInfo*>& rows,
                                     const CStringArray& files, int nNormalMode) {
  const int nCreated = CreateDocument();
  if (nCreated != 0) return nCreated;
  const CXmlElement root = CreateElement("SV-FW-CONFIG");
  SetAttribute(root, "Version", "1.0");
  const CXmlElement frame = AppendElement(root, "Frame");
  SetAttribute(frame, "ResourceUpgradeTo", "Active");
  SetAttributeInt(frame, "NormalMode", nNormalMode);
  const CXmlElement groups = AppendElement(root, "DeviceGroups");
  std::map<int, CXmlElement> made;
  for (const CMatrixDisplayInfo* pRow : rows) {
    if (pRow == nullptr) continue;
    const UpgradeGroup group = GroupOfKind(pRow->GetItemKind());
    auto found = made.find(group.nId);
    if (found == made.end()) {
      const CXmlElement element = AppendElement(groups, "Group");
      SetAttributeInt(element, "Id", group.nId);
      SetAttribute(element, "Name", group.lpszName);
      found = made.emplace(group.nId, element).first;
    }
    WriteUpgradeSlotElement(found->second, *pRow, files);
  }
  m_pDocument->AppendChild(root);
  return SaveAndRelease(lpszPath);
}

void CStravelXML::WriteUpgradeSlotElement(const CXmlElement& group, const CMatrixDisplayInfo& row,
                                          const CStringArray& paths) {
  const CXmlElement slot = AppendElement(group, "Slot");
  SetAttributeInt(slot, "Id", row.GetSlot() + 1);
  SetAttribute(slot, "Device", row.GetName());
  if (row.GetItemKind() == kResourceCard) SetAttribute(slot, "UpgradeTo", "Active");
  auto file = [&](const CString& path) { SetAttribute(AppendElement(slot, "File"), "Path", path); };
  if (paths.GetSize() == 0) {
    // The row's own packages, each by its file name alone.
    for (const CString& entry : row.GetFileList()) file(PathFileName(entry));
    return;
  }
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) file(paths[i]);
}

// CNX_DownloadNameManager: gives every distinct name text of a panel
// download run one ID (0-6199), shared by all panels of the run. The
// document owns one and stores it as the ".nms" file; the main window
// empties it before it downloads panels.
//
// Stored record: w16 1 | w16 count | the entries (CNX_CategoryInfo: w16 1,
// w16 ID, 21 name bytes). An ID above 6199 refuses the record.
#pragma once

#include <vector>

#include "common/NXTag2.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_CategoryInfo;

class CNX_DownloadNameManager : public CObject {
  DECLARE_SERIAL(CNX_DownloadNameManager)
 public:
  static constexpr int kMaxIds = 6200;
  static constexpr int kMaxName = 20;
  // Results of AddName.
  static constexpr int kNoEntry = -1;
  static constexpr int kNoName = -2;
  static constexpr int kNoFreeId = -3;
  static constexpr int kNameTooLong = -4;

  CNX_DownloadNameManager();
  ~CNX_DownloadNameManager() override;
  CNX_DownloadNameManager(const CNX_DownloadNameManager&) = delete;
  CNX_DownloadNameManager& operator=(const CNX_DownloadNameManager&) = delete;

  void Serialize(CArchive& ar) override;

  // The ID of the name (case matters): the entry's when one has the name,
  // else a new entry with the lowest free ID; or one of the results above.
  int AddName(const char* lpszName);
  // Copies the name of the entry with the ID (out holds 21 bytes); 1, or 0
  // with an empty text.
  int GetName(int nId, char* pOut) const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  void DeleteAll();

 private:
  std::vector<CNX_CategoryInfo*> m_entries;
  CNXTag2 m_used;
};

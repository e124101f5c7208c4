/*
 * Splits source and destination names into a category and an index part, and keeps the image's
 * category list in line with the names in use. SetRouterImage comes first: it supplies the image
 * and pointers to two lists inside it, so the image must outlive their use here. Without an image
 * the list operations do nothing and the queries on it answer 0.
 */
#include "editor/model/logicaldb/NX_CategoryIndexHelper.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NXTag.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_CategoryIndexHelper, CObject, 1)

namespace {

// The index names of the list, in list order.
std::vector<std::string> IndexNames(const CNX_CategoryNameManager* pList) {
  std::vector<std::string> names;
  if (!pList) return names;
  names.reserve(static_cast<std::size_t>(pList->GetCount()));
  for (int i = 0; i < pList->GetCount(); ++i) {
    if (const CNX_CategoryInfo* info = pList->GetAt(i)) names.emplace_back(info->GetName());
  }
  return names;
}

}  // namespace

CNX_CategoryIndexHelper::CNX_CategoryIndexHelper() = default;
// Nothing is taken from the other object, so a copy needs its own SetRouterImage call.
CNX_CategoryIndexHelper::CNX_CategoryIndexHelper(const CNX_CategoryIndexHelper&) : CObject() {}
CNX_CategoryIndexHelper::~CNX_CategoryIndexHelper() = default;

void CNX_CategoryIndexHelper::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Only the schema word is stored; the image pointers are not part of the record.
    ar << WORD(1);
  } else {
    WORD schema = 0;
    ReadSchema16(ar, schema, 1, 1, "CNX_CategoryIndexHelper");
  }
}

void CNX_CategoryIndexHelper::SetRouterImage(CRouterImage* pImage) {
  m_pImage = pImage;
  m_pCategories = pImage ? &pImage->GetCategoryNames() : nullptr;
  m_pIndexes = pImage ? &pImage->GetIndexNames() : nullptr;
}

void CNX_CategoryIndexHelper::SplitName(const char* lpszName, CString& strCategory, CString& strIndex) const {
  strCategory.Empty();
  strIndex.Empty();
  if (!lpszName) return;
  const std::string name(lpszName);
  const std::size_t space = name.rfind(' ');
  // The whole name is set as the category first, so each early return below leaves it unsplit with
  // an empty index.
  strCategory = lpszName;
  if (space == std::string::npos || space + 1 == name.size()) return;
  // Every character after the last space must be an index name of its own.
  for (std::size_t i = name.size(); i-- > space + 1;) {
    const char one[2] = {name[i], '\0'};
    int id = -1;
    if (!m_pIndexes || !m_pIndexes->FindByName(one, &id, 1)) return;
  }
  // The category keeps its trailing space: with index names "1" and "2", "CAM 12" gives "CAM " and
  // "12", while "CAM 1X" stays whole if "X" is no index name.
  strCategory = name.substr(0, space + 1).c_str();
  strIndex = name.substr(space + 1).c_str();
}

int CNX_CategoryIndexHelper::StartsWith(const char* lpszText, const char* lpszPrefix) {
  if (!lpszText || !lpszPrefix) return 0;
  return std::strncmp(lpszText, lpszPrefix, std::strlen(lpszPrefix)) == 0 ? 1 : 0;
}

// The old prefix only supplies a length; its text is not compared with the name, so callers must
// know that the name starts with it. Replacing "CAM" by "VTR" in "CAM 1" gives "VTR 1", and the
// tail is appended only while the result is shorter than kMaxName.
void CNX_CategoryIndexHelper::ReplacePrefix(const char* lpszOldPrefix, const char* lpszNewPrefix, CString& strName) {
  std::string result(lpszNewPrefix ? lpszNewPrefix : "");
  const std::string name(strName.GetString());
  const std::size_t skip = lpszOldPrefix ? std::strlen(lpszOldPrefix) : 0;
  for (std::size_t i = skip; i < name.size() && result.size() < static_cast<std::size_t>(kMaxName); ++i) {
    result.push_back(name[i]);
  }
  strName = result.c_str();
}

// A bare prefix is enough here, without the index check of MatchesCategory: "CAMERA 1" also counts
// as a use of "CAM".
int CNX_CategoryIndexHelper::IsCategoryUsed(const char* lpszCategory) const {
  if (!m_pImage) return 0;
  for (int i = 0; i < m_pImage->GetSourceCount(); ++i) {
    const CLogicalSource* src = m_pImage->GetLogicalSource(i);
    if (src && StartsWith(src->GetName(), lpszCategory)) return 1;
  }
  for (int i = 0; i < m_pImage->GetDestinationCount(); ++i) {
    const CLogicalDestination* dst = m_pImage->GetLogicalDestination(i);
    if (dst && StartsWith(dst->GetName(), lpszCategory)) return 1;
  }
  return 0;
}

void CNX_CategoryIndexHelper::AddCategoriesFromNames() {
  if (!m_pImage || !m_pCategories) return;
  CString category, index;
  for (int i = 0; i < m_pImage->GetSourceCount(); ++i) {
    if (const CLogicalSource* src = m_pImage->GetLogicalSource(i)) {
      SplitName(src->GetName(), category, index);
      m_pCategories->Add(category);
    }
  }
  for (int i = 0; i < m_pImage->GetDestinationCount(); ++i) {
    if (const CLogicalDestination* dst = m_pImage->GetLogicalDestination(i)) {
      SplitName(dst->GetName(), category, index);
      m_pCategories->Add(category);
    }
  }
}

void CNX_CategoryIndexHelper::RemoveUnusedCategories() {
  // SetRouterImage sets this list and the image together. With a list but no image, IsCategoryUsed
  // would answer 0 throughout and every category would be marked for deletion.
  if (!m_pCategories) return;
  CNXTag unused;
  if (unused.Create(m_pCategories->GetMaxCount()) < 0 || !unused.HasStorage()) return;
  // IDs are collected first and deleted afterwards, so the list does not change while it is walked
  // by position.
  for (int i = 0; i < m_pCategories->GetCount(); ++i) {
    const CNX_CategoryInfo* info = m_pCategories->GetAt(i);
    if (info && !IsCategoryUsed(info->GetName())) unused.SetBit(info->GetID());
  }
  for (int id = 0; id < unused.GetBitCount(); ++id) {
    if (unused.TestBit(id)) m_pCategories->Delete(id);
  }
}

// Every split is tried: from the end backwards, a position starts a run when
// some index name matches there and the rest after it is empty or a run.
int CNX_CategoryIndexHelper::IsIndexSequence(const char* lpszText) const {
  if (!lpszText || !m_pIndexes) return 0;
  const std::size_t len = std::strlen(lpszText);
  if (len == 0) return 0;
  const std::vector<std::string> names = IndexNames(m_pIndexes);
  // With names "1", "12" and "23", the text "123" is a run: position 1 reaches the end through
  // "23", and position 0 reaches position 1 through "1". Taking the longest match "12" first would
  // have stopped at "3".
  std::vector<char> runFrom(len + 1, 0);
  runFrom[len] = 1;
  for (std::size_t pos = len; pos-- > 0;) {
    for (const std::string& name : names) {
      const std::size_t n = name.size();
      // The length test keeps pos + n within runFrom.
      if (n == 0 || n > len - pos || std::strncmp(lpszText + pos, name.c_str(), n) != 0) continue;
      if (runFrom[pos + n]) {
        runFrom[pos] = 1;
        break;
      }
    }
  }
  return runFrom[0];
}

int CNX_CategoryIndexHelper::MatchesCategory(const char* lpszName, const char* lpszCategory) const {
  if (!lpszName || !lpszCategory) return 0;
  const std::size_t n = std::strlen(lpszCategory);
  // An empty category is refused here because StartsWith would accept it for every name.
  if (n == 0 || n > std::strlen(lpszName) || !StartsWith(lpszName, lpszCategory)) return 0;
  // A name equal to its category needs no index; IsIndexSequence would answer 0 for the empty
  // rest.
  if (lpszName[n] == '\0') return 1;
  return IsIndexSequence(lpszName + n);
}

int CNX_CategoryIndexHelper::HasKnownCategory(const char* lpszName) const {
  if (!m_pCategories) return 0;
  for (int i = 0; i < m_pCategories->GetCount(); ++i) {
    const CNX_CategoryInfo* info = m_pCategories->GetAt(i);
    if (info && MatchesCategory(lpszName, info->GetName())) return 1;
  }
  return 0;
}

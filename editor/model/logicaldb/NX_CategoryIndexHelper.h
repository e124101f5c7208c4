// CNX_CategoryIndexHelper: the rules that tie logical source and destination
// names to the router image's category and index lists. A name is a
// category text followed by a run of index names ('VTR ' + '12'); ABA
// panels select by one category key and then index keys, so the lists are
// also the panels' key legends.
//
// The helper splits names, tests names against the two lists, derives
// categories from the existing names, removes categories no name uses and
// renames the category part of names. It works on the router image given to
// SetRouterImage and owns nothing. Its stored form is the schema word 1 only.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CRouterImage;
class CNX_CategoryNameManager;

class CNX_CategoryIndexHelper : public CObject {
  DECLARE_SERIAL(CNX_CategoryIndexHelper)
 public:
  // The longest category or index name.
  static constexpr int kMaxName = 20;

  CNX_CategoryIndexHelper();
  // Copies bind nothing: a copy must be given its image.
  CNX_CategoryIndexHelper(const CNX_CategoryIndexHelper&);
  ~CNX_CategoryIndexHelper() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_CategoryIndexHelper& operator=(const CNX_CategoryIndexHelper&) { return *this; }
  virtual BOOL operator==(const CNX_CategoryIndexHelper&) const { return TRUE; }
  virtual BOOL operator!=(const CNX_CategoryIndexHelper&) const { return FALSE; }

  // Binds the helper to an image and its category and index lists.
  void SetRouterImage(CRouterImage* pImage);

  // Splits a name at its last space when every character after it is a
  // one-character index name: 'VTR 12' -> 'VTR ', '12'. Otherwise the whole
  // name is the category and the index is empty.
  void SplitName(const char* lpszName, CString& strCategory, CString& strIndex) const;
  // 1 when the text begins with the prefix (case-sensitive).
  static int StartsWith(const char* lpszText, const char* lpszPrefix);
  // The name becomes the new prefix followed by what follows the old
  // prefix's length, cut at 20 characters. The name is not compared with the
  // old prefix: callers test StartsWith first.
  static void ReplacePrefix(const char* lpszOldPrefix, const char* lpszNewPrefix, CString& strName);
  // 1 when any logical source's, or else destination's, name begins with it.
  int IsCategoryUsed(const char* lpszCategory) const;
  // Adds the category part of every source's, then destination's, name to
  // the category list (refused parts and duplicates are skipped).
  void AddCategoriesFromNames();
  // Deletes every category that no name begins with.
  void RemoveUnusedCategories();
  // 1 when the whole text is a run of index names (every split tried).
  int IsIndexSequence(const char* lpszText) const;
  // 1 when the name is the category followed by nothing or an index run.
  int MatchesCategory(const char* lpszName, const char* lpszCategory) const;
  // 1 when the name matches some entry of the category list.
  int HasKnownCategory(const char* lpszName) const;

 private:
  CRouterImage* m_pImage = nullptr;
  CNX_CategoryNameManager* m_pCategories = nullptr;
  CNX_CategoryNameManager* m_pIndexes = nullptr;
};

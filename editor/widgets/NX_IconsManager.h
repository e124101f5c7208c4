// The icon collection of a database: one list of 32 x 32 icons, stored
// beside the database in its ".ics" file, drawn by the editor's icon page
// and by the control program's panels.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/UiTypes.h"

class CArchive;
class CImageList;
class CResourceTable;

// Icons are numbered from 0 in list order; a number outside 0 to count - 1
// means no icon.
class CNX_IconsManager : public CObject {
  DECLARE_SERIAL(CNX_IconsManager)
 public:
  // Size of every icon of the collection.
  static constexpr int kIconSize = 32;
  // The built-in icon set a database without an icon file gets.
  static constexpr int kDefaultIconCount = 43;
  static const char* const kDefaultIconNames[kDefaultIconCount];

  CNX_IconsManager();
  ~CNX_IconsManager() override;
  CNX_IconsManager(const CNX_IconsManager&) = delete;
  CNX_IconsManager& operator=(const CNX_IconsManager&) = delete;

  // Storing writes the icons; loading replaces them. A stream of icons that
  // cannot be read leaves the manager without icons; a cut-off archive
  // throws as archives do.
  void Serialize(CArchive& ar) override;

  CImageList* GetImageList() const { return m_pImageList; }
  int GetIconCount() const;
  // Appends a copy of the icon (the caller keeps its handle); its number,
  // or -1.
  int AddIcon(HICON hIcon);
  // The number, or -1 when it is out of range.
  int ReplaceIcon(int nIcon, HICON hIcon);
  // -1 removes every icon; later icons move down. Non-zero on success.
  BOOL RemoveIcon(int nIcon);
  // A new icon the caller destroys, or null for a number out of range.
  HICON ExtractIcon(int nIcon) const;
  // The icon drawn on white at its 32 x 32 size: kIconSize x kIconSize
  // colours, row by row from the top. FALSE (pixels left alone) for a
  // number out of range.
  BOOL GetIconPixels(int nIcon, std::vector<COLORREF>& pixels) const;

  // Empties the collection and fills it with the built-in icon set of the
  // program's resources; the number of icons added.
  int LoadDefaultIcons();
  // Makes the built-in icon set known to a program's resource table (the
  // files of the "icons" resource folder).
  static void AddDefaultIconResources(CResourceTable& table);

  // The ".ics" file of a database: one archived manager. Reading gives null
  // when the file is missing or not an icon file (the caller then uses the
  // built-in set); writing answers FALSE when the file cannot be written.
  static CNX_IconsManager* ReadIconFile(LPCSTR lpszPath);
  BOOL WriteIconFile(LPCSTR lpszPath) const;

 private:
  void CreateImageList(UINT nFlags, int nInitial);
  void StoreIcons(CArchive& ar) const;
  void LoadIcons(CArchive& ar);

  CImageList* m_pImageList = nullptr;
};

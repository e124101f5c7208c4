// The program's resources: strings, dialog templates, menus, accelerator
// tables, tool bar layouts and picture files (icons, bitmaps, cursors), each
// named by number or by name. A program registers its table once at start
// (one place per program); the layer looks everything up here. Relative
// file names are found in the program's resources folder.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

struct DialogTemplate;
struct MenuTemplate;

// One accelerator: key (virtual key or character) with its modifiers.
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

class CResourceTable {
 public:
  enum class Kind { Icon, Bitmap, Cursor, Help, Other };

  // The table of this program.
  static CResourceTable& Get();

  CResourceTable();
  ~CResourceTable();
  CResourceTable(const CResourceTable&) = delete;
  CResourceTable& operator=(const CResourceTable&) = delete;

  // Forgets everything (tests).
  void Clear();

  // The folder relative file names are taken from (default: "resources"
  // beside the program, else in the install share folder).
  void SetFolder(LPCSTR lpszFolder);
  CString GetFolder() const;
  // The full path of a file of the folder; each part of the name matches
  // regardless of case, as the programs' names were written.
  CString ResolvePath(LPCSTR lpszFile) const;

  // Strings.
  void AddString(UINT nID, LPCSTR lpszText);
  void AddStrings(std::initializer_list<std::pair<UINT, const char*>> strings);
  BOOL LoadString(UINT nID, CString& rString) const;

  // Dialog templates (by id).
  void AddDialog(const DialogTemplate& tmpl);
  void AddDialogs(std::initializer_list<const DialogTemplate*> templates);
  const DialogTemplate* FindDialog(UINT nID) const;

  // Menus, accelerators, tool bars (button ids; 0 is a separator).
  void AddMenu(UINT nID, const MenuTemplate& menu);
  const MenuTemplate* FindMenu(UINT nID) const;
  void AddAccelerators(UINT nID, std::initializer_list<ACCEL> accels);
  const std::vector<ACCEL>* FindAccelerators(UINT nID) const;
  void AddToolBar(UINT nID, std::initializer_list<UINT> buttons);
  const std::vector<UINT>* FindToolBar(UINT nID) const;

  // Picture and help files by number or name.
  void AddFile(Kind kind, UINT nID, LPCSTR lpszFile);
  void AddFile(Kind kind, LPCSTR lpszName, LPCSTR lpszFile);
  // The full path, or empty when the resource is not registered.
  CString FindFile(Kind kind, UINT nID) const;
  CString FindFile(Kind kind, LPCSTR lpszName) const;
  // Either form: numbers in the pointer (MAKEINTRESOURCE) or names.
  CString FindFile(Kind kind, LPCSTR lpszNameOrId, bool) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

inline CResourceTable& AfxGetResourceTable() { return CResourceTable::Get(); }

// A string of the program's table; empty when missing.
CString AfxLoadString(UINT nID);
BOOL AfxLoadString(UINT nID, CString& rString);
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
// Replaces %1 .. %9 in a format with the given strings.
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, const LPCSTR* rglpsz, int nString);
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);

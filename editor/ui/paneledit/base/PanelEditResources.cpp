/*
 * Maps the panel editors' cursor and icon names to picture files and loads them on demand. Each
 * loader registers the files first, so callers need no set-up call of their own. The drop verdict
 * functions are plain lookups that touch no resource. UseDragCursors sets one pair of cursors for
 * two control classes through their static setters, so it acts on the classes and not on a single
 * control.
 */
#include "editor/ui/paneledit/base/PanelEditResources.h"

#include "editor/widgets/CustomListBox.h"
#include "editor/widgets/DragDropControl.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"

namespace paneledit {

namespace {

struct CursorFile {
  const char* pszName;
  const char* pszFile;
};

constexpr CursorFile kCursors[] = {
    {kOkCursor, "paneledit/okcursor.ico"},       {kCopyCursor, "paneledit/copyobject.ico"},
    {kQuestionCursor, "paneledit/question.ico"}, {kNoDragCursor, "paneledit/nodrag.ico"},
    {kOkToDropCursor, "paneledit/oktodrop.ico"}, {kGrabCursor, "paneledit/grabcursor.ico"},
};

}  // namespace

void RegisterPanelEditResources() {
  CResourceTable& table = CResourceTable::Get();
  // A table cleared by a test is filled again.
  if (!table.FindFile(CResourceTable::Kind::Icon, kTrashIcon).IsEmpty()) return;
  for (const CursorFile& cursor : kCursors) table.AddFile(CResourceTable::Kind::Cursor, cursor.pszName, cursor.pszFile);
  table.AddFile(CResourceTable::Kind::Cursor, kSelectableHotSpotCursor, "paneledit/hotspotselect.ico");
  table.AddFile(CResourceTable::Kind::Cursor, kHotSpotCursor, "paneledit/hotspotkey.ico");
  // This icon is the entry the early return above looks for. It goes in after the cursors, so
  // finding it means they are registered too.
  table.AddFile(CResourceTable::Kind::Icon, kTrashIcon, "paneledit/trash.ico");
}

HCURSOR LoadPanelEditCursor(const char* pszName) {
  RegisterPanelEditResources();
  // A name without a path in the table gives null here, and LoadCursor is not asked.
  const CString path = CResourceTable::Get().FindFile(CResourceTable::Kind::Cursor, pszName);
  return path.IsEmpty() ? nullptr : ::LoadCursor(AfxGetResourceHandle(), pszName);
}

HCURSOR LoadPanelEditCursor(UINT nID) {
  RegisterPanelEditResources();
  return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nID));
}

HICON LoadTrashIcon() {
  RegisterPanelEditResources();
  return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kTrashIcon));
}

const char* CursorNameOf(DropVerdict verdict) {
  switch (verdict) {
    case DropVerdict::Accept:
      return kOkCursor;
    case DropVerdict::Copy:
      return kCopyCursor;
    case DropVerdict::Confirm:
      return kQuestionCursor;
    // Leaves the switch for the shared return, which also serves a value outside the enum.
    case DropVerdict::Refuse:
      break;
  }
  return kNoDragCursor;
}

// Confirm does not count as accepted: the user still has to be asked.
bool IsAccepted(DropVerdict verdict) { return verdict == DropVerdict::Accept || verdict == DropVerdict::Copy; }

void UseDragCursors() {
  RegisterPanelEditResources();
  const HCURSOR hDrop = LoadPanelEditCursor(kOkToDropCursor);
  const HCURSOR hNoDrop = LoadPanelEditCursor(kGrabCursor);
  CDragDropControl::SetDropCursor(hDrop);
  CDragDropControl::SetNoDropCursor(hNoDrop);
  CCustomListBox::SetDropCursor(hDrop);
  CCustomListBox::SetNoDropCursor(hNoDrop);
}

}  // namespace paneledit

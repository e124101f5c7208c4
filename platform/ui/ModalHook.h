// The one place where every modal loop of the layer (dialogs, property
// sheets, message boxes, common dialogs, pop-up menus, rectangle trackers) announces itself, so
// that a test harness can answer it. Without a hook the loops simply run.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CWnd;

enum class ModalKind { Dialog, PropertySheet, MessageBox, FileDialog, FolderDialog, ColorDialog, FontDialog, PrintDialog, PopupMenu, Tracker };

// What is on the screen and how to end it.
struct ModalInfo {
  ModalKind kind = ModalKind::Dialog;
  CWnd* wnd = nullptr;  // the dialog, sheet or box; a tracker's window (null for menus and Qt's file dialogs)
  UINT templateId = 0;  // dialogs: the template id
  CString caption;
  CString text;         // message boxes: the text
  UINT type = 0;        // message boxes: MB_ flags
  std::vector<std::pair<UINT, CString>> items;  // pop-up menus: ids and texts of the items that can be chosen
  HMENU menu = nullptr;                          // pop-up menus: the menu shown
  // False once the loop has ended.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Ends the loop with a result: a button id, IDOK / IDCANCEL, or a menu id
  // (0 for none).
  std::function<void(int)> end;
  // Common dialogs: the answer to hand back (a path, "RRGGBB" colour, a face
  // name), before end(IDOK).
  std::function<void(const CString&)> answer;
};

using ModalHook = std::function<void(ModalInfo&)>;

// Installs a hook (an empty one removes it); returns the previous one.
ModalHook SetModalHook(ModalHook hook);
// Called by the layer after a modal window is shown, before its loop runs.
void AnnounceModal(ModalInfo& info);
// Called by the layer when the loop has ended.
void RetireModal(ModalInfo& info);
// The modal loops open now, innermost last.
const std::vector<ModalInfo*>& OpenModals();

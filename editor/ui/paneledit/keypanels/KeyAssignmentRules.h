// The drag-and-drop rules of the key assignment pages of the 12x2 and SBA
// panel editors, without windows: what a drag is (a key, the Delete
// button, a list entry or the key marker of an entry), the verdict over a
// target and what a drop changes. A page describes its keys through a
// KeyRow; the rules ask the user through a callback where the tables name
// a question.
#pragma once

#include <functional>

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"

namespace keyassign {

enum class ObjectKind { None, Key, Delete, Entry, Marker };

struct DropObject {
  ObjectKind kind = ObjectKind::None;
  int value = 0;  // key index, or the entry's number
};

// The keys of one page as the rules see them.
class KeyRow {
 public:
  virtual ~KeyRow() = default;
  virtual int GetKeyCount() const = 0;
  virtual CNX_ButtonDefinition GetKey(int nKey) const = 0;
  virtual void SetKey(int nKey, const CNX_ButtonDefinition& key) = 0;
  // The entry a key holds (-1 for none).
  virtual int HeldEntry(int nKey) const = 0;
  // The first key holding an entry (-1 for none).
  virtual int KeyHolding(int nEntry) const;
  // The key that holds an entry, as the page's function gives it.
  virtual CNX_ButtonDefinition Assignment(int nEntry) const = 0;
  // A key without a function; the HD destination keys are never empty.
  virtual bool IsEmpty(int nKey) const { return GetKey(nKey).GetFunctionCode() == CNX_ButtonDefinition::kNone; }
  // Clears a key (function None).
  virtual void ClearKey(int nKey) { SetKey(nKey, CNX_ButtonDefinition()); }
};

// How the pages of a design differ.
struct RowRules {
  // Keys may be dragged onto keys (every page but the HD Destinations).
  bool keysMove = true;
  // An entry is held by one key at most: a drop that gives an entry to a
  // key takes it from the key that held it (every page but the HD
  // Destinations, where both rows may hold the same destination).
  bool exclusive = true;
  // A key dropped onto an entry first frees the key holding the key's own
  // former entry (the HD Sources pages) instead of the key holding the
  // new entry (the SBA pages).
  bool keyOntoEntryFreesOwnEntry = false;
};

enum class Question { None, Reassignment, Delete };

// What a drop asks before it changes anything.
struct Verdict {
  DropVerdict verdict = DropVerdict::Refuse;
  Question question = Question::None;
};

// The verdict of a drag over a target (bCopy: Ctrl is held).
Verdict CheckDrop(const KeyRow& row, const RowRules& rules, DropObject dragged, DropObject target, bool bCopy);

// Carries the drop out: nothing for refuse; ask() is called with the
// question where the verdict confirms and the tables name one, and a NO
// leaves everything. True when the drop was carried out.
bool AcceptDrop(KeyRow& row, const RowRules& rules, DropObject dragged, DropObject target, bool bCopy,
                const std::function<bool(Question)>& ask);

// The row destinations of a 12x2 panel's model 45 pages: argument 1 of the
// first Crosspoint or Status-Only Crosspoint key of keys [nFirst, nFirst +
// nCount), or nDefault when there is none.
int FindRowDestination(const CNX_ButtonDefinition* keys, int nCount, int nDefault);

}  // namespace keyassign

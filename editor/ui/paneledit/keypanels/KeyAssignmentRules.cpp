#include "editor/ui/paneledit/keypanels/KeyAssignmentRules.h"

namespace keyassign {

int KeyRow::KeyHolding(int nEntry) const {
  if (nEntry < 0) return -1;
  for (int k = 0; k < GetKeyCount(); ++k)
    if (HeldEntry(k) == nEntry) return k;
  return -1;
}

namespace {

Verdict Make(DropVerdict verdict, Question question = Question::None) { return Verdict{verdict, question}; }

// Confirm when the entry is held, else accept.
Verdict ByHolding(const KeyRow& row, int nEntry, Question question) {
  return row.KeyHolding(nEntry) >= 0 ? Make(DropVerdict::Confirm, question) : Make(DropVerdict::Accept, question);
}

void Free(KeyRow& row, const RowRules& rules, int nEntry, int nKeep = -1) {
  if (!rules.exclusive || nEntry < 0) return;
  const int nKey = row.KeyHolding(nEntry);
  if (nKey >= 0 && nKey != nKeep) row.ClearKey(nKey);
}

}  // namespace

Verdict CheckDrop(const KeyRow& row, const RowRules& rules, DropObject dragged, DropObject target, bool bCopy) {
  const Verdict refuse;
  if (dragged.kind == ObjectKind::None || target.kind == ObjectKind::None) return refuse;
  switch (dragged.kind) {
    case ObjectKind::Key: {
      const int k = dragged.value;
      if (target.kind == ObjectKind::Key) {
        if (!rules.keysMove || target.value == k || row.IsEmpty(k)) return refuse;
        if (row.IsEmpty(target.value))
          return Make(bCopy ? DropVerdict::Copy : DropVerdict::Accept, Question::Reassignment);
        return Make(DropVerdict::Confirm, Question::Reassignment);
      }
      if (target.kind == ObjectKind::Delete) {
        if (!rules.keysMove || row.IsEmpty(k)) return refuse;
        return Make(DropVerdict::Confirm, Question::Delete);
      }
      return ByHolding(row, target.value, Question::Reassignment);
    }
    case ObjectKind::Entry:
      if (target.kind != ObjectKind::Key) return refuse;
      if (row.IsEmpty(target.value)) return Make(DropVerdict::Accept, Question::Reassignment);
      return Make(DropVerdict::Confirm, Question::Reassignment);
    case ObjectKind::Marker:
      if (target.kind == ObjectKind::Key) return refuse;
      if (target.kind == ObjectKind::Delete) return rules.keysMove ? Make(DropVerdict::Confirm) : refuse;
      return ByHolding(row, target.value, Question::None);
    default:
      return refuse;
  }
}

bool AcceptDrop(KeyRow& row, const RowRules& rules, DropObject dragged, DropObject target, bool bCopy,
                const std::function<bool(Question)>& ask) {
  const Verdict v = CheckDrop(row, rules, dragged, target, bCopy);
  if (v.verdict == DropVerdict::Refuse) return false;
  if (v.verdict == DropVerdict::Confirm && v.question != Question::None && ask && !ask(v.question)) return false;
  switch (dragged.kind) {
    case ObjectKind::Key: {
      const int k = dragged.value;
      if (target.kind == ObjectKind::Key) {
        row.SetKey(target.value, row.GetKey(k));
        if (!bCopy) row.ClearKey(k);
      } else if (target.kind == ObjectKind::Delete) {
        row.ClearKey(k);
      } else {
        if (rules.keyOntoEntryFreesOwnEntry) Free(row, rules, row.HeldEntry(k));
        else Free(row, rules, target.value, k);
        row.SetKey(k, row.Assignment(target.value));
      }
      return true;
    }
    case ObjectKind::Entry: {
      const int j = target.value;
      const int s = dragged.value;
      if (rules.exclusive && row.HeldEntry(j) >= 0) row.ClearKey(j);
      Free(row, rules, s, j);
      row.SetKey(j, row.Assignment(s));
      return true;
    }
    case ObjectKind::Marker: {
      const int k = row.KeyHolding(dragged.value);
      // The entry's key has gone since the drag began: nothing changes.
      if (k < 0) return false;
      if (target.kind == ObjectKind::Delete) {
        row.ClearKey(k);
        return true;
      }
      Free(row, rules, target.value, k);
      row.SetKey(k, row.Assignment(target.value));
      return true;
    }
    default:
      return false;
  }
}

int FindRowDestination(const CNX_ButtonDefinition* keys, int nCount, int nDefault) {
  for (int k = 0; k < nCount; ++k) {
    const int nCode = keys[k].GetFunctionCode();
    if (nCode == CNX_ButtonDefinition::kCrosspoint || nCode == 20) return keys[k].GetArg1();
  }
  return nDefault;
}

}  // namespace keyassign

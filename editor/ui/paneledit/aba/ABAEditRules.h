// The rules of the single-unit ABA panel editor that need no window: the
// key functions a panel model allows, the drop rule of the assignments
// page and what a drop of a key onto a key does, the choice of a free key
// for a category, and the firmware that a Chop key needs.
#pragma once

class CNXTag;
class ABAKeyBank;
class CNX_ABAPanel;

namespace abaedit {

// The panel styles of the single-unit and two-unit models.
enum class PanelStyle { SingleBus, XY, MultiBus };
PanelStyle StyleOfModel(int nModel);

// The key function set and the disabled-window key function set of a
// model: all 40 codes but those the model refuses.
void BuildFunctionSets(int nModel, CNXTag& keySet, CNXTag& disabledWindowSet);

// The places of the assignments page that take part in drag and drop.
enum class DropKind {
  None = -1,
  DatabaseDestinations = 0,
  PanelDestinations = 1,
  DatabaseSources = 2,
  PanelSources = 3,
  Categories = 4,
  Key = 5,
  Trash = 6,
  DestinationButton = 7,
};

enum class DropAnswer { Refuse, Move, Copy };

// The verdict of a drag from (source kind, index) onto a target kind;
// only key drags look at the panel (the dragged key's function).
DropAnswer CheckDrop(const ABAKeyBank& keys, DropKind source, int nSourceIndex, DropKind target, bool bCtrl);

// A key dropped onto another key: the two swap (bCopy: the target gets a
// copy and the dragged key keeps its function). Category Index keys trade
// their categories and keep the index labels of their places. False when
// nothing changed.
bool DropKeyOntoKey(ABAKeyBank& keys, int nDragged, int nTarget, bool bCopy);

// The first key that may take a category: its function is None, or
// Category Index without a category; -1 when none is.
int FindFreeCategoryKey(const ABAKeyBank& keys);

// Gives the name's category to a free key unless some key already carries
// it. The key that changed, or -1.
int EnsureCategoryKey(ABAKeyBank& keys, const char* pszName);

// Whether a new Chop key deserves the firmware warning: the panel is not
// in transfer mode 2 with firmware 3.17 or later.
bool ChopNeedsWarning(const CNX_ABAPanel& panel);

// The answer of a double-click on a key of the panel picture, before the
// key-function dialog: open it with Page preselected, open it as it is,
// or ask first (any other function).
enum class PageEditStart { PreselectPage, AsItIs, Ask };
PageEditStart PageEditStartOf(int nFunctionCode);

}  // namespace abaedit

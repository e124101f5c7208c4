// CButtonFunctionKinds: the function kinds the button-function dialog
// offers, what codes each stands for, the code a new key of a kind gets,
// its help topic, and the rules a new Page key follows. No windows.
#pragma once

class CNXTag;

class CButtonFunctionKinds {
 public:
  static constexpr int kKindCount = 19;
  enum Kind {
    kNone = 0,
    kSource = 1,
    kDestination = 2,
    kCrosspoint = 3,
    kCategory = 4,
    kSalvo = 5,
    kCommand = 6,
    kFunctionButton = 7,
    kPanelStatus = 8,
    kBreakawayFollow = 9,
    kPage = 10,
    kOnAirSwap = 11,
    kLocks = 12,
    kProtects = 13,
    kAlarm = 14,
    kSourceAlarm = 15,
    kDestinationAlarm = 16,
    kParametric = 17,
    kChop = 18,
  };
  // The help topic when no kind is selected.
  static constexpr unsigned kNoKindHelpContext = 403;
  // The page editor's maximum when the layout file names none (or a
  // count below 1, which would leave no valid range).
  static constexpr int kDefaultMaxPages = 10;

  // The list text of a kind; "" outside 0-18.
  static const char* GetName(int nKind);
  // Whether one of the kind's codes is in the allowed set.
  static bool IsOffered(int nKind, const CNXTag& allowed);
  // The kind a key of this code opens on: None for 0, 5, 38 and any code
  // outside 1-39.
  static int KindOfCode(int nCode);
  // The code of a new working definition of the kind: Breakaway\Follow
  // takes 14 when allowed, else 15 when allowed, else 0.
  static int NewCode(int nKind, const CNXTag& allowed);
  static unsigned GetHelpContext(int nKind);

  // A new Page key: the panel's page count and its Page keys before it, and
  // the page editor's maximum. The count and the key's page after it.
  struct PageResult {
    int nPageCount;
    int nPage;
  };
  static PageResult NewPageKey(int nPageCount, int nPageKeys, int nMaxPages, int nPage);
  // The maximum as read, with the default for a count below 1.
  static int ValidMaxPages(int nRead) { return nRead < 1 ? kDefaultMaxPages : nRead; }
};

// Request codes of the engine channel (wParam of "CNXWM_ThisSucks").
// Codes that the clients of other programs have always used keep their
// numbers; source calls sit in 1-14 and their destination twins 14 above.
// Codes not named here are free for later calls (keep them within 1-122).
#pragma once

namespace engine {

enum RequestCode : int {
  // Logical sources (1-14) and destinations (15-28).
  kReqSetSourceName = 1,
  kReqGetSourceName = 2,
  kReqSetSourceIcon = 3,
  kReqGetSourceIcon = 4,
  kReqSetPhysicalSource = 5,
  kReqGetLogicalSource = 6,
  kReqGetPhysicalSources = 7,
  kReqGetSourceIconNumber = 8,
  kReqSetSourceValidLevels = 9,
  kReqGetSourceValidLevels = 10,
  kReqSetLogicalSources = 11,
  kReqGetLogicalSources = 12,
  kReqGetPhysSourceName = 13,
  kReqSetPhysSourceName = 14,
  kReqSetDestinationName = 15,
  kReqGetDestinationName = 16,
  kReqSetDestinationIcon = 17,
  kReqGetDestinationIcon = 18,
  kReqSetPhysicalDestination = 19,
  kReqGetLogicalDestination = 20,
  kReqGetPhysicalDestinations = 21,
  kReqGetDestinationIconNumber = 22,
  kReqSetDestinationValidLevels = 23,
  kReqGetDestinationValidLevels = 24,
  kReqSetLogicalDestinations = 25,
  kReqGetLogicalDestinations = 26,
  kReqIsPhysStatusNameDirty = 27,
  kReqSetPhysStatusNameDirty = 28,

  kReqQueryDestination = 29,

  // Sessions.
  kReqAttach = 30,
  kReqDetach = 31,
  kReqAnswerPing = 32,
  kReqPollRouter = 33,
  kReqIsSingleClient = 34,
  kReqSetSingleClientMode = 35,
  kReqSendRouterCommand = 36,

  // Database files.
  kReqOpenDatabase = 37,
  kReqSaveRouterState = 38,
  kReqSaveRouterStateAs = 39,

  // Category names (40-44) and index names (48-52).
  kReqGetCategoryNameCount = 40,
  kReqRewindCategoryNames = 41,
  kReqGetNextCategoryName = 42,
  kReqGetCategoryName = 43,
  kReqAddCategoryName = 44,
  kReqResetSettings = 45,
  kReqGetIndexNameCount = 48,
  kReqRewindIndexNames = 49,
  kReqGetNextIndexName = 50,
  kReqGetIndexName = 51,
  kReqAddIndexName = 52,

  // Live status, text forwarding and lock owners.
  kReqEnableStatusNotify = 53,
  kReqDisableStatusNotify = 54,
  kReqEnableTextForwarding = 55,
  kReqDisableTextForwarding = 56,
  kReqLockDestination = 57,
  kReqProtectDestination = 58,
  kReqFireSalvo = 59,
  kReqLogSourceStatusList = 69,
  // Every stored crosspoint of a salvo, through the caller's mapping.
  kReqGetSalvoCrosspoints = 73,
  kReqLogicalTake = 74,
  kReqGetSalvoCount = 75,
  kReqNewSalvo = 76,
  kReqDeleteSalvo = 77,
  // Salvo calls without a number of their own from the old clients: 78-82,
  // 84-90, 95-97 (kept together with the salvo family).
  kReqGetSalvoID = 78,
  kReqGetSalvoName = 79,
  kReqSetSalvoName = 80,
  kReqGetSalvoCrosspoint = 81,
  kReqIsSalvoIDValid = 82,
  kReqCopyRouterStateToSalvo = 83,
  kReqClearSalvoCrossPoints = 84,
  kReqCopySalvo = 85,
  kReqMergeSalvo = 86,
  kReqIsSalvoModified = 87,
  kReqIsAnySalvoModified = 88,
  kReqWriteSalvoFile = 89,
  kReqReadSalvoFile = 90,
  kReqBeginSalvoEdit = 95,
  kReqEndSalvoEdit = 96,
  kReqIsSalvoBeingEdited = 97,
  kReqSelectPresetMode = 91,
  kReqReleasePresetMode = 92,
  kReqTakePreset = 93,
  kReqIsPresetActive = 94,
  kReqIsLogDestLocked2 = 98,
  kReqGetLockOwnerName = 99,
  kReqIsLogDestProtected2 = 100,
  kReqRequestAllRouterStatus = 101,
  kReqGetLockProtOwner2 = 102,
  // Why the salvo file of the open database was not read (a free code:
  // older hosts answer it as unknown, which reads as "read").
  kReqGetSalvoFileFault = 70,

  // The twelve bulk calls through the "REPMMF_" mappings.
  kReqGetQuillonSourceDefinitions = 103,
  kReqSetQuillonSourceDefinitions = 104,
  kReqGetQuillonDestinationDefinitions = 105,
  kReqSetQuillonDestinationDefinitions = 106,
  kReqGetQuillonCategoryDefinitions = 107,
  kReqSetQuillonCategoryDefinitions = 108,
  kReqGetQuillonIndexDefinitions = 109,
  kReqSetQuillonIndexDefinitions = 110,
  kReqGetQuillonStatusNames = 111,
  kReqSetQuillonStatusNames = 112,
  kReqGetQuillonPhysicalSize = 113,
  kReqSetQuillonPhysicalSize = 114,

  kReqDisconnectAllClients = 115,
  kReqNotifySalvosChanged = 116,
  kReqGetResponseTime = 117,
  kReqRepollRouter = 118,
  kReqSetGpiState = 119,
  kReqRevertSalvo = 120,

  // The whole salvo store at once, for the router service's transfer.
  kReqGetSalvoStore = 121,
  kReqSetSalvoStore = 122,
};

constexpr int kFirstRequest = 1;
constexpr int kLastRequest = 122;

}  // namespace engine

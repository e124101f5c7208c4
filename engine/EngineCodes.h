// The numbers the engine and its clients agree on: result codes of the
// engine calls, "RTTE_InitError" status codes, "RTTE_DBChanged" kinds,
// window modes, limits, and the names of the engine's registered messages
// and kernel objects.
#pragma once

namespace engine {

// Result codes of the engine calls.
constexpr int kOk = 0;
constexpr int kNotFound = -1;
constexpr int kOutOfRange = -2;
constexpr int kTooLong = -3;
constexpr int kNameTooLong = -4;
constexpr int kNoSuchEntry = -5;
constexpr int kNotConnected = -6;
constexpr int kCommsOpen = -7;
constexpr int kBusyInUse = -8;
constexpr int kBusyDialling = -9;
constexpr int kBusyPolling = -10;
constexpr int kEndOfList = -20;
constexpr int kFlagNotSet = -50;
constexpr int kSalvoEdited = -71;
constexpr int kBadSalvo = -72;
constexpr int kNoRouterResponse = -73;
constexpr int kTokenHeldByOther = -500;
constexpr int kNoTokenHeld = -501;

// Internal last-error values of a refused attach (no getter is named for
// them; GetEngineLastError() shows them to tests).
constexpr int kEngineErrorNone = 0;
constexpr int kEngineErrorOtherDatabase = 4;
constexpr int kEngineErrorNoPath = 5;
// Not a refusal: the session is open, on a host that did not load its
// database (damaged or missing); the caller hears it by "RTTE_InitError" 4
// too, later.
constexpr int kEngineErrorDatabaseNotLoaded = 6;
// A save that did not reach the engine, or whose host ended before it
// answered: it failed, whatever the shared section says afterwards.
constexpr int kEngineErrorNotDelivered = 7;

// wParam of "RTTE_InitError".
constexpr int kInitLoading = 0;
constexpr int kInitCommsNotOpened = 2;
constexpr int kInitHostNotStarted = 3;
constexpr int kInitDatabaseNotLoaded = 4;
constexpr int kInitTimerNotStarted = 5;
constexpr int kInitOtherDatabase = 6;
constexpr int kInitDevicesSilent = 7;
constexpr int kInitRouterBusyWithEditor = 8;
constexpr int kInitNetworkClientNotStarted = 9;
constexpr int kInitHangingUp = 11;
constexpr int kInitReady = 100;
constexpr int kInitOpeningPort = 200;
constexpr int kInitPortOpen = 201;
constexpr int kInitConnectingDevices = 210;
constexpr int kInitReconnected = 211;
constexpr int kInitReconnecting = 212;

// Low word of wParam of "RTTE_DBChanged".
constexpr int kDBReloadAll = 0;
constexpr int kDBSourcesChanged = 11;
constexpr int kDBTitleChanged = 12;
constexpr int kDBDestinationsChanged = 13;
constexpr int kDBLevelsChanged = 14;
constexpr int kDBSalvoChanged = 15;
constexpr int kDBSalvosChanged = 16;

// Mode of a window in the window list.
constexpr int kModeAttached = 0;
constexpr int kModeLiveStatus = 1;
constexpr int kModeSalvoEdit = 2;
constexpr int kModePreset = 4;

// Connection types and network modes of the shared settings.
constexpr int kConnSerial = 0;
constexpr int kConnModem = 1;
constexpr int kConnIp = 2;
constexpr int kNetworkNone = 0;
constexpr int kNetworkClient = 1;
constexpr int kNetworkServer = 2;

// Limits.
constexpr int kLevels = 16;
constexpr int kMaxLogical = 16383;       // logical sources or destinations
constexpr int kMaxPhysical = 16383;      // physical inputs or outputs of a level
constexpr int kNameChars = 20;           // logical, level, status and category names
constexpr int kNameField = 21;           // the same with its terminator
constexpr int kSystemNameChars = 50;
constexpr int kPhoneChars = 20;
constexpr int kModemInitChars = 35;
constexpr int kIpChars = 16;
constexpr int kIpTableSize = 100;
constexpr int kOwnerNameChars = 15;
constexpr int kMaxCategoryId = 999;
constexpr int kDatabasePathChars = 259;  // plus the terminator: 260

// Registered messages of the engine.
inline constexpr const char kMsgRequest[] = "CNXWM_ThisSucks";
inline constexpr const char kMsgOpenComm[] = "RTTE_OpenComm";
inline constexpr const char kMsgInitError[] = "RTTE_InitError";
inline constexpr const char kMsgDBChanged[] = "RTTE_DBChanged";
inline constexpr const char kMsgStatusChanged[] = "RTTE_StatusChanged";
inline constexpr const char kMsgConnectionChanged[] = "RTTE_ConnectionChanged";
inline constexpr const char kMsgDialing[] = "RTTE_Dialing";
inline constexpr const char kMsgClose[] = "RTTE_Close";
inline constexpr const char kMsgPing[] = "PingClientApp";
inline constexpr const char kMsgWatchDog[] = "WatchDog";
inline constexpr const char kMsgRemoteInactive[] = "RemoteInactive";
inline constexpr const char kMsgDoDisconnect[] = "DoDisconnect";
inline constexpr const char kMsgDeviceReboot[] = "DeviceReboot";
inline constexpr const char kMsgSrcParamStatusChanged[] = "SrcParamStatusChanged";
inline constexpr const char kMsgDestParamStatusChanged[] = "DestParamStatusChanged";

// lParam of "RTTE_ConnectionChanged" 0 that the client library posts when
// the engine host itself is gone; the engine's own link changes carry 0.
// The window's next EnableStatusNotify attaches it to a new host.
constexpr int kConnectionEngineLost = 1;

// Flags of "RTTE_StatusChanged" (bits 8-15 of lParam).
constexpr int kStatusLive = 1;
constexpr int kStatusSalvo = 2;
constexpr int kStatusPreset = 8;
// lParam of "RTTE_StatusChanged" (wParam is the logical destination).
constexpr unsigned PackStatusChanged(int level, int flags, int source) {
  return (static_cast<unsigned>(level) & 0xFFu) | ((static_cast<unsigned>(flags) & 0xFFu) << 8) |
         ((static_cast<unsigned>(source) & 0xFFFFu) << 16);
}

// Kinds (dwData) of the engine's copy-data records.
constexpr int kCopyRouterText = 0;   // a NUL-terminated router line
constexpr int kCopyLockChange = 1;   // four ints: level, destination, owner, on
constexpr int kCopyProtectChange = 2;

// The owner id of a take, lock or protect that overrides every owner.
constexpr int kAllOwners = 0xFFFF;

// Kernel objects.
inline constexpr const char kWriteStateMutex[] = "TEDBWriteStateAccess";
inline constexpr const char kImageMutex[] = "InitializeRouterImage";
inline constexpr const char kBulkPrefix[] = "REPMMF_";
// The caller's mapping of GetSalvoCrosspoints: one packed word per stored
// crosspoint (level in bits 0-3, destination in 4-17, source + 1 in 18-31).
inline constexpr const char kSalvoPointsMapping[] = "REPMMF_GetSalvoCrosspoints";
// The caller's mapping of the whole salvo store as LoadSalvos and SaveSalvos
// move it (the store's payload; its byte count travels in the request or the
// answer): far more than a request's or an answer's own bytes hold. 16 MB
// is some 1.3 million crosspoints.
inline constexpr const char kSalvoStoreMapping[] = "REPMMF_SalvoStore";
constexpr unsigned kSalvoStoreBytes = 16u * 1024u * 1024u;
constexpr unsigned kSalvoPointsBytes = kLevels * kMaxLogical * 4u;
inline unsigned PackSalvoPoint(int level, int destination, int source) {
  return (static_cast<unsigned>(level) & 0xFu) | ((static_cast<unsigned>(destination) & 0x3FFFu) << 4) |
         ((static_cast<unsigned>(source + 1) & 0x3FFFu) << 18);
}

// The engine window's timer.
constexpr unsigned kEngineTimerId = 500;
constexpr unsigned kEngineTimerMs = 50;

}  // namespace engine

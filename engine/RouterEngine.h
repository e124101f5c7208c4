// The engine library's exported calls (libquandor.so): sessions and the
// engine process, the database and its files, the write token, the logical
// database (names, counts, physical mapping, levels, status names,
// categories), the bulk exchange through "REPMMF_" mappings, the
// settings of the shared section, salvos and presets, and the GPI table
// and alarm frame records.
//
// Every call is a plain function that any process of the suite may make.
// Calls that touch the live database travel as requests to the engine host
// (corvane); calls that touch only shared settings read or write the shared
// section directly. When no engine runs, requests answer -6 for calls that
// return codes, 0 for counts and flags, and empty texts.
//
// Setters of the logical database and of the settings take the caller's
// write key last and answer -501 when no write token is held, -500 when
// another key holds it.
#pragma once

#include "engine/EngineTypes.h"
#include "platform/core/WinTypes.h"

#define QUANDOR_API __attribute__((visibility("default")))

// ---- sessions and the engine process

// Attaches a client window (the first client starts the host). Should the
// host die later, every window of this process that it served is posted
// "RTTE_ConnectionChanged" 0 with lParam 1 (kConnectionEngineLost).
QUANDOR_API BOOL OpenEngineSession(const char* databasePath, HWND hwnd);
QUANDOR_API BOOL CloseEngineSession(HWND hwnd);
QUANDOR_API int GetClientCount(HWND hwnd = 0);
QUANDOR_API BOOL IsAnyClientConnected();
QUANDOR_API void AnswerEnginePing(HWND hwnd = 0);
QUANDOR_API void EngineNoOp(int unused = 0);
QUANDOR_API HWND SetControllingWindow(HWND hwnd);
QUANDOR_API HWND GetControllingWindow();
QUANDOR_API int IsSingleClient(int unused = 0);
QUANDOR_API int SetSingleClientMode(HWND hwnd, int flag);
QUANDOR_API int SetWatchdogEnabled(int flag);
// The last refusal of OpenEngineSession in this process: 4 another
// database is open, 5 no path for a first client, 0 none.
QUANDOR_API int GetEngineLastError();

// ---- database, saving and the write token

QUANDOR_API int GetDatabasePath(char* out);
QUANDOR_API int OpenDatabase(const char* path, HWND hwnd);
QUANDOR_API int SaveRouterState(HWND hwnd);
QUANDOR_API int SaveRouterStateAs(const char* path, HWND hwnd);
QUANDOR_API int GetLastSaveResult();
QUANDOR_API int ResetSettings(HWND key);
QUANDOR_API int QueryWriteToken(HWND key);
QUANDOR_API int AcquireWriteToken(HWND key);
QUANDOR_API int ReleaseWriteToken(HWND key);
QUANDOR_API int GetWriteTokenHolder(char* out);

// ---- logical sources and destinations

QUANDOR_API int GetSourceName(int source, char* out, HWND hwnd = 0);
QUANDOR_API int GetDestinationName(int destination, char* out, HWND hwnd = 0);
QUANDOR_API int SetSourceName(int source, const char* name, HWND key);
QUANDOR_API int SetDestinationName(int destination, const char* name, HWND key);
QUANDOR_API int GetLogicalSources(HWND hwnd = 0);
QUANDOR_API int GetLogicalDestinations(HWND hwnd = 0);
QUANDOR_API int SetLogicalSources(int count, HWND key);
QUANDOR_API int SetLogicalDestinations(int count, HWND key);
QUANDOR_API int SetPhysicalSource(int level, int source, int physical, HWND key);
QUANDOR_API int SetPhysicalDestination(int level, int destination, int physical, HWND key);
// The lowest-numbered logical object valid on the level with that physical
// number; -1 when none, -2 out of range.
QUANDOR_API int GetLogicalSource(int level, int physical, HWND hwnd = 0);
QUANDOR_API int GetLogicalDestination(int level, int physical, HWND hwnd = 0);
QUANDOR_API int SetSourceValidLevels(int source, const int levels[16], HWND key);
QUANDOR_API int SetDestinationValidLevels(int destination, const int levels[16], HWND key);
QUANDOR_API int GetSourceValidLevels(int source, int levels[16], HWND hwnd = 0);
QUANDOR_API int GetDestinationValidLevels(int destination, int levels[16], HWND hwnd = 0);
QUANDOR_API int SetSourceIcon(int source, int icon, HWND key);
QUANDOR_API int SetDestinationIcon(int destination, int icon, HWND key);
// The icon number (-1 none; -2 out of range).
QUANDOR_API int GetSourceIconNumber(int source, HWND hwnd = 0);
QUANDOR_API int GetDestinationIconNumber(int destination, HWND hwnd = 0);
// A handle from the engine's built-in icon table for the source's icon
// number; null when it has none.
QUANDOR_API HENGINEICON GetSourceIcon(int source, HWND hwnd = 0);
// The name of a built-in icon handle ("IDI_VTR", ...); null for others.
QUANDOR_API const char* GetEngineIconName(HENGINEICON icon);

// ---- levels and physical sizes

QUANDOR_API int GetPhysicalSources(int level, HWND hwnd = 0);
QUANDOR_API int GetPhysicalDestinations(int level, HWND hwnd = 0);
QUANDOR_API int GetLevelName(int level, char* out, HWND hwnd = 0);
QUANDOR_API int SetLevelName(int level, const char* name, HWND key);
QUANDOR_API int GetLevelEnables(int enables[16], HWND hwnd = 0);
QUANDOR_API int SetLevelEnables(const int enables[16], HWND key);
QUANDOR_API COLORREF GetLevelColor(int level);
QUANDOR_API int SetLevelColor(int level, COLORREF color);

// ---- physical status names

QUANDOR_API int GetPhysSourceName(int level, int physical, char* out, HWND hwnd = 0);
QUANDOR_API int SetPhysSourceName(int level, int physical, const char* name, HWND key);
QUANDOR_API int IsPhysStatusNameDirty(int level, int physical, HWND hwnd = 0);
QUANDOR_API int SetPhysStatusNameDirty(int level, int physical, int flag, HWND key);

// ---- category and index names (28-byte records: id, 24-byte name)

QUANDOR_API int GetCategoryNameCount(HWND hwnd = 0);
QUANDOR_API int RewindCategoryNames(HWND hwnd = 0);
// 1 and the next record of the caller's walk; 0 at the end.
QUANDOR_API int GetNextCategoryName(void* record, HWND hwnd = 0);
// 0 and the name; -1 unknown id; -2 id outside 0-999.
QUANDOR_API int GetCategoryName(int id, char* out, HWND hwnd = 0);
QUANDOR_API int AddCategoryName(const char* name, HWND key);
QUANDOR_API int GetIndexNameCount(HWND hwnd = 0);
QUANDOR_API int RewindIndexNames(HWND hwnd = 0);
QUANDOR_API int GetNextIndexName(void* record, HWND hwnd = 0);
QUANDOR_API int GetIndexName(int id, char* out, HWND hwnd = 0);
QUANDOR_API int AddIndexName(const char* name, HWND key);

// ---- bulk exchange through the caller's "REPMMF_<call>" mapping
// The caller creates the mapping with CNX_MemoryMappedFile before the call
// and closes it after. Pulls answer 0; pushes answer 0 or a refusal (the
// write token, a mapping too small for its count, a count too large).

QUANDOR_API int GetQuillonSourceDefinitions(HWND hwnd = 0);
QUANDOR_API int SetQuillonSourceDefinitions(HWND key = 0);
QUANDOR_API int GetQuillonDestinationDefinitions(HWND hwnd = 0);
QUANDOR_API int SetQuillonDestinationDefinitions(HWND key = 0);
QUANDOR_API int GetQuillonCategoryDefinitions(HWND hwnd = 0);
QUANDOR_API int SetQuillonCategoryDefinitions(HWND key = 0);
QUANDOR_API int GetQuillonIndexDefinitions(HWND hwnd = 0);
QUANDOR_API int SetQuillonIndexDefinitions(HWND key = 0);
QUANDOR_API int GetQuillonPhysicalSize(HWND hwnd = 0);
QUANDOR_API int SetQuillonPhysicalSize(HWND key = 0);
QUANDOR_API int GetQuillonStatusNames(HWND hwnd = 0);
QUANDOR_API int SetQuillonStatusNames(HWND key = 0);

// ---- settings of the shared section

QUANDOR_API int SetCommPort(int port, HWND key);
QUANDOR_API int GetCommPort(HWND hwnd = 0);
QUANDOR_API int SetBaudRateCode(int code, HWND key);
QUANDOR_API int GetBaudRateCode(HWND hwnd = 0);
QUANDOR_API int BaudCodeToRate(int code);
QUANDOR_API int SetConnectionType(int type, HWND key);
QUANDOR_API int GetConnectionType(HWND hwnd = 0, int unused = 0);
QUANDOR_API int SetDialMode(const char* mode, HWND key);
QUANDOR_API int GetDialMode(char* out, HWND hwnd = 0);
QUANDOR_API int SetMaxRetries(int value, HWND key);
QUANDOR_API int GetMaxRetries(HWND hwnd = 0);
QUANDOR_API int SetWaitPeriod(int value, HWND key);
QUANDOR_API int GetWaitPeriod(HWND hwnd = 0);
QUANDOR_API int SetPausePeriod(int value, HWND key);
QUANDOR_API int GetPausePeriod(HWND hwnd = 0);
QUANDOR_API int SetWaitAfterConnect(int value, HWND key);
QUANDOR_API int GetWaitAfterConnect(HWND hwnd = 0);
QUANDOR_API int SetSystemName(const char* name, HWND key);
QUANDOR_API int GetSystemName(char* out, HWND hwnd = 0);
QUANDOR_API int SetPhoneNumber(const char* number, HWND key);
QUANDOR_API int GetPhoneNumber(char* out, HWND hwnd = 0);
QUANDOR_API int SetModemInitString(const char* text, HWND key);
QUANDOR_API int GetModemInitString(char* out, HWND hwnd = 0);
QUANDOR_API int GetIpAddressCount(int* count, HWND hwnd = 0);
QUANDOR_API int GetIpAddress(char* out, int n, HWND hwnd = 0);
QUANDOR_API int AddIpAddress(const char* address, HWND key);
QUANDOR_API int ClearIpAddresses(HWND key);
QUANDOR_API int SetIpFailover(int flag, HWND key);
QUANDOR_API int GetIpFailover(int* flag, HWND hwnd = 0);
QUANDOR_API int SetIpRetries(int count, HWND key);
QUANDOR_API int GetIpRetries(int* count, HWND hwnd = 0);
QUANDOR_API int SetSoftPanelFont(const LOGFONTA* font, HWND key);
QUANDOR_API int GetSoftPanelFont(LOGFONTA* font, HWND hwnd = 0);
QUANDOR_API int SetHardPanelFont(const LOGFONTA* font, HWND key);
QUANDOR_API int GetHardPanelFont(LOGFONTA* font, HWND hwnd = 0);
QUANDOR_API int SetAutoSendSettings(int flag);
QUANDOR_API int IsDemoMode(HWND hwnd = 0);
QUANDOR_API int SetDemoMode(int flag, HWND key);
QUANDOR_API int GetConnectionState();
// How many reads of the router's locks and protects have ended since the
// engine started: a client that connected waits for the count to move
// before it trusts the holds the engine reports.
QUANDOR_API unsigned GetHoldReadsEnded();
QUANDOR_API int BeginSettingsChange(HWND key);
QUANDOR_API int EndSettingsChange(HWND key);

// ---- live status, takes and router status
// Status goes out as "RTTE_StatusChanged": wParam the logical destination,
// lParam bits 0-7 the level, 8-15 the flags (1 live, 2 salvo, 8 preset),
// 16-31 the source as a signed 16-bit number (0xFFFF = -1, disconnected).

// Registers the window (attached before) for live status (mode 1) with the
// owner id and name (at most 15 characters) that its takes, locks and
// protects carry. The first one opens the router link by the connection
// type of the settings (demo without single-client mode only marks it
// connected). 1 when registered; 0 when the link could not be opened, a
// settings change runs ("RTTE_InitError" 2) or the window is unknown. A
// window whose host died is attached again first (a new host starts with
// the same database and the window gets "RTTE_DBChanged" 0).
QUANDOR_API int EnableStatusNotify(HWND hwnd, int ownerId, const char* ownerName);
// Ends live status of the window, or of every window for null. When no
// window has it any more the link ends, single-client mode is cleared and
// every window hears "RTTE_ConnectionChanged" 0.
QUANDOR_API void DisableStatusNotify(HWND hwnd);
// Takes the source (-1 disconnects) to the destination on the flagged and
// enabled levels, by the window's mode: 0 -> -6; 1 -> -6 without a
// connected link, else 0 when the router took it (demo: at once, no
// command) and -73 when it did not (it refused, or stayed silent through
// the tries) or a hold stops it: a lock stops every take, its owner's
// included, a protect the takes of every other owner; override != 0 takes
// as owner 0xFFFF, past both; 2 and 4 ->
// into the window's salvo or preset (-73 when it has none). -2 for a
// destination or source out of range.
QUANDOR_API int LogicalTake(const int levels[16], int destination, int source, HWND hwnd, int override);
// The source on the destination as the window sees it (null: the live
// image); -1 when the level is disabled or the window has no such view, -2
// out of range.
QUANDOR_API int QueryDestination(HWND hwnd, int level, int destination);
// Asks the router for every crosspoint, lock and protect of the enabled
// levels (Repoll forgets the known status first); 1 when asked, 0 when the window (null
// allowed) has no live status or no router is connected. Demo: the image
// is resent.
QUANDOR_API int PollRouter(HWND hwnd);
QUANDOR_API int RepollRouter(HWND hwnd);
// Resends every crosspoint of the enabled levels, then every lock and
// protect (copy-data kinds 1 and 2), to a window with live status; 1, or 0
// for other windows.
QUANDOR_API int RequestAllRouterStatus(HWND hwnd);
// Reports every crosspoint as disconnected to the status windows, forgets
// the status and sends them "DoDisconnect".
QUANDOR_API void DisconnectAllClients();
// The link's report of a physical crosspoint (in the host only): 0 when
// stored, else the level's physical source count; -6 outside the host.
QUANDOR_API int ReportCrosspoint(int level, int physicalDestination, int physicalSource);
// The router's smoothed response time in milliseconds (100 at the start).
QUANDOR_API int GetResponseTime();

// ---- locks and protects
// Locks (on 1) or unlocks the destination on the flagged and enabled
// levels, as owner 0xFFFF with allOwners (whose unlock frees lock and
// protect alike), else as the window's owner id. 0 without doing anything
// in demo mode or for a window in neither mode 1 nor 4; else 0 when sent,
// -6 without a link, -2 out of range. The change comes back to the status
// windows as copy-data kind 1 (lock) or 2 (protect): four ints, level,
// destination, owner, on.
QUANDOR_API int LockDestination(HWND hwnd, const int levels[16], int destination, int on, int allOwners);
QUANDOR_API int ProtectDestination(HWND hwnd, const int levels[16], int destination, int on, int allOwners);
// Over every level of the destination.
QUANDOR_API int IsLogDestLocked2(HWND hwnd, int destination);
QUANDOR_API int IsLogDestProtected2(HWND hwnd, int destination);
// The owner of the first level with a lock or protect; -2 when none.
QUANDOR_API int GetLockProtOwner2(HWND hwnd, int destination);
// 0 for owner ids outside 0-511; else 1 and the name (out holds 16 bytes):
// of the window with that owner id, else as the router names that control
// point, else "Unknown".
QUANDOR_API int GetLockOwnerName(int ownerId, char* out);

// ---- router commands and text forwarding
// Sends one command line framed by flags (4 "@ " in front, 2 the two-digit
// checksum, 8 the table CRC instead, always a carriage return); a lone
// "\r" sends the carriage return, other line ends are refused. When
// expectedReply is neither empty nor " ", waits for a line beginning with
// it (its first 29 characters). Then sleeps a third of the response time.
// 1 when sent (and answered, if asked), 0 when not (no link, demo, refused).
QUANDOR_API int SendRouterCommand(const char* line, const char* expectedReply, int flags);
// Every router line goes to the window as copy-data kind 0 (the line and
// its terminator); -1 for a window that is not attached, else 0.
QUANDOR_API int EnableTextForwarding(HWND hwnd);
QUANDOR_API int DisableTextForwarding(HWND hwnd);

// ---- salvos (ids 0-254, at most 255). flag is the salvo flag: the callers
// pass 1; FireSalvo needs exactly 1, the others refuse only 0 (-1, or 0
// for counts and flags). A bad or unknown id is -2 (FireSalvo: -72).

struct IRoutingView;
struct ISalvo;

QUANDOR_API int GetSalvoCount(HWND hwnd, int flag);
// The id at a position of the engine's list; -1 outside it.
QUANDOR_API int GetSalvoID(HWND hwnd, int position, int flag);
// Copies at most 20 characters and the terminator.
QUANDOR_API int GetSalvoName(HWND hwnd, int salvo, char* out, int flag);
// -3 for more than 20 characters; tells every window "RTTE_DBChanged" 15
// with the id in lParam.
QUANDOR_API int SetSalvoName(HWND hwnd, int salvo, const char* name, int flag);
// The stored source (-1 when none); -3 for a level above 15 or a
// destination above 16382.
QUANDOR_API int GetSalvoCrosspoint(HWND hwnd, int salvo, int level, int destination, int flag);
// One crosspoint of GetSalvoCrosspoints.
struct SalvoPoint {
  int level;
  int destination;
  int source;
};
// Every crosspoint the salvo stores, in one request, by destination and
// then level; each source is what GetSalvoCrosspoint answers for that place
// (a place not listed answers -1). At most capacity are copied; the number
// stored (which may be more), or GetSalvoCrosspoint's codes for a bad id
// or flag (-6 without a host, -1 when the mapping cannot be made).
QUANDOR_API int GetSalvoCrosspoints(HWND hwnd, int salvo, SalvoPoint* out, int capacity, int flag);
QUANDOR_API BOOL IsSalvoIDValid(HWND hwnd, int flag, int salvo);
// The new salvo's id (lowest free); -2 when 255 salvos exist. Tells every
// window "RTTE_DBChanged" 16.
QUANDOR_API int NewSalvo(HWND hwnd, int flag);
// Windows that edited the salvo go back to the mode they had.
QUANDOR_API int DeleteSalvo(HWND hwnd, int salvo, int flag);
QUANDOR_API int ClearSalvoCrossPoints(HWND hwnd, int salvo, int flag);
// The live crosspoints of the enabled levels become the salvo's contents.
QUANDOR_API int CopyRouterStateToSalvo(HWND hwnd, int salvo, int flag);
// Replaces toSalvo's crosspoints by fromSalvo's / adds them (fromSalvo
// wins), and sends the result to the window as status flag 2. TRUE when
// both exist.
QUANDOR_API BOOL CopySalvo(HWND hwnd, int fromSalvo, int toSalvo, int flag);
QUANDOR_API BOOL MergeSalvo(HWND hwnd, int fromSalvo, int toSalvo, int flag);
// Changed since the salvo file was last written or read.
QUANDOR_API BOOL IsSalvoModified(HWND hwnd, int salvo, int flag);
QUANDOR_API BOOL IsAnySalvoModified(HWND hwnd, int flag);
// "<database>.SLV", written even when there is no salvo. 0, or -1 when it
// could not be written (or no database is open).
QUANDOR_API int WriteSalvoFile();
// Reads the salvo file again (unsaved changes go) and tells every window
// "RTTE_DBChanged" 16. 0, or -1 when the file was refused (the salvos
// stay as they were). A missing file is an empty store.
QUANDOR_API int ReadSalvoFile();
// The salvo file of the open database that the engine could not read when
// it loaded the database (the salvos are then empty): its routerdb result
// (negative), with the file's path and where the engine kept a copy of it
// ("" when it could not), each cut to its buffer. 0 when the file was read,
// was missing, or has been written or read whole since.
QUANDOR_API int GetSalvoFileFault(char* path, int pathSize, char* keptAs, int keptSize);
// Puts one salvo back as the salvo file holds it (removed when the file
// does not hold it), leaving every other salvo's unsaved changes alone, and
// tells every window "RTTE_DBChanged" 16. 0; -1 when the file was refused
// or no database is open; -2 for an id outside 0-254.
QUANDOR_API int RevertSalvo(HWND hwnd, int salvo, int flag);
QUANDOR_API int NotifySalvosChanged(HWND hwnd, int flag);
// Salvo-edit mode (2): refused (FALSE) for kind 0, an unknown window or
// salvo, and while another window edits the salvo with the same kind. The
// window is sent the salvo's view (status flag 2) and its takes go into
// the salvo.
QUANDOR_API BOOL BeginSalvoEdit(HWND hwnd, int salvo, int kind);
// Back to the mode the window had before (live status is resent to a live
// window); 1 when it was editing with that kind.
QUANDOR_API int EndSalvoEdit(HWND hwnd, int salvo, int kind);
// Whether another window edits the salvo with that kind.
QUANDOR_API BOOL IsSalvoBeingEdited(HWND hwnd, int salvo, int kind);
// Takes every stored crosspoint with the window's owner id (0xFFFF with
// override). 0 done, -71 a window edits the salvo, -72 flag not 1 or a bad
// id, -73 the router did not take it, -6 no router link. counts[0]: the
// salvo's destinations; counts[1]: those another owner's lock or protect
// kept from switching.
QUANDOR_API int FireSalvo(HWND hwnd, int salvo, int flag, int override, int counts[2]);
// Salvo transfer with the outside router service (engine/RouterService.h).
// Not available on this system: false.
QUANDOR_API bool LoadSalvos(IRoutingView* view, ISalvo* salvos);
QUANDOR_API bool SaveSalvos(IRoutingView* view, ISalvo* salvos, int destinationCount);

// ---- presets (five slots, 0-4)

// Preset mode (4): the window keeps its slot or gets a free one (0 when
// none is free), its preset is emptied and, for salvo >= 0, filled from the
// salvo (counts[0] destinations, counts[1] of them locked or protected by
// another owner), and sent to it as status flag 8. Returns 1.
QUANDOR_API int SelectPresetMode(HWND hwnd, int salvo, int flag, int counts[2]);
// Frees the window's slot and returns it to the mode it had; 1 when it had
// a preset.
QUANDOR_API int ReleasePresetMode(HWND hwnd);
// Takes the preset (counts as FireSalvo) and frees the slot; -73 when the
// window has no preset.
QUANDOR_API int TakePreset(HWND hwnd, int override, int counts[2]);
QUANDOR_API BOOL IsPresetActive(int slot);

// ---- GPI (16 groups of 40) and the 512 alarm frame records (engine/Frame.h)

class CFrame;

// 0-65535; -2 out of range.
QUANDOR_API int GetGpiState(int group, int index);
// Stores the state (0-65535); when it changed every window is told
// "GPI_Changed" (wParam group, lParam index | state << 16). 0 or -2.
QUANDOR_API int SetGpiState(int group, int index, int state);
// The first record at or after startIndex (0-511) that holds a frame of
// the level; null when none.
QUANDOR_API const CFrame* FindAlarmFrame(int startIndex, int level);
// The alarm flags of every record of the level, OR-ed.
QUANDOR_API DWORD GetLevelAlarmFlags(int level);
// Fills a record; level -1 empties it. 0, or -2 for a value out of range.
QUANDOR_API int SetAlarmFrame(int index, int level, int startDestination, int startSource, int frameId,
                              DWORD alarmFlags);

// ---- the host side

// Called by corvane with its hidden engine window: builds the server side,
// loads the database the first client named and publishes the window.
// FALSE when the engine cannot run (the host then exits).
QUANDOR_API BOOL InitializeEngine(HWND engineWindow);
// Whether the engine has decided to shut down (the last client left, or no
// client answered three pings); the host then ends its loop.
QUANDOR_API BOOL IsEngineShutDown();
// Closes the server side and clears the engine's fields in the section.
QUANDOR_API void ShutDownEngine();
// The engine window's messages: requests ("CNXWM_ThisSucks") and the engine
// timer (WM_TIMER 500). *handled tells whether the engine took the message.
QUANDOR_API LRESULT EngineWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     BOOL* handled);

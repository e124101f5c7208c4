// The engine library's exported calls (libquandor.so): sessions and the
// engine process, the database and its files, the write token, the logical
// database (names, counts, physical mapping, levels, status names,
// categories), the bulk exchange through "REPMMF_" mappings, and the
// settings of the shared section.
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

// Attaches a client window (the first client starts the host).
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
QUANDOR_API int BeginSettingsChange(HWND key);
QUANDOR_API int EndSettingsChange(HWND key);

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

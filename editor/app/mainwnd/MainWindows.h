// The main windows of the personalities: their resources in the program's
// table and the maker the program installs for the application.
#pragma once

// Registers the router window's form (238), once.
void RegisterMainWindowResources();
// Installs the maker of the personalities' views: the router personality
// (4, and 402 in workstation mode) gets the router window; the two others
// keep the start view.
void InstallMainWindows();
// Installs the application's Backup Database (Ctrl+B), Restore Database
// (Ctrl+R) and Printer Setup commands.
void InstallDatabaseBackupCommands();

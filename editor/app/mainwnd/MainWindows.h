// The main windows of the personalities: their resources in the program's
// table and the maker the program installs for the application.
#pragma once

// Registers the main windows' forms (238, 101, 156), once.
void RegisterMainWindowResources();
// Installs the maker of the personalities' views: the router personality
// (4, and 402 in workstation mode) gets the router window, the
// database-editor personality (2) form 101 and the panel personality (3)
// form 156 with its panel list.
void InstallMainWindows();
// Fills the router window's work-folder slots: a Pindral gateway and a
// Morvessa frame take their web-user folder with them when deleted (and a
// new Morvessa frame starts without one). InstallMainWindows calls it.
void InstallWorkFolderDeleters();
// Installs the application's Backup Database (Ctrl+B), Restore Database
// (Ctrl+R) and Printer Setup commands, and the logical grids' Print
// Database.
void InstallDatabaseBackupCommands();

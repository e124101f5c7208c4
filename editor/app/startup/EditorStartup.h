// The editor's start-up: everything the editor's windows and flows reach
// through the registries of the lower layers (the device editors, the
// transfer and poll flows, the dialogs the models ask for, the web-user
// service, the router windows), installed in one call. The editor's main()
// makes it before the application object runs; the journey tests make the
// same call, so they drive what users run.
#pragma once

// Installs the editor's start-up; a second call does nothing. The
// application object exists already: File > Backup and Restore are its
// commands.
void InstallEditorStartup();

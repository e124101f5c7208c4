// The panel styles the control program knows: each style's class is
// announced to the application here, before the panel file's style is
// looked up.
#pragma once

// Registers every built panel style with CRouterControlApp; safe to call
// more than once.
void RegisterControlPanelStyles();

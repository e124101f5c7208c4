[Preferences]
PanelStyle=SingleBusPanel
InitialDestination=-2147483648

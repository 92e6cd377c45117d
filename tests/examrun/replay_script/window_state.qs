' The main window's state that scripts read: the confirmation switch, who asked for the view
' step, the time-over mark; its public methods by name; an option click from the script.
initialize
app.confirmexit off
end initialize
onend
message at the end: over [GETPROPERTY(test.lblElapsed.ToolTipText)] confirm [GETPROPERTY(test..gConfirmExit)]
end onend

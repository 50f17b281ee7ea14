// The shell's desktop toolbars as a test sees them.
#pragma once

// The top edge the shell hands to a new toolbar docked at the top: 0 on a bare desktop, below
// any toolbar already docked there (a task bar, another program's bar).
int TopEdgeLeftToOthers();

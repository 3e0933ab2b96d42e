#pragma once

// The dialog and panel bases, as the skins see them: the node of a dialog's
// section of the skin, its default size, and for panels the flags and the
// visibility stack that the panel placement works with.

#include "gui/ui/dialogs/ipokerdialog.h"

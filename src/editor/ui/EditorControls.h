// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's tests still name the control arrays' members through this header;
// the helper itself is every window's, in common/ui.
#include "common/ui/IndexedName.h"

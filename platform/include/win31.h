// The Windows 3.1 services as the module sees them.
#pragma once

#include "win31/controls.h"
#include "win31/dialogs.h"
#include "win31/gdi.h"
#include "win31/kernel.h"
#include "win31/resources.h"
#include "win31/types.h"
#include "win31/user.h"

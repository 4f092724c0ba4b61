#pragma once
// The trace moved to the app core; this name stays for the browser page until it sits on the core.
#include "app/core/Trace.h"

namespace runner {
using Trace = app::Trace;
}

/*
 * Both entry points run a temporary built from the options and return the status its Run gives.
 */
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/DesktopShell.h"
#include "app/desktop/ScreenshotRun.h"

namespace app::desktop {

int RunWindowed(const DesktopOptions& options) { return DesktopShell(options).Run(); }

int RunScreenshot(const DesktopOptions& options) { return ScreenshotRun(options).Run(); }

}  // namespace app::desktop

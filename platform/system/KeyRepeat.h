// How the X server repeats a key held down.
#pragma once

namespace vantrel::platform {

// On X11, asks the server to repeat a held key with presses alone. By default
// it sends a release before each repeated press, and Qt can tell that from
// the real release only when the press has already been read, which it often
// has not; with presses alone, the one release that comes is the real one.
// Elsewhere, or where the server cannot, nothing changes.
void RepeatHeldKeysWithPressesAlone();

}  // namespace vantrel::platform

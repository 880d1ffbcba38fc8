// What Qt reads from the environment as it starts, set right beforehand.
#pragma once

namespace vantrel::platform {

// Qt rounds the factor it works out from a screen's density, but takes one
// forced with QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS ("1.5;2" or
// "name=1.5;...") as it stands; both are rounded here, before Qt reads them.
void RoundForcedScaleFactors();

// Qt's temporary folder is TMPDIR resolved; a TMPDIR that names nothing
// resolves to an empty path, and Qt would then make its fallback runtime
// folder at the root of the file system. Where TMPDIR names no folder, Qt
// goes without it and takes /tmp, as the C library does.
void ForgetTemporaryFolderThatIsNone();

}  // namespace vantrel::platform

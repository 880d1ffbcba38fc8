// The clipboard, as a copy command fills it: any number of formats by MIME
// type, each its bytes, and where a picture is among them, the picture as an
// image too, for programs that paste images rather than files.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantrel::platform {

struct ClipboardFormat {
    std::string mimeType;  // "text/csv", "text/plain", "image/png"
    std::string bytes;
};

// Replaces what the clipboard holds. "text/plain" goes as text, and
// "image/png" also as the decoded image.
void SetClipboard(const std::vector<ClipboardFormat>& formats);

}  // namespace vantrel::platform

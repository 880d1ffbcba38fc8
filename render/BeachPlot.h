// The fixed half of the picture: the beach line with its segment and vertex
// markers, and the radians and degrees columns with their captions.
#pragma once

namespace vantrel::render {

void PlotBeachAndAngles();

}  // namespace vantrel::render

// The wave-height plot: the difference and wave-height columns, the largest
// shore wave height, and the coast redrawn thick in the colours of the ramp.
#pragma once

namespace vantrel::render {

// Handles pending messages first (a nested slider handler may run there),
// then computes the wave response and draws it in one pass.
void UpdateWaveHeights();

// The wave-height slider reported: store and show its position, then update.
void WaveHeightChanged();

}  // namespace vantrel::render

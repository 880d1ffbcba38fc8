/*
 * Holds one process-wide tracer pointer, which each ScopedTracer swaps in and restores when it
 * dies, so scopes nest.
 */
#include "Tracer.h"

namespace vantrel::platform {
namespace {

CanvasTracer* gTracer = nullptr;

}  // namespace

CanvasTracer* Tracer() { return gTracer; }

ScopedTracer::ScopedTracer(CanvasTracer* tracer) : previous_(gTracer) { gTracer = tracer; }

ScopedTracer::~ScopedTracer() { gTracer = previous_; }

}  // namespace vantrel::platform

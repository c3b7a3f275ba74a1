#pragma once
// Launch milestones of this process: named moments of the start-up, for measuring it.
//
// Nothing is recorded unless the platform setting QUORVALE_MILESTONES names where to write
// ("stderr" or a file path); it is read at the first mark. Otherwise a mark costs one relaxed
// atomic load. Times count from the process's start (see MilestoneRecorder::processStart; the
// launcher may hand its own reading over in QUORVALE_MILESTONES_ORIGIN).
//
// Threads: any. Names are string literals.

namespace Milestones {

void mark(const char* name) noexcept;

} // namespace Milestones

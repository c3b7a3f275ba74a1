#include <Foundation/MilestoneRecorder.h>
#include <Foundation/Milestones.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

enum class Recording { undecided, off, on };

// Constant-initialised, so the check in mark() needs no guard.
std::atomic<Recording>& recording() {
    static constinit std::atomic<Recording> state{Recording::undecided};
    return state;
}

// The process's recorder, made at the first mark and kept to the end of the process (marks may
// come from threads that outlive main).
const MilestoneRecorder* recorder() {
    static std::once_flag once;
    static const MilestoneRecorder* made = nullptr;
    std::call_once(once, [] {
        const auto origin =
            MilestoneRecorder::processStart(std::getenv("QUORVALE_MILESTONES_ORIGIN"));
        made = MilestoneRecorder::open(std::getenv("QUORVALE_MILESTONES"), origin).release();
        recording().store(made ? Recording::on : Recording::off, std::memory_order_relaxed);
    });
    return made;
}

} // namespace

void Milestones::mark(const char* name) noexcept {
    if (recording().load(std::memory_order_relaxed) == Recording::off)
        return;
    const auto now = MilestoneRecorder::Clock::now();
    if (const MilestoneRecorder* r = recorder())
        r->mark(name, now);
}

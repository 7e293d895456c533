#pragma once
// An action made once and run again, instead of a new one each time: what an effect that comes
// round many times a run keeps.
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

/// `kept` when it runs on no target (an action runs on one target at a time, and a finished one
/// is only let go by the action manager's next pass), else a new one from `make`, kept in its
/// place. `make` returns an `Action*` (or a pointer to a class derived from it).
template <class Make>
Action* idleOrNew(RefPtr<Action>& kept, Make make)
{
    if (!kept || kept->getTarget() != nullptr) {
        kept = make();
    }
    return kept.get();
}

} // namespace engine

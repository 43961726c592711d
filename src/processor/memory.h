#pragma once

namespace velantor {

struct State;

/// After a render of `state`, lets go of the work memory that it did not use, and of what the caches of the effects
/// hold that it leaves off. The next edit is most likely a step of this one. Any thread may call.
void release_memory_unused_by(const State& state);

}  // namespace velantor

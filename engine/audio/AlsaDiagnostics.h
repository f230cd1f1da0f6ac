#pragma once
// The sound library under SDL on Linux prints its own complaints to standard error (a machine with no sound
// card gets eight lines at every start). The mixer device already reports an absent device in one line.

namespace engine {

/// Stops those messages for the rest of the run; does nothing where the library is not present.
void SilenceAlsaDiagnostics();

}  // namespace engine

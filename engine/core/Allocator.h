#pragma once
// How the process's allocator treats large buffers.
namespace engine {

/// Blocks of 32 KB and more (a song's notes and mix while it is synthesised, a level's document) come
/// from the system and go back to it when freed. The C library otherwise keeps them in its heaps, where
/// a freed song's scratch stays resident for the rest of the run (measured: 10 MB more per world).
/// Call once, early in main; does nothing where the C library has no such setting.
void ReturnLargeBlocksToSystem();

}  // namespace engine

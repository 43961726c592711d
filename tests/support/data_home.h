#pragma once

#include <QLockFile>
#include <memory>

// The data folder of a test that runs the editor's managers or the editor itself.

/// Points the data location, also that of child processes, at a new folder that has only the shared GPU cache.
void useFreshDataFolder();

/// Held while filling a shared cache, so that tests which run side by side do the slow work once.
std::unique_ptr<QLockFile> lockSharedCaches();

#pragma once

#include <QLockFile>
#include <memory>

// The data folder of a test that runs the editor's managers or the editor itself.

/// Points the data location, also that of child processes, at a new folder that has only the shared GPU cache.
void useFreshDataFolder();

/// To hold while the managers start, so that tests which run side by side build the GPU program only once. Null when
/// it is built already.
std::unique_ptr<QLockFile> lockUnbuiltProgram();

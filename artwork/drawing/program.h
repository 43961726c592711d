#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace artwork {

/// The whole of `main`: hands `draw` the folder named on the command line, and reports what it throws.
int run_program(int argc, char** argv, const std::function<void(const std::filesystem::path&)>& draw);

/// Calls `work` with every number below `count`, on all cores.
void parallel_for(int count, const std::function<void(int)>& work);

/// A file name that sorts as its number does.
std::string numbered_png(int number);

}  // namespace artwork

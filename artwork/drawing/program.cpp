/*
 * Gives the drawing programs a common entry point and a simple thread pool. Exceptions thrown by
 * numbered work travel through the futures to the caller, and from there to run_program(), which
 * prints them and returns a failure status.
 */
#include "artwork/drawing/program.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

namespace artwork {

int run_program(int argc, char** argv, const std::function<void(const std::filesystem::path&)>& draw) try {
  if (argc != 2) throw std::invalid_argument("The one argument is the folder to draw into");
  draw(argv[1]);
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return EXIT_FAILURE;
}

void parallel_for(int count, const std::function<void(int)>& work) {
  std::atomic<int> next = 0;
  std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& worker : workers) {
    worker = std::async(std::launch::async, [&] {
      // The atomic increment hands each number to one worker, and quick workers simply take more.
      for (int number = next++; number < count; number = next++) work(number);
    });
  }
  // Waits for the worker, and rethrows what its work threw.
  for (auto& worker : workers) worker.get();
}

// The added 10000 supplies the leading zeros: 7 becomes 10007, then 0007.png. This holds up to
// 9999.
std::string numbered_png(int number) { return std::to_string(10000 + number).substr(1) + ".png"; }

}  // namespace artwork

#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "app/error_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"

/// The result of `step`. What it throws is logged and raised under `code`, and the result is then false or null.
/// For any thread.
auto raisingAs(const std::string& code, std::string_view logCategory, const auto& step) -> decltype(step()) {
  constexpr std::size_t max_detail_length = 500;  // A compiler's output would not fit into an error box.
  try {
    return step();
  } catch (const std::exception& exception) {
    logError(logCategory, exception.what());
    getManager<ErrorManager>()->raise(code, std::string(exception.what()).substr(0, max_detail_length));
    return {};
  }
}

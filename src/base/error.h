#pragma once

#include <string>
#include <system_error>
#include <tl/expected.hpp>

namespace velantor {

enum class ErrorCode {
  ok = 0,
  not_supported = 300,  ///< A format or pixel layout that cannot be handled.
  io = 400,             ///< A file or image that fails to open, decode, write or transfer.
  launch = 500,
  not_found = 602,
  bad_request = 603,
  parse = 604,
  permission = 605,
};

class ErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "Velantor"; }
  std::string message(int code) const override;
};

std::error_code make_error_code(ErrorCode code);

/// A code with a message. It is true when it tells of a failure.
class [[nodiscard]] Error {
 public:
  explicit Error(ErrorCode code = ErrorCode::ok, std::string message = {});

  int code() const { return code_.value(); }
  /// The message, or the category's text for the code when there is none.
  std::string message() const;
  explicit operator bool() const { return static_cast<bool>(code_); }

 private:
  std::error_code code_;
  std::string message_;
};

template <class T>
using Expected = tl::expected<T, Error>;

/// The failed side of any `Expected`.
inline tl::unexpected<Error> failure(ErrorCode code, std::string message) {
  return tl::unexpected(Error(code, std::move(message)));
}

/// "Velantor error: " and the formatted text, of which at most 1023 characters are kept.
[[gnu::format(printf, 1, 2)]] std::string error_format(const char* format, ...);

/// Receives the failures that caches and loaders recover from. It writes nothing; set a breakpoint on it.
[[gnu::format(printf, 1, 2)]] void diagnostic_log(const char* format, ...);

}  // namespace velantor

/*
 * Turns error codes and printf-style arguments into text, and ties the codes to one
 * `std::error_category`.
 */
#include "base/error.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace velantor {

std::string ErrorCategory::message(int code) const {
  switch (static_cast<ErrorCode>(code)) {
    case ErrorCode::ok: return "OK";
    case ErrorCode::not_supported: return "Not supported format";
    // `io`, `parse` and others end here, so an `Error` with such a code needs its own message to
    // say more.
    default: return "Unknown error";
  }
}

std::error_code make_error_code(ErrorCode code) {
  // Categories are compared by address, so all codes must share this one instance to compare
  // equal.
  static const ErrorCategory category;
  return {static_cast<int>(code), category};
}

Error::Error(ErrorCode code, std::string message) : code_(make_error_code(code)), message_(std::move(message)) {}

std::string Error::message() const { return message_.empty() ? code_.message() : message_; }

std::string error_format(const char* format, ...) {
  std::array<char, 1024> text{};
  va_list arguments;
  va_start(arguments, format);
  // Longer text is cut and still ends with a null, so it can be read as a C string below.
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  return std::string("Velantor error: ") + text.data();
}

void diagnostic_log(const char* /*format*/, ...) {}

}  // namespace velantor

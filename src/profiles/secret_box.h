#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "profiles/lut_key.h"

namespace velantor::secret_box {

/// The key that a text of any length stands for.
LutKey derive_key(std::string_view text);

/// Tells keys apart without giving them away.
std::uint64_t key_id(const LutKey& key);

/// A random nonce followed by libsodium's secret box of `bytes`. Throws unless `key` has 32 bytes.
std::string seal(std::string_view bytes, const LutKey& key);

/// Fails when `sealed` is damaged or was sealed under another key.
Expected<std::string> open(std::string_view sealed, const LutKey& key);

}  // namespace velantor::secret_box

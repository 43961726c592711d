/*
 * Encrypts bytes with libsodium's secret box and opens them again. The sealed form is the nonce,
 * then the box with its authentication tag, so `open` needs nothing but the key. The public
 * functions start libsodium before they use it, `key_id` by way of `derive_key`.
 */
#include "profiles/secret_box.h"

#include <sodium.h>

#include <stdexcept>

#include "base/hash.h"

namespace velantor::secret_box {
namespace {

constexpr std::size_t nonce_size = crypto_secretbox_NONCEBYTES;
// With a nonce of 24 bytes and a tag of 16, sealed data is 40 bytes longer than its content, and
// empty content seals to 40 bytes.
constexpr std::size_t overhead = nonce_size + crypto_secretbox_MACBYTES;

void start_sodium() {
  // Runs once, even when threads race to it. `sodium_init` returns 1 if the library was already
  // started, which counts as success.
  static const bool started = sodium_init() >= 0;
  if (!started) throw std::runtime_error("libsodium could not be started");
}

const unsigned char* data_of(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* data_of(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

}  // namespace

LutKey derive_key(std::string_view text) {
  start_sodium();
  LutKey key(crypto_secretbox_KEYBYTES);
  crypto_generichash(key.data(), key.size(), data_of(text), text.size(), nullptr, 0);
  return key;
}

std::uint64_t key_id(const LutKey& key) {
  // FNV-1a is no one-way function, so it gets a digest of the key instead of the key.
  const LutKey digest = derive_key(std::string(key.begin(), key.end()));
  return fnv1a(std::string(digest.begin(), digest.end()));
}

std::string seal(std::string_view bytes, const LutKey& key) {
  start_sodium();
  if (key.size() != crypto_secretbox_KEYBYTES) throw std::invalid_argument("A LUT key has 32 bytes");
  std::string sealed(bytes.size() + overhead, '\0');
  unsigned char* nonce = data_of(sealed);
  // A nonce must not repeat under one key, so each call draws a new one.
  randombytes_buf(nonce, nonce_size);
  crypto_secretbox_easy(nonce + nonce_size, data_of(bytes), bytes.size(), nonce, key.data());
  return sealed;
}

Expected<std::string> open(std::string_view sealed, const LutKey& key) {
  start_sodium();
  // The length is checked before the subtraction below, which would wrap around for shorter input.
  if (key.size() == crypto_secretbox_KEYBYTES && sealed.size() >= overhead) {
    std::string bytes(sealed.size() - overhead, '\0');
    const unsigned char* nonce = data_of(sealed);
    const std::string_view box = sealed.substr(nonce_size);
    if (crypto_secretbox_open_easy(data_of(bytes), data_of(box), box.size(), nonce, key.data()) == 0) return bytes;
  }
  return failure(ErrorCode::parse, "A LUT is damaged or sealed under another key");
}

}  // namespace velantor::secret_box

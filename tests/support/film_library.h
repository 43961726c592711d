#pragma once

namespace velantor::test {

/// Gives the sandbox the bundled films and prints, which are baked only once for all tests. Its profile files are
/// symbolic links to the shared ones, so a test that wants to change one removes it first.
void install_film_library();

}  // namespace velantor::test

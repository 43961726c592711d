/*
 * Gives the version and the build time, both fixed at compilation.
 */
#include "app/version.h"

std::string appVersion() { return VELANTOR_VERSION; }

std::string buildStamp() { return __DATE__ " " __TIME__; }

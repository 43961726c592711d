#include "app/version.h"

std::string appVersion() { return VELANTOR_VERSION; }

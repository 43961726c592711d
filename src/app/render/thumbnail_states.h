#pragma once

#include <string>

#include "state/preset_entry.h"

/// The film alone, at its default settings. The first film stands in for an unknown caption.
velantor::State filmThumbnailState(const std::string& caption);

/// The whole preset, with grain, halation and bloom scaled down to suit so small a picture.
velantor::State presetThumbnailState(const PresetEntry& preset);

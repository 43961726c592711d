#pragma once

namespace velantor::states {

/// Is carried through preset files; nothing in the editor acts on it.
struct Export {
  struct Options {
    int resolution = 1;
  };
  struct Enabled {
    bool grain = false;
    bool bloom = false;
    bool halation = false;
    bool vignette = false;
    bool film_damage = false;
    bool auto_expand = false;
    bool film_breath = false;
    bool gate_weave = false;
    bool overscan = false;
    bool camera_profile = true;
    bool film_compression = true;
    bool developer = true;
  };

  Options options;
  Enabled enabled;
};

}  // namespace velantor::states

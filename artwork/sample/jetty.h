#pragma once

#include <optional>
#include <vector>

#include "artwork/sample/scene.h"

namespace artwork {

/// A wooden jetty with its lanterns. Lengths are in metres, from the water below the camera.
class Jetty {
 public:
  Jetty();

  /// What a ray sees, if it meets the jetty above the water.
  std::optional<Color> trace(Vector origin, Vector direction) const;

 private:
  enum class Material { planks, beam, pile, iron, glass };
  struct Box {
    Vector low, high;
    Material material;
  };
  struct Hit {
    float distance;
    Vector normal;
  };

  void add_upright(float x, float z, float half_width, float from, float to, Material material);
  void add_lantern(float x, float z);
  static std::optional<Hit> intersect(const Box& box, Vector origin, Vector direction);
  Color shade(const Box& box, Vector point, Vector normal, Vector direction) const;

  std::vector<Box> boxes_;
  Box bounds_;
  std::vector<Vector> lanterns_;
};

}  // namespace artwork

/*
 * Converts a LUT by launching a kernel chosen by the source and target types, with an identity LUT
 * of the target's type and size as its input. A Hald source is first read back and loaded as a
 * cube, which then takes the same path. The constructor builds the lookup table if the result is a
 * cube, and waits once for all of it.
 */
#include "gpu/lut/clut_transform.h"

#include <array>
#include <stdexcept>

#include "gpu/function.h"
#include "gpu/lut/clut_identity.h"
#include "gpu/lut/clut_input.h"

namespace velantor {
namespace {

/// By the type of the source, then by that of the result.
constexpr std::array<std::array<const char*, 3>, 3> conversions{{
    {"kernel_resample1DLut_to_1DLut", "kernel_convert1DLut_to_2DLut", "kernel_convert1DLut_to_3DLut"},
    {"kernel_convert2DLut_to_1DLut", "kernel_resample2DLut_to_2DLut", "kernel_convert2DLut_to_3DLut"},
    {"kernel_convert3DLut_to_1DLut", "kernel_convert3DLut_to_2DLut", "kernel_resample3DLut_to_3DLut"},
}};

// The texture handle is copied out before the temporary LUT is destroyed.
Texture make_identity(const void* command_queue, CLut::Type type, std::size_t size) {
  switch (type) {
    case CLut::Type::lut_1d: return CLut1DIdentity(command_queue, size).get_texture();
    case CLut::Type::lut_2d: return CLut2DIdentity(command_queue, size).get_texture();
    case CLut::Type::lut_3d: return CLut3DIdentity(command_queue, size).get_texture();
    // Stops a Hald target before `convert` uses its value, 3, as an index into `conversions`,
    // which has only 0 to 2.
    default: throw std::invalid_argument("A LUT cannot be converted to a Hald image");
  }
}

/// The cube of a Hald image, whose rows are already its entries in their order.
class CLutHaldTo3DTransform final : public CLutCubeInput {
 public:
  // Takes the entries through host memory. The LUT size must be the edge of the cube, not the side
  // of the image: size 64 means 64³ × 4 = 1,048,576 floats. A constructor cannot return an
  // `Error`, so either failure is thrown.
  CLutHaldTo3DTransform(const void* command_queue, const CLut& hald) : CLutCubeInput(command_queue) {
    std::vector<float> entries;
    Error error = hald.get_texture()->get_contents(entries);
    if (!error) error = load_from_data(entries, hald.get_lut_size());
    if (error) throw std::runtime_error(error.message());
  }
};

Texture convert(const void* command_queue, const CLut& source, CLut::Type type, std::size_t size,
                const std::string& library_path) {
  if (!source.get_texture()) throw std::runtime_error("The LUT to convert has no texture");
  const CLut::Type from = source.get_lut_type();
  // The temporary cube reports `lut_3d`, so the recursion goes one level deep.
  if (from == CLut::Type::lut_hald) {
    return convert(command_queue, CLutHaldTo3DTransform(command_queue, source), type, size, library_path);
  }

  const Texture identity = make_identity(command_queue, type, size);
  // The result copies the identity's description, and so its default float32 format, whatever
  // format the source has.
  Texture result = identity->get_desc().make(command_queue);
  // The source picks the row and the target the column: from 1D (0) to 3D (2) gives
  // `kernel_convert1DLut_to_3DLut`.
  Function conversion(command_queue, conversions.at(static_cast<int>(from)).at(static_cast<int>(type)), false,
                      library_path);
  // A cube is passed as the LUT itself rather than its texture, since kernels look cubes up
  // through the table. That table must therefore be current.
  if (from == CLut::Type::lut_3d) {
    conversion.launch(result, identity, result, source);
  } else {
    conversion.launch(result, identity, result, source.get_texture());
  }
  return result;
}

}  // namespace

// Members are initialised in the order of their declaration, so `size_` must stay declared before
// `texture_`, whose initialiser reads it after a 0 has been replaced.
CLutTransform::CLutTransform(const void* command_queue, const CLut& source, Type type, std::size_t size,
                             StreamSpace space, VLTR_TransformDirection direction, const std::string& library_path)
    : type_(type),
      size_(size != 0 ? size : source.get_lut_size()),
      space_(std::move(space)),
      direction_(direction),
      texture_(convert(command_queue, source, type, size_, library_path)) {
  // Launched before the wait, so that the wait covers the table too.
  update_table();
  wait_for(command_queue);
}

}  // namespace velantor

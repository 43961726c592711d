#pragma once

#include <string>

#include "base/stream_space.h"
#include "gpu/kernel.h"

namespace velantor {

/// Converts an image between the encoding of a stream space and linear values.
class StreamTransform : public Kernel {
 public:
  StreamTransform(const void* command_queue, Texture source, Texture destination, StreamSpace space,
                  VLTR_TransformDirection direction, float impact = 1,
                  bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  void setup(CommandEncoder& encoder) override;
  bool is_identity() const override;

 private:
  bool uses_lut() const;

  StreamSpace space_;
  VLTR_TransformDirection direction_;
  float impact_;
};

}  // namespace velantor

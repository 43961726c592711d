#pragma once

#include <string>

#include "base/stream_space.h"
#include "gpu/function.h"
#include "gpu/histogram.h"
#include "gpu/modes.h"

namespace velantor {

/// Counts the pixels of a texture. Values above 255/256, clipped whites among them, are in no bin.
class HistogramImage : public Function {
 public:
  struct Options {
    struct Transform {
      bool enabled = false;
      StreamSpace space;
      VLTR_TransformDirection direction = VLTR_Forward;
    };

    bool trim_edges = false;
    float trim_low = 1;  ///< Bins to empty at the dark end; a fraction lowers the next one.
    float trim_high = 1;
    Transform transform;  ///< Applied before counting.
    VELANTOR_LumaType_t luma_type = VELANTOR_LUMA_TYPE_YCbCr;
  };

  HistogramImage(const void* command_queue, Texture source, Options options, bool wait_until_completed = true,
                 std::string library_path = {});

  void set_source(Texture source) { source_ = std::move(source); }
  /// Returns with the result in place. Does nothing without a source.
  void process();
  const Histogram& get_histogram() const { return histogram_; }

 private:
  Texture transformed_source() const;

  Texture source_;
  Options options_;
  Histogram histogram_;
};

}  // namespace velantor

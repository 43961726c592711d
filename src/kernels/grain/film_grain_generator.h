#pragma once

#include <string>

#include "gpu/function.h"
#include "gpu/modes.h"
#include "kernels/grain/grain_field.h"

namespace velantor {

/// Fills a grain field with noise around mid grey.
class FilmGrainGenerator : public Function {
 public:
  struct Options {
    bool is_clustered = true;
    float cluster_size = 0;  ///< In texels.
    float scale = 1;
    bool colored = true;
    float color = 0.5f;  ///< How far green and blue depart from red, from 0 to 1.
    float rotation = 0;

    float color_mix() const { return colored ? color : 0; }
  };

  FilmGrainGenerator(const void* command_queue, const Options& options,
                     bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : Function(command_queue, "kernel_film_grain_generator", wait_until_completed, std::move(library_path)),
        options_(options) {}

  /// Fills the rows that the field holds. The tones of the picture shape the noise, and the timer, from 0 to 1, chooses
  /// its pattern.
  void process(const Texture& picture, const GrainField& field, float timer) {
    const GrainField::Rows& rows = field.rows();
    launch_in_runs(PlaneSize{field.across().stored, rows.count()}.work_items(), picture, field.texels(), field.across(),
                   field.down(), rows.first, rows.count(), options_.is_clustered, options_.cluster_size, options_.scale,
                   options_.color_mix(), options_.rotation, timer);
  }

 private:
  Options options_;
};

}  // namespace velantor

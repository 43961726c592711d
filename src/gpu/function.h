#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gpu/command.h"
#include "gpu/command_encoder.h"

namespace velantor {

namespace opencl {
class CommandEncoder;
}

/// One entry point of the kernel program. It is cheap to make once the program is loaded, and it holds no lock while
/// its arguments are set, so a callback may make textures and launch other functions.
class Function : public Command {
 public:
  /// An empty `library_path` stands for the embedded program.
  Function(const void* command_queue, std::string kernel_name, bool wait_until_completed = default_wait_until_completed,
           std::string library_path = {});
  ~Function() override;

  /// One launch over the size that `encode` returns after it has set the arguments.
  void execute(const std::function<CommandEncoder::Size(CommandEncoder&)>& encode);
  void execute(const CommandEncoder::ComputeSize& compute_size, const std::function<void(CommandEncoder&)>& encode);

  /// One launch over `size`, with all arguments of the entry point in their order.
  template <class... Arguments>
  void launch(CommandEncoder::Size size, const Arguments&... arguments) {
    execute(get_compute_size(size), [&](CommandEncoder& encoder) { encoder.set_from(0, arguments...); });
  }
  /// The same with one work item for each texel of `extent`, which is not itself an argument.
  template <class... Arguments>
  void launch(const Texture& extent, const Arguments&... arguments) {
    launch(get_texture_size(extent), arguments...);
  }

  std::size_t get_max_work_group_size() const;
  CommandEncoder::ComputeSize get_compute_size(CommandEncoder::Size size) const;
  const std::string& get_name() const;
  const std::string& get_library_path() const { return library_path_; }

 protected:
  /// The launch over `pixels` of an entry point that gives each work item a run of a row (gpu/kernels/run.cl).
  CommandEncoder::ComputeSize in_runs(CommandEncoder::Size pixels) const;
  template <class... Arguments>
  void launch_in_runs(CommandEncoder::Size pixels, const Arguments&... arguments) {
    execute(in_runs(pixels), [&](CommandEncoder& encoder) { encoder.set_from(0, arguments...); });
  }

  /// A work item for one step of this one, with the same queue, wait flag and library. `arguments` are those that its
  /// constructor takes between the queue and the wait flag.
  template <class Step, class... Arguments>
  Step make_step(const Arguments&... arguments) const {
    return Step(get_command_queue(), arguments..., get_wait_completed(), library_path_);
  }

 private:
  std::string library_path_;
  std::unique_ptr<opencl::CommandEncoder> encoder_;
};

}  // namespace velantor
